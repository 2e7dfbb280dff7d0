// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

// Where a counting pass hands its blocks: counted where they were read, or
// also on workers. Shared by the passes over files and over streams.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "Counter.h"
#include "CounterData.h"
#include "ParallelCounter.h"
#include "kernels/ByteCounter.h"

namespace frekvia {

// One reused buffer; each block is counted as soon as it is read.
class TCountHere {
 public:
  explicit TCountHere(TCounts& counts) : counter_(counts) {}
  std::uint8_t* Buffer() { return buffer_.data(); }
  void Take(std::size_t n) { counter_.CountBlock(buffer_.data(), n); }

 private:
  TByteCounter counter_;
  alignas(64) std::array<std::uint8_t, BlockSize> buffer_;
};

// Runs pass(sink) with its blocks counted into counts on this many threads.
// The tallies reach counts when the sink goes, also when the pass throws:
// counts then hold every block taken before. Stopped, the blocks still
// waiting for a worker are dropped.
template <typename Pass>
TPassOutcome CountOnThreads(TCounts& counts, int threads, Pass&& pass) {
  if (threads > 1) {
    TParallelCounter counter(counts, threads - 1);
    const TPassOutcome outcome = pass(counter);
    if (outcome == TPassOutcome::Stopped) counter.Abandon();
    return outcome;
  }
  TCountHere counter(counts);
  return pass(counter);
}

}  // namespace frekvia
