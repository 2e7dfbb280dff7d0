// The per-byte work of counting and translating one block, in variants for
// what the processor offers; the fastest one it runs is chosen once.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "CounterData.h"

namespace frekvia {

// Narrow tallies of a counting pass. A counted byte adds 1 to Bytes[x], or a
// counted pair of bytes x, y adds 1 to Pairs[x | y << 8]: pairs halve the
// increments, and a text's pairs are few enough to stay in the cache.
struct TTallies {
  std::array<std::uint32_t, 256> Bytes;
  std::array<std::uint32_t, 65536> Pairs;  // undefined while PairsInUse is false
  bool PairsInUse = false;
};

// A kernel adds the n bytes to the tallies; its caller keeps every tally
// below 2^32 by folding them into the counts often enough.
struct TCountKernel {
  const char* Name;
  bool (*Runs)();
  void (*Count)(const std::uint8_t* buffer, std::size_t n, TTallies& tallies);
};
// buffer[i] = table[buffer[i]] for the first n bytes, in place.
struct TTranslateKernel {
  const char* Name;
  bool (*Runs)();
  void (*Translate)(std::uint8_t* buffer, std::size_t n, const TByteTable& table);
};

// Every variant built into the program, the plain loop first.
std::span<const TCountKernel> CountKernels();
std::span<const TTranslateKernel> TranslateKernels();
// The fastest variant this processor runs.
const TCountKernel& ChosenCountKernel();
const TTranslateKernel& ChosenTranslateKernel();

// Counts blocks into 64-bit counts through the narrow tallies, which it folds
// into the counts before any could overflow and when it is destroyed, also
// when an error ends the pass: the counts then hold every block counted.
class TByteCounter {
 public:
  explicit TByteCounter(TCounts& counts, const TCountKernel& kernel = ChosenCountKernel());
  ~TByteCounter() { AddTalliesToCounts(); }
  TByteCounter(const TByteCounter&) = delete;
  TByteCounter& operator=(const TByteCounter&) = delete;

  // Counts[x] += 1 for each of the first n bytes x of buffer.
  void CountBlock(const std::uint8_t* buffer, std::size_t n);
  // Adds the tallies to the counts now, e.g. before another thread reads them.
  void Flush() noexcept { Fold(); }

 private:
  // Adds the tallies to the counts and starts them again from zero.
  void Fold() noexcept;
  void AddTalliesToCounts() noexcept;

  TCounts& counts_;
  const TCountKernel& kernel_;
  std::unique_ptr<TTallies> tallies_;
  std::uint64_t talliedBytes_ = 0;  // since the last fold: no tally exceeds it
};

// buffer[i] = table[buffer[i]] for the first n bytes, in place.
void TranslateBlock(std::uint8_t* buffer, std::size_t n, const TByteTable& table);

}  // namespace frekvia
