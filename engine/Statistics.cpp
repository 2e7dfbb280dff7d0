// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Statistics.h"

#include <algorithm>
#include <boost/math/distributions/chi_squared.hpp>
#include <cmath>
#include <numbers>

namespace frekvia {
namespace {

constexpr int GroupSize = 6;
// A coordinate is 3 bytes; a point is inside when x^2 + y^2 <= this.
constexpr std::uint64_t CoordinateMax = (std::uint64_t{1} << 24) - 1;
constexpr std::uint64_t RadiusSquared = CoordinateMax * CoordinateMax;
// Pairs summed in 32 bits at a time: 32768 products of at most 255 * 255 stay below 2^32.
constexpr std::size_t PairsPerRun = 32768;
constexpr int DegreesOfFreedom = 255;

bool Inside(const std::uint8_t* g) {
  const std::uint64_t x = std::uint64_t{g[0]} << 16 | std::uint64_t{g[1]} << 8 | g[2];
  const std::uint64_t y = std::uint64_t{g[3]} << 16 | std::uint64_t{g[4]} << 8 | g[5];
  return x * x + y * y <= RadiusSquared;
}

// The sum of p[i] * p[i + 1] for i below pairs, at most PairsPerRun. In 32
// bits, so that the compiler can keep several in one vector register; built
// for the wider registers too, and chosen once by what the processor runs.
// (Not by target_clones: its resolvers run before a sanitizer's runtime is
// ready and crash there.)
template <int Variant>
__attribute__((always_inline)) inline std::uint32_t ProductsIn(const std::uint8_t* p,
                                                               std::size_t pairs) {
  std::uint32_t sum = 0;
  for (std::size_t i = 0; i < pairs; ++i) sum += std::uint32_t{p[i]} * p[i + 1];
  return sum;
}

__attribute__((target("avx2"))) std::uint32_t ProductsAvx2(const std::uint8_t* p,
                                                           std::size_t pairs) {
  return ProductsIn<2>(p, pairs);
}

__attribute__((target("avx512f,avx512bw"))) std::uint32_t ProductsAvx512(const std::uint8_t* p,
                                                                         std::size_t pairs) {
  return ProductsIn<3>(p, pairs);
}

std::uint32_t ProductsOf(const std::uint8_t* p, std::size_t pairs) {
  using TProducts = std::uint32_t (*)(const std::uint8_t*, std::size_t);
  static const TProducts chosen = [] {
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx512bw")) return &ProductsAvx512;
    if (__builtin_cpu_supports("avx2")) return &ProductsAvx2;
    return &ProductsIn<1>;
  }();
  return chosen(p, pairs);
}

// n * a - b * b: exact while n is below 2^40, where for the sums of an input
// of n bytes both products stay below 2^127.
long double Spread(std::int64_t n, unsigned __int128 a, unsigned __int128 b) {
  if (n < (std::int64_t{1} << 40)) {
    return static_cast<long double>(static_cast<__int128>(n * a) - static_cast<__int128>(b * b));
  }
  const auto bl = static_cast<long double>(b);
  return static_cast<long double>(n) * static_cast<long double>(a) - bl * bl;
}

}  // namespace

void TSerialSums::AddBlock(std::int64_t offset, const std::uint8_t* data, std::size_t n) {
  for (std::size_t i = 0; i + 1 < n; i += PairsPerRun) {
    totals_.Products += ProductsOf(data + i, std::min(PairsPerRun, n - 1 - i));
  }
  const std::size_t first = static_cast<std::size_t>((GroupSize - offset % GroupSize) % GroupSize);
  std::int64_t inside = 0;
  std::int64_t points = 0;
  for (std::size_t i = first; i + GroupSize <= n; i += GroupSize) {
    inside += Inside(data + i);
    ++points;
  }
  totals_.Inside += inside;
  totals_.Points += points;
}

void TSerialSums::Merge(const TSerialSums& other) {
  totals_.Products += other.totals_.Products;
  totals_.Points += other.totals_.Points;
  totals_.Inside += other.totals_.Inside;
}

void TBlockSeams::AddBlock(const std::uint8_t* data, std::size_t n) {
  if (n == 0) return;
  if (size_ == 0) {
    first_ = data[0];
  } else {
    totals_.Products += std::uint32_t{last_} * data[0];
  }
  const auto held = static_cast<std::size_t>(size_ % GroupSize);
  // The block's own groups begin after the bytes that complete the cut one.
  const std::size_t start = held == 0 ? 0 : std::min(GroupSize - held, n);
  std::copy_n(data, start, group_ + held);
  const bool completed = held + start == GroupSize;
  if (completed) {
    ++totals_.Points;
    totals_.Inside += Inside(group_);
  }
  if (held == 0 || completed) {
    const std::size_t tail = (n - start) % GroupSize;
    std::copy_n(data + n - tail, tail, group_);
  }
  last_ = data[n - 1];
  size_ += static_cast<std::int64_t>(n);
}

TSerialTotals TBlockSeams::Totals() const {
  TSerialTotals totals = totals_;
  if (size_ > 0) totals.Products += std::uint32_t{last_} * first_;
  return totals;
}

TByteStatistics StatisticsOf(const TCounts& counts, std::int64_t size, const TSerialSums& sums,
                             const TBlockSeams& seams) {
  TByteStatistics s;
  s.Size = size;
  if (size <= 0) return s;

  const double n = static_cast<double>(size);
  const double expected = n / 256;
  double entropy = 0;
  double chiSquare = 0;
  unsigned __int128 sum = 0;         // of the bytes
  unsigned __int128 sumSquares = 0;  // of their squares
  int values = 0;                    // that occur
  for (int x = 0; x < 256; ++x) {
    const std::int64_t c = counts[x];
    const double deviation = static_cast<double>(c) - expected;
    chiSquare += deviation * deviation / expected;
    if (c == 0) continue;
    ++values;
    const double p = static_cast<double>(c) / n;
    entropy -= p * std::log2(p);
    sum += static_cast<unsigned __int128>(c) * x;
    sumSquares += static_cast<unsigned __int128>(c) * (x * x);
  }
  s.Entropy = entropy;
  s.CompressionPercent = (8 - entropy) / 8 * 100;
  s.ChiSquare = chiSquare;
  s.ChiSquareP = boost::math::cdf(boost::math::complement(
      boost::math::chi_squared_distribution<double>(DegreesOfFreedom), chiSquare));
  s.Mean = static_cast<double>(static_cast<long double>(sum) / size);

  const TSerialTotals inner = sums.Totals();
  const TSerialTotals outer = seams.Totals();
  const std::int64_t points = inner.Points + outer.Points;
  if (points > 0) {
    const double pi =
        4.0 * static_cast<double>(inner.Inside + outer.Inside) / static_cast<double>(points);
    s.MonteCarloPi = pi;
    s.MonteCarloErrorPercent = std::abs(pi - std::numbers::pi) / std::numbers::pi * 100;
  }
  if (values > 1) {
    const unsigned __int128 products = inner.Products + outer.Products;
    s.SerialCorrelation =
        static_cast<double>(Spread(size, products, sum) / Spread(size, sumSquares, sum));
  }
  return s;
}

}  // namespace frekvia
