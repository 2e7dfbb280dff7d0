// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ByteCounter.h"

#include <algorithm>
#include <array>

#include "Kernels.h"

namespace frekvia {

TByteCounter::TByteCounter(TCounts& counts) : TByteCounter(counts, ChosenCountKernel()) {}

TByteCounter::TByteCounter(TCounts& counts, const TCountKernel& kernel)
    : counts_(counts), kernel_(kernel), tallies_(std::make_unique_for_overwrite<TTallies>()) {
  tallies_->Bytes.fill(0);
}

TByteCounter::~TByteCounter() {
  AddTalliesToCounts();
}

void TByteCounter::CountBlock(const std::uint8_t* buffer, std::size_t n) {
  constexpr std::uint64_t TallyLimit = 0xFFFFFFFFu;
  while (n > 0) {
    const std::size_t part = std::min<std::size_t>(n, BlockSize);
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
  if (!tallies.PairsInUse) return;
  // Pairs[x | y << 8]: row y holds the pairs whose second byte is y. No sum
  // of pairs exceeds half the bytes tallied, so 32 bits hold them all, which
  // takes half the time of 64.
  std::array<std::uint32_t, 256> firsts{};
  for (int y = 0; y < 256; ++y) {
    const std::uint32_t* row = &tallies.Pairs[y << 8];
    std::uint32_t seconds = 0;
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
