// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Cp1252.h"

#include <gtest/gtest.h>

#include <string>

#include "NamedRows.h"

namespace frekvia {
namespace {

using support::PrintTo;

// Each pair is checked in both directions. Besides ASCII and Latin-1 bytes, the table covers the
// 0x80–0x9F range: 0x80, 0x8A, 0x92 and 0x9F map to characters outside Latin-1, while 0x81, 0x8D,
// 0x8F, 0x90 and 0x9D map to the control code of the same number.
TEST(Cp1252, HighControlsAsWindowsAssignsThem) {
  const struct {
    std::uint8_t Byte;
    char32_t Unicode;
  } cases[] = {{0x00, 0x0000}, {0x41, 0x0041}, {0x7F, 0x007F}, {0x80, 0x20AC}, {0x81, 0x0081},
               {0x8A, 0x0160}, {0x8D, 0x008D}, {0x8F, 0x008F}, {0x90, 0x0090}, {0x92, 0x2019},
               {0x9D, 0x009D}, {0x9F, 0x0178}, {0xA0, 0x00A0}, {0xA9, 0x00A9}, {0xFF, 0x00FF}};
  for (const auto& c : cases) {
    // The byte is streamed as an int so a failure names it as a number and not as a raw character.
    EXPECT_EQ(Cp1252ToUnicode(c.Byte), c.Unicode) << int(c.Byte);
    EXPECT_EQ(UnicodeToCp1252(c.Unicode), c.Byte) << int(c.Byte);
  }
}

// Because the five control bytes keep their own code points, every byte has a character, and
// converting back must give the same byte for all 256.
TEST(Cp1252, EveryByteRoundTrips) {
  for (int b = 0; b < 256; ++b) {
    EXPECT_EQ(UnicodeToCp1252(Cp1252ToUnicode(static_cast<std::uint8_t>(b))), b);
  }
}

TEST(Cp1252, UnrepresentableCharactersHaveNoCode) {
  // U+0080 has no code even though byte 0x80 exists, because that byte stands for U+20AC instead;
  // U+0100 lies just past Latin-1 and U+1F600 outside the 16-bit range.
  for (char32_t ch : {char32_t{0x0080}, char32_t{0x0100}, char32_t{0x20AD}, char32_t{0x4E2D},
                      char32_t{0x1F600}}) {
    EXPECT_FALSE(UnicodeToCp1252(ch).has_value()) << std::hex << static_cast<std::uint32_t>(ch);
  }
  // One character without a code makes the whole string fail; it is not skipped or replaced.
  EXPECT_FALSE(Utf32ToCp1252(U"a\u4E2Db").has_value());
}

TEST(Cp1252, StringsConvertBothWays) {
  // The quotes around each character check that the characters beside it pass through unchanged;
  // an empty input gives an empty string, not an empty optional.
  EXPECT_EQ(Cp1252ToUtf32("'\x80'"), U"'\u20AC'");
  EXPECT_EQ(Utf32ToCp1252(U"'\u00E9'"), std::string("'\xE9'"));
  EXPECT_EQ(Utf32ToCp1252(U""), std::string());
}

// Characters of one, two and three UTF-8 bytes.
struct TUtf8Case {
  std::string Name;
  std::string Bytes;
  std::string Utf8;
};

class ToUtf8 : public testing::TestWithParam<TUtf8Case> {};

TEST_P(ToUtf8, EncodesEachCharacter) {
  EXPECT_EQ(Cp1252ToUtf8(GetParam().Bytes), GetParam().Utf8);
}

// ZeroInside builds both strings with an explicit length of 3 so the NUL is kept. U0192, U20AC and
// U2122 come from the 0x80–0x9F range and need two, three and three UTF-8 bytes.
INSTANTIATE_TEST_SUITE_P(
    Cp1252, ToUtf8,
    testing::Values(TUtf8Case{"Ascii", "A\x7F", "A\x7F"},
                    TUtf8Case{"ZeroInside", std::string("a\0b", 3), std::string("a\0b", 3)},
                    TUtf8Case{"TwoBytes", "\x81\xA0\xFF", "\xC2\x81\xC2\xA0\xC3\xBF"},
                    TUtf8Case{"U0192", "\x83", "\xC6\x92"},
                    TUtf8Case{"U20AC", "\x80", "\xE2\x82\xAC"},
                    TUtf8Case{"U2122", "\x99", "\xE2\x84\xA2"}, TUtf8Case{"Empty", "", ""}),
    support::TRowName());

}  // namespace
}  // namespace frekvia
