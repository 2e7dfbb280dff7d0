// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <functional>

#include "Counter.h"
#include "EngineError.h"
#include "FileDescriptor.h"
#include "RecordingNotify.h"
#include "TempDir.h"

namespace frekvia {
namespace {

using support::Bytes;
using support::THookedNotify;
using support::TRecordingNotify;
using support::TTempDir;

// notify is declared before counter, so it is already constructed when counter{notify} is
// initialized; all of counter's reports are recorded there.
class CountFileTest : public ::testing::Test {
 protected:
  TTempDir dir;
  THookedNotify notify;
  TCounter counter{notify};
  // The shared view is sorted and relative.
  TViewOptions view{true, true};
};

struct TProgressCase {
  std::size_t Size;
  std::vector<int> Progress;
};

// Files shorter than 32768 bytes get only the final 100, which is also the only report for an
// empty file. For 100000 bytes, 33 and 66 are 32768 and 65536 as percentages of the size, rounded
// from 32.768 and 65.536.
TEST_F(CountFileTest, ProgressLagsOneBlockAndEndsAt100) {
  const TProgressCase cases[] = {
      {0, {100}},
      {1, {100}},
      {32767, {100}},
      {32768, {0, 100}},
      {32769, {0, 100}},
      {65536, {0, 50, 100}},
      {100000, {0, 33, 66, 100}},
  };
  for (const auto& c : cases) {
    // Only the recorded progress is cleared between cases; counts are not reset, so each expected
    // count equal to c.Size shows that every CountFile replaces the previous file's counts.
    notify.Progress.clear();
    counter.CountFile(dir.Write("f", std::vector<std::uint8_t>(c.Size, 'z')), view, ",");
    EXPECT_EQ(notify.Progress, c.Progress) << c.Size;
    EXPECT_EQ(counter.Data().FileSize, static_cast<std::int64_t>(c.Size));
    EXPECT_EQ(counter.Data().Counts['z'], static_cast<std::int64_t>(c.Size));
  }
}

TEST_F(CountFileTest, CountsEveryByteAcrossBlockBoundaries) {
  std::vector<std::uint8_t> bytes(100000);
  TCounts expected{};
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // The formula makes neighbouring bytes differ and spreads values over the whole byte range, so
    // a byte dropped or counted twice at a 32768-byte block boundary changes the expected table.
    bytes[i] = static_cast<std::uint8_t>((i * 7919) >> 3);
    ++expected[bytes[i]];
  }
  counter.CountFile(dir.Write("mixed", bytes), view, ",");
  EXPECT_EQ(counter.Data().Counts, expected);
  EXPECT_EQ(counter.Data().FileSize, 100000);
}

TEST_F(CountFileTest, ReportsSizeThenRefreshes) {
  // The file "ABA" has A twice and B once. In the relative view, BarMax is A's share, 2/3 of
  // 10000, which rounds to 6667, and B sits at 3333. The second file shows the third argument
  // acting as the thousands separator in "1.234.567".
  counter.CountFile(dir.Write("aba", "ABA"), TViewOptions{true, true}, ".");
  EXPECT_EQ(notify.SizeTexts, std::vector<std::string>{"3"});
  ASSERT_EQ(notify.RowOrder.size(), 256u);
  EXPECT_EQ(notify.Rows[0].ByteLabel, " 65 - $41 - 'A'");
  EXPECT_EQ(notify.Rows[0].BarMax, 6667);
  EXPECT_EQ(notify.Rows[1].BarPosition, 3333);

  counter.CountFile(dir.Write("big", std::vector<std::uint8_t>(1234567, 1)),
                    TViewOptions{true, true}, ".");
  EXPECT_EQ(notify.SizeTexts.back(), "1.234.567");
}

TEST_F(CountFileTest, EmptyFileCountsAndRefreshes) {
  counter.CountFile(dir.Write("empty", ""), view, ",");
  EXPECT_EQ(notify.SizeTexts, std::vector<std::string>{""});
  EXPECT_EQ(counter.Data().FileSize, 0);
  // An empty file still yields one size report and a refresh of all 256 rows. With nothing to
  // divide, each bar keeps the full scale at position 0.
  ASSERT_EQ(notify.RowOrder.size(), 256u);
  EXPECT_EQ(notify.Rows[0].BarMax, 10000);
  EXPECT_EQ(notify.Rows[0].BarPosition, 0);
}

TEST_F(CountFileTest, SecondFileReplacesCountsAndKeepsTable) {
  // The translation of A is set before any count and must outlive both counts, while A's count of
  // 4 from "one" drops to 0.
  counter.CommitEntry('A', "'B'");
  counter.CountFile(dir.Write("one", "AAAA"), view, ",");
  counter.CountFile(dir.Write("two", "C"), view, ",");
  EXPECT_EQ(counter.Data().Counts['A'], 0);
  EXPECT_EQ(counter.Data().Counts['C'], 1);
  EXPECT_EQ(counter.Data().FileSize, 1);
  EXPECT_EQ(counter.Data().Translation['A'], 'B');
}

// A count that fails leaves everything as the count before left it.
TEST_F(CountFileTest, UnopenableFileChangesNothing) {
  counter.CountFile(dir.Write("first", "xyz"), view, ",");
  const std::size_t rowsBefore = notify.RowOrder.size();
  const std::string lockedName = dir.Write("locked", "q");
  // holder keeps an exclusive flock for the rest of the test. The counter must report that file as
  // unopenable, the same as a missing name or dir.Path(""), which names the folder itself.
  const TFileDescriptor holder(open(lockedName.c_str(), O_RDONLY | O_CLOEXEC));
  ASSERT_EQ(flock(holder.Get(), LOCK_EX), 0);

  const std::string names[] = {dir.Path("missing"), dir.Path(""), lockedName};
  for (const std::string& name : names) {
    try {
      counter.CountFile(name, view, ",");
      ADD_FAILURE() << "no error for " << name;
    } catch (const EEngineError& e) {
      EXPECT_EQ(e.what(), CannotOpenMessage(name));
    }
    // After each failure the counts and size are still those of "xyz" from the first count.
    EXPECT_EQ(counter.Data().Counts['x'], 1);
    EXPECT_EQ(counter.Data().FileSize, 3);
  }
  // No failed count produced any row.
  EXPECT_EQ(notify.RowOrder.size(), rowsBefore);
}

// Readers share a file: another reader's lock, or a second count of the
// same file at the same time, keeps nobody out.
TEST_F(CountFileTest, ReadersShareTheFile) {
  const std::string name = dir.Write("shared", std::vector<std::uint8_t>(5 * 32768, 7));
  const TFileDescriptor reader(open(name.c_str(), O_RDONLY | O_CLOEXEC));
  // A shared lock from another reader must not stop the count.
  ASSERT_EQ(flock(reader.Get(), LOCK_SH), 0);
  THookedNotify second;
  TCounter other(second);
  // The second count runs while the first holds the file, between its blocks.
  notify.OnProgress = [&](std::size_t reports) {
    // reports is the number of progress reports so far. At the second report, the other counter
    // reads the same file completely, nested inside the first pass.
    if (reports == 2) other.CountFile(name, view, ",");
  };
  counter.CountFile(name, view, ",", TPassOptions{.Threads = 1});
  EXPECT_EQ(counter.Data().Counts[7], 5 * 32768);
  EXPECT_EQ(other.Data().Counts[7], 5 * 32768);
}

TEST_F(CountFileTest, FileThatShrinksWhileReadIsAReadErrorThatChangesNothing) {
  counter.CountFile(dir.Write("first", "xyz"), view, ",");
  const std::size_t rowsBefore = notify.RowOrder.size();
  const std::string name = dir.Write("shrinking", std::vector<std::uint8_t>(3 * 32768, 9));
  // Once the size is known, before the blocks are read.
  notify.OnSizeText = [&] { ASSERT_EQ(truncate(name.c_str(), 40000), 0); };
  try {
    counter.CountFile(name, view, ",");
    FAIL() << "no error";
  } catch (const EEngineError& e) {
    EXPECT_EQ(e.what(), StreamReadMessage());
  }
  // The blocks already read before the error leave no trace: byte 9 stays at 0, and the earlier
  // file's data is kept.
  EXPECT_EQ(counter.Data().Counts[9], 0);
  EXPECT_EQ(counter.Data().Counts['x'], 1);
  EXPECT_EQ(counter.Data().FileSize, 3);
  EXPECT_EQ(notify.RowOrder.size(), rowsBefore);
  // The file was released: a writer can lock it again.
  const TFileDescriptor writer(open(name.c_str(), O_RDWR | O_CLOEXEC));
  // LOCK_NB makes a lock still held by the counter fail at once instead of blocking the test.
  EXPECT_EQ(flock(writer.Get(), LOCK_EX | LOCK_NB), 0);
}

// ftruncate extends the file with a hole that reads as zeros, so 4 GiB of zero bytes cost no disk
// space and only "ABCDE" is written. The size needs more than 32 bits. 4 GiB / 32768 gives 131072
// reports before the final 100, with 50 exactly halfway. Byte 0 holds almost the whole file, so
// its relative bar is full.
TEST_F(CountFileTest, SparseFileOverFourGiB) {
  const std::int64_t size = (std::int64_t{4} << 30) + 5;
  const std::string name = dir.Path("sparse");
  const int fd = open(name.c_str(), O_WRONLY | O_CREAT, 0600);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(ftruncate(fd, size - 5), 0);
  ASSERT_EQ(pwrite(fd, "ABCDE", 5, size - 5), 5);
  close(fd);

  counter.CountFile(name, view, ",");
  EXPECT_EQ(counter.Data().FileSize, size);
  EXPECT_EQ(counter.Data().Counts[0], size - 5);
  EXPECT_EQ(counter.Data().Counts['E'], 1);
  EXPECT_EQ(notify.SizeTexts.back(), "4,294,967,301");
  ASSERT_EQ(notify.Progress.size(), 131072u + 1);
  EXPECT_EQ(notify.Progress[65536], 50);
  EXPECT_TRUE(std::is_sorted(notify.Progress.begin(), notify.Progress.end()));
  EXPECT_EQ(notify.Progress.back(), 100);
  EXPECT_EQ(notify.Rows[0].CountText, "4,294,967,296");
  EXPECT_EQ(notify.Rows[0].BarPosition, 10000);
}

}  // namespace
}  // namespace frekvia
