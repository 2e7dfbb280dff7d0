// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

#include "kernels/Kernels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <random>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "CounterData.h"
#include "NamedRows.h"
#include "kernels/ByteCounter.h"
#include "kernels/KernelParts.h"

namespace frekvia {
namespace {

using support::PrintTo;

// Lengths around every boundary a kernel works in: words, vectors, chunks.
const std::size_t Lengths[] = {0,   1,   7,   8,   31,  32,   33,   63,   64,    65,   255,
                               256, 257, 511, 512, 513, 1000, 4095, 4096, 32767, 32768};
const std::size_t Offsets[] = {0, 1, 3, 7, 33, 63};

struct TMix {
  const char* Name;
  std::vector<std::uint8_t> Bytes;  // at least 32768 + 63 bytes
};

constexpr std::size_t MixSize = BlockSize + 64;

std::vector<TMix> Mixes() {
  std::mt19937 random(7);
  auto byteFrom = [&](int low, int high) {
    return static_cast<std::uint8_t>(std::uniform_int_distribution<int>(low, high)(random));
  };
  std::vector<TMix> mixes;
  auto add = [&](const char* name, auto next) {
    std::vector<std::uint8_t> bytes(MixSize);
    for (std::size_t i = 0; i < MixSize; ++i) bytes[i] = next(i);
    mixes.push_back({name, bytes});
  };
  add("random", [&](std::size_t) { return byteFrom(0, 255); });
  add("all 0xFF", [](std::size_t) { return std::uint8_t{0xFF}; });
  add("all 256 values", [](std::size_t i) { return static_cast<std::uint8_t>(i); });
  add("ascii", [&](std::size_t) { return byteFrom(9, 126); });
  // Some high bytes among text: chunks on both sides of the text threshold.
  add("mostly ascii", [&](std::size_t i) {
    return (i / 256) % 2 == 0 && i % 9 == 0 ? byteFrom(128, 255) : byteFrom(32, 126);
  });
  // Runs of 1 to 600 bytes, so that some fill whole chunks and some end inside one.
  std::size_t runLeft = 0;
  std::uint8_t runValue = 0;
  add("runs", [&](std::size_t) {
    if (runLeft == 0) {
      runLeft = std::uniform_int_distribution<std::size_t>(1, 600)(random);
      runValue = byteFrom(0, 255);
    }
    --runLeft;
    return runValue;
  });
  // Random stretches of 1 to 12 chunks between zero runs: after mixed chunks
  // a run must be found again while some chunks go untold apart.
  std::size_t stretchLeft = 0;
  bool randomStretch = false;
  add("random between zero runs", [&](std::size_t) {
    if (stretchLeft == 0) {
      randomStretch = !randomStretch;
      stretchLeft = std::uniform_int_distribution<std::size_t>(1, 12 * 256)(random);
    }
    --stretchLeft;
    return randomStretch ? byteFrom(0, 255) : std::uint8_t{0};
  });
  return mixes;
}

TCounts PlainCounts(const std::uint8_t* p, std::size_t n) {
  TCounts counts{};
  for (std::size_t i = 0; i < n; ++i) ++counts[p[i]];
  return counts;
}

// A kernel of one of the lists, named for test output.
struct TKernelRow {
  std::string Name;
  std::size_t Index;
};

template <class TKernel>
std::vector<TKernelRow> KernelRows(std::span<const TKernel> kernels) {
  std::vector<TKernelRow> rows;
  for (std::size_t i = 0; i < kernels.size(); ++i) {
    std::string name = kernels[i].Name;
    for (char& c : name) {
      if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    }
    rows.push_back({name, i});
  }
  return rows;
}

class CountKernel : public testing::TestWithParam<TKernelRow> {
 protected:
  void SetUp() override {
    if (!Kernel().Runs()) GTEST_SKIP() << Kernel().Name << " does not run on this processor";
  }
  const TCountKernel& Kernel() const { return CountKernels()[GetParam().Index]; }
};

// Each case once at the start of a pass and once after a lead long enough
// for the pairs to pay, which a short pass does without.
TEST_P(CountKernel, CountsEveryLengthOffsetAndMixExactly) {
  const std::vector<TMix> mixes = Mixes();
  const TMix& random = mixes[0];
  for (const bool afterLead : {false, true}) {
    for (const TMix& mix : mixes) {
      for (std::size_t offset : Offsets) {
        for (std::size_t length : Lengths) {
          const std::uint8_t* start = mix.Bytes.data() + offset;
          TCounts counts{};
          counts[5] = 1000;  // counting adds to what is there
          TCounts expected = PlainCounts(start, length);
          expected[5] += 1000;
          {
            TByteCounter counter(counts, Kernel());
            for (std::uint64_t lead = 0; afterLead && lead < kernels::PairsPayAfter;
                 lead += BlockSize) {
              counter.CountBlock(random.Bytes.data(), BlockSize);
              const TCounts part = PlainCounts(random.Bytes.data(), BlockSize);
              for (int x = 0; x < 256; ++x) expected[x] += part[x];
            }
            counter.CountBlock(start, length);
          }
          ASSERT_EQ(counts, expected) << mix.Name << ", offset " << offset << ", length " << length
                                      << (afterLead ? ", after a lead" : "");
        }
      }
    }
  }
}

TEST_P(CountKernel, AddsUpManyBlocksOfEveryMix) {
  TCounts counts{};
  TCounts expected{};
  {
    TByteCounter counter(counts, Kernel());
    for (int round = 0; round < 3; ++round) {
      for (const TMix& mix : Mixes()) {
        counter.CountBlock(mix.Bytes.data() + round, BlockSize);
        const TCounts part = PlainCounts(mix.Bytes.data() + round, BlockSize);
        for (int x = 0; x < 256; ++x) expected[x] += part[x];
      }
    }
  }
  EXPECT_EQ(counts, expected);
}

// More than 2^32 bytes pass through the 32-bit tallies between two folds
// unless the counter folds them in time. Whole runs keep this quick; the
// plain loop (one increment a byte) would take seconds and shares the folding.
TEST_P(CountKernel, FoldsBeforeTheTalliesOverflow) {
  if (GetParam().Index == 0) GTEST_SKIP() << "the plain loop takes too long for 4 GiB";
  const std::vector<std::uint8_t> same(BlockSize, 0xAB);
  // Text before and after the fold: pairs tallied on both sides of it.
  const std::vector<TMix> mixes = Mixes();
  const TMix& random = mixes[0];
  const TMix& text = mixes[3];
  constexpr std::int64_t Blocks = (std::int64_t{1} << 32) / BlockSize + 2;
  TCounts counts{};
  {
    TByteCounter counter(counts, Kernel());
    counter.CountBlock(random.Bytes.data(), BlockSize);
    counter.CountBlock(text.Bytes.data(), BlockSize);
    for (std::int64_t k = 0; k < Blocks; ++k) counter.CountBlock(same.data(), BlockSize);
    counter.CountBlock(text.Bytes.data(), BlockSize);
    counter.CountBlock(random.Bytes.data(), BlockSize);
  }
  TCounts expected = PlainCounts(random.Bytes.data(), BlockSize);
  const TCounts textCounts = PlainCounts(text.Bytes.data(), BlockSize);
  for (int x = 0; x < 256; ++x) expected[x] = 2 * (expected[x] + textCounts[x]);
  expected[0xAB] += Blocks * BlockSize;
  EXPECT_EQ(counts, expected);
  EXPECT_GT(counts[0xAB], std::int64_t{0xFFFFFFFF});
}

TEST_P(CountKernel, AnErrorStillLeavesTheBlocksCounted) {
  const TMix text = Mixes()[3];
  TCounts counts{};
  try {
    TByteCounter counter(counts, Kernel());
    counter.CountBlock(text.Bytes.data(), BlockSize);
    throw std::runtime_error("read failed");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(counts, PlainCounts(text.Bytes.data(), BlockSize));
}

INSTANTIATE_TEST_SUITE_P(Kernels, CountKernel, testing::ValuesIn(KernelRows(CountKernels())),
                         support::TRowName());

class TranslateKernel : public testing::TestWithParam<TKernelRow> {
 protected:
  void SetUp() override {
    if (!Kernel().Runs()) GTEST_SKIP() << Kernel().Name << " does not run on this processor";
  }
  const TTranslateKernel& Kernel() const { return TranslateKernels()[GetParam().Index]; }
};

std::vector<TByteTable> Tables() {
  std::mt19937 random(11);
  TByteTable reversed, shuffled, scattered, constant;
  for (int x = 0; x < 256; ++x) {
    reversed[x] = static_cast<std::uint8_t>(255 - x);
    shuffled[x] = static_cast<std::uint8_t>(x);
    scattered[x] = static_cast<std::uint8_t>(random());  // not a permutation
    constant[x] = 0x0D;
  }
  std::shuffle(shuffled.begin(), shuffled.end(), random);
  return {IdentityTable(), reversed, shuffled, scattered, constant};
}

TEST_P(TranslateKernel, TranslatesEveryLengthOffsetAndTableExactly) {
  const std::vector<TMix> mixes = Mixes();
  const std::vector<std::uint8_t>& source = mixes[2].Bytes;  // every value, in every lane
  for (const TByteTable& table : Tables()) {
    for (std::size_t offset : Offsets) {
      for (std::size_t length : Lengths) {
        std::vector<std::uint8_t> buffer = source;
        Kernel().Translate(buffer.data() + offset, length, table);
        std::vector<std::uint8_t> expected = source;
        for (std::size_t i = offset; i < offset + length; ++i) expected[i] = table[source[i]];
        // Also: not a byte before or after the given range is touched.
        ASSERT_EQ(buffer, expected) << "offset " << offset << ", length " << length;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Kernels, TranslateKernel,
                         testing::ValuesIn(KernelRows(TranslateKernels())), support::TRowName());

}  // namespace
}  // namespace frekvia
