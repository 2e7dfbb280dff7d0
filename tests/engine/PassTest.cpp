// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

// The pass's waits and its commit: a stop ends every wait at once, and one
// that comes while the new content is flushed still keeps the old file.
#include <poll.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <random>
#include <stop_token>
#include <thread>

#include "AnalysisSinks.h"
#include "FileDescriptor.h"
#include "NamedRows.h"
#include "Pass.h"
#include "PassWait.h"
#include "SourceKinds.h"
#include "TempDir.h"
#include "TranslateSink.h"

namespace frekvia {
namespace {

using namespace std::chrono_literals;
using support::Bytes;
using support::PrintTo;
using support::ReadAll;
using support::TSourceKind;
using support::TSourceOfKind;
using support::TTempDir;

// Stands for a flush that a signal overtakes: the stop comes while the
// sinks prepare their commit.
class TStopWhilePreparing : public IOrderedSink {
 public:
  // Holds a reference, so the stop source must outlive this sink; the test keeps both in the same
  // scope.
  explicit TStopWhilePreparing(std::stop_source& stop) : stop_(stop) {}
  // Accepts every block and keeps nothing, so only the prepare step of this sink has any effect on
  // the pass.
  bool Take(std::int64_t, std::uint8_t*, std::size_t, TPassWait&) override { return true; }
  // Requests the stop after the pass has started preparing its commit and still reports success,
  // so the stop is the only reason the pass can give for not committing.
  bool Prepare(TPassWait&) override {
    stop_.request_stop();
    return true;
  }
  // Reaching Commit means the pass committed even though the stop was already requested, so the
  // test fails here.
  void Commit() override { ADD_FAILURE() << "committed after the stop"; }

 private:
  std::stop_source& stop_;
};

TEST(Pass, StopWhileTheNewContentIsFlushedKeepsTheOldFile) {
  const TTempDir dir;
  const std::string source = dir.Write("source", std::string(100000, 's'));
  const std::string dest = dir.Write("dest", "old");
  TByteTable table{};
  std::stop_source stop;
  TPassInput input(TEndpoint{source});
  TTranslateSink translating(table, TEndpoint{dest}, input);
  TStopWhilePreparing overtaking(stop);
  IPassReport silent;
  TPassOptions options;
  options.Stop = stop.get_token();
  // Both sinks go into the first list and the second list stays empty; the pass must report
  // Stopped rather than Done.
  EXPECT_EQ(RunPass(input, TPassSinks{{&translating, &overtaking}, {}}, options, silent),
            TPassOutcome::Stopped);
  EXPECT_EQ(ReadAll(dest), Bytes("old"));
  // Any other entry in the directory, such as a half-written replacement for dest, would make this
  // comparison fail.
  EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"dest", "source"}));
}

// The end of the input and a stop that comes with it: the last look says no.
TEST(Pass, LastLookThatSaysNoCommitsNothing) {
  const TTempDir dir;
  const std::string source = dir.Write("source", "abc");
  const std::string dest = dir.Write("dest", "old");
  TByteTable table{};
  TPassInput input(TEndpoint{source});
  TTranslateSink translating(table, TEndpoint{dest}, input);
  IPassReport silent;
  TPassOptions options;
  int looks = 0;
  // The first look returns true (1 < 2) and the second returns false (2 < 2), so the pass must
  // stop on its second look.
  options.LastLook = [&] { return ++looks < 2; };
  EXPECT_EQ(RunPass(input, TPassSinks{{&translating}, {}}, options, silent), TPassOutcome::Stopped);
  // Exactly two looks: a third would mean the pass looked again after it had already been told no.
  EXPECT_EQ(looks, 2) << "looked again after the flush";
  EXPECT_EQ(ReadAll(dest), Bytes("old"));
}

// Members are initialised in the order they are declared, so stop_ and keptAlive_ already exist
// when wait_ is built from them. stopper_ is declared last, so it is destroyed first; a jthread
// joins on destruction, so the thread that uses this finishes before stop_ goes away.
class PassWaitTest : public ::testing::Test {
 protected:
  // Requests the stop after a while, from another thread, as a signal does.
  void StopLater() {
    stopper_ = std::jthread([this] {
      // 150 ms is well under the 1 s bound the tests check, so a wait that ignored the stop would
      // fail that check.
      std::this_thread::sleep_for(150ms);
      stop_.request_stop();
    });
  }
  std::stop_source stop_;
  std::atomic<int> keptAlive_ = 0;
  // The callback counts how often the wait calls it; the tests expect at least one call during a
  // wait that lasts until the stop.
  TPassWait wait_{stop_.get_token(), [this] { ++keptAlive_; }};
  std::jthread stopper_;
};

TEST_F(PassWaitTest, ADescriptorThatNeverGetsReadyEndsAtTheStop) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  // Keeping the write end open keeps the read end from ever becoming readable; if the write end
  // were closed, the read end would report end of file and the wait would end early.
  const TFileDescriptor read(ends[0]), write(ends[1]);
  StopLater();
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(wait_.ForDescriptor(read.Get(), POLLIN));
  EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
  EXPECT_GE(keptAlive_, 1) << "the front end was not kept alive while it waited";
}

TEST_F(PassWaitTest, ATaskThatNeverEndsIsLeftAtTheStop) {
  // The promise stays alive and is never set, so the future never becomes ready and never holds a
  // broken-promise error.
  std::promise<void> never;
  std::future<void> task = never.get_future();
  StopLater();
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(wait_.ForTask(task));
  EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
  EXPECT_GE(keptAlive_, 1);
}

// StopLater is never called here, so both waits must succeed on their own, without any stop to end
// them.
TEST_F(PassWaitTest, AReadyDescriptorAndAnEndedTaskNeedNoWait) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  const TFileDescriptor read(ends[0]), write(ends[1]);
  // One byte in the pipe makes the read end readable, so POLLIN is already set and the wait should
  // return true at once.
  ASSERT_EQ(::write(write.Get(), "x", 1), 1);
  EXPECT_TRUE(wait_.ForDescriptor(read.Get(), POLLIN));
  std::promise<void> ended;
  ended.set_value();
  std::future<void> task = ended.get_future();
  EXPECT_TRUE(wait_.ForTask(task));
}

// The figures that depend on the order of the bytes, taken byte by byte.
struct TNaiveSerial {
  double Correlation;
  double Pi;
};

// The correlation pairs each byte with the next one and wraps around, so the last byte pairs with
// the first: (n·Σxᵢxᵢ₊₁ − S²)/(n·Σx² − S²). It uses __int128 because with n ≈ 3.1 million bytes
// both n·Σx² and S² are around 10¹⁷ or more. For pi, each run of 6 bytes gives two 24-bit
// coordinates; for the 3145741-byte input that is 524290 points, and the 1 byte left over is
// ignored.
TNaiveSerial NaiveSerial(const std::vector<std::uint8_t>& bytes) {
  const std::size_t n = bytes.size();
  __int128 sum = 0, squares = 0, products = 0;
  for (std::size_t i = 0; i < n; ++i) {
    sum += bytes[i];
    squares += bytes[i] * bytes[i];
    products += bytes[i] * bytes[(i + 1) % n];
  }
  const __int128 nn = static_cast<__int128>(n);
  const long double correlation = static_cast<long double>(nn * products - sum * sum) /
                                  static_cast<long double>(nn * squares - sum * sum);
  std::int64_t inside = 0, points = 0;
  // This is the square of the largest 24-bit value, compared against x² + y² so no square root is
  // needed; the largest sum, about 5.6·10¹⁴, fits in 64 bits.
  const std::uint64_t radius = ((std::uint64_t{1} << 24) - 1) * ((std::uint64_t{1} << 24) - 1);
  for (std::size_t i = 0; i + 6 <= n; i += 6, ++points) {
    const std::uint64_t x =
        std::uint64_t{bytes[i]} << 16 | std::uint64_t{bytes[i + 1]} << 8 | bytes[i + 2];
    const std::uint64_t y =
        std::uint64_t{bytes[i + 3]} << 16 | std::uint64_t{bytes[i + 4]} << 8 | bytes[i + 5];
    inside += x * x + y * y <= radius;
  }
  return {static_cast<double>(correlation),
          4.0 * static_cast<double>(inside) / static_cast<double>(points)};
}

struct TAnalysisCase {
  std::string Name;
  TSourceKind Source;
  int Threads;
};

class AnalysesThroughThePass : public ::testing::TestWithParam<TAnalysisCase> {};

// However the pass cuts the input (blocks, reads of several blocks, pieces
// that workers read for themselves) and spreads it over threads, the figures
// are those of the bytes one after the other.
TEST_P(AnalysesThroughThePass, AreThoseOfTheBytesInOrder) {
  const TTempDir dir;
  std::mt19937 random(11);
  // The 13 extra bytes leave tails: 3145741 bytes make 629 full entropy blocks of 5000 bytes plus
  // one block of 741 bytes.
  std::vector<std::uint8_t> bytes(3 * 1024 * 1024 + 13);
  // Skewed, so that the correlation and pi are far from their random values.
  for (std::uint8_t& b : bytes) b = static_cast<std::uint8_t>(random() % 200 + (random() % 3) * 20);
  const std::string file = dir.Write("input", bytes);
  const TSourceOfKind source(GetParam().Source, file);
  TPassInput input(source.Endpoint());
  TStatisticsSinks statistics;
  // The 5000 here must match the divisor in the block-count check below.
  TEntropySink entropy(5000);
  TPassSinks sinks;
  statistics.AddTo(sinks);
  sinks.Parallel.push_back(&entropy);
  IPassReport silent;
  TPassOptions options;
  options.Threads = GetParam().Threads;
  ASSERT_EQ(RunPass(input, sinks, options, silent), TPassOutcome::Done);

  const TByteStatistics figures = statistics.Statistics(static_cast<std::int64_t>(bytes.size()));
  const TNaiveSerial expected = NaiveSerial(bytes);
  // Both optionals must hold a value before they are dereferenced below.
  ASSERT_TRUE(figures.SerialCorrelation && figures.MonteCarloPi);
  EXPECT_NEAR(*figures.SerialCorrelation, expected.Correlation, 1e-12);
  // Pi is a ratio of whole counts, so if the counts match, the result agrees to within the few
  // units in the last place that EXPECT_DOUBLE_EQ allows; the correlation instead gets an absolute
  // tolerance of 1e-12.
  EXPECT_DOUBLE_EQ(*figures.MonteCarloPi, expected.Pi);
  TCounts counts{};
  for (std::uint8_t b : bytes) ++counts[b];
  EXPECT_EQ(statistics.Counting.Counts(), counts);
  const TEntropyProfile profile = entropy.Profile();
  // For 3145741 bytes this is (3145741 + 4999) / 5000 = 630 blocks, with the short last block
  // counted.
  ASSERT_EQ(profile.Blocks.size(), (bytes.size() + 4999) / 5000);
  // The last block must end exactly at the end of the input, which is offset 3145000 plus length
  // 741.
  EXPECT_EQ(profile.Blocks.back().Offset + profile.Blocks.back().Length,
            static_cast<std::int64_t>(bytes.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Engine, AnalysesThroughThePass,
    ::testing::Values(TAnalysisCase{"FileOnOneThread", TSourceKind::File, 1},
                      TAnalysisCase{"FileReadInOrderForThreeThreads", TSourceKind::File, 3},
                      TAnalysisCase{"FileReadByFourThreads", TSourceKind::File, 4},
                      TAnalysisCase{"FileReadByEightThreads", TSourceKind::File, 8},
                      TAnalysisCase{"PipeOnOneThread", TSourceKind::Pipe, 1},
                      TAnalysisCase{"PipeForFourThreads", TSourceKind::Pipe, 4}),
    support::TRowName());

}  // namespace
}  // namespace frekvia
