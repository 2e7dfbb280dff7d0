// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

// Pieces shared by the kernels in Kernels.cpp and KernelsX86.cpp. A counting
// kernel walks its block in chunks and counts each chunk the way its content
// counts fastest; they differ only in how fast they tell the chunks apart.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "Kernels.h"

namespace frekvia::kernels {

inline constexpr std::size_t ChunkSize = 256;
// Up to this many bytes of 0x80 and above, a chunk is text-like: few distinct
// pairs, so counting pairs halves the increments at no cost in cache misses.
inline constexpr int TextChunkMaxHighBytes = ChunkSize / 8;

enum class TChunkKind {
  Run,   // all bytes the same
  Text,  // counted in pairs
  Mixed  // counted byte by byte
};

inline std::uint64_t LoadWord(const std::uint8_t* p) {
  std::uint64_t word;
  std::memcpy(&word, p, sizeof word);
  return word;
}

inline void CountBytes(const std::uint8_t* p, std::size_t n, TTallies& tallies) {
  for (std::size_t i = 0; i < n; ++i) ++tallies.Bytes[p[i]];
}

// n is a multiple of 8. Folding adds both bytes of every pair, so the byte
// order within a word does not matter.
inline void CountPairs(const std::uint8_t* p, std::size_t n, TTallies& tallies) {
  for (std::size_t i = 0; i < n; i += 8) {
    const std::uint64_t word = LoadWord(p + i);
    ++tallies.Pairs[word & 0xFFFF];
    ++tallies.Pairs[(word >> 16) & 0xFFFF];
    ++tallies.Pairs[(word >> 32) & 0xFFFF];
    ++tallies.Pairs[word >> 48];
  }
}

// After a mixed chunk the next ones are likely mixed too: they are counted
// byte by byte without being told apart, for up to this many chunks, doubling
// from 1 with every further mixed chunk. On random bytes the telling apart
// then costs next to nothing, and a run or text that follows is found again
// within this many chunks.
inline constexpr std::size_t MaxUntoldChunks = 7;

// The pairs are cleared the first time a pass needs them, so that a pass
// without text-like chunks never touches their 256 KiB.
inline void PreparePairs(TTallies& tallies) {
  if (!tallies.PairsInUse) {
    tallies.Pairs.fill(0);
    tallies.PairsInUse = true;
  }
}

template <typename Classify>
inline void CountChunks(const std::uint8_t* p, std::size_t n, TTallies& tallies,
                        Classify classify) {
  std::size_t i = 0;
  std::size_t untold = 0;  // chunks to count byte by byte after the next mixed one
  while (i + ChunkSize <= n) {
    switch (classify(p + i)) {
      case TChunkKind::Run:
        tallies.Bytes[p[i]] += ChunkSize;
        untold = 0;
        i += ChunkSize;
        break;
      case TChunkKind::Text:
        PreparePairs(tallies);
        CountPairs(p + i, ChunkSize, tallies);
        untold = 0;
        i += ChunkSize;
        break;
      case TChunkKind::Mixed: {
        const std::size_t chunks = std::min(1 + untold, (n - i) / ChunkSize);
        CountBytes(p + i, chunks * ChunkSize, tallies);
        untold = std::min(2 * untold + 1, MaxUntoldChunks);
        i += chunks * ChunkSize;
        break;
      }
    }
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
