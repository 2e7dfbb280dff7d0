// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

// What the bytes of one input say beyond their counts: the figures of a
// randomness test and the entropy along the input.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace frekvia {

// An empty value is undefined for this input (an empty input, no complete
// 6-byte group, all bytes equal for the correlation).
struct TByteStatistics {
  std::int64_t Size = 0;
  std::optional<double> Entropy;             // bits per byte, 0..8
  std::optional<double> CompressionPercent;  // (8 - Entropy) / 8 * 100
  std::optional<double> ChiSquare;           // against the uniform distribution, 255 d.o.f.
  std::optional<double> ChiSquareP;          // P(a random input exceeds it), 0..1
  std::optional<double> Mean;                // arithmetic mean of the bytes
  std::optional<double> MonteCarloPi;
  std::optional<double> MonteCarloErrorPercent;
  std::optional<double> SerialCorrelation;
};

// One block of the entropy along an input: bytes [Offset, Offset + Length).
struct TEntropyBlock {
  std::int64_t Offset = 0;
  std::int64_t Length = 0;
  double Entropy = 0;  // bits per byte
};

struct TEntropyProfile {
  std::int64_t BlockSize = 0;
  std::vector<TEntropyBlock> Blocks;
};

}  // namespace frekvia
