// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ParallelCounter.h"

#include <sched.h>

#include <algorithm>
#include <chrono>
#include <system_error>

namespace frekvia {
namespace {

// A sleeping worker is woken once this many blocks wait, so that a worker
// faster than the reads costs one wake-up per half a ring, not one per block.
constexpr int WakeBatch = TParallelCounter::RingBlocks / 2;

// Handing a block over costs the reading thread about this much (the locks,
// and writing into buffers last read on another core), measured at 1.5 us
// per 32 KiB block. A block that counts in less is counted where it was read.
constexpr auto HandOverCost = std::chrono::nanoseconds(1500);

// While blocks are handed over, every this many blocks one is counted on the
// calling thread to see whether the file has turned into long runs.
constexpr int TrialInterval = 64;

}  // namespace

int AvailableCores() {
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) != 0) return 1;
  return std::max(1, CPU_COUNT(&set));
}

TParallelCounter::TParallelCounter(TCounts& counts, int workers)
    : counts_(counts), ownCounter_(counts), blocks_(new TBlock[RingBlocks + 1]) {
  for (int i = 0; i < RingBlocks; ++i) free_[i] = i;
  freeCount_ = RingBlocks;
  StartWorkers(workers);
}

void TParallelCounter::StartWorkers(int workers) {
  workers_ = std::make_unique<TWorker[]>(workers);
  try {
    for (; started_ < workers; ++started_) {
      TWorker& worker = workers_[started_];
      worker.Thread = std::thread([this, &worker] { Work(worker); });
    }
  } catch (const std::system_error&) {
    // Fewer workers than asked: the calling thread counts what they cannot.
  }
}

TParallelCounter::~TParallelCounter() {
  std::unique_lock lock(mutex_);
  over_ = true;
  wakeUp_.notify_all();
  // The calling thread helps with the blocks still waiting.
  while (waitingCount_ > 0) {
    const int block = NextWaiting();
    lock.unlock();
    ownCounter_.CountBlock(blocks_[block].Bytes.data(), blocks_[block].Length);
    lock.lock();
  }
  lock.unlock();
  for (int w = 0; w < started_; ++w) {
    workers_[w].Thread.join();
    for (int x = 0; x < 256; ++x) counts_[x] += workers_[w].Counts[x];
  }
}

std::uint8_t* TParallelCounter::Buffer() {
  if (countingHere_ || ++blocksSinceTrial_ >= TrialInterval) {
    blocksSinceTrial_ = 0;
    current_ = OwnBlock;
  } else {
    std::lock_guard lock(mutex_);
    current_ = freeCount_ > 0 ? free_[--freeCount_] : OwnBlock;
  }
  return blocks_[current_].Bytes.data();
}

void TParallelCounter::CountOwnBlock(std::size_t n) {
  const auto start = std::chrono::steady_clock::now();
  ownCounter_.CountBlock(blocks_[OwnBlock].Bytes.data(), n);
  const auto spent = (std::chrono::steady_clock::now() - start) *
                     static_cast<std::int64_t>(BlockSize) /
                     static_cast<std::int64_t>(std::max<std::size_t>(n, 1));
  // Averaged while counting here, so that one block of a few random bytes
  // between long runs does not send the next ones away; a trial starts anew.
  ownBlockCost_ = countingHere_ ? (ownBlockCost_ * 3 + spent) / 4 : spent;
  countingHere_ = ownBlockCost_ < HandOverCost;
}

void TParallelCounter::Take(std::size_t n) {
  if (current_ == OwnBlock) {
    CountOwnBlock(n);
    return;
  }
  blocks_[current_].Length = n;
  std::unique_lock lock(mutex_);
  waiting_[(waitingHead_ + waitingCount_) % RingBlocks] = current_;
  ++waitingCount_;
  const bool wake = sleeping_ > 0 && waitingCount_ >= WakeBatch;
  lock.unlock();
  if (wake) wakeUp_.notify_one();
}

void TParallelCounter::Abandon() {
  std::lock_guard lock(mutex_);
  while (waitingCount_ > 0) free_[freeCount_++] = NextWaiting();
}

int TParallelCounter::NextWaiting() {
  const int block = waiting_[waitingHead_];
  waitingHead_ = (waitingHead_ + 1) % RingBlocks;
  --waitingCount_;
  return block;
}

void TParallelCounter::Work(TWorker& worker) {
  std::unique_lock lock(mutex_);
  for (;;) {
    while (waitingCount_ == 0 && !over_) {
      ++sleeping_;
      wakeUp_.wait(lock);
      --sleeping_;
    }
    if (waitingCount_ == 0) break;
    const int block = NextWaiting();
    lock.unlock();
    worker.Counter.CountBlock(blocks_[block].Bytes.data(), blocks_[block].Length);
    lock.lock();
    free_[freeCount_++] = block;
  }
  lock.unlock();
  worker.Counter.Flush();
}

}  // namespace frekvia
