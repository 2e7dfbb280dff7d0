// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Kernels.h"

#include "KernelParts.h"

namespace frekvia {
namespace {

using namespace kernels;

// The plain and word variants need only base instructions, so their check always passes.
bool AlwaysRuns() {
  return true;
}

void CountPlain(const std::uint8_t* buffer, std::size_t n, TTallies& tallies) {
  CountBytes(buffer, n, tallies);
}

// Compares a word at a time.
bool IsRunByWords(const std::uint8_t* p) {
  // Multiplying by 0x0101010101010101 repeats the first byte in all eight lanes, e.g. 0x41 becomes
  // 0x4141414141414141.
  const std::uint64_t first = p[0] * 0x0101010101010101ull;
  std::uint64_t differing = 0;
  // Any byte unlike the first leaves a bit set in the XOR, and the OR keeps it; ChunkSize, 256, is
  // a multiple of 8.
  for (std::size_t i = 0; i < ChunkSize; i += 8) differing |= LoadWord(p + i) ^ first;
  return differing == 0;
}

void CountByWords(const std::uint8_t* buffer, std::size_t n, TTallies& tallies) {
  CountChunks(buffer, n, tallies, IsRunByWords);
}

void TranslatePlain(std::uint8_t* buffer, std::size_t n, const TByteTable& table) {
  for (std::size_t i = 0; i < n; ++i) buffer[i] = table[buffer[i]];
}

// On x86-64 with AVX-512BW counting picks avx512bw, otherwise words; since words always runs,
// plain is never chosen.
constexpr TCountKernel CountVariants[] = {
    {"plain", AlwaysRuns, CountPlain},
    {"words", AlwaysRuns, CountByWords},
#if defined(__x86_64__)
    {"avx512bw", RunsAvx512Bw, CountAvx512Bw},
#endif
};

// Translation picks avx512vbmi where it runs, then avx2, then the plain loop.
constexpr TTranslateKernel TranslateVariants[] = {
    {"plain", AlwaysRuns, TranslatePlain},
#if defined(__x86_64__)
    {"avx2", RunsAvx2, TranslateAvx2},
    {"avx512vbmi", RunsAvx512Vbmi, TranslateAvx512Vbmi},
#endif
};

// Each list puts the variant to prefer last: the preferred one is the last
// that runs on this processor, and the plain loop always does.
template <typename Kernel>
const Kernel& LastThatRuns(std::span<const Kernel> kernels) {
  for (auto it = kernels.rbegin(); it != kernels.rend(); ++it) {
    if (it->Runs()) return *it;
  }
  // Reached only if no entry runs, which these lists rule out.
  return kernels.front();
}

}  // namespace

std::span<const TCountKernel> CountKernels() {
  return CountVariants;
}
std::span<const TTranslateKernel> TranslateKernels() {
  return TranslateVariants;
}

const TCountKernel& ChosenCountKernel() {
  // The static is set on the first call only, so the Runs checks happen once and every later call
  // gets the same kernel.
  static const TCountKernel& chosen = LastThatRuns(CountKernels());
  return chosen;
}

const TTranslateKernel& ChosenTranslateKernel() {
  static const TTranslateKernel& chosen = LastThatRuns(TranslateKernels());
  return chosen;
}

}  // namespace frekvia
