// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Statistics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <numeric>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "CommandOutput.h"
#include "NamedRows.h"
#include "TempDir.h"

namespace frekvia {
namespace {

using support::RunCommand;
using support::TCommandOutput;

using support::PrintTo;
using TBytes = std::vector<std::uint8_t>;
using TField = std::optional<double> TByteStatistics::*;

// Each optional figure's name beside its member pointer, so one loop can check all eight and label
// any failure by name. Size is compared on its own.
constexpr std::array<std::pair<const char*, TField>, 8> Fields = {{
    {"Entropy", &TByteStatistics::Entropy},
    {"CompressionPercent", &TByteStatistics::CompressionPercent},
    {"ChiSquare", &TByteStatistics::ChiSquare},
    {"ChiSquareP", &TByteStatistics::ChiSquareP},
    {"Mean", &TByteStatistics::Mean},
    {"MonteCarloPi", &TByteStatistics::MonteCarloPi},
    {"MonteCarloErrorPercent", &TByteStatistics::MonteCarloErrorPercent},
    {"SerialCorrelation", &TByteStatistics::SerialCorrelation},
}};

// TCounts starts zeroed through {}, and each byte value indexes its own count.
TCounts CountsOf(const TBytes& bytes) {
  TCounts counts{};
  for (const std::uint8_t b : bytes) ++counts[b];
  return counts;
}

// The figures straight from their definitions, byte by byte in doubles; the
// chi-square's probability is left to the comparison with ent.
TByteStatistics Naive(const TBytes& bytes) {
  TByteStatistics s;
  const std::size_t n = bytes.size();
  s.Size = static_cast<std::int64_t>(n);
  // Empty input sets only Size. Every optional figure stays empty, and the gathered figures must
  // match that.
  if (n == 0) return s;
  const TCounts counts = CountsOf(bytes);
  double entropy = 0, chi = 0;
  // Entropy skips zero counts, taking 0·log 0 as 0. Chi-square runs over all 256 values against
  // n/256 each, which works out to 256·Σc²/n − n. For 13 equal bytes that is 256·169/13 − 13 =
  // 3315.
  for (const std::int64_t c : counts) {
    const double p = static_cast<double>(c) / n;
    if (c > 0) entropy += p * std::log2(1 / p);
    chi += (c - n / 256.0) * (c - n / 256.0) / (n / 256.0);
  }
  s.Entropy = entropy;
  // Eight bits per byte is the most entropy there can be: entropy 8 gives 0 per cent, entropy 0
  // gives 100.
  s.CompressionPercent = (8 - entropy) / 8 * 100;
  s.ChiSquare = chi;
  double sum = 0, squares = 0, products = 0;
  for (std::size_t i = 0; i < n; ++i) {
    sum += bytes[i];
    squares += bytes[i] * bytes[i];
    // The last byte pairs with the first through (i + 1) % n, so a single byte pairs with itself.
    products += bytes[i] * bytes[(i + 1) % n];
  }
  s.Mean = sum / n;
  const double denominator = n * squares - sum * sum;
  // n·Σx² − (Σx)² is zero when every byte is equal, as in OneByte and AllEqual. Those inputs get
  // no correlation.
  if (denominator != 0) s.SerialCorrelation = (n * products - sum * sum) / denominator;
  int points = 0, inside = 0;
  // Only whole groups of 6 bytes become points; up to five trailing bytes are ignored. With 24-bit
  // coordinates, x² + y² stays below 2^53, so these doubles compare exactly.
  for (std::size_t i = 0; i + 6 <= n; i += 6) {
    const double x = bytes[i] * 65536.0 + bytes[i + 1] * 256.0 + bytes[i + 2];
    const double y = bytes[i + 3] * 65536.0 + bytes[i + 4] * 256.0 + bytes[i + 5];
    ++points;
    inside += x * x + y * y <= 16777215.0 * 16777215.0;
  }
  // Under 6 bytes there is no point, and pi and its error stay empty.
  if (points > 0) {
    s.MonteCarloPi = 4.0 * inside / points;
    s.MonteCarloErrorPercent = std::abs(*s.MonteCarloPi - M_PI) / M_PI * 100;
  }
  return s;
}

// As a pass gathers them: the input in blocks of blockSize bytes, the seams
// in order, the blocks dealt in a shuffled order to the workers' sums.
TByteStatistics Gathered(const TBytes& bytes, std::size_t blockSize, int workers,
                         unsigned seed = 1) {
  std::vector<std::size_t> starts;
  TBlockSeams seams;
  for (std::size_t start = 0; start < bytes.size(); start += blockSize) {
    starts.push_back(start);
    // The last block is shorter. For 7 bytes in blocks of 5, the starts are 0 and 5 and the
    // lengths are 5 and 2.
    seams.AddBlock(bytes.data() + start, std::min(blockSize, bytes.size() - start));
  }
  // A fixed seed makes the shuffle, and so any failure, repeat from run to run.
  std::mt19937 random(seed);
  std::shuffle(starts.begin(), starts.end(), random);
  std::vector<TSerialSums> sums(workers);
  for (std::size_t k = 0; k < starts.size(); ++k) {
    const std::size_t start = starts[k];
    // Block k goes to worker k % workers, along with its start offset in the input.
    sums[k % workers].AddBlock(static_cast<std::int64_t>(start), bytes.data() + start,
                               std::min(blockSize, bytes.size() - start));
  }
  // Every other worker's sums are merged into the first, and only sums[0] reaches StatisticsOf.
  for (int w = 1; w < workers; ++w) sums[0].Merge(sums[w]);
  // The counts come from the whole input at once, so only the serial sums and the seams are built
  // block by block here.
  return StatisticsOf(CountsOf(bytes), static_cast<std::int64_t>(bytes.size()), sums[0], seams);
}

TBytes RandomBytes(std::size_t n, unsigned seed) {
  std::mt19937 random(seed);
  TBytes bytes(n);
  // Each byte is the low 8 bits of one mt19937 output, so a given seed always gives the same
  // bytes.
  for (std::uint8_t& b : bytes) b = static_cast<std::uint8_t>(random());
  return bytes;
}

struct TInputCase {
  std::string Name;
  TBytes Bytes;
};

class SmallInputRow : public ::testing::TestWithParam<TInputCase> {};

// Whole, and cut into blocks that split the pairs and the 6-byte groups at
// every place, fed in shuffled order to several workers.
TEST_P(SmallInputRow, AgreesWithTheDefinitionsHoweverCut) {
  const TBytes& bytes = GetParam().Bytes;
  // Each cutting below must reproduce this one reference.
  const TByteStatistics expected = Naive(bytes);
  // Sizes 1, 2, 4, 5 and 7 cut pairs and 6-byte groups at differing offsets. For example, blocks
  // of 4 split the first group after its fourth byte and the second after its second. Size 1000
  // leaves each small input whole.
  for (const std::size_t blockSize : {std::size_t{1}, std::size_t{2}, std::size_t{4},
                                      std::size_t{5}, std::size_t{7}, std::size_t{1000}}) {
    for (const int workers : {1, 3}) {
      SCOPED_TRACE("blocks of " + std::to_string(blockSize) + ", " + std::to_string(workers) +
                   " workers");
      const TByteStatistics got = Gathered(bytes, blockSize, workers);
      EXPECT_EQ(got.Size, expected.Size);
      for (const auto& [name, field] : Fields) {
        // ChiSquareP has no naive value. It is only required to be present exactly when the input
        // is not empty.
        if (field == &TByteStatistics::ChiSquareP) {
          EXPECT_EQ((got.*field).has_value(), !bytes.empty()) << name;
          continue;
        }
        // ASSERT ends the row on a mismatch, so the dereferences below touch only present values.
        ASSERT_EQ((got.*field).has_value(), (expected.*field).has_value()) << name;
        if (expected.*field) {
          EXPECT_NEAR(*(got.*field), *(expected.*field), 1e-9) << name;
        }
      }
    }
  }
}

std::vector<TInputCase> SmallInputs() {
  std::vector<TInputCase> rows = {
      {"Empty", {}},
      {"OneByte", {200}},
      {"AllEqual", TBytes(13, 'a')},
      {"TwoValues", {0, 255, 0, 255, 0, 255, 0}},
      // x = 2^24 - 1, y = 0 lies on the circle, which counts as inside.
      {"PointOnTheCircle", {0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF}},
      {"PointJustOutside", {0xFF, 0xFF, 0xFF, 0, 0, 1, 0x12}},
      {"CornerOutside", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0}},
  };
  // Lengths 2 to 13 cover no whole group, one group with a remainder, and exactly two groups. Each
  // is seeded by its own length.
  for (unsigned n = 2; n <= 13; ++n)
    rows.push_back({"Random" + std::to_string(n), RandomBytes(n, n)});
  return rows;
}

INSTANTIATE_TEST_SUITE_P(Statistics, SmallInputRow, ::testing::ValuesIn(SmallInputs()),
                         support::TRowName());

// Blocks of the pass's own size, with a last one whose length is no
// multiple of 6, on several workers in shuffled order.
TEST(Statistics, AgreeWithTheDefinitionsAcrossReadBlocks) {
  TBytes bytes = RandomBytes(5 * BlockSize + 11, 7);
  // The second block becomes one repeated byte, far from random, which the sums and seams of
  // neighbouring blocks must handle.
  std::fill(bytes.begin() + BlockSize, bytes.begin() + 2 * BlockSize, 0x41);
  const TByteStatistics expected = Naive(bytes);
  const TByteStatistics got = Gathered(bytes, BlockSize, 4, 3);
  for (const auto& [name, field] : Fields) {
    if (field == &TByteStatistics::ChiSquareP) continue;
    // These bytes are neither all equal nor shorter than a group, so every figure must be present.
    ASSERT_TRUE(got.*field) << name;
    // The tolerance is relative for large figures such as chi-square and absolute 1e-9 for those
    // below 1.
    EXPECT_NEAR(*(got.*field), *(expected.*field), 1e-9 * std::max(1.0, *(expected.*field)))
        << name;
  }
}

TEST(Statistics, UndefinedFiguresOfAnEmptyInputStayEmpty) {
  const TByteStatistics s = Gathered({}, BlockSize, 1);
  EXPECT_EQ(s.Size, 0);
  for (const auto& [name, field] : Fields) EXPECT_FALSE(s.*field) << name;
}

// The probability at the mean and at the far ends of the chi-square.
TEST(Statistics, ChiSquareProbabilityCoversItsRange) {
  // 768 zeros give 256·768 − 768 = 255·256·3, which is far out in the tail, so the probability is
  // near zero.
  const TByteStatistics uniform = Gathered(TBytes(256 * 3, 0), BlockSize, 1);
  ASSERT_TRUE(uniform.ChiSquareP);
  EXPECT_EQ(*uniform.ChiSquare, 255.0 * 256 * 3);
  EXPECT_GE(*uniform.ChiSquareP, 0.0);
  EXPECT_LT(*uniform.ChiSquareP, 1e-12);

  TBytes everyValue(256 * 4);
  std::iota(everyValue.begin(), everyValue.end(), 0);
  // Each value appears exactly four times, so every count equals n/256. Chi-square is then exactly
  // 0 and its probability exactly 1.
  const TByteStatistics flat = Gathered(everyValue, BlockSize, 1);
  EXPECT_EQ(*flat.ChiSquare, 0.0);
  EXPECT_EQ(*flat.ChiSquareP, 1.0);
}

std::vector<double> CsvNumbers(const std::string& line) {
  std::vector<double> numbers;
  // std::stod throws on a field that does not start with a number.
  std::stringstream fields(line);
  std::string field;
  while (std::getline(fields, field, ',')) numbers.push_back(std::stod(field));
  return numbers;
}

// ent's per cent with two decimals from "would exceed this value X
// percent", or its bound from "less than X" or "more than X".
struct TEntPercent {
  std::string Bound;  // "", "less than " or "more than "
  // Stays −1, with an empty Bound, when the report lacks the phrase.
  double Percent = -1;
};

TEntPercent EntExceedPercent(const std::string& report) {
  const std::string before = "would exceed this value ";
  std::size_t at = report.find(before);
  // A report without the phrase gives the default result, and the comparison below then fails.
  if (at == std::string::npos) return {};
  at += before.size();
  TEntPercent percent;
  for (const char* bound : {"less than ", "more than "}) {
    // compare is 0 only on an exact match of the bound's full length, so at most one bound is
    // taken.
    if (report.compare(at, std::string(bound).size(), bound) == 0) percent.Bound = bound;
  }
  // stod stops at the first character that is not part of the number. For "less than 0.01 percent"
  // that gives Bound "less than " and Percent 0.01.
  percent.Percent = std::stod(report.substr(at + percent.Bound.size()));
  return percent;
}

TBytes TextLike(std::size_t n) {
  const std::string words = "the quick brown fox jumps over the lazy dog\n";
  TBytes bytes(n);
  // A stride of 7 that drifts by i / 13 walks the sentence unevenly, giving text-like bytes of few
  // distinct values.
  for (std::size_t i = 0; i < n; ++i) bytes[i] = words[(i * 7 + i / 13) % words.size()];
  return bytes;
}

TBytes Skewed(std::size_t n) {
  TBytes bytes = RandomBytes(n, 11);
  // Every third byte keeps only its low four bits, so values 0 to 15 come up more often.
  for (std::size_t i = 0; i < n; i += 3) bytes[i] = static_cast<std::uint8_t>(bytes[i] & 0x0F);
  return bytes;
}

class EntRow : public ::testing::TestWithParam<TInputCase> {};

// ent -t prints size, entropy, chi-square, mean, Monte Carlo pi and serial
// correlation with six decimals; its report gives the probability in per cent.
TEST_P(EntRow, AgreesWithEntToItsDecimals) {
  support::TTempDir dir;
  const std::string path = dir.Write("input.bin", GetParam().Bytes);
  // The path is single-quoted for the shell that runs ent.
  const TCommandOutput table = RunCommand("ent -t '" + path + "'");
  ASSERT_EQ(table.Status, 0);
  // The data row is the one starting "1," after the header line.
  const std::string values = table.Text.substr(table.Text.find("\n1,") + 1);
  const std::vector<double> printed = CsvNumbers(values);
  // Seven fields: the row index, size, entropy, chi-square, mean, pi and correlation, which map to
  // printed[1..6].
  ASSERT_EQ(printed.size(), 7u) << table.Text;

  const TByteStatistics got = Gathered(GetParam().Bytes, BlockSize, 3);
  EXPECT_EQ(got.Size, printed[1]);
  const std::array<std::pair<TField, double>, 5> figures = {{
      {&TByteStatistics::Entropy, printed[2]},
      {&TByteStatistics::ChiSquare, printed[3]},
      {&TByteStatistics::Mean, printed[4]},
      {&TByteStatistics::MonteCarloPi, printed[5]},
      {&TByteStatistics::SerialCorrelation, printed[6]},
  }};
  for (const auto& [field, value] : figures) {
    ASSERT_TRUE(got.*field);
    // ent rounds to six decimals, hence half a unit in the sixth. The small relative term allows
    // for large values such as chi-square.
    EXPECT_NEAR(*(got.*field), value, 0.5e-6 + 1e-12 * std::abs(value)) << values;
  }
  const TCommandOutput report = RunCommand("ent '" + path + "'");
  const TEntPercent ent = EntExceedPercent(report.Text);
  if (ent.Bound == "less than ") {
    EXPECT_LT(*got.ChiSquareP * 100, ent.Percent) << report.Text;
  } else if (ent.Bound == "more than ") {
    EXPECT_GT(*got.ChiSquareP * 100, ent.Percent) << report.Text;
  } else {
    // The percentage is printed with two decimals, so it may differ by half a hundredth.
    EXPECT_NEAR(*got.ChiSquareP * 100, ent.Percent, 0.005 + 1e-9) << report.Text;
  }
}

// None of these sizes is a multiple of 6 (remainders 5, 5, 4 and 4), so each leaves trailing bytes
// outside the Monte Carlo points.
INSTANTIATE_TEST_SUITE_P(Statistics, EntRow,
                         ::testing::Values(TInputCase{"Random", RandomBytes(200003, 5)},
                                           TInputCase{"Text", TextLike(70001)},
                                           TInputCase{"Skewed", Skewed(100000)},
                                           TInputCase{"ShortRandom", RandomBytes(1000, 9)}),
                         support::TRowName());

}  // namespace
}  // namespace frekvia
