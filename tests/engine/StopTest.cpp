// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

// A pass stopped between blocks leaves the counter, the destination and its
// folder exactly as they were before it began.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <stop_token>
#include <string>
#include <vector>

#include "Counter.h"
#include "NamedRows.h"
#include "ParallelCounter.h"
#include "RecordingNotify.h"
#include "TempDir.h"

namespace frekvia {
namespace {

using support::PrintTo;
using support::ReadAll;
using support::THookedNotify;
using support::TRowName;
using support::TTempDir;

// More whole blocks than the parallel counter's ring holds, and a remainder.
constexpr std::size_t WholeBlocks = std::size_t{TParallelCounter::RingBlocks} * 2 + 8;
constexpr std::size_t Remainder = 1000;

std::vector<std::uint8_t> MixedBytes(std::size_t size) {
  std::vector<std::uint8_t> bytes(size);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(i * 131 + (i >> 11));
  return bytes;
}

enum class TPass { Count, TranslateToNewName, TranslateOverExisting };

struct TStopCase {
  const char* Name;
  TPass Pass;
  int Threads;
  // The stop is asked for at this progress report; 0: before the pass begins.
  std::size_t StopAtReport;
};

class StopTest : public ::testing::TestWithParam<TStopCase> {
 protected:
  TTempDir dir;
  THookedNotify notify;
  TCounter counter{notify};
};

TEST_P(StopTest, LeavesEverythingAsBefore) {
  const TStopCase& c = GetParam();
  // A state that every pass would change: an earlier count, sorted, of a
  // file of another size, and a table that is not the identity.
  counter.CountFile(dir.Write("earlier", std::string(70000, 'e')), TViewOptions{}, ",");
  counter.CommitEntry('x', "'y'");
  const std::string source = dir.Write("source", MixedBytes(WholeBlocks * BlockSize + Remainder));
  const std::string existing = dir.Write("existing", std::string("kept as it was"));
  struct stat existingBefore {};
  ASSERT_EQ(stat(existing.c_str(), &existingBefore), 0);
  const TCounterData before = counter.Data();
  const std::vector<std::string> entriesBefore = dir.Entries();
  notify = THookedNotify();

  std::stop_source stop;
  TPassOptions options;
  options.Threads = c.Threads;
  options.Stop = stop.get_token();
  if (c.StopAtReport == 0) stop.request_stop();
  notify.OnProgress = [&](std::size_t report) {
    if (report == c.StopAtReport) stop.request_stop();
  };

  TPassOutcome outcome = TPassOutcome::Done;
  const std::string dest = c.Pass == TPass::TranslateOverExisting ? existing : dir.Path("new");
  if (c.Pass == TPass::Count) {
    outcome = counter.CountFile(source, TViewOptions{false, false}, ",", options);
  } else {
    outcome = counter.TranslateFile(source, dest, ",", options);
  }

  EXPECT_EQ(outcome, TPassOutcome::Stopped);
  EXPECT_EQ(counter.Data().Counts, before.Counts);
  EXPECT_EQ(counter.Data().FileSize, before.FileSize);
  EXPECT_EQ(counter.Data().Order, before.Order);
  EXPECT_EQ(counter.Data().Translation, before.Translation);
  EXPECT_TRUE(notify.RowOrder.empty()) << "a stopped pass refreshes no row";
  // The blocks read before the stop reported their progress; the end did not.
  EXPECT_EQ(notify.Progress.size(), c.StopAtReport);
  EXPECT_EQ(dir.Entries(), entriesBefore);
  EXPECT_EQ(ReadAll(existing), support::Bytes("kept as it was"));
  struct stat existingAfter {};
  ASSERT_EQ(stat(existing.c_str(), &existingAfter), 0);
  EXPECT_EQ(existingAfter.st_ino, existingBefore.st_ino);

  // The counter goes on as if the pass had never run.
  notify.OnProgress = nullptr;
  counter.CountFile(source, TViewOptions{}, ",");
  std::int64_t total = 0;
  for (std::int64_t count : counter.Data().Counts) total += count;
  EXPECT_EQ(total, static_cast<std::int64_t>(WholeBlocks * BlockSize + Remainder));
}

constexpr std::size_t Middle = WholeBlocks / 2;

INSTANTIATE_TEST_SUITE_P(
    Engine, StopTest,
    ::testing::Values(TStopCase{"CountBeforeTheFirstBlock", TPass::Count, 1, 0},
                      TStopCase{"CountAtTheFirstBlock", TPass::Count, 1, 1},
                      TStopCase{"CountAtAMiddleBlock", TPass::Count, 1, Middle},
                      TStopCase{"CountAtTheLastBlock", TPass::Count, 1, WholeBlocks},
                      TStopCase{"ThreadsBeforeTheFirstBlock", TPass::Count, 3, 0},
                      TStopCase{"ThreadsAtTheFirstBlock", TPass::Count, 3, 1},
                      TStopCase{"ThreadsAtAMiddleBlock", TPass::Count, 3, Middle},
                      TStopCase{"ThreadsAtTheLastBlock", TPass::Count, 3, WholeBlocks},
                      TStopCase{"NewNameBeforeTheFirstBlock", TPass::TranslateToNewName, 1, 0},
                      TStopCase{"NewNameAtTheFirstBlock", TPass::TranslateToNewName, 1, 1},
                      TStopCase{"NewNameAtAMiddleBlock", TPass::TranslateToNewName, 1, Middle},
                      TStopCase{"NewNameAtTheLastBlock", TPass::TranslateToNewName, 1, WholeBlocks},
                      TStopCase{"ExistingAtTheFirstBlock", TPass::TranslateOverExisting, 1, 1},
                      TStopCase{"ExistingAtAMiddleBlock", TPass::TranslateOverExisting, 1, Middle},
                      TStopCase{"ExistingAtTheLastBlock", TPass::TranslateOverExisting, 1,
                                WholeBlocks}),
    TRowName());

// A stop asked for once the last block has been read comes too late to save
// any work: the pass ends as if it had not been asked.
TEST(StopTooLate, AfterTheLastBlockThePassIsDone) {
  TTempDir dir;
  THookedNotify notify;
  TCounter counter(notify);
  const std::string source = dir.Write("source", MixedBytes(3 * BlockSize));
  std::stop_source stop;
  TPassOptions options;
  notify.OnProgress = [&](std::size_t) {
    if (notify.Progress.back() == 100) stop.request_stop();
  };

  options.Stop = stop.get_token();
  EXPECT_EQ(counter.CountFile(source, TViewOptions{}, ",", options), TPassOutcome::Done);
  EXPECT_EQ(counter.Data().FileSize, 3 * BlockSize);
  EXPECT_EQ(notify.RowOrder.size(), 256u);

  stop = std::stop_source();
  options.Stop = stop.get_token();
  EXPECT_EQ(counter.TranslateFile(source, dir.Path("copy"), ",", options), TPassOutcome::Done);
  EXPECT_EQ(ReadAll(dir.Path("copy")), MixedBytes(3 * BlockSize));
}

}  // namespace
}  // namespace frekvia
