// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

// Counting and translating blocks with the preferred kernels this processor runs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "BlockTypes.h"

namespace frekvia {

struct TCountKernel;
struct TTallies;

// Counts blocks into 64-bit counts through the narrow tallies, which it folds
// into the counts before any could overflow and when it is destroyed, also
// when an error ends the pass: the counts then hold every block counted.
class TByteCounter {
 public:
  // Counts with the chosen kernel.
  explicit TByteCounter(TCounts& counts);
  // Counts with the given one, which must run on this processor.
  TByteCounter(TCounts& counts, const TCountKernel& kernel);
  ~TByteCounter();
  TByteCounter(const TByteCounter&) = delete;
  TByteCounter& operator=(const TByteCounter&) = delete;

  // Counts[x] += 1 for each of the first n bytes x of buffer.
  void CountBlock(const std::uint8_t* buffer, std::size_t n);
  // Adds the tallies to the counts now, e.g. before another thread reads them.
  void Flush() noexcept { Fold(); }

 private:
  // Adds the tallies to the counts and starts them again from zero.
  void Fold() noexcept;
  void AddTalliesToCounts() noexcept;

  TCounts& counts_;
  const TCountKernel& kernel_;
  std::unique_ptr<TTallies> tallies_;
  std::uint64_t talliedBytes_ = 0;  // since the last fold: no tally exceeds it
};

// buffer[i] = table[buffer[i]] for the first n bytes, in place.
void TranslateBlock(std::uint8_t* buffer, std::size_t n, const TByteTable& table);

}  // namespace frekvia
