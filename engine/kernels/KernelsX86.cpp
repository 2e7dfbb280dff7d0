// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

// The x86-64 variants, each compiled for the instructions it needs and run
// only where the processor has them.
#if defined(__x86_64__)

#include <immintrin.h>

#include "KernelParts.h"

// The instruction sets of each variant, written once for both the target its
// code is compiled for and the check that the processor has them, so that the
// two cannot disagree. SETS(F, SEP) gives F(set) for each set, SEP between.
// clang-format off
#define FREKVIA_AVX2_SETS(F, SEP) F(avx2)
#define FREKVIA_AVX512BW_SETS(F, SEP) F(avx512f) SEP F(avx512bw) SEP F(avx512vl)
#define FREKVIA_AVX512VBMI_SETS(F, SEP) F(avx512f) SEP F(avx512bw) SEP F(avx512vbmi)
// clang-format on

#define FREKVIA_SET_NAME(set) #set
#define FREKVIA_SET_SUPPORTED(set) __builtin_cpu_supports(#set)
// "avx512f" "," "avx512bw" ... joins into the one string the attribute takes.
#define FREKVIA_TARGET(SETS) __attribute__((target(SETS(FREKVIA_SET_NAME, ","))))
#define FREKVIA_SUPPORTS(SETS) (SETS(FREKVIA_SET_SUPPORTED, &&))

namespace frekvia::kernels {

bool RunsAvx2() {
  return FREKVIA_SUPPORTS(FREKVIA_AVX2_SETS);
}

bool RunsAvx512Bw() {
  return FREKVIA_SUPPORTS(FREKVIA_AVX512BW_SETS);
}

bool RunsAvx512Vbmi() {
  return FREKVIA_SUPPORTS(FREKVIA_AVX512VBMI_SETS);
}

namespace {

// Eight 32-byte compares. Kept to 256 bits: 512-bit instructions would take
// an execution port from the scalar counting.
FREKVIA_TARGET(FREKVIA_AVX512BW_SETS) bool IsRunAvx512Bw(const std::uint8_t* p) {
  const __m256i first = _mm256_set1_epi8(static_cast<char>(p[0]));
  __mmask32 differing = 0;
  for (std::size_t i = 0; i < ChunkSize; i += 32) {
    const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + i));
    differing |= _mm256_cmpneq_epi8_mask(bytes, first);
  }
  return differing == 0;
}

}  // namespace

FREKVIA_TARGET(FREKVIA_AVX512BW_SETS)
void CountAvx512Bw(const std::uint8_t* buffer, std::size_t n, TTallies& tallies) {
  CountChunks(buffer, n, tallies, IsRunAvx512Bw);
}

// Sixteen 16-entry lookups by the low nibble, one per high nibble, then a
// tree of blends picks each byte's result by bits 4 to 7.
FREKVIA_TARGET(FREKVIA_AVX2_SETS)
void TranslateAvx2(std::uint8_t* buffer, std::size_t n, const TByteTable& table) {
  __m256i rows[16];
  for (int h = 0; h < 16; ++h) {
    rows[h] = _mm256_broadcastsi128_si256(
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(table.data() + 16 * h)));
  }
  const __m256i lowNibble = _mm256_set1_epi8(0x0F);
  std::size_t i = 0;
  for (; i + 32 <= n; i += 32) {
    __m256i* at = reinterpret_cast<__m256i*>(buffer + i);
    const __m256i bytes = _mm256_loadu_si256(at);
    const __m256i low = _mm256_and_si256(bytes, lowNibble);
    __m256i picked[16];
    for (int h = 0; h < 16; ++h) picked[h] = _mm256_shuffle_epi8(rows[h], low);
    // A blend takes the top bit of each byte: shift bit 4, 5, 6, then 7 there.
    for (int bit = 4, width = 8; bit < 8; ++bit, width /= 2) {
      const __m256i select = _mm256_slli_epi16(bytes, 7 - bit);
      for (int h = 0; h < width; ++h) {
        picked[h] = _mm256_blendv_epi8(picked[2 * h], picked[2 * h + 1], select);
      }
    }
    _mm256_storeu_si256(at, picked[0]);
  }
  for (; i < n; ++i) buffer[i] = table[buffer[i]];
}

namespace {

// Two 128-entry lookups by the low seven bits; the top bit picks one.
FREKVIA_TARGET(FREKVIA_AVX512VBMI_SETS)
inline __m512i TranslateVector(__m512i bytes, const __m512i (&quarters)[4]) {
  const __m512i low = _mm512_permutex2var_epi8(quarters[0], bytes, quarters[1]);
  const __m512i high = _mm512_permutex2var_epi8(quarters[2], bytes, quarters[3]);
  return _mm512_mask_blend_epi8(_mm512_movepi8_mask(bytes), low, high);
}

}  // namespace

FREKVIA_TARGET(FREKVIA_AVX512VBMI_SETS)
void TranslateAvx512Vbmi(std::uint8_t* buffer, std::size_t n, const TByteTable& table) {
  __m512i quarters[4];
  for (int q = 0; q < 4; ++q) quarters[q] = _mm512_loadu_si512(table.data() + 64 * q);
  std::size_t i = 0;
  for (; i + 64 <= n; i += 64) {
    _mm512_storeu_si512(buffer + i, TranslateVector(_mm512_loadu_si512(buffer + i), quarters));
  }
  if (i < n) {
    const __mmask64 rest = (__mmask64{1} << (n - i)) - 1;
    const __m512i bytes = _mm512_maskz_loadu_epi8(rest, buffer + i);
    _mm512_mask_storeu_epi8(buffer + i, rest, TranslateVector(bytes, quarters));
  }
}

}  // namespace frekvia::kernels

#endif
