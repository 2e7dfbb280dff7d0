// The per-byte work of counting and translating one block.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "CounterData.h"

namespace frekvia {

// Counts[x] += 1 for each of the first n bytes x of buffer.
void CountBlock(const std::uint8_t* buffer, std::size_t n, TCounts& counts);
// buffer[i] = table[buffer[i]] for the first n bytes, in place.
void TranslateBlock(std::uint8_t* buffer, std::size_t n, const TByteTable& table);

// Every variant of the two loops built into the program; CountBlock and
// TranslateBlock use the fastest one the processor runs, chosen once.
struct TCountKernel {
  const char* Name;
  bool (*Runs)();
  void (*Count)(const std::uint8_t* buffer, std::size_t n, TCounts& counts);
};
struct TTranslateKernel {
  const char* Name;
  bool (*Runs)();
  void (*Translate)(std::uint8_t* buffer, std::size_t n, const TByteTable& table);
};

// From the plain loop to the fastest.
std::span<const TCountKernel> CountKernels();
std::span<const TTranslateKernel> TranslateKernels();
// The ones CountBlock and TranslateBlock use.
const TCountKernel& ChosenCountKernel();
const TTranslateKernel& ChosenTranslateKernel();

}  // namespace frekvia
