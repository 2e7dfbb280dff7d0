// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Entries.h"

#include <gtest/gtest.h>

#include <string>

#include "Counter.h"
#include "RecordingNotify.h"

namespace frekvia {
namespace {

// Accepted forms are a quoted single character (the quote itself included), decimal with leading
// spaces, a sign or leading zeros, and hex after $, x, X, 0x or 0X with digits of either case and
// any number of leading zeros.
TEST(ParseEntry, AcceptedTexts) {
  const struct {
    std::string Text;
    int Value;
  } cases[] = {
      {"'A'", 65},       {"'''", 39},    {"' '", 32},
      {"'\xFF'", 255},   {"65", 65},     {"0", 0},
      {"255", 255},      {"  7", 7},     {"+12", 12},
      {"-0", 0},         {"007", 7},     {"$41", 65},
      {"$1f", 31},       {"x1F", 31},    {"X1f", 31},
      {"0x1f", 31},      {"0X1F", 31},   {"$FF", 255},
      {"$00000041", 65}, {"   $10", 16}, {"0000000000000255", 255},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ParseEntry(c.Text), c.Value) << '"' << c.Text << '"';
  }
}

// Rejected texts include trailing spaces, a leading tab, empty quotes, signs on hex, exponents,
// group separators, values outside 0..255 and hex too long for 32 bits.
TEST(ParseEntry, RejectedTexts) {
  const std::string cases[] = {
      "",          "A",          "7 ",          " ",          "'ab'", "'a",    "''",
      "256",       "-1",         "+-1",         "- 1",        "$",    "0x",    "x",
      "$FFFFFFFF", "$100",       "$1G",         "-$10",       "+$10", "1e2",   "12a",
      "\t7",       "2147483648", "99999999999", "$100000041", "0x-1", "1,000", "'A' ",
  };
  for (const auto& text : cases) {
    EXPECT_FALSE(ParseEntry(text).has_value()) << '"' << text << '"';
  }
}

TEST(ParseEntry, ThirtyTwoBitLimits) {
  // Beyond 0..255 either way, but still integers: the range check rejects them.
  EXPECT_FALSE(ParseEntry("2147483647").has_value());
  EXPECT_FALSE(ParseEntry("-2147483648").has_value());
  EXPECT_FALSE(ParseEntry("$80000041").has_value());  // negative as 32 bits
}

class CommitEntryTest : public ::testing::Test {
 protected:
  support::TRecordingNotify notify;
  TCounter counter{notify};
};

// The returned text is the canonical form of the stored value: 65 comes back as 'A', 10 as the
// number 10, and 255 as the quoted byte 0xFF.
TEST_F(CommitEntryTest, StoresValueAndShowsCanonicalText) {
  EXPECT_EQ(counter.CommitEntry(10, "$41"), "'A'");
  EXPECT_EQ(counter.Data().Translation[10], 65);
  EXPECT_EQ(counter.CommitEntry(11, "10"), "10");
  EXPECT_EQ(counter.Data().Translation[11], 10);
  EXPECT_EQ(counter.CommitEntry(12, "255"), "'\xFF'");
  EXPECT_EQ(notify.Beeps, 0);
}

// Each invalid text stores 0, returns "0" and beeps once, so the three texts give three beeps.
TEST_F(CommitEntryTest, InvalidTextBeepsAndStoresZero) {
  for (const char* text : {"300", "A", ""}) {
    EXPECT_EQ(counter.CommitEntry(66, text), "0") << text;
    EXPECT_EQ(counter.Data().Translation[66], 0) << text;
  }
  EXPECT_EQ(notify.Beeps, 3);
}

// UTF-32 input is first converted to Windows-1252, so the euro sign becomes byte 0x80. A character
// with no code fails like any invalid text: it stores 0 and beeps.
TEST_F(CommitEntryTest, TypedTextGoesThroughWindows1252) {
  EXPECT_EQ(counter.CommitTypedEntry(1, U"'\u20AC'"), "'\x80'");
  EXPECT_EQ(counter.Data().Translation[1], 0x80);
  EXPECT_EQ(notify.Beeps, 0);
  EXPECT_EQ(counter.CommitTypedEntry(2, U"'\u4E2D'"), "0");
  EXPECT_EQ(counter.Data().Translation[2], 0);
  EXPECT_EQ(notify.Beeps, 1);
}

// Which byte an entry field stands for follows the last refresh: before any,
// the rows show the starting Order sorted, as the Sorted box starts checked.
TEST_F(CommitEntryTest, RowsStandForTheBytesOfTheLastRefresh) {
  // Before any refresh, row 5 stands for byte 250 and row 255 for byte 0.
  EXPECT_EQ(counter.ByteOfRow(5), 250);
  EXPECT_EQ(counter.ByteOfRow(255), 0);
  counter.ShowDistribution(TViewOptions{.Sorted = false}, ",");
  EXPECT_EQ(counter.ByteOfRow(5), 5);
  // Data() gives write access to the counts. After the sorted refresh, the only nonzero byte moves
  // to row 0.
  counter.Data().Counts[7] = 3;
  counter.ShowDistribution(TViewOptions{.Sorted = true}, ",");
  EXPECT_EQ(counter.ByteOfRow(0), 7);
}

}  // namespace
}  // namespace frekvia
