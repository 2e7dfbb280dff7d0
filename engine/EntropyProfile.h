// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

// The entropy along an input: its bytes in blocks of one size from offset 0,
// the last block what is left, and the entropy of each block.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string_view>
#include <vector>

#include "ByteStatistics.h"
#include "kernels/BlockTypes.h"

namespace frekvia {

// The smallest power of two, at least 4096, that cuts an input of size bytes
// into at most 1024 blocks; 65536 when the size is not known (a pipe).
std::int64_t DefaultEntropyBlockSize(std::optional<std::int64_t> size);

// A positive number of bytes, plain or with K, M or G (powers of 1024)
// after it; nothing when text is none or too large.
std::optional<std::int64_t> ParseBlockSize(std::string_view text);

// Takes the blocks a pass reads, which need not be of the profile's block
// size, from any thread and in any order, and gives the profile once every
// block has been added. A profile block that lies wholly inside a read block
// is finished there; the others are summed until their last byte has come,
// so that what is held besides the finished blocks depends on the blocks in
// flight, not on the input's size.
class TEntropyAlong {
 public:
  explicit TEntropyAlong(std::int64_t blockSize);

  // data holds the n bytes of the input from offset on. Safe to call from
  // several threads at once.
  void AddBlock(std::int64_t offset, const std::uint8_t* data, std::size_t n);
  // The profile of the input whose every byte was added, in offset order.
  TEntropyProfile Profile() const;

 private:
  // A profile block some of whose bytes have been added.
  struct TOpenBlock {
    std::int64_t Index = -1;  // below 0: a free entry
    std::int64_t Received = 0;
    TCounts Counts{};
  };
  using TTally = std::array<std::uint32_t, 256>;

  static TTally TallyOf(const std::uint8_t* data, std::size_t n);
  // Adds the piece's tally to its open block; called with mutex_ held.
  void AddToOpen(std::int64_t index, const TTally& tally, std::size_t n);

  std::int64_t blockSize_;
  mutable std::mutex mutex_;
  std::vector<TOpenBlock> open_;
  std::vector<TEntropyBlock> finished_;  // in the order they were finished
};

}  // namespace frekvia
