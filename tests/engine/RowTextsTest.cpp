// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

#include "RowTexts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <set>
#include <string>

#include "NamedRows.h"

namespace frekvia {
namespace {

using support::PrintTo;

struct TByteCase {
  int Value;
  std::string Expected;
};

// Rows named after their byte, e.g. ByteLabelText/ByteLabelRow.Text/Byte39.
std::string ByteRowName(const ::testing::TestParamInfo<TByteCase>& info) {
  // Test rows are named after the byte value alone, so the names are unique within each table.
  return "Byte" + std::to_string(info.param.Value);
}

// Prints a row by its value, so a failure message shows Byte39 rather than raw bytes that may not
// be printable.
void PrintTo(const TByteCase& row, std::ostream* out) {
  *out << "Byte" << row.Value;
}

class ByteLabelRow : public ::testing::TestWithParam<TByteCase> {};

TEST_P(ByteLabelRow, NamesControlsAndQuotesCharacters) {
  // The expected text is the decimal value right-aligned to three places, a $ and two uppercase
  // hex digits, then the control's name, or the character itself in single quotes. 32 is SPC and
  // 127 is DEL, a quote character is quoted as ''' with no escaping, and bytes from 128 up are
  // quoted raw.
  EXPECT_EQ(ByteLabelText(static_cast<std::uint8_t>(GetParam().Value)), GetParam().Expected);
}

// The controls by the abbreviations of the ASCII standard, spot-checked at
// both ends of the table and where a keyboard makes them well known.
INSTANTIATE_TEST_SUITE_P(
    ByteLabelText, ByteLabelRow,
    ::testing::Values(TByteCase{0, "  0 - $00 - NUL"}, TByteCase{3, "  3 - $03 - ETX"},
                      TByteCase{4, "  4 - $04 - EOT"}, TByteCase{7, "  7 - $07 - BEL"},
                      TByteCase{8, "  8 - $08 - BS"}, TByteCase{9, "  9 - $09 - HT"},
                      TByteCase{10, " 10 - $0A - LF"}, TByteCase{13, " 13 - $0D - CR"},
                      TByteCase{17, " 17 - $11 - DC1"}, TByteCase{19, " 19 - $13 - DC3"},
                      TByteCase{26, " 26 - $1A - SUB"}, TByteCase{27, " 27 - $1B - ESC"},
                      TByteCase{29, " 29 - $1D - GS"}, TByteCase{31, " 31 - $1F - US"},
                      TByteCase{32, " 32 - $20 - SPC"}, TByteCase{33, " 33 - $21 - '!'"},
                      TByteCase{39, " 39 - $27 - '''"}, TByteCase{65, " 65 - $41 - 'A'"},
                      TByteCase{126, "126 - $7E - '~'"}, TByteCase{127, "127 - $7F - DEL"},
                      TByteCase{128, "128 - $80 - '\x80'"}, TByteCase{233, "233 - $E9 - '\xE9'"},
                      TByteCase{255, "255 - $FF - '\xFF'"}),
    ByteRowName);

// Between the spot checks: every control has a name of its own, of two or
// three capitals or digits, where the characters are quoted.
TEST(ByteLabelText, EveryControlHasAMnemonicOfItsOwn) {
  const auto isMnemonicChar = [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
  };
  std::set<std::string> names;
  // Covers 0 to 32 inclusive, which is 33 names including SPC; DEL at 127 is checked only by the
  // spot-check table.
  for (int b = 0; b <= 32; ++b) {
    const std::string name = ByteName(static_cast<std::uint8_t>(b));
    EXPECT_TRUE(name.size() == 2 || name.size() == 3) << b << ": " << name;
    EXPECT_TRUE(std::all_of(name.begin(), name.end(), isMnemonicChar)) << b << ": " << name;
    // insert returns false as its second member when a name is already in the set, which flags two
    // bytes sharing one mnemonic.
    EXPECT_TRUE(names.insert(name).second) << b << ": " << name << " twice";
  }
}

class TranslationRow : public ::testing::TestWithParam<TByteCase> {};

TEST_P(TranslationRow, QuotesFrom32AndCountsBelow) {
  // Below 32 the text is the plain decimal value; from 32 up, 127 and bytes above 127 included, it
  // is the byte in single quotes.
  EXPECT_EQ(TranslationText(static_cast<std::uint8_t>(GetParam().Value)), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(TranslationText, TranslationRow,
                         ::testing::Values(TByteCase{0, "0"}, TByteCase{7, "7"},
                                           TByteCase{31, "31"}, TByteCase{32, "' '"},
                                           TByteCase{39, "'''"}, TByteCase{65, "'A'"},
                                           TByteCase{127, "'\x7F'"}, TByteCase{200, "'\xC8'"},
                                           TByteCase{255, "'\xFF'"}),
                         ByteRowName);

struct TNumberCase {
  std::string Name;
  std::int64_t Value;
  // A C string that may be empty, ASCII, or a single byte that is not valid UTF-8 on its own.
  const char* Separator;
  std::string Count;
  std::string Size;
};

class NumberRow : public ::testing::TestWithParam<TNumberCase> {};

TEST_P(NumberRow, GroupDigitsByThrees) {
  const TNumberCase& c = GetParam();
  EXPECT_EQ(CountText(c.Value, c.Separator), c.Count);
  // The two functions differ only for zero: CountText gives "0" while SizeText gives an empty
  // string.
  EXPECT_EQ(SizeText(c.Value, c.Separator), c.Size);
}

// The no-break-space separator is split into two literals because a hex escape takes every hex
// digit that follows it, so "\xA0234" would be read as one escape. Int64Max checks grouping at the
// largest value a signed 64-bit integer can hold.
INSTANTIATE_TEST_SUITE_P(
    CountAndSizeText, NumberRow,
    ::testing::Values(TNumberCase{"Zero", 0, ",", "0", ""},
                      TNumberCase{"OneDigit", 7, ",", "7", "7"},
                      TNumberCase{"ThreeDigits", 999, ",", "999", "999"},
                      TNumberCase{"Thousand", 1000, ",", "1,000", "1,000"},
                      TNumberCase{"ApostropheSeparator", 1000, "'", "1'000", "1'000"},
                      TNumberCase{"DotSeparator", 1000, ".", "1.000", "1.000"},
                      TNumberCase{"Millions", 1234567, ",", "1,234,567", "1,234,567"},
                      TNumberCase{"SixDigits", 100000, ",", "100,000", "100,000"},
                      TNumberCase{"Above32Bits", 4294967296, ",", "4,294,967,296", "4,294,967,296"},
                      TNumberCase{"Int64Max", 9223372036854775807, ",", "9,223,372,036,854,775,807",
                                  "9,223,372,036,854,775,807"},
                      TNumberCase{"NoBreakSpaceSeparator", 1234, "\xA0",
                                  "1\xA0"
                                  "234",
                                  "1\xA0"
                                  "234"},
                      TNumberCase{"NoSeparator", 1234, "", "1234", "1234"}),
    support::TRowName());

}  // namespace
}  // namespace frekvia
