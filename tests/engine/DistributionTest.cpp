// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Distribution.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <ostream>
#include <string>

#include "NamedRows.h"
#include "RecordingNotify.h"

namespace frekvia {
namespace {

using support::PrintTo;
using support::TRecordingNotify;
using support::TRowName;

// Builds options from the first two fields only; any further option keeps its default.
TViewOptions View(bool sorted, bool relative) {
  return {sorted, relative};
}

class ShowDistributionTest : public ::testing::Test {
 protected:
  // notify is reset on each call so Rows and RowOrder hold only this display's output.
  void Show(bool sorted, bool relative) {
    notify = TRecordingNotify();
    ShowDistribution(data, View(sorted, relative), ",", notify);
  }
  // FileSize becomes the sum of the given counts, which keeps the data consistent. A test that
  // needs another size sets FileSize after calling this.
  void SetCounts(std::initializer_list<std::pair<int, std::int64_t>> counts) {
    data.Counts.fill(0);
    data.FileSize = 0;
    for (auto [b, n] : counts) {
      data.Counts[b] = n;
      data.FileSize += n;
    }
  }
  // Rows are read by row index. The first three characters of each label are the right-aligned
  // decimal byte (" 65", "  0"), which std::stoi parses despite the leading spaces.
  std::vector<int> ByteOfEachRow() const {
    std::vector<int> bytes;
    for (const TRow& row : notify.Rows) bytes.push_back(std::stoi(row.ByteLabel.substr(0, 3)));
    return bytes;
  }

  TCounterData data;
  TRecordingNotify notify;
};

// With every count tied, the row order depends only on how the sort partitions. The first 16 rows
// and the last row pin that order, and sorting the row bytes against 0..255 checks that each byte
// appears exactly once.
TEST_F(ShowDistributionTest, AllCountsEqualSortedGivesHoareTieOrder) {
  for (auto& count : data.Counts) count = 1;
  data.FileSize = 256;
  Show(true, true);
  const std::vector<int> rows = ByteOfEachRow();
  const std::vector<int> top(rows.begin(), rows.begin() + 16);
  EXPECT_EQ(top,
            (std::vector<int>{85, 84, 87, 86, 81, 80, 83, 82, 93, 92, 95, 94, 89, 88, 91, 90}));
  EXPECT_EQ(rows[255], 170);
  std::vector<int> sorted = rows;
  std::sort(sorted.begin(), sorted.end());
  std::vector<int> all(256);
  std::iota(all.begin(), all.end(), 0);
  EXPECT_EQ(sorted, all);
}

TEST_F(ShowDistributionTest, RowsAreProducedInOrderOfTheSort) {
  // A sorted display produces rows from 255 down to 0; an unsorted one from 0 up to 255.
  SetCounts({{65, 2}, {66, 1}});
  Show(true, true);
  ASSERT_EQ(notify.RowOrder.size(), 256u);
  for (int i = 0; i < 256; ++i) EXPECT_EQ(notify.RowOrder[i], 255 - i);
  Show(false, true);
  for (int i = 0; i < 256; ++i) EXPECT_EQ(notify.RowOrder[i], i);
}

// Row is a rank in the sorted view and a byte value in the unsorted one. BarMax and Position are
// on the 0..10000 scale.
struct TAbaCase {
  bool Sorted;
  bool Relative;
  int Row;
  std::string Label;  // empty: not checked
  int BarMax;
  int Position;
  std::string Count;
};

// "SortedRelative_Row0", "UnsortedAbsolute_Row255".
std::string AbaCaseName(const TAbaCase& c) {
  return std::string(c.Sorted ? "Sorted" : "Unsorted") + (c.Relative ? "Relative" : "Absolute") +
         "_Row" + std::to_string(c.Row);
}

// Lets gtest print a parameter by its case name instead of its raw bytes.
void PrintTo(const TAbaCase& c, std::ostream* out) {
  *out << AbaCaseName(c);
}

class ThreeByteFile : public ShowDistributionTest,
                      public ::testing::WithParamInterface<TAbaCase> {};

TEST_P(ThreeByteFile, ShowsItsRowInEveryView) {
  const TAbaCase& c = GetParam();
  SetCounts({{65, 2}, {66, 1}});
  Show(c.Sorted, c.Relative);
  const TRow& row = notify.Rows[c.Row];
  if (!c.Label.empty()) {
    EXPECT_EQ(row.ByteLabel, c.Label);
  }
  EXPECT_EQ(row.BarMax, c.BarMax);
  EXPECT_EQ(row.BarPosition, c.Position);
  EXPECT_EQ(row.CountText, c.Count);
}

// With A=2 and B=1 in three bytes, the absolute scale is 10000, while the relative scale is A's
// share, 2/3 × 10000 rounded to 6667. B's bar is 3333.33, rounded to 3333. Sorted row 2 is one of
// the tied zero-count bytes, so its label is not checked.
INSTANTIATE_TEST_SUITE_P(
    ShowDistribution, ThreeByteFile,
    ::testing::Values(TAbaCase{true, true, 0, " 65 - $41 - 'A'", 6667, 6667, "2"},
                      TAbaCase{true, true, 1, " 66 - $42 - 'B'", 6667, 3333, "1"},
                      TAbaCase{true, true, 2, "", 6667, 0, "0"},
                      TAbaCase{true, false, 0, " 65 - $41 - 'A'", 10000, 6667, "2"},
                      TAbaCase{true, false, 1, " 66 - $42 - 'B'", 10000, 3333, "1"},
                      TAbaCase{false, true, 65, " 65 - $41 - 'A'", 6667, 6667, "2"},
                      TAbaCase{false, true, 66, " 66 - $42 - 'B'", 6667, 3333, "1"},
                      TAbaCase{false, true, 0, "  0 - $00 - NUL", 6667, 0, "0"},
                      TAbaCase{false, false, 65, " 65 - $41 - 'A'", 10000, 6667, "2"},
                      TAbaCase{false, false, 255, "255 - $FF - '\xFF'", 10000, 0, "0"}),
    [](const auto& info) { return AbaCaseName(info.param); });

// One byte fills the whole file, so its share equals the largest share and the relative and
// absolute views agree. The count is grouped with the separator given to ShowDistribution.
TEST_F(ShowDistributionTest, SingleValueFileFillsTopBar) {
  SetCounts({{0x41, 1000}});
  for (bool relative : {true, false}) {
    Show(true, relative);
    EXPECT_EQ(notify.Rows[0].ByteLabel, " 65 - $41 - 'A'");
    EXPECT_EQ(notify.Rows[0].CountText, "1,000");
    EXPECT_EQ(notify.Rows[0].BarMax, 10000);
    EXPECT_EQ(notify.Rows[0].BarPosition, 10000);
    for (int r = 1; r < 256; ++r) {
      EXPECT_EQ(notify.Rows[r].CountText, "0");
      EXPECT_EQ(notify.Rows[r].BarPosition, 0);
    }
  }
}

// Each byte is half the file, so in the relative view the scale shrinks to that half, 5000, and
// both bars fill it.
TEST_F(ShowDistributionTest, TwoBytesRelativeHalfScale) {
  SetCounts({{0x00, 1}, {0xFF, 1}});
  Show(true, true);
  EXPECT_EQ(notify.Rows[0].BarMax, 5000);
  EXPECT_EQ(notify.Rows[0].BarPosition, 5000);
  EXPECT_EQ(notify.Rows[1].BarPosition, 5000);
}

// With FileSize 20000, each counted byte is half a bar unit. Counts 1, 3, 5 and 7 give 0.5, 1.5,
// 2.5 and 3.5, which round to the even 0, 2, 2 and 4. Count 2 gives exactly 1.
TEST_F(ShowDistributionTest, HalfUnitsRoundToEven) {
  const struct {
    std::int64_t Count;
    int Position;
  } cases[] = {{1, 0}, {3, 2}, {5, 2}, {7, 4}, {2, 1}};
  for (const auto& c : cases) {
    SetCounts({{1, c.Count}});
    data.FileSize = 20000;
    Show(false, false);
    EXPECT_EQ(notify.Rows[1].BarPosition, c.Position) << c.Count;
  }
}

// Entry texts go with the byte and not the row. A printable value is shown quoted and 13 as a
// number. The untouched bytes 67 and 5 show 'C' and 5, so an unset translation maps a byte to
// itself.
TEST_F(ShowDistributionTest, EntryTextsFollowTheirBytes) {
  SetCounts({{65, 2}, {66, 1}});
  data.Translation[65] = 'x';
  data.Translation[66] = 13;
  Show(true, true);
  EXPECT_EQ(notify.Rows[0].EntryText, "'x'");
  EXPECT_EQ(notify.Rows[1].EntryText, "13");
  Show(false, true);
  EXPECT_EQ(notify.Rows[65].EntryText, "'x'");
  EXPECT_EQ(notify.Rows[66].EntryText, "13");
  EXPECT_EQ(notify.Rows[67].EntryText, "'C'");
  EXPECT_EQ(notify.Rows[5].EntryText, "5");
}

TEST_F(ShowDistributionTest, EmptyFileGivesEmptyBarsWithoutError) {
  // Before any count, and after an empty file, there are no shares to divide.
  for (bool sorted : {true, false}) {
    for (bool relative : {true, false}) {
      for (bool logarithmic : {false, true}) {
        notify = TRecordingNotify();
        // The third field switches to logarithmic bars, so every combination of the three options
        // is covered.
        ASSERT_NO_THROW(ShowDistribution(data, {sorted, relative, logarithmic}, ",", notify));
        ASSERT_EQ(notify.RowOrder.size(), 256u);
        for (const TRow& row : notify.Rows) {
          EXPECT_EQ(row.BarMax, 10000);
          EXPECT_EQ(row.BarPosition, 0);
          EXPECT_EQ(row.CountText, "0");
        }
      }
    }
  }
}

// Expected bars worked out by hand: Round(10000 * ln(1 + n) / ln(1 + size)).
struct TLogarithmicCase {
  const char* Name;
  std::int64_t CountOf0;
  std::int64_t CountOf1;  // the byte whose row is checked
  bool Relative;
  int BarMax;
  int Position;
};

class LogarithmicBars : public ShowDistributionTest,
                        public ::testing::WithParamInterface<TLogarithmicCase> {};

// For counts 1 and 2 in three bytes, byte 1 gets 10000 × ln 3 / ln 4, which rounds to 7925. In the
// relative view, BarMax is the most frequent byte's own bar. For 999999999 of 10^9 bytes that is
// ln(10^9)/ln(10^9+1), which still rounds to 10000.
TEST_P(LogarithmicBars, MeasureTheLogarithmOfTheCount) {
  const TLogarithmicCase& c = GetParam();
  SetCounts({{0, c.CountOf0}, {1, c.CountOf1}});
  ShowDistribution(data, {.Sorted = false, .Relative = c.Relative, .Logarithmic = true}, ",",
                   notify);
  EXPECT_EQ(notify.Rows[1].BarMax, c.BarMax);
  EXPECT_EQ(notify.Rows[1].BarPosition, c.Position);
  EXPECT_EQ(notify.Rows[2].BarPosition, 0);  // a byte that does not occur
}

INSTANTIATE_TEST_SUITE_P(ShowDistribution, LogarithmicBars,
                         ::testing::Values(
                             // Linear, the single byte would be 0.00001 units: no bar at all.
                             TLogarithmicCase{"OnceInAGigabyte", 999'999'999, 1, false, 10000, 334},
                             // The most frequent byte is 1 short of the whole file and still full.
                             TLogarithmicCase{"OnceInAGigabyteRelative", 999'999'999, 1, true,
                                              10000, 334},
                             TLogarithmicCase{"TwiceInThreeBytes", 1, 2, false, 10000, 7925},
                             TLogarithmicCase{"TwiceInThreeBytesRelative", 1, 2, true, 7925, 7925},
                             // ln 2 / ln 4 is a half exactly.
                             TLogarithmicCase{"OnceInThreeBytesRelative", 2, 1, true, 7925, 5000},
                             TLogarithmicCase{"OnceInTwoBytesRelative", 1, 1, true, 6309, 6309},
                             TLogarithmicCase{"WholeFile", 0, 1000, false, 10000, 10000}),
                         TRowName());

// The sizes exceed 32 bits. The total is 6.25 GiB, so in the absolute view 5 GiB is 0.8 of the
// file (8000) and 1.25 GiB is 0.2 (2000).
TEST_F(ShowDistributionTest, HugeCountsScaleWithoutOverflow) {
  const std::int64_t fiveGiB = std::int64_t{5} << 30;
  SetCounts({{7, fiveGiB}, {8, fiveGiB / 4}});
  Show(true, false);
  EXPECT_EQ(notify.Rows[0].CountText, "5,368,709,120");
  EXPECT_EQ(notify.Rows[0].BarPosition, 8000);
  EXPECT_EQ(notify.Rows[1].BarPosition, 2000);
}

// SortByCount leaves counts alone and reorders the byte table in place over the inclusive range
// 0..255. (i*37)%11 gives only 11 distinct counts, so ties are common and only non-decreasing
// order is checked.
TEST(SortByCount, SortsAscendingByCount) {
  TCounts counts{};
  for (int i = 0; i < 256; ++i) counts[i] = (i * 37) % 11;
  TByteTable order = IdentityTable();
  SortByCount(counts, order, 0, 255);
  for (int i = 1; i < 256; ++i) EXPECT_LE(counts[order[i - 1]], counts[order[i]]);
}

}  // namespace
}  // namespace frekvia
