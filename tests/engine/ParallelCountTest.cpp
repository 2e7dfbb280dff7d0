// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "BlockWorkers.h"
#include "Counter.h"
#include "EngineError.h"
#include "RecordingNotify.h"
#include "TempDir.h"

namespace frekvia {
namespace {

using support::THookedNotify;
using support::TTempDir;

constexpr std::size_t Block = BlockSize;
constexpr std::size_t Ring = TBlockWorkers::RingBlocks;

// Stretches of random bytes, text and runs, so that every kind of chunk
// reaches the workers.
std::vector<std::uint8_t> MixedBytes(std::size_t size) {
  std::mt19937 random(static_cast<unsigned>(size));
  std::vector<std::uint8_t> bytes(size);
  for (std::size_t i = 0; i < size;) {
    const std::size_t stretch = std::min<std::size_t>(size - i, 1 + random() % 5000);
    const unsigned kind = random() % 3;
    const std::uint8_t runValue = static_cast<std::uint8_t>(random());
    for (std::size_t j = 0; j < stretch; ++j, ++i) {
      bytes[i] = kind == 0   ? static_cast<std::uint8_t>(random())
                 : kind == 1 ? static_cast<std::uint8_t>(' ' + random() % 95)
                             : runValue;
    }
  }
  return bytes;
}

TCounts PlainCounts(const std::vector<std::uint8_t>& bytes) {
  TCounts counts{};
  for (std::uint8_t b : bytes) ++counts[b];
  return counts;
}

TPassOptions WithThreads(int threads) {
  TPassOptions options;
  options.Threads = threads;
  return options;
}

struct TOutcome {
  TCounts Counts;
  std::int64_t FileSize;
  std::vector<int> Progress;
};

TOutcome Count(const std::string& name, const TPassOptions& options) {
  THookedNotify notify;
  TCounter counter(notify);
  counter.CountFile(name, TViewOptions{}, ",", options);
  return {counter.Data().Counts, counter.Data().FileSize, notify.Progress};
}

TEST(ParallelCount, MatchesTheCallingThreadAroundBlockAndRingBoundaries) {
  TTempDir dir;
  const std::size_t sizes[] = {0,
                               1,
                               Block - 1,
                               Block,
                               Block + 1,
                               (Ring - 1) * Block,
                               Ring * Block - 1,
                               Ring * Block,
                               Ring * Block + 1,
                               (Ring + 1) * Block,
                               (2 * Ring + 1) * Block + 5,
                               100 * Block + 1696};
  for (std::size_t size : sizes) {
    const std::vector<std::uint8_t> bytes = MixedBytes(size);
    const std::string name = dir.Write("f", bytes);
    const TOutcome single = Count(name, WithThreads(1));
    ASSERT_EQ(single.Counts, PlainCounts(bytes)) << size;
    for (int threads : {2, 3, 5}) {
      const TOutcome spread = Count(name, WithThreads(threads));
      EXPECT_EQ(spread.Counts, single.Counts) << size << " bytes, " << threads << " threads";
      EXPECT_EQ(spread.FileSize, static_cast<std::int64_t>(size));
      EXPECT_EQ(spread.Progress, single.Progress) << size << " bytes, " << threads << " threads";
    }
  }
}

TEST(ParallelCount, LargeFileByDefaultCountsOnEveryCore) {
  TTempDir dir;
  const std::vector<std::uint8_t> bytes = MixedBytes(std::size_t{5} << 20);
  const std::string name = dir.Write("large", bytes);
  const TOutcome outcome = Count(name, TPassOptions{});
  EXPECT_EQ(outcome.Counts, PlainCounts(bytes));
  EXPECT_EQ(outcome.Progress, Count(name, WithThreads(1)).Progress);
  EXPECT_EQ(PassThreads(5 << 20, TPassOptions{}), AvailableCores());
  EXPECT_EQ(PassThreads(64 << 10, TPassOptions{}), 1);
  EXPECT_EQ(PassThreads(64 << 10, WithThreads(3)), 3);
  EXPECT_EQ(PassThreads(std::nullopt, TPassOptions{}), AvailableCores());
}

// Long runs count faster on the reading thread than they are handed over,
// random bytes the other way round: a file that turns from one to the other
// several times moves its blocks between the two, and none may get lost or
// counted twice on the way.
TEST(ParallelCount, FileTurningBetweenRunsAndRandomBytesCountsExactly) {
  TTempDir dir;
  std::mt19937 random(7);
  std::vector<std::uint8_t> bytes;
  for (int stretch = 0; stretch < 6; ++stretch) {
    const std::size_t length = 150 * Block + 777 * stretch;
    const std::uint8_t runValue = static_cast<std::uint8_t>(stretch * 40);
    for (std::size_t i = 0; i < length; ++i) {
      bytes.push_back(stretch % 2 ? static_cast<std::uint8_t>(random()) : runValue);
    }
  }
  const std::string name = dir.Write("turning", bytes);
  for (int threads : {2, 3}) {
    const TOutcome spread = Count(name, WithThreads(threads));
    EXPECT_EQ(spread.Counts, PlainCounts(bytes)) << threads << " threads";
  }
}

// However far the workers have got when a read fails, the counts stay
// those of the count before, the blocks before it are reported in order, and
// the workers stop.
TEST(ParallelCount, ReadErrorLeavesTheEarlierCounts) {
  TTempDir dir;
  constexpr std::size_t Blocks = 2 * Ring + 8;
  struct TCase {
    int Threads;
    std::size_t FailingBlock;  // the file shrinks to inside this block
  };
  const TCase cases[] = {{2, 1}, {2, Ring + 3}, {4, 1}, {4, 2 * Ring + 1}, {3, Blocks - 1}};
  for (const TCase& c : cases) {
    std::vector<std::uint8_t> bytes(Blocks * Block);
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i / Block);
    const std::string name = dir.Write("shrinking", bytes);
    THookedNotify notify;
    TCounter counter(notify);
    counter.CountFile(dir.Write("earlier", "ab"), TViewOptions{}, ",");
    const TCounts earlier = counter.Data().Counts;
    const std::size_t rows = notify.RowOrder.size();
    // Once the size is known and before any block is read, however far
    // ahead the workers read.
    notify.OnSizeText = [&] { ASSERT_EQ(truncate(name.c_str(), c.FailingBlock * Block + 100), 0); };
    EXPECT_THROW(counter.CountFile(name, TViewOptions{}, ",", WithThreads(c.Threads)),
                 EEngineError);
    EXPECT_EQ(counter.Data().Counts, earlier)
        << c.Threads << " threads, failing block " << c.FailingBlock;
    EXPECT_EQ(counter.Data().FileSize, 2);
    EXPECT_EQ(notify.Progress.size(), c.FailingBlock + 1);
    EXPECT_EQ(notify.RowOrder.size(), rows);
  }
}

// An error from the window while workers count ends the pass the same way.
TEST(ParallelCount, ErrorFromTheProgressReportStopsTheWorkers) {
  TTempDir dir;
  const std::vector<std::uint8_t> bytes = MixedBytes(3 * Ring * Block);
  const std::string name = dir.Write("f", bytes);
  THookedNotify notify;
  notify.OnProgress = [](std::size_t reports) {
    if (reports == Ring + 2) throw EEngineError("stop");
  };
  TCounter counter(notify);
  EXPECT_THROW(counter.CountFile(name, TViewOptions{}, ",", WithThreads(3)), EEngineError);
  EXPECT_EQ(counter.Data().Counts, TCounts{});
  EXPECT_EQ(counter.Data().FileSize, 0);
}

}  // namespace
}  // namespace frekvia
