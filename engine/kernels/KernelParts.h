// Pieces shared by the kernels in Kernels.cpp and KernelsX86.cpp. A counting
// kernel walks its block in chunks and counts each chunk the way its content
// counts fastest; they differ only in how fast they tell the chunks apart.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "Kernels.h"

namespace frekvia::kernels {

inline constexpr std::size_t ChunkSize = 256;
// Up to this many bytes of 0x80 and above, a chunk is text-like: few distinct
// pairs, so counting pairs halves the increments at no cost in cache misses.
inline constexpr int TextChunkMaxHighBytes = ChunkSize / 8;

enum class EChunk {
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

template <typename Classify>
inline void CountChunks(const std::uint8_t* p, std::size_t n, TTallies& tallies,
                        Classify classify) {
  std::size_t i = 0;
  for (; i + ChunkSize <= n; i += ChunkSize) {
    switch (classify(p + i)) {
      case EChunk::Run:
        tallies.Bytes[p[i]] += ChunkSize;
        break;
      case EChunk::Text:
        CountPairs(p + i, ChunkSize, tallies);
        break;
      case EChunk::Mixed:
        CountBytes(p + i, ChunkSize, tallies);
        break;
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
