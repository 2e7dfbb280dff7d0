// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

#include "BlockWorkers.h"

#include <sched.h>

#include <algorithm>
#include <system_error>

namespace frekvia {
namespace {

// A sleeping worker is woken once this many blocks wait, so that a worker
// faster than the reads costs one wake-up per half a ring, not one per block.
constexpr int WakeBatch = TBlockWorkers::RingBlocks / 2;

// Handing a block over costs the reading thread about this much (the locks,
// and writing into buffers last read on another core), measured at 1.5 us
// per 32 KiB. A block whose work takes less is done where it was read.
constexpr auto HandOverCost =
    std::chrono::nanoseconds(1500) * (TBlockWorkers::UnitSize / BlockSize);

// While blocks are handed over, every this many blocks one is done on the
// calling thread to see whether the input has turned into long runs.
constexpr int TrialInterval = 64;

}  // namespace

int AvailableCores() {
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) != 0) return 1;
  return std::max(1, CPU_COUNT(&set));
}

TBlockWorkers::TBlockWorkers(std::span<IParallelSink* const> sinks, int workers)
    : sinks_(sinks.begin(), sinks.end()), ownParts_(NewParts()), own_(std::make_unique<TBlock>()) {
  if (workers <= 0) return;
  blocks_.reset(new TBlock[RingBlocks]);
  for (int i = 0; i < RingBlocks; ++i) free_[i] = i;
  freeCount_ = RingBlocks;
  StartWorkers(workers);
}

TBlockWorkers::TParts TBlockWorkers::NewParts() const {
  TParts parts;
  parts.reserve(sinks_.size());
  for (IParallelSink* sink : sinks_) parts.push_back(sink->NewPart());
  return parts;
}

void TBlockWorkers::StartWorkers(int workers) {
  workers_ = std::make_unique<TWorker[]>(workers);
  try {
    for (; started_ < workers; ++started_) {
      TWorker& worker = workers_[started_];
      worker.Parts = NewParts();
      worker.Thread = std::thread([this, &worker] { RunWorker(worker); });
    }
  } catch (const std::system_error&) {
    // Fewer workers than asked: the calling thread does what they cannot.
  }
}

TBlockWorkers::~TBlockWorkers() {
  if (!stopped_) StopWorkers(false);
}

void TBlockWorkers::StopWorkers(bool help) {
  stopped_ = true;
  std::unique_lock lock(mutex_);
  over_ = true;
  wakeUp_.notify_all();
  while (waitingCount_ > 0) {
    const int block = NextWaiting();
    if (!help) {
      free_[freeCount_++] = block;
      continue;
    }
    lock.unlock();
    Work(ownParts_, blocks_[block]);
    lock.lock();
  }
  lock.unlock();
  for (int w = 0; w < started_; ++w) workers_[w].Thread.join();
}

void TBlockWorkers::Finish() {
  StopWorkers(true);
  for (std::size_t s = 0; s < sinks_.size(); ++s) {
    sinks_[s]->Merge(*ownParts_[s]);
    for (int w = 0; w < started_; ++w) sinks_[s]->Merge(*workers_[w].Parts[s]);
  }
}

void TBlockWorkers::Work(TParts& parts, const TBlock& block) {
  for (const std::unique_ptr<IBlockPart>& part : parts) {
    part->Take(block.Offset, block.Bytes.data(), block.Length);
  }
}

std::uint8_t* TBlockWorkers::Buffer() {
  if (started_ == 0) {
    current_ = OwnBlock;
  } else if (workingHere_ || ++blocksSinceTrial_ >= TrialInterval) {
    blocksSinceTrial_ = 0;
    current_ = OwnBlock;
  } else {
    std::lock_guard lock(mutex_);
    current_ = freeCount_ > 0 ? free_[--freeCount_] : OwnBlock;
  }
  return current_ == OwnBlock ? own_->Bytes.data() : blocks_[current_].Bytes.data();
}

void TBlockWorkers::WorkOnOwnBlock(std::int64_t offset, std::size_t n) {
  TBlock& block = *own_;
  block.Offset = offset;
  block.Length = n;
  if (started_ == 0) {
    Work(ownParts_, block);
    return;
  }
  const auto start = std::chrono::steady_clock::now();
  Work(ownParts_, block);
  const auto spent = (std::chrono::steady_clock::now() - start) *
                     static_cast<std::int64_t>(UnitSize) /
                     static_cast<std::int64_t>(std::max<std::size_t>(n, 1));
  // Averaged while working here, so that one block of a few random bytes
  // between long runs does not send the next ones away; a trial starts anew.
  ownBlockCost_ = workingHere_ ? (ownBlockCost_ * 3 + spent) / 4 : spent;
  workingHere_ = ownBlockCost_ < HandOverCost;
}

void TBlockWorkers::Take(std::int64_t offset, std::size_t n) {
  if (current_ == OwnBlock) {
    WorkOnOwnBlock(offset, n);
    return;
  }
  blocks_[current_].Offset = offset;
  blocks_[current_].Length = n;
  std::unique_lock lock(mutex_);
  waiting_[(waitingHead_ + waitingCount_) % RingBlocks] = current_;
  ++waitingCount_;
  const bool wake = sleeping_ > 0 && waitingCount_ >= WakeBatch;
  lock.unlock();
  if (wake) wakeUp_.notify_one();
}

int TBlockWorkers::NextWaiting() {
  const int block = waiting_[waitingHead_];
  waitingHead_ = (waitingHead_ + 1) % RingBlocks;
  --waitingCount_;
  return block;
}

void TBlockWorkers::RunWorker(TWorker& worker) {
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
    Work(worker.Parts, blocks_[block]);
    lock.lock();
    free_[freeCount_++] = block;
  }
}

}  // namespace frekvia
