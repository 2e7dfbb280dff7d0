// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

#include "EntropyProfile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace frekvia {
namespace {

// DefaultEntropyBlockSize starts at SmallestDefault and doubles until at most MostDefaultBlocks
// blocks cover the input; UnknownSizeDefault is used when no size is given.
constexpr std::int64_t SmallestDefault = 4096;
constexpr std::int64_t MostDefaultBlocks = 1024;
constexpr std::int64_t UnknownSizeDefault = 65536;
// Finished blocks are handed over under the lock this many at a time.
constexpr int BatchBlocks = 64;

template <typename TCount>
double EntropyOf(const std::array<TCount, 256>& counts, std::int64_t n) {
  // Shannon entropy in bits per byte, 0 to 8: the sum of −p·log2 p with p = c/n, so n must be the
  // total of the counts. Zero counts are skipped since log2(0) is undefined. Two values of 50 each
  // over n = 100 give 1 bit.
  double bits = 0;
  for (const TCount c : counts) {
    if (c == 0) continue;
    const double p = static_cast<double>(c) / static_cast<double>(n);
    bits -= p * std::log2(p);
  }
  return bits;
}

}  // namespace

std::int64_t DefaultEntropyBlockSize(std::optional<std::int64_t> size) {
  if (!size) return UnknownSizeDefault;
  std::int64_t blockSize = SmallestDefault;
  while ((*size + blockSize - 1) / blockSize > MostDefaultBlocks) blockSize *= 2;
  return blockSize;
}

std::optional<std::int64_t> ParseBlockSize(std::string_view text) {
  std::int64_t unit = 1;
  if (!text.empty()) {
    const std::string_view suffixes = "KMG";
    const std::size_t power = suffixes.find(text.back());
    if (power != std::string_view::npos) {
      // K, M and G sit at 0, 1 and 2 in suffixes, giving shifts of 10, 20 and 30: "8M" is 8 << 20
      // = 8388608.
      unit = std::int64_t{1} << (10 * (power + 1));
      text.remove_suffix(1);
    }
  }
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Refuses an empty number (as in "K"), trailing characters, a minus sign, zero, and any value
  // whose product with unit would pass the int64 maximum.
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || text[0] == '-' ||
      value <= 0 || value > std::numeric_limits<std::int64_t>::max() / unit) {
    return std::nullopt;
  }
  return value * unit;
}

TEntropyAlong::TEntropyAlong(std::int64_t blockSize) : blockSize_(blockSize) {}

void TEntropyAlong::AddBlock(std::int64_t offset, const std::uint8_t* data, std::size_t n) {
  // Whole blocks collect here and reach finished_ under one lock per BatchBlocks blocks instead of
  // one lock each.
  std::array<TEntropyBlock, BatchBlocks> batch;
  int batched = 0;
  auto handOver = [&] {
    std::lock_guard lock(mutex_);
    finished_.insert(finished_.end(), batch.begin(), batch.begin() + batched);
    batched = 0;
  };
  while (n > 0) {
    const std::int64_t index = offset / blockSize_;
    const std::int64_t blockStart = index * blockSize_;
    // Pieces of at most BlockSize bytes keep the tallies in 32 bits.
    const auto length = static_cast<std::size_t>(std::min<std::int64_t>(
        {static_cast<std::int64_t>(n), blockStart + blockSize_ - offset, std::int64_t{BlockSize}}));
    const TTally tally = TallyOf(data, length);
    // The piece is a whole profile block, so its entropy is final. Any other piece is part of a
    // block whose other bytes come in other calls, possibly on other threads. When blockSize_
    // exceeds BlockSize, no piece is whole, and every block goes through AddToOpen.
    if (offset == blockStart && static_cast<std::int64_t>(length) == blockSize_) {
      batch[batched++] = {offset, blockSize_, EntropyOf(tally, blockSize_)};
      if (batched == BatchBlocks) handOver();
    } else {
      std::lock_guard lock(mutex_);
      AddToOpen(index, tally, length);
    }
    offset += static_cast<std::int64_t>(length);
    data += length;
    n -= length;
  }
  // Blocks still in the batch when the data runs out.
  if (batched > 0) handOver();
}

// Four tallies, so that a run of one byte value does not wait on its own increments.
TEntropyAlong::TTally TEntropyAlong::TallyOf(const std::uint8_t* data, std::size_t n) {
  std::array<TTally, 4> tallies{};
  std::size_t i = 0;
  for (; i + 4 <= n; i += 4) {
    ++tallies[0][data[i]];
    ++tallies[1][data[i + 1]];
    ++tallies[2][data[i + 2]];
    ++tallies[3][data[i + 3]];
  }
  for (; i < n; ++i) ++tallies[0][data[i]];
  for (int x = 0; x < 256; ++x) tallies[0][x] += tallies[1][x] + tallies[2][x] + tallies[3][x];
  return tallies[0];
}

void TEntropyAlong::AddToOpen(std::int64_t index, const TTally& tally, std::size_t n) {
  auto entry = std::find_if(open_.begin(), open_.end(),
                            [&](const TOpenBlock& block) { return block.Index == index; });
  // An unseen index takes a free entry (Index below 0) or a new one, so open_ grows only to the
  // largest number of blocks partly received at one time.
  if (entry == open_.end()) {
    entry = std::find_if(open_.begin(), open_.end(),
                         [](const TOpenBlock& block) { return block.Index < 0; });
    if (entry == open_.end()) entry = open_.emplace(open_.end());
    entry->Index = index;
    entry->Received = 0;
    entry->Counts.fill(0);
  }
  for (int x = 0; x < 256; ++x) entry->Counts[x] += tally[x];
  entry->Received += static_cast<std::int64_t>(n);
  // The block is complete once blockSize_ bytes have arrived, which holds when each of its bytes
  // is added exactly once. Its entry is then freed for reuse.
  if (entry->Received == blockSize_) {
    finished_.push_back({index * blockSize_, blockSize_, EntropyOf(entry->Counts, blockSize_)});
    entry->Index = -1;
  }
}

TEntropyProfile TEntropyAlong::Profile() const {
  std::lock_guard lock(mutex_);
  // finished_ is copied, so Profile can be called again and blocks can still be added.
  TEntropyProfile profile{blockSize_, finished_};
  // What is still open is the last block, shorter than the others.
  for (const TOpenBlock& block : open_) {
    if (block.Index < 0) continue;
    // Once every byte is in, an open block is the short tail, and its entropy is taken over the
    // bytes it received.
    profile.Blocks.push_back(
        {block.Index * blockSize_, block.Received, EntropyOf(block.Counts, block.Received)});
  }
  // finished_ is in the order blocks were finished, which depends on the threads, hence the sort.
  std::sort(profile.Blocks.begin(), profile.Blocks.end(),
            [](const TEntropyBlock& a, const TEntropyBlock& b) { return a.Offset < b.Offset; });
  return profile;
}

}  // namespace frekvia
