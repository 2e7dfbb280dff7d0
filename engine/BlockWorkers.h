// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

// The parallel sinks' work on a pass's blocks, spread over worker threads
// while the calling thread reads.
#pragma once

#include <array>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <thread>
#include <vector>

#include "BlockSinks.h"
#include "kernels/BlockTypes.h"

namespace frekvia {

// The cores this process may run on, at least 1.
int AvailableCores();

// Hands the blocks of one pass to worker threads through a small ring of
// block buffers. The calling thread reads each block into Buffer() and passes
// it on with Take(); when every buffer of the ring is still waiting, it does
// that block's work itself instead of waiting. It also works itself while
// blocks are done faster than they can be handed over (long runs of one byte
// to count), and tries that again every so many blocks. Every thread, the
// calling one too, has its own part of each sink. Finish() waits for every
// block passed on and merges the parts into their sinks; without it (an
// error, a stop) the destructor drops the blocks still waiting.
class TBlockWorkers {
 public:
  // Blocks in the ring: enough to keep the workers busy while the reader
  // stalls on a read, few enough to stay in the caches.
  static constexpr int RingBlocks = 16;
  // A block of the ring holds this many of the input's blocks, read at once:
  // one read and one hand-over for all of them.
  static constexpr std::size_t UnitSize = std::size_t{8} * BlockSize;

  // workers may be 0: then every block is worked on where it was read.
  TBlockWorkers(std::span<IParallelSink* const> sinks, int workers);
  ~TBlockWorkers();
  TBlockWorkers(const TBlockWorkers&) = delete;
  TBlockWorkers& operator=(const TBlockWorkers&) = delete;

  // A buffer of UnitSize bytes for the next block.
  std::uint8_t* Buffer();
  // The first n bytes of the last Buffer(), the input's bytes from offset on.
  void Take(std::int64_t offset, std::size_t n);
  // Every block taken has been worked on, and the parts are merged.
  void Finish();

 private:
  struct TBlock {
    alignas(64) std::array<std::uint8_t, UnitSize> Bytes;
    std::int64_t Offset;
    std::size_t Length;
  };
  using TParts = std::vector<std::unique_ptr<IBlockPart>>;
  struct TWorker {
    TParts Parts;
    std::thread Thread;
  };
  // current_ for the calling thread's own block, worked on where it was read.
  static constexpr int OwnBlock = -1;

  TParts NewParts() const;
  static void Work(TParts& parts, const TBlock& block);
  // Works on the own block on the calling thread and tells from its time
  // whether the next blocks are cheaper done here than handed over.
  void WorkOnOwnBlock(std::int64_t offset, std::size_t n);
  void StartWorkers(int workers);
  void RunWorker(TWorker& worker);
  // Ends the workers; with help, the calling thread does the blocks still
  // waiting, otherwise they are dropped.
  void StopWorkers(bool help);
  // Called with mutex_ held and a block waiting.
  int NextWaiting();

  std::vector<IParallelSink*> sinks_;
  TParts ownParts_;  // the calling thread's
  std::unique_ptr<TBlock> own_;
  std::unique_ptr<TBlock[]> blocks_;  // the ring, with workers
  int current_ = OwnBlock;            // the block handed out by the last Buffer()
  bool workingHere_ = false;          // blocks are done faster here than handed over
  std::chrono::steady_clock::duration ownBlockCost_{};  // per whole block
  int blocksSinceTrial_ = 0;
  bool stopped_ = false;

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
