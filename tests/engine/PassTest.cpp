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
#include <stop_token>
#include <thread>

#include "FileDescriptor.h"
#include "Pass.h"
#include "PassWait.h"
#include "TempDir.h"
#include "TranslateSink.h"

namespace frekvia {
namespace {

using namespace std::chrono_literals;
using support::Bytes;
using support::ReadAll;
using support::TTempDir;

// Stands for a flush that a signal overtakes: the stop comes while the
// sinks prepare their commit.
class TStopWhilePreparing : public IOrderedSink {
 public:
  explicit TStopWhilePreparing(std::stop_source& stop) : stop_(stop) {}
  bool Take(std::int64_t, std::uint8_t*, std::size_t, TPassWait&) override { return true; }
  bool Prepare(TPassWait&) override {
    stop_.request_stop();
    return true;
  }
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
  EXPECT_EQ(RunPass(input, TPassSinks{{&translating, &overtaking}, {}}, options, silent),
            TPassOutcome::Stopped);
  EXPECT_EQ(ReadAll(dest), Bytes("old"));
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
  options.LastLook = [&] { return ++looks < 2; };
  EXPECT_EQ(RunPass(input, TPassSinks{{&translating}, {}}, options, silent), TPassOutcome::Stopped);
  EXPECT_EQ(looks, 2) << "looked again after the flush";
  EXPECT_EQ(ReadAll(dest), Bytes("old"));
}

class PassWaitTest : public ::testing::Test {
 protected:
  // Requests the stop after a while, from another thread, as a signal does.
  void StopLater() {
    stopper_ = std::jthread([this] {
      std::this_thread::sleep_for(150ms);
      stop_.request_stop();
    });
  }
  std::stop_source stop_;
  std::atomic<int> keptAlive_ = 0;
  TPassWait wait_{stop_.get_token(), [this] { ++keptAlive_; }};
  std::jthread stopper_;
};

TEST_F(PassWaitTest, ADescriptorThatNeverGetsReadyEndsAtTheStop) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  const TFileDescriptor read(ends[0]), write(ends[1]);
  StopLater();
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(wait_.ForDescriptor(read.Get(), POLLIN));
  EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
  EXPECT_GE(keptAlive_, 1) << "the front end was not kept alive while it waited";
}

TEST_F(PassWaitTest, ATaskThatNeverEndsIsLeftAtTheStop) {
  std::promise<void> never;
  std::future<void> task = never.get_future();
  StopLater();
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(wait_.ForTask(task));
  EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
  EXPECT_GE(keptAlive_, 1);
}

TEST_F(PassWaitTest, AReadyDescriptorAndAnEndedTaskNeedNoWait) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  const TFileDescriptor read(ends[0]), write(ends[1]);
  ASSERT_EQ(::write(write.Get(), "x", 1), 1);
  EXPECT_TRUE(wait_.ForDescriptor(read.Get(), POLLIN));
  std::promise<void> ended;
  ended.set_value();
  std::future<void> task = ended.get_future();
  EXPECT_TRUE(wait_.ForTask(task));
}

}  // namespace
}  // namespace frekvia
