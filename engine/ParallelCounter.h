// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

// Counting a file's blocks on worker threads while the calling thread reads them.
#pragma once

#include <array>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

#include "CounterData.h"
#include "kernels/ByteCounter.h"

namespace frekvia {

// The cores this process may run on, at least 1.
int AvailableCores();

// Hands the blocks of one pass to worker threads through a small ring of
// block buffers. The calling thread reads each block into Buffer() and passes
// it on with Take(); when every buffer of the ring is still waiting to be
// counted, it counts that block itself instead of waiting. It also counts
// itself while blocks count faster than they can be handed over (long runs
// of one byte), and tries that again every so many blocks. Each worker keeps
// its own tallies. The destructor counts every block passed on, stops the
// workers and adds all tallies to the counts, also when an error ends the
// pass: the counts then hold exactly the blocks taken.
class TParallelCounter {
 public:
  // Blocks in the ring: enough to keep the workers busy while the reader
  // stalls on a read, few enough to stay in the caches.
  static constexpr int RingBlocks = 16;

  TParallelCounter(TCounts& counts, int workers);
  ~TParallelCounter();
  TParallelCounter(const TParallelCounter&) = delete;
  TParallelCounter& operator=(const TParallelCounter&) = delete;

  // A buffer of BlockSize bytes for the next block.
  std::uint8_t* Buffer();
  // The first n bytes of the last Buffer() are to be counted.
  void Take(std::size_t n);
  // The pass ends with its counts unwanted: the blocks still waiting are
  // dropped, and each worker stops after the block it is counting.
  void Abandon();

 private:
  struct TBlock {
    alignas(64) std::array<std::uint8_t, BlockSize> Bytes;
    std::size_t Length;
  };
  struct TWorker {
    TCounts Counts{};
    TByteCounter Counter{Counts};
    std::thread Thread;
  };
  // The calling thread's own block, counted where it was read.
  static constexpr int OwnBlock = RingBlocks;

  // Counts the own block on the calling thread and tells from its time
  // whether the next blocks are cheaper counted here than handed over.
  void CountOwnBlock(std::size_t n);

  void StartWorkers(int workers);
  void Work(TWorker& worker);
  // Called with mutex_ held and a block waiting.
  int NextWaiting();

  TCounts& counts_;
  TByteCounter ownCounter_;  // the calling thread's tallies
  std::unique_ptr<TBlock[]> blocks_;
  int current_ = OwnBlock;                              // the block handed out by the last Buffer()
  bool countingHere_ = false;                           // blocks count faster here than handed over
  std::chrono::steady_clock::duration ownBlockCost_{};  // per whole block
  int blocksSinceTrial_ = 0;

  std::mutex mutex_;
  std::condition_variable wakeUp_;  // blocks wait, or the pass is over
  std::array<int, RingBlocks> free_;
  int freeCount_ = 0;
  std::array<int, RingBlocks> waiting_;  // a queue, oldest at waitingHead_
  int waitingHead_ = 0;
  int waitingCount_ = 0;
  int sleeping_ = 0;
  bool over_ = false;

  std::unique_ptr<TWorker[]> workers_;
  int started_ = 0;
};

}  // namespace frekvia
