// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

// The one pass over an input: every command of the window and the shell that
// reads a file reads it here, once, handing each block to its sinks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <stop_token>
#include <vector>

#include "BlockSinks.h"
#include "PassInput.h"

namespace frekvia {

// How a pass runs; the defaults suit the machine.
struct TPassOptions {
  // Threads for the parallel sinks: 1 works on the calling thread alone;
  // more adds that many less one workers, whatever the input's size. 0 works
  // on every core when the input is large enough to gain from it.
  int Threads = 0;
  // Asked before every block is read and while the pass waits; once
  // requested, the pass ends there and commits nothing.
  std::stop_token Stop;
  // Asked once the whole input has been passed, before anything is
  // committed; false stops the pass there. A stream's end may come from the
  // same cause as a stop request that has not arrived yet: an interrupted
  // pipeline.
  std::function<bool()> LastLook;
};

// How a pass ended, when it threw no error.
enum class TPassOutcome { Done, Stopped };

// The threads a pass over an input of this size works with; an unknown size
// counts as a large one.
int PassThreads(std::optional<std::int64_t> size, const TPassOptions& options);

// What a pass tells while it runs, on the calling thread.
class IPassReport {
 public:
  virtual ~IPassReport() = default;
  // The input's size: before the first block where it is known, otherwise
  // once the input has ended.
  virtual void SizeKnown(std::int64_t /*size*/) {}
  // After each block of n bytes: done bytes so far, of size where known.
  virtual void Passed(std::int64_t /*done*/, std::optional<std::int64_t> /*size*/,
                      std::size_t /*n*/) {}
  // While the pass waits for its input, its output or the disk, at least
  // every 50 ms.
  virtual void Waiting() {}
};

struct TPassSinks {
  std::vector<IOrderedSink*> Ordered;
  std::vector<IParallelSink*> Parallel;
};

// Reads the input to its end, handing every block to the ordered sinks and
// then to the parallel ones, and commits the ordered sinks, in that order,
// only when it is Done: a pass that throws or is stopped commits nothing,
// and its sinks' results are for nobody to use.
TPassOutcome RunPass(TPassInput& input, const TPassSinks& sinks, const TPassOptions& options,
                     IPassReport& report);

}  // namespace frekvia
