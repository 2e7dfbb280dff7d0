// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

// A pass that is stopped or fails, whatever it reads from, leaves the
// counter, the destination and its folder exactly as they were before it
// began.
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <cstddef>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "BlockWorkers.h"
#include "Counter.h"
#include "EngineError.h"
#include "NamedRows.h"
#include "RecordingNotify.h"
#include "SourceKinds.h"
#include "TempDir.h"

namespace frekvia {
namespace {

using support::PrintTo;
using support::ReadAll;
using support::THookedNotify;
using support::TRowName;
using support::TSourceKind;
using support::TSourceOfKind;
using support::TTempDir;

// More whole blocks than the workers' ring holds, and a remainder.
constexpr std::size_t WholeBlocks = std::size_t{TBlockWorkers::RingBlocks} * 2 + 8;
constexpr std::size_t Remainder = 1000;
constexpr std::size_t SourceSize = WholeBlocks * BlockSize + Remainder;

std::vector<std::uint8_t> MixedBytes(std::size_t size) {
  std::vector<std::uint8_t> bytes(size);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(i * 131 + (i >> 11));
  return bytes;
}

enum class TPass { Count, TranslateToNewName, TranslateOverExisting };

enum class TEvent {
  Stop,             // a stop request
  Shrink,           // the source is cut short under the reader
  ReportThrows,     // the front end fails while it is told the progress
  DestinationFull,  // no more room for the new content
};

struct TStopCase {
  std::string Name;
  TPass Pass;
  TSourceKind Source;
  int Threads;
  TEvent Event;
  // At this progress report; 0: before the pass begins.
  std::size_t AtReport;
};

// Writing more than this much fails as on a full disk (EFBIG), for this process only.
class TFileSizeLimit {
 public:
  explicit TFileSizeLimit(rlim_t limit) {
    std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &before_);
    const rlimit limited{limit, before_.rlim_max};
    setrlimit(RLIMIT_FSIZE, &limited);
  }
  ~TFileSizeLimit() { setrlimit(RLIMIT_FSIZE, &before_); }

 private:
  rlimit before_{};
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
  const std::string sourceName = dir.Write("source", MixedBytes(SourceSize));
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
  auto happen = [&] {
    switch (c.Event) {
      case TEvent::Stop:
        stop.request_stop();
        break;
      case TEvent::Shrink:
        break;
      case TEvent::ReportThrows:
        throw EEngineError("the window failed");
      case TEvent::DestinationFull:
        break;
    }
  };
  if (c.AtReport == 0) happen();
  // Before any block is read, however far ahead the workers read: block
  // AtReport comes up short.
  if (c.Event == TEvent::Shrink) {
    notify.OnSizeText = [&] {
      ASSERT_EQ(truncate(sourceName.c_str(), (c.AtReport + 1) * BlockSize - 10), 0);
    };
  }
  notify.OnProgress = [&](std::size_t report) {
    if (report == c.AtReport) happen();
  };
  std::optional<TFileSizeLimit> limit;
  if (c.Event == TEvent::DestinationFull) limit.emplace(c.AtReport * BlockSize + 10);

  const TSourceOfKind source(c.Source, sourceName);
  const std::string dest = c.Pass == TPass::TranslateOverExisting ? existing : dir.Path("new");
  std::string error;
  TPassOutcome outcome = TPassOutcome::Done;
  try {
    outcome = c.Pass == TPass::Count
                  ? counter.CountFile(source.Endpoint(), TViewOptions{false, false}, ",", options)
                  : counter.TranslateFile(source.Endpoint(), TEndpoint{dest}, ",", options);
  } catch (const EEngineError& e) {
    error = e.what();
  }
  limit.reset();

  if (c.Event == TEvent::Stop) {
    EXPECT_EQ(outcome, TPassOutcome::Stopped);
    EXPECT_EQ(error, "");
  } else {
    EXPECT_NE(error, "") << "no failure";
  }
  EXPECT_EQ(counter.Data().Counts, before.Counts);
  EXPECT_EQ(counter.Data().FileSize, before.FileSize);
  EXPECT_EQ(counter.Data().Order, before.Order);
  EXPECT_EQ(counter.Data().Translation, before.Translation);
  EXPECT_TRUE(notify.RowOrder.empty()) << "a stopped or failed pass refreshes no row";
  // The pass ended at the block where the event came: it got no further.
  if (c.Event != TEvent::DestinationFull) EXPECT_EQ(notify.Progress.size(), c.AtReport);
  EXPECT_EQ(dir.Entries(), entriesBefore);
  EXPECT_EQ(ReadAll(existing), support::Bytes("kept as it was"));
  struct stat existingAfter {};
  ASSERT_EQ(stat(existing.c_str(), &existingAfter), 0);
  EXPECT_EQ(existingAfter.st_ino, existingBefore.st_ino);

  // The counter goes on as if the pass had never run.
  notify.OnProgress = nullptr;
  counter.CountFile(sourceName, TViewOptions{}, ",");
  std::int64_t total = 0;
  for (std::int64_t count : counter.Data().Counts) total += count;
  EXPECT_EQ(total, counter.Data().FileSize);
}

constexpr std::size_t Middle = WholeBlocks / 2;

std::vector<TStopCase> StopCases() {
  std::vector<TStopCase> cases;
  const struct {
    const char* Name;
    TPass Pass;
  } passes[] = {{"Count", TPass::Count},
                {"NewName", TPass::TranslateToNewName},
                {"Existing", TPass::TranslateOverExisting}};
  const struct {
    const char* Name;
    TSourceKind Kind;
  } sources[] = {{"File", TSourceKind::File},
                 {"Pipe", TSourceKind::Pipe},
                 {"Input", TSourceKind::FileAsInput}};
  const struct {
    const char* Name;
    TEvent Event;
    std::size_t AtReport;
  } events[] = {{"StopBeforeTheFirstBlock", TEvent::Stop, 0},
                {"StopAtTheFirstBlock", TEvent::Stop, 1},
                {"StopAtAMiddleBlock", TEvent::Stop, Middle},
                {"StopAtTheLastBlock", TEvent::Stop, WholeBlocks},
                {"ShrinksAtAMiddleBlock", TEvent::Shrink, Middle},
                {"ReportFailsAtTheFirstBlock", TEvent::ReportThrows, 1},
                {"ReportFailsAtTheLastBlock", TEvent::ReportThrows, WholeBlocks},
                {"DestinationFullAtAMiddleBlock", TEvent::DestinationFull, Middle}};
  for (const auto& pass : passes) {
    for (const auto& source : sources) {
      for (const auto& event : events) {
        // A pipe cannot shrink; a count writes nothing to fill a disk.
        if (event.Event == TEvent::Shrink && source.Kind == TSourceKind::Pipe) continue;
        if (event.Event == TEvent::DestinationFull && pass.Pass == TPass::Count) continue;
        // Three threads: one reads, two count; four: all four read and count.
        for (int threads : {1, 3, 4}) {
          // Translating works on the reading thread alone.
          if (threads > 1 && pass.Pass != TPass::Count) continue;
          const std::string on = threads > 1 ? "On" + std::to_string(threads) + "Threads" : "";
          cases.push_back(TStopCase{std::string(pass.Name) + source.Name + event.Name + on,
                                    pass.Pass, source.Kind, threads, event.Event, event.AtReport});
        }
      }
    }
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Engine, StopTest, ::testing::ValuesIn(StopCases()), TRowName());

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
