// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

// Pieces shared by the kernels in Kernels.cpp and KernelsX86.cpp. A counting
// kernel walks its block in chunks, adds a chunk of one repeated byte at once
// and counts the others in pairs once the pass is long enough; they differ
// only in how fast they find the runs.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "Kernels.h"

namespace frekvia::kernels {

inline constexpr std::size_t ChunkSize = 256;

inline std::uint64_t LoadWord(const std::uint8_t* p) {
  std::uint64_t word;
  std::memcpy(&word, p, sizeof word);
  return word;
}

inline void CountBytes(const std::uint8_t* p, std::size_t n, TTallies& tallies) {
  for (std::size_t i = 0; i < n; ++i) ++tallies.Bytes[p[i]];
}

// n is a multiple of 8. Folding adds both bytes of every pair, so the byte
// order within a word does not matter. Pairs halve the increments, which are
// what counting costs: a text's few pairs stay in the first-level cache, and
// even random pairs, which miss it, count faster than bytes one by one.
inline void CountPairs(const std::uint8_t* p, std::size_t n, TTallies& tallies) {
  for (std::size_t i = 0; i < n; i += 8) {
    const std::uint64_t word = LoadWord(p + i);
    ++tallies.Pairs[word & 0xFFFF];
    ++tallies.Pairs[(word >> 16) & 0xFFFF];
    ++tallies.Pairs[(word >> 32) & 0xFFFF];
    ++tallies.Pairs[word >> 48];
  }
}

// After a chunk that is not a run the next ones are likely not runs either:
// they are counted without being looked at, for up to this many chunks,
// doubling from 1 with every further such chunk. Looking for runs then costs
// next to nothing, and a run that follows is found again within this many
// chunks.
inline constexpr std::size_t MaxUnlookedChunks = 7;

// Clearing and folding the pairs costs what counting 30 to 60 KiB in pairs
// instead of one by one saves (of text the fewer, of random bytes the more),
// so a pass counts its first block one by one: a short pass, or one of runs
// alone, never touches their 256 KiB.
inline constexpr std::uint64_t PairsPayAfter = BlockSize;

// Whether to count the next n bytes in pairs.
inline bool UsePairs(TTallies& tallies, std::size_t n) {
  if (tallies.PairsInUse) return true;
  if (tallies.UnpairedBytes < PairsPayAfter) {
    tallies.UnpairedBytes += n;
    return false;
  }
  tallies.Pairs.fill(0);
  tallies.PairsInUse = true;
  return true;
}

// isRun(p) tells whether the ChunkSize bytes from p are all the same.
template <typename IsRun>
inline void CountChunks(const std::uint8_t* p, std::size_t n, TTallies& tallies, IsRun isRun) {
  std::size_t i = 0;
  std::size_t unlooked = 0;  // chunks to count without a look after the next one
  while (i + ChunkSize <= n) {
    if (isRun(p + i)) {
      tallies.Bytes[p[i]] += ChunkSize;
      unlooked = 0;
      i += ChunkSize;
      continue;
    }
    const std::size_t chunks = std::min(1 + unlooked, (n - i) / ChunkSize);
    if (UsePairs(tallies, chunks * ChunkSize)) {
      CountPairs(p + i, chunks * ChunkSize, tallies);
    } else {
      CountBytes(p + i, chunks * ChunkSize, tallies);
    }
    unlooked = std::min(2 * unlooked + 1, MaxUnlookedChunks);
    i += chunks * ChunkSize;
  }
  CountBytes(p + i, n - i, tallies);
}

#if defined(__x86_64__)
bool RunsAvx2();
bool RunsAvx512Bw();
bool RunsAvx512Vbmi();
void CountAvx512Bw(const std::uint8_t* buffer, std::size_t n, TTallies& tallies);
void TranslateAvx2(std::uint8_t* buffer, std::size_t n, const TByteTable& table);
void TranslateAvx512Vbmi(std::uint8_t* buffer, std::size_t n, const TByteTable& table);
#endif

}  // namespace frekvia::kernels
