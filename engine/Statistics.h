// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

// The figures of a randomness test of one input, gathered from its blocks as
// a counting pass reads them. The byte values' own figures (entropy,
// chi-square, mean) follow from the counts; what depends on the order of the
// bytes is summed here: the products of neighbouring bytes and the Monte
// Carlo points, each complete group of 6 bytes from the start of the input.
// Workers sum inside their blocks in any order (TSerialSums); the reading
// thread adds, in order, what crosses from one block into the next
// (TBlockSeams).
#pragma once

#include <cstddef>
#include <cstdint>

#include "ByteStatistics.h"
#include "kernels/BlockTypes.h"

namespace frekvia {

struct TSerialTotals {
  unsigned __int128 Products = 0;  // sum of x[i] * x[i + 1] over the pairs taken
  std::int64_t Points = 0;         // Monte Carlo points taken
  std::int64_t Inside = 0;         // of them, inside the circle
};

// The sums inside blocks: the pairs of neighbouring bytes within a block and
// the 6-byte groups that lie wholly within it. One per worker; blocks come in
// any order, and the workers' sums are merged once the pass is over.
class TSerialSums {
 public:
  // data holds the n bytes of the input from offset on.
  void AddBlock(std::int64_t offset, const std::uint8_t* data, std::size_t n);
  void Merge(const TSerialSums& other);
  const TSerialTotals& Totals() const { return totals_; }

 private:
  TSerialTotals totals_;
};

// What lies across the seams between blocks: the pair of a block's last byte
// and the next block's first, and the 6-byte group a seam cuts; and, closing
// the circle, the pair of the input's last byte and its first. Fed every
// block of the input in order, on one thread, with constant work per block.
class TBlockSeams {
 public:
  void AddBlock(const std::uint8_t* data, std::size_t n);
  // The seams' totals, the pair of the last byte with the first included.
  TSerialTotals Totals() const;

 private:
  TSerialTotals totals_;
  std::int64_t size_ = 0;  // bytes fed so far
  std::uint8_t first_ = 0;
  std::uint8_t last_ = 0;
  std::uint8_t group_[6] = {};  // the first size_ % 6 bytes of the group the last seam cut
};

// The figures of an input of size bytes with these counts, whose blocks went
// through sums (every worker's, merged) and seams.
TByteStatistics StatisticsOf(const TCounts& counts, std::int64_t size, const TSerialSums& sums,
                             const TBlockSeams& seams);

}  // namespace frekvia
