// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Pass.h"

#include <algorithm>
#include <span>

#include "BlockWorkers.h"
#include "ParallelReads.h"
#include "PassWait.h"
#include "kernels/BlockTypes.h"

namespace frekvia {
namespace {

// Below this size the workers cost more than they save: starting them and
// the ring's first touch take about as long as counting this many bytes on
// one thread.
constexpr std::int64_t ParallelMinSize = std::int64_t{4} << 20;

// One thread reading while the others work keeps up with up to three: with
// fewer threads, reading everywhere costs more in hand-overs than it saves
// (2 cores: 0.84x the time of reading everywhere, 3: 0.94x, 4: 1.08x).
constexpr int ParallelReadMinThreads = 4;

bool GoesOn(const TPassOptions& options) {
  return !options.Stop.stop_requested() && (!options.LastLook || options.LastLook());
}

}  // namespace

int PassThreads(std::optional<std::int64_t> size, const TPassOptions& options) {
  if (options.Threads > 0) return options.Threads;
  return size && *size < ParallelMinSize ? 1 : AvailableCores();
}

namespace {

// A file of known size whose blocks are read by the workers themselves.
TPassOutcome PassReadInParallel(TPassInput& input, const TPassSinks& sinks, int threads,
                                TPassWait& wait, IPassReport& report) {
  const std::int64_t size = *input.Size();
  TParallelReads reads(input.Descriptor(), input.Name(), size, sinks.Parallel, threads);
  std::int64_t done = 0;
  for (;;) {
    if (wait.StopRequested()) return TPassOutcome::Stopped;
    const std::span<std::uint8_t> block = reads.Next([&wait] { wait.KeepAlive(); });
    if (block.empty()) break;
    for (IOrderedSink* sink : sinks.Ordered) {
      if (!sink->Take(done, block.data(), block.size(), wait)) return TPassOutcome::Stopped;
    }
    done += static_cast<std::int64_t>(block.size());
    report.Passed(done, size, block.size());
  }
  reads.Finish();
  return TPassOutcome::Done;
}

// Any input, read in order by the calling thread, which hands each block to
// the workers.
TPassOutcome PassReadInOrder(TPassInput& input, const TPassSinks& sinks, int threads,
                             TPassWait& wait, IPassReport& report) {
  TBlockWorkers workers(sinks.Parallel, threads - 1);
  std::int64_t done = 0;
  while (!input.Ended()) {
    if (wait.StopRequested()) return TPassOutcome::Stopped;
    std::uint8_t* unit = workers.Buffer();
    const std::optional<std::size_t> n = input.Read(unit, TBlockWorkers::UnitSize, wait);
    if (!n) return TPassOutcome::Stopped;
    // The sinks take what was read at once, one write for it all; the
    // progress still comes block by block.
    for (IOrderedSink* sink : sinks.Ordered) {
      if (*n > 0 && !sink->Take(done, unit, *n, wait)) return TPassOutcome::Stopped;
    }
    if (*n > 0) workers.Take(done, *n);
    for (std::size_t at = 0; at < *n; at += BlockSize) {
      if (at > 0 && wait.StopRequested()) return TPassOutcome::Stopped;
      const std::size_t length = std::min<std::size_t>(BlockSize, *n - at);
      done += static_cast<std::int64_t>(length);
      report.Passed(done, input.Size(), length);
    }
  }
  workers.Finish();
  if (!input.Size()) report.SizeKnown(done);
  return TPassOutcome::Done;
}

}  // namespace

TPassOutcome RunPass(TPassInput& input, const TPassSinks& sinks, const TPassOptions& options,
                     IPassReport& report) {
  TPassWait wait(options.Stop, [&report] { report.Waiting(); });
  const std::optional<std::int64_t> size = input.Size();
  if (size) report.SizeKnown(*size);
  const int threads = sinks.Parallel.empty() ? 1 : PassThreads(size, options);
  const TPassOutcome read = size && threads >= ParallelReadMinThreads
                                ? PassReadInParallel(input, sinks, threads, wait, report)
                                : PassReadInOrder(input, sinks, threads, wait, report);
  if (read == TPassOutcome::Stopped || !GoesOn(options)) return TPassOutcome::Stopped;
  for (IOrderedSink* sink : sinks.Ordered) {
    if (!sink->Prepare(wait)) return TPassOutcome::Stopped;
  }
  // The flush may have taken a while: whatever came meanwhile still counts.
  if (!sinks.Ordered.empty() && !GoesOn(options)) return TPassOutcome::Stopped;
  for (IOrderedSink* sink : sinks.Ordered) sink->Commit();
  return TPassOutcome::Done;
}

}  // namespace frekvia
