/*
 * Lists the count and translate kernel variants built for this target and picks, once, the last
 * one in each table whose Runs check passes. TByteCounter feeds each block to its count kernel in
 * pieces of at most BlockSize bytes, into 32-bit tallies. It folds those tallies into the 64-bit
 * counts before the bytes tallied since the last fold could pass 2^32 − 1, on Flush, and in its
 * destructor. The word-at-a-time classifier sorts a chunk into a run of one byte, text, or mixed
 * bytes for CountChunks.
 */
#include "Kernels.h"

#include <algorithm>

#include "kernels/KernelParts.h"

namespace frekvia {
namespace {

using namespace kernels;

// Runs check for the portable kernels, which need no processor feature.
bool AlwaysRuns() {
  return true;
}

void CountPlain(const std::uint8_t* buffer, std::size_t n, TTallies& tallies) {
  CountBytes(buffer, n, tallies);
}

// Tells the chunks apart a word at a time.
EChunk ClassifyByWords(const std::uint8_t* p) {
  constexpr std::uint64_t EveryByte = 0x0101010101010101ull;
  // Broadcasts the first byte into every lane: 0x41 gives 0x4141414141414141.
  const std::uint64_t first = p[0] * EveryByte;
  std::uint64_t differing = 0;
  std::uint64_t highBits = 0;  // per byte lane: how many of its bytes are 0x80 or above
  for (std::size_t i = 0; i < ChunkSize; i += 8) {
    const std::uint64_t word = LoadWord(p + i);
    // Stays zero only if every byte equals the first, which makes the chunk a run.
    differing |= word ^ first;
    // Adds each byte's top bit to its own lane, counting its bytes of 0x80 or above.
    highBits += (word >> 7) & EveryByte;
  }
  if (differing == 0) return EChunk::Run;
  // Lanes hold at most 32 each; summed in 16-bit lanes so that 256 still fits.
  constexpr std::uint64_t EveryOtherByte = 0x00FF00FF00FF00FFull;
  const std::uint64_t pairs = (highBits & EveryOtherByte) + ((highBits >> 8) & EveryOtherByte);
  // The multiply sums the four 16-bit lanes into the top 16 bits, and >> 48 extracts them: four
  // lanes of 10 give 40.
  const int highBytes = static_cast<int>((pairs * 0x0001000100010001ull) >> 48);
  return highBytes <= TextChunkMaxHighBytes ? EChunk::Text : EChunk::Mixed;
}

void CountByWords(const std::uint8_t* buffer, std::size_t n, TTallies& tallies) {
  CountChunks(buffer, n, tallies, ClassifyByWords);
}

void TranslatePlain(std::uint8_t* buffer, std::size_t n, const TByteTable& table) {
  for (std::size_t i = 0; i < n; ++i) buffer[i] = table[buffer[i]];
}

// Fastest scans from the end, so later entries are preferred; plain stays first as the fallback.
constexpr TCountKernel countKernels[] = {
    {"plain", AlwaysRuns, CountPlain},
    {"words", AlwaysRuns, CountByWords},
#if defined(__x86_64__)
    {"avx512bw", RunsAvx512Bw, CountAvx512Bw},
#endif
};

constexpr TTranslateKernel translateKernels[] = {
    {"plain", AlwaysRuns, TranslatePlain},
#if defined(__x86_64__)
    {"avx2", RunsAvx2, TranslateAvx2},
    {"avx512vbmi", RunsAvx512Vbmi, TranslateAvx512Vbmi},
#endif
};

template <typename Kernel>
const Kernel& Fastest(std::span<const Kernel> kernels) {
  for (auto it = kernels.rbegin(); it != kernels.rend(); ++it) {
    if (it->Runs()) return *it;
  }
  // Reached only if no Runs check passes; plain's check always passes, so the scan stops there at
  // the latest.
  return kernels.front();
}

}  // namespace

std::span<const TCountKernel> CountKernels() {
  return countKernels;
}
std::span<const TTranslateKernel> TranslateKernels() {
  return translateKernels;
}

const TCountKernel& ChosenCountKernel() {
  // A function-local static, so the choice is made once, on first call, and its initialisation is
  // thread-safe.
  static const TCountKernel& chosen = Fastest(CountKernels());
  return chosen;
}

const TTranslateKernel& ChosenTranslateKernel() {
  static const TTranslateKernel& chosen = Fastest(TranslateKernels());
  return chosen;
}

TByteCounter::TByteCounter(TCounts& counts, const TCountKernel& kernel)
    : counts_(counts), kernel_(kernel), tallies_(std::make_unique_for_overwrite<TTallies>()) {
  // make_unique_for_overwrite leaves Pairs unset, which is allowed while PairsInUse is false; only
  // Bytes needs zeros.
  tallies_->Bytes.fill(0);
}

void TByteCounter::CountBlock(const std::uint8_t* buffer, std::size_t n) {
  constexpr std::uint64_t TallyLimit = 0xFFFFFFFFu;
  while (n > 0) {
    const std::size_t part = std::min<std::size_t>(n, BlockSize);
    // No tally exceeds talliedBytes_, so folding before this sum passes 2^32 − 1 keeps every tally
    // in range.
    if (talliedBytes_ + part > TallyLimit) Fold();
    kernel_.Count(buffer, part, *tallies_);
    talliedBytes_ += part;
    buffer += part;
    n -= part;
  }
}

void TByteCounter::Fold() noexcept {
  AddTalliesToCounts();
  tallies_->Bytes.fill(0);
  tallies_->PairsInUse = false;
  talliedBytes_ = 0;
}

void TByteCounter::AddTalliesToCounts() noexcept {
  const TTallies& tallies = *tallies_;
  for (int x = 0; x < 256; ++x) counts_[x] += tallies.Bytes[x];
  // Pairs are undefined when not in use, so they are not read.
  if (!tallies.PairsInUse) return;
  // Pairs[x | y << 8]: row y holds the pairs whose second byte is y.
  std::array<std::uint64_t, 256> firsts{};
  // A pair counts both of its bytes: each row's sum adds to its second byte y, and each column's
  // sum adds to its first byte x. The pair 0x41, 0x42 adds 1 to counts[0x42] and 1 to
  // counts[0x41].
  for (int y = 0; y < 256; ++y) {
    const std::uint32_t* row = &tallies.Pairs[y << 8];
    std::uint64_t seconds = 0;
    for (int x = 0; x < 256; ++x) {
      firsts[x] += row[x];
      seconds += row[x];
    }
    counts_[y] += seconds;
  }
  for (int x = 0; x < 256; ++x) counts_[x] += firsts[x];
}

void TranslateBlock(std::uint8_t* buffer, std::size_t n, const TByteTable& table) {
  ChosenTranslateKernel().Translate(buffer, n, table);
}

}  // namespace frekvia
