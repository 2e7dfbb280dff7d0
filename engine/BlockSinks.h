// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

// What the pass over an input hands its blocks to. Every analysis and every
// output of the program is such a sink: the pass reads each block once and
// gives it to all of them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace frekvia {

class TPassWait;

// One thread's share of a parallel sink's work.
class IBlockPart {
 public:
  virtual ~IBlockPart() = default;
  // The n bytes of the input at offset.
  virtual void Take(std::int64_t offset, const std::uint8_t* block, std::size_t n) = 0;
};

// Work on blocks that any thread may do, in any order: each thread has a part
// of its own, and the parts are merged once the last block has been taken.
// The parts are handed the input cut at the same places as the ordered
// sinks, so that what one sums across a cut the other sums within.
class IParallelSink {
 public:
  virtual ~IParallelSink() = default;
  virtual std::unique_ptr<IBlockPart> NewPart() = 0;
  // Called on the pass's thread for every part, after every thread is done.
  virtual void Merge(IBlockPart& part) = 0;
};

// Work that needs the blocks in their order, done on the pass's thread. In a
// pass without parallel sinks it may change the block in place.
class IOrderedSink {
 public:
  virtual ~IOrderedSink() = default;
  // The n bytes of the input at offset, several blocks at a time, in order.
  // False: a stop came while it waited (a pipe that takes nothing).
  virtual bool Take(std::int64_t offset, std::uint8_t* block, std::size_t n, TPassWait& wait) = 0;
  // After the last block, the slow part of committing (flushing to the
  // disk), which a stop may still overtake: false when it did.
  virtual bool Prepare(TPassWait& /*wait*/) { return true; }
  // Puts the result in place; the pass is Done once this returns.
  virtual void Commit() {}
};

}  // namespace frekvia
