// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

// A file of known size read by every worker at once: each reads a block at
// its offset and works on it, and the calling thread takes the blocks back
// in their order. One reading thread copying out of the page cache cannot
// keep more than a few cores busy; this way the copies are spread too.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "BlockSinks.h"
#include "kernels/BlockTypes.h"

namespace frekvia {

class TParallelReads {
 public:
  // The first size bytes of fd, which must allow pread; name is the file's,
  // for messages.
  TParallelReads(int fd, std::string name, std::int64_t size, std::span<IParallelSink* const> sinks,
                 int workers);
  // Without Finish() (an error, a stop), the blocks not yet read are dropped.
  ~TParallelReads();
  TParallelReads(const TParallelReads&) = delete;
  TParallelReads& operator=(const TParallelReads&) = delete;

  // The next block in the input's order, once it has been read and the
  // parallel sinks have worked on it; empty after the last. Its bytes stay
  // valid until the next call. A block that could not be read whole throws
  // the stream read error there. While it waits, keepAlive is called at
  // least every 50 ms.
  std::span<std::uint8_t> Next(const std::function<void()>& keepAlive);
  // Every block has been taken back; merges the parts into their sinks.
  void Finish();

 private:
  // A worker reads and works on this many blocks at a time: fewer reads, and
  // fewer hand-overs between the threads.
  static constexpr std::int64_t PieceSize = std::int64_t{8} * BlockSize;
  struct TSlot {
    alignas(64) std::uint8_t Bytes[PieceSize];
    std::size_t Length = 0;
    int Error = 0;      // errno of a failed read, or -1 when it came up short
    bool Done = false;  // read and worked on
  };
  using TParts = std::vector<std::unique_ptr<IBlockPart>>;

  void Work(TParts& parts);
  // The next piece in order, once it is done; the one before is free again.
  TSlot& TakePiece(const std::function<void()>& keepAlive);
  void Stop();

  int fd_;
  std::string name_;
  std::int64_t size_;
  std::int64_t pieces_;
  std::vector<IParallelSink*> sinks_;
  std::vector<TParts> parts_;  // one set per worker
  std::unique_ptr<TSlot[]> slots_;
  int slotCount_;

  std::mutex mutex_;
  std::condition_variable workToDo_;  // a piece may be read, or the pass is over
  std::condition_variable pieceDone_;
  std::int64_t nextToRead_ = 0;
  std::int64_t nextToTake_ = 0;  // the piece the calling thread waits for
  // The calling thread's: the bytes handed out so far, from the piece it holds.
  std::int64_t taken_ = 0;
  TSlot* piece_ = nullptr;
  bool over_ = false;
  std::vector<std::thread> workers_;
  bool finished_ = false;
};

}  // namespace frekvia
