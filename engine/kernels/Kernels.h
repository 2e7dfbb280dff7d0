// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

// The variants of the per-byte work of counting and translating one block, for
// what the processor offers, each with the check whether this one runs them.
// Counting and translating use the chosen ones through ByteCounter.h; the
// whole list is for comparing them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "BlockTypes.h"

namespace frekvia {

// Narrow tallies of a counting pass. A counted byte adds 1 to Bytes[x], or a
// counted pair of bytes x, y adds 1 to Pairs[x | y << 8]: pairs halve the
// increments, but clearing and folding their 256 KiB repays itself only over
// a longer pass, so a pass counts its first bytes one by one.
struct TTallies {
  std::array<std::uint32_t, 256> Bytes;
  std::array<std::uint32_t, 65536> Pairs;  // undefined while PairsInUse is false
  bool PairsInUse = false;
  std::uint64_t UnpairedBytes = 0;  // counted one by one, not as runs, in this pass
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

// Every variant built into the program, the plain loop first and the one to
// prefer last.
std::span<const TCountKernel> CountKernels();
std::span<const TTranslateKernel> TranslateKernels();
// The preferred variant this processor runs: the last of its list that runs.
const TCountKernel& ChosenCountKernel();
const TTranslateKernel& ChosenTranslateKernel();

}  // namespace frekvia
