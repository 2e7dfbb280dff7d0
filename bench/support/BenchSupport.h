// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

// What the engine's and the shell's benchmarks share: their inputs, running
// the programs they are paired with, and checking the outputs.
#pragma once

#include <sys/resource.h>
#include <sys/types.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace frekvia::bench {

// A fast generator for the inputs; their statistics, not their quality, matter.
class TRandom {
 public:
  explicit TRandom(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  std::size_t Below(std::size_t n) { return Next() % n; }

 private:
  std::uint64_t state_;
};

void FillRandom(std::uint8_t* out, std::size_t n, TRandom& random);
// Writes a file chunk by chunk from a generator filling a 1 MiB buffer.
void WriteGenerated(const std::string& path, std::size_t size,
                    const std::function<void(std::uint8_t*, std::size_t)>& fill);
void MakeRandom(const std::string& path, std::size_t size);
// Words of a fixed vocabulary drawn with a skewed frequency, with spaces,
// punctuation and line breaks: roughly the byte mix of prose.
void MakeText(const std::string& path, std::size_t size);
// Long runs of zero bytes (4 KiB .. 1 MiB) between short stretches of random
// bytes (1 .. 4 KiB), as in disk images and sparse databases.
void MakeZeroRuns(const std::string& path, std::size_t size);

// What one piece of work cost, or one run of a program from its start to its end.
struct TProcessCost {
  double Wall = 0;   // seconds
  double Cpu = 0;    // seconds, user and system
  long PeakKiB = 0;  // a program's peak resident memory
};

double CpuSeconds(const rusage& usage);
// Runs a program to its end; input and output, when given, become its
// standard input and output. A program that cannot start or fails throws.
TProcessCost RunProgram(std::vector<std::string> args, const std::string& input = "",
                        const std::string& output = "");

int OpenOrThrow(const std::string& path, int flags, mode_t mode = 0);
// Empties the page cache, so that the next read of any file comes from the
// disk; false when this process may not (it is not root).
bool DropPageCache();
bool SameContent(const std::string& a, const std::string& b);

using TBytes256 = std::array<std::uint8_t, 256>;
// Each byte value goes to another one: 167 is odd, so this is a permutation,
// and 166 x + 13 is odd, so it has no fixed point.
TBytes256 Permutation();
// The values as a set of GNU tr, one octal escape each.
std::string OctalSet(const TBytes256& values);

}  // namespace frekvia::bench
