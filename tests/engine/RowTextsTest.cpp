#include "RowTexts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace frekvia {
namespace {

struct TByteCase {
  int value;
  std::string expected;
};

TEST(ByteLabelText, NamesControlsAndQuotesCharacters) {
  const TByteCase cases[] = {
      {0, "  0 - $00 - NUL"},      {9, "  9 - $09 - HT"},       {10, " 10 - $0A - LF"},
      {13, " 13 - $0D - CR"},      {29, " 29 - $1D - GS"},      {31, " 31 - $1F - US"},
      {32, " 32 - $20 - SPC"},     {33, " 33 - $21 - '!'"},     {39, " 39 - $27 - '''"},
      {65, " 65 - $41 - 'A'"},     {126, "126 - $7E - '~'"},    {127, "127 - $7F - DEL"},
      {128, "128 - $80 - '\x80'"}, {233, "233 - $E9 - '\xE9'"}, {255, "255 - $FF - '\xFF'"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ByteLabelText(static_cast<std::uint8_t>(c.value)), c.expected) << c.value;
  }
}

TEST(ByteLabelText, EveryControlMnemonic) {
  const char* names[] = {"NUL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "BEL", "BS",
                         "HT",  "LF",  "VT",  "FF",  "CR",  "SO",  "SI",  "DLE", "DC1",
                         "DC2", "DC3", "DC4", "NAK", "SYN", "ETB", "CAN", "EM",  "SUB",
                         "ESC", "FS",  "GS",  "RS",  "US",  "SPC"};
  for (int b = 0; b <= 32; ++b) {
    const std::string label = ByteLabelText(static_cast<std::uint8_t>(b));
    EXPECT_EQ(label.substr(12), names[b]) << b;
  }
}

TEST(TranslationText, QuotesFrom32AndCountsBelow) {
  const TByteCase cases[] = {{0, "0"},        {7, "7"},        {31, "31"},
                             {32, "' '"},     {39, "'''"},     {65, "'A'"},
                             {127, "'\x7F'"}, {200, "'\xC8'"}, {255, "'\xFF'"}};
  for (const auto& c : cases) {
    EXPECT_EQ(TranslationText(static_cast<std::uint8_t>(c.value)), c.expected) << c.value;
  }
}

struct TNumberCase {
  std::int64_t value;
  const char* separator;
  std::string count;
  std::string size;
};

TEST(CountAndSizeText, GroupDigitsByThrees) {
  const TNumberCase cases[] = {
      {0, ",", "0", ""},
      {7, ",", "7", "7"},
      {999, ",", "999", "999"},
      {1000, ",", "1,000", "1,000"},
      {1000, "'", "1'000", "1'000"},
      {1000, ".", "1.000", "1.000"},
      {1234567, ",", "1,234,567", "1,234,567"},
      {100000, ",", "100,000", "100,000"},
      {4294967296, ",", "4,294,967,296", "4,294,967,296"},
      {9223372036854775807, ",", "9,223,372,036,854,775,807", "9,223,372,036,854,775,807"},
      {1234, "\xA0",
       "1\xA0"
       "234",
       "1\xA0"
       "234"},
      {1234, "", "1234", "1234"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CountText(c.value, c.separator), c.count) << c.value;
    EXPECT_EQ(SizeText(c.value, c.separator), c.size) << c.value;
  }
}

}  // namespace
}  // namespace frekvia
