// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

#include "EntropyProfile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "NamedRows.h"

namespace frekvia {
namespace {

using support::PrintTo;
using TBytes = std::vector<std::uint8_t>;

// Random bytes with a run of zeros and a stretch of few values, so that the
// blocks' entropies differ.
TBytes Varied(std::size_t n) {
  // A fixed seed makes the bytes, and so every expected entropy, the same on each run.
  std::mt19937 random(17);
  TBytes bytes(n);
  for (std::size_t i = 0; i < n; ++i) {
    const auto r = static_cast<std::uint8_t>(random());
    // Within each 50000-byte period the first 10000 bytes are zero, the next 10000 take one of
    // four values (r % 4) and the rest are fully random; for example i = 60000 falls 10000 into
    // its period and gets r % 4.
    bytes[i] = i % 50000 < 10000 ? 0 : i % 50000 < 20000 ? r % 4 : r;
  }
  return bytes;
}

// Shannon entropy in bits per byte of [begin, end), summing p times log2(1/p) over the byte values
// present; "aabb" gives 2 × 0.5 × 1 = 1 bit, and an empty range adds nothing and gives 0.
double NaiveEntropy(const TBytes& bytes, std::size_t begin, std::size_t end) {
  std::array<double, 256> counts{};
  for (std::size_t i = begin; i < end; ++i) ++counts[bytes[i]];
  double bits = 0;
  for (const double c : counts) {
    if (c > 0) bits += c / (end - begin) * std::log2((end - begin) / c);
  }
  return bits;
}

struct TProfileCase {
  std::string Name;
  std::size_t Size;
  std::int64_t BlockSize;  // the profile's
  std::size_t ReadSize;    // the pass's
};

class ProfileRow : public ::testing::TestWithParam<TProfileCase> {};

// The read blocks go to three threads at once in a shuffled order.
TEST_P(ProfileRow, GivesEveryBlockInOrderWithItsEntropy) {
  const TProfileCase& row = GetParam();
  const TBytes bytes = Varied(row.Size);
  std::vector<std::size_t> starts;
  // One read starts every ReadSize bytes; the last may run past the end and is cut to what is left
  // when it is added.
  for (std::size_t start = 0; start < bytes.size(); start += row.ReadSize) starts.push_back(start);
  std::mt19937 random(5);
  // The shuffle, with its own fixed seed, makes blocks reach the profile out of order, so the
  // profile has to place them by offset.
  std::shuffle(starts.begin(), starts.end(), random);

  TEntropyAlong along(row.BlockSize);
  // Each post-increment hands one index to exactly one worker, so every read is added once even
  // though three threads race for them.
  std::atomic<std::size_t> next = 0;
  std::vector<std::thread> workers;
  for (int w = 0; w < 3; ++w) {
    workers.emplace_back([&] {
      for (std::size_t k; (k = next++) < starts.size();) {
        along.AddBlock(static_cast<std::int64_t>(starts[k]), bytes.data() + starts[k],
                       std::min(row.ReadSize, bytes.size() - starts[k]));
      }
    });
  }
  for (std::thread& worker : workers) worker.join();
  // Taken only after all workers are joined, so every read has been added.
  const TEntropyProfile profile = along.Profile();

  EXPECT_EQ(profile.BlockSize, row.BlockSize);
  const auto blockSize = static_cast<std::size_t>(row.BlockSize);
  // Rounding up: 200001 bytes in blocks of 5000 give 41 blocks, the last of one byte; no bytes
  // give no blocks.
  ASSERT_EQ(profile.Blocks.size(), (bytes.size() + blockSize - 1) / blockSize);
  for (std::size_t k = 0; k < profile.Blocks.size(); ++k) {
    const std::size_t begin = k * blockSize;
    // Only the final block may be shorter than BlockSize.
    const std::size_t end = std::min(begin + blockSize, bytes.size());
    SCOPED_TRACE("block " + std::to_string(k));
    EXPECT_EQ(profile.Blocks[k].Offset, static_cast<std::int64_t>(begin));
    EXPECT_EQ(profile.Blocks[k].Length, static_cast<std::int64_t>(end - begin));
    EXPECT_NEAR(profile.Blocks[k].Entropy, NaiveEntropy(bytes, begin, end), 1e-12);
  }
}

// Most rows read in BlockSize pieces against larger or smaller profile blocks; ShortReads uses
// 777-byte reads with 1000-byte blocks, so a block is built from parts of two or more reads, and
// BlocksOfOneByte gives one block per byte.
INSTANTIATE_TEST_SUITE_P(
    EntropyAlong, ProfileRow,
    ::testing::Values(TProfileCase{"Empty", 0, 4096, BlockSize},
                      TProfileCase{"OneByte", 1, 4096, BlockSize},
                      TProfileCase{"ShorterThanABlock", 3000, 4096, BlockSize},
                      TProfileCase{"WholeBlocks", 8 * 4096, 4096, BlockSize},
                      TProfileCase{"SmallBlocksAcrossReads", 200001, 5000, BlockSize},
                      TProfileCase{"LargeBlocksOverManyReads", 500000, 100000, BlockSize},
                      TProfileCase{"BlocksOfTheReadSize", 4 * BlockSize + 1, BlockSize, BlockSize},
                      TProfileCase{"ShortReads", 30000, 1000, 777},
                      TProfileCase{"BlocksOfOneByte", 300, 1, 64}),
    support::TRowName());

struct TDefaultCase {
  std::string Name;
  std::optional<std::int64_t> Size;
  std::int64_t Expected;
};

class DefaultBlockSizeRow : public ::testing::TestWithParam<TDefaultCase> {};

// The smallest block, 4096, holds until 1024 of them no longer cover the size; then it doubles, so
// 4 MiB stays at 4096 and 4 MiB + 1 goes to 8192, while an unknown size gets 65536.
TEST_P(DefaultBlockSizeRow, GivesAtMost1024BlocksOfAPowerOfTwo) {
  EXPECT_EQ(DefaultEntropyBlockSize(GetParam().Size), GetParam().Expected);
}

constexpr std::int64_t MiB = std::int64_t{1} << 20;

INSTANTIATE_TEST_SUITE_P(
    EntropyBlockSize, DefaultBlockSizeRow,
    ::testing::Values(TDefaultCase{"UnknownSize", std::nullopt, 65536},
                      TDefaultCase{"Empty", 0, 4096}, TDefaultCase{"OneByte", 1, 4096},
                      TDefaultCase{"Exactly1024SmallestBlocks", 4 * MiB, 4096},
                      TDefaultCase{"OneByteMore", 4 * MiB + 1, 8192},
                      TDefaultCase{"Exactly1024Of8K", 8 * MiB, 8192},
                      TDefaultCase{"OneByteMoreThan1024Of8K", 8 * MiB + 1, 16384},
                      TDefaultCase{"OneTebibyte", 1024 * 1024 * MiB, 1024 * MiB}),
    support::TRowName());

struct TParseCase {
  std::string Name;
  std::string Text;
  std::optional<std::int64_t> Expected;
};

class ParseBlockSizeRow : public ::testing::TestWithParam<TParseCase> {};

// Digits with at most one K, M or G suffix, each a power of 1024, are accepted; zero, signs,
// spaces, fractions and results above INT64_MAX are refused, as 8589934592G is 2^33 × 2^30 = 2^63.
TEST_P(ParseBlockSizeRow, ReadsBytesOrPowersOf1024) {
  EXPECT_EQ(ParseBlockSize(GetParam().Text), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    EntropyBlockSize, ParseBlockSizeRow,
    ::testing::Values(
        TParseCase{"Plain", "5000", 5000}, TParseCase{"Kibibytes", "4K", 4096},
        TParseCase{"Mebibytes", "3M", 3 * MiB}, TParseCase{"Gibibytes", "2G", 2048 * MiB},
        TParseCase{"Largest", "9223372036854775807", INT64_MAX},
        TParseCase{"TooLargeWithItsUnit", "8589934592G", std::nullopt},
        TParseCase{"TooLarge", "9223372036854775808", std::nullopt},
        TParseCase{"Zero", "0", std::nullopt}, TParseCase{"ZeroK", "0K", std::nullopt},
        TParseCase{"Negative", "-4K", std::nullopt}, TParseCase{"Signed", "+4", std::nullopt},
        TParseCase{"Empty", "", std::nullopt}, TParseCase{"UnitAlone", "K", std::nullopt},
        TParseCase{"Fraction", "1.5M", std::nullopt}, TParseCase{"UnknownUnit", "4T", std::nullopt},
        TParseCase{"TwoUnits", "4KK", std::nullopt}, TParseCase{"Space", " 4K", std::nullopt}),
    support::TRowName());

}  // namespace
}  // namespace frekvia
