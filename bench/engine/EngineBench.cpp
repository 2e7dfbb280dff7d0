// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

// Throughput of counting and translating page-cached files, each against the
// plain loop that does the same file work without touching the bytes, and of
// translating against GNU tr; counting on one thread and on every core; and
// the peak memory of processes that count sparse files of growing size; and,
// as root, counting files that are not in the page cache against dd reading
// them from the disk.
// Run by hand: `cmake --build DIR --target bench`.
// FREKVIA_BENCH_MIB sets the size of the large inputs (default 1024).
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "BlockWorkers.h"
#include "Counter.h"
#include "EntropyProfile.h"
#include "FileAccess.h"
#include "ReplacingFile.h"
#include "Statistics.h"
#include "kernels/Kernels.h"

namespace frekvia {
namespace {

constexpr int CountRounds = 5;
constexpr const char* CopyOutput = "copy.out";
constexpr const char* TranslatedOutput = "translated.out";
constexpr const char* TrOutput = "tr.out";
constexpr int TranslateRounds = 3;
constexpr int ColdRounds = 7;

using TClock = std::chrono::steady_clock;
using bench::CpuSeconds;
using bench::FillRandom;
using bench::MakeRandom;
using bench::MakeText;
using bench::MakeZeroRuns;
using bench::OctalSet;
using bench::OpenOrThrow;
using bench::Permutation;
using bench::RunProgram;
using bench::SameContent;
using bench::TRandom;
using bench::WriteGenerated;

// The reference for counting: the reads alone.
void ReadLoop(const std::string& path) {
  const int fd = OpenOrThrow(path, O_RDONLY);
  alignas(64) static std::array<std::uint8_t, BlockSize> buffer;
  while (read(fd, buffer.data(), BlockSize) > 0) {
  }
  close(fd);
}

// The reference for translating: the reads and writes of TranslateFile, with
// its temporary file, flush and rename, and nothing done to the bytes.
void CopyLoop(const std::string& source, const std::string& dest) {
  const int fd = OpenOrThrow(source, O_RDONLY);
  TReplacingFile out(dest);
  alignas(64) static std::array<std::uint8_t, BlockSize> buffer;
  ssize_t got;
  while ((got = read(fd, buffer.data(), BlockSize)) > 0) {
    out.WriteExact(buffer.data(), static_cast<std::size_t>(got));
  }
  close(fd);
  out.Commit();
}

using TCost = bench::TProcessCost;

TCost Measure(const std::function<void()>& work) {
  rusage before, after;
  getrusage(RUSAGE_SELF, &before);
  const auto start = TClock::now();
  work();
  const double wall = std::chrono::duration<double>(TClock::now() - start).count();
  getrusage(RUSAGE_SELF, &after);
  return {wall, CpuSeconds(after) - CpuSeconds(before)};
}

TCost operator+(TCost a, TCost b) {
  return {a.Wall + b.Wall, a.Cpu + b.Cpu};
}

TCost Median(std::vector<TCost> costs) {
  auto middle = [&](auto field) {
    std::vector<double> values;
    for (const TCost& c : costs) values.push_back(c.*field);
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
  };
  return {middle(&TCost::Wall), middle(&TCost::Cpu)};
}

void DropFile(const std::string& path) {
  unlink(path.c_str());
}

void WarmUp(const std::string& path) {
  ReadLoop(path);
}

struct TInput {
  const char* Label;
  std::string Path;
  std::size_t Size;
  int Repeats;  // whole-file passes per round, so that small files time well
};

double GBps(std::size_t bytes, double seconds) {
  return bytes / seconds / 1e9;
}

void PrintLine(const char* step, const TInput& input, double seconds, double ratio,
               const char* reference) {
  std::printf("%-28s %-9s %7.2f GB/s  %5.2fx %s\n", step, input.Label,
              GBps(input.Size * input.Repeats, seconds), ratio, reference);
}

void Repeat(int times, const std::function<void()>& work) {
  for (int i = 0; i < times; ++i) work();
}

void PrintCounting(const char* step, const TInput& input, const TCost& cost, const TCost& read) {
  std::printf("%-28s %-9s %7.2f GB/s  %5.2fx of (a), CPU time %5.2fx of (a)\n", step, input.Label,
              GBps(input.Size * input.Repeats, cost.Wall), cost.Wall / read.Wall,
              cost.Cpu / read.Cpu);
}

// The rounds alternate between the read loop and both ways of counting, so
// that the others' load on a shared machine weighs on all of them alike.
void BenchCounting(const std::vector<TInput>& inputs) {
  TSilentNotify notify;
  TCounter counter(notify);
  const TViewOptions view;
  TPassOptions oneThread;
  oneThread.Threads = 1;
  const TPassOptions everyCore{};
  for (const TInput& input : inputs) {
    std::vector<TCost> reads, singles, spreads;
    auto count = [&](const TPassOptions& options) {
      return Measure([&] {
        Repeat(input.Repeats, [&] { counter.CountFile(input.Path, view, ",", options); });
      });
    };
    for (int round = 0; round < CountRounds; ++round) {
      reads.push_back(Measure([&] { Repeat(input.Repeats, [&] { ReadLoop(input.Path); }); }));
      singles.push_back(count(oneThread));
      spreads.push_back(count(everyCore));
    }
    const TCost read = Median(reads);
    const int threads = PassThreads(static_cast<std::int64_t>(input.Size), everyCore);
    char spreadStep[40];
    std::snprintf(spreadStep, sizeof spreadStep, "(b) CountFile, %d thread%s", threads,
                  threads == 1 ? " " : "s");
    std::printf("%-28s %-9s %7.2f GB/s  %5.2fx\n", "(a) read loop", input.Label,
                GBps(input.Size * input.Repeats, read.Wall), 1.0);
    PrintCounting("(b1) CountFile, 1 thread", input, Median(singles), read);
    PrintCounting(spreadStep, input, Median(spreads), read);
  }
}

void PrintCold(const char* step, const TInput& input, const TCost& cost) {
  std::printf("%-28s %-9s %7.2f GB/s  %6.3f s, CPU time %6.3f s", step, input.Label,
              GBps(input.Size, cost.Wall), cost.Wall, cost.Cpu);
}

// The first count of a file, the one a user waits for, against dd reading the
// same file in blocks of the same size, each run with the page cache emptied
// just before. The ratios are taken pair by pair, and which of the two runs
// first alternates, so that a drift of the disk's pace weighs on both alike.
void BenchColdCounting(const std::vector<TInput>& inputs) {
  if (!frekvia::bench::DropPageCache()) {
    std::printf("(h) cold counts skipped: emptying the page cache needs root\n");
    return;
  }
  TSilentNotify notify;
  TCounter counter(notify);
  const TPassOptions everyCore{};
  for (const TInput& input : inputs) {
    const std::vector<std::string> dd = {"dd", "if=" + input.Path, "of=/dev/null",
                                         "bs=" + std::to_string(BlockSize), "status=none"};
    auto readCold = [&] {
      frekvia::bench::DropPageCache();
      return RunProgram(dd);
    };
    auto countCold = [&] {
      frekvia::bench::DropPageCache();
      return Measure([&] { counter.CountFile(input.Path, TViewOptions{}, ",", everyCore); });
    };
    std::vector<TCost> reads, counts;
    std::vector<double> ratios;
    for (int round = 0; round < ColdRounds; ++round) {
      if (round % 2 == 0) {
        reads.push_back(readCold());
        counts.push_back(countCold());
      } else {
        counts.push_back(countCold());
        reads.push_back(readCold());
      }
      ratios.push_back(counts.back().Wall / reads.back().Wall);
    }
    std::sort(ratios.begin(), ratios.end());
    char countStep[40];
    std::snprintf(countStep, sizeof countStep, "(h) CountFile cold, %d thr.",
                  PassThreads(static_cast<std::int64_t>(input.Size), everyCore));
    PrintCold("(h) dd cold", input, Median(reads));
    std::printf("\n");
    PrintCold(countStep, input, Median(counts));
    std::printf("  %5.2fx of dd (pairs %.2fx to %.2fx)\n", ratios[ratios.size() / 2],
                ratios.front(), ratios.back());
  }
}

// The peak resident memory of this process image. Not getrusage(): Linux
// carries the spawning process's peak over into the spawned one.
long PeakResidentKiB() {
  FILE* status = std::fopen("/proc/self/status", "r");
  if (!status) return -1;
  char line[256];
  long kib = -1;
  while (std::fgets(line, sizeof line, status)) {
    if (std::sscanf(line, "VmHWM: %ld kB", &kib) == 1) break;
  }
  std::fclose(status);
  return kib;
}

// Counts the named file in a process of its own and prints its peak memory
// before and after.
int CountInThisProcess(const char* path) {
  TSilentNotify notify;
  TCounter counter(notify);
  const long before = PeakResidentKiB();
  const auto start = TClock::now();
  counter.CountFile(path, TViewOptions{}, ",");
  const double wall = std::chrono::duration<double>(TClock::now() - start).count();
  std::printf("%8ld KiB, %8ld KiB before counting (%.2f s, %d threads)\n", PeakResidentKiB(),
              before, wall, PassThreads(counter.Data().FileSize, TPassOptions{}));
  return 0;
}

void MakeSparse(const std::string& path, std::int64_t size) {
  const int fd = OpenOrThrow(path, O_WRONLY | O_CREAT | O_TRUNC, 0600);
  const bool sized = ftruncate(fd, size) == 0;
  close(fd);
  if (!sized) throw std::runtime_error("cannot size " + path);
}

// Memory that grows with the file would show as a larger peak for 8 GiB.
void BenchPeakMemory(const std::string& dir) {
  const std::string path = dir + "/sparse.bin";
  for (const std::int64_t size : {std::int64_t{1}, std::int64_t{1} << 30, std::int64_t{8} << 30}) {
    MakeSparse(path, size);
    std::printf("(g) peak memory counting a sparse file of %11lld bytes: ",
                static_cast<long long>(size));
    std::fflush(stdout);
    RunProgram({"/proc/self/exe", "--count", path});
    DropFile(path);
  }
}

void BenchTranslating(const std::vector<TInput>& inputs, const std::string& dir) {
  TSilentNotify notify;
  TCounter counter(notify);
  counter.Data().Translation = Permutation();
  const std::string copyName = dir + "/" + CopyOutput;
  const std::string translatedName = dir + "/" + TranslatedOutput;
  const std::string trName = dir + "/" + TrOutput;
  const std::string set1 = OctalSet(IdentityTable());
  const std::string set2 = OctalSet(counter.Data().Translation);
  for (const TInput& input : inputs) {
    std::vector<TCost> copies, translations, trs;
    bool trAgrees = true;
    for (int round = 0; round < TranslateRounds; ++round) {
      copies.push_back(
          Measure([&] { Repeat(input.Repeats, [&] { CopyLoop(input.Path, copyName); }); }));
      DropFile(copyName);
      translations.push_back(Measure([&] {
        Repeat(input.Repeats, [&] { counter.TranslateFile(input.Path, translatedName, ","); });
      }));
      TCost tr;
      for (int i = 0; i < input.Repeats; ++i) {
        tr = tr + RunProgram({"tr", set1, set2}, input.Path, trName);
        tr = tr + RunProgram({"sync", trName});
      }
      trs.push_back(tr);
      if (round == 0) trAgrees = SameContent(trName, translatedName);
      DropFile(translatedName);
      DropFile(trName);
    }
    const TCost copy = Median(copies);
    const TCost translate = Median(translations);
    const TCost tr = Median(trs);
    PrintLine("(c) copy loop", input, copy.Wall, 1.0, "");
    PrintLine("(d) TranslateFile", input, translate.Wall, translate.Wall / copy.Wall, "of (c)");
    std::printf("%-28s %-9s %7.2f GB/s  %5.2fx of (c)%s\n", "(e) tr + sync", input.Label,
                GBps(input.Size * input.Repeats, tr.Wall), tr.Wall / copy.Wall,
                trAgrees ? "" : "  OUTPUT DIFFERS FROM TranslateFile");
    std::printf(
        "    CPU time: copy loop %.3f s, TranslateFile %.3f s, tr + sync %.3f s:"
        " TranslateFile %.2fx of tr\n",
        copy.Cpu, translate.Cpu, tr.Cpu, translate.Cpu / tr.Cpu);
  }
}

// Medians over batches of one kernel call on one block that stays in the
// cache. The kernels take turns batch by batch, so that a change in the
// others' load on a shared machine weighs on all of them alike.
std::vector<double> SecondsPerCall(const std::vector<std::function<void()>>& calls) {
  constexpr int Batches = 15;
  constexpr int CallsPerBatch = 500;
  std::vector<std::vector<double>> seconds(calls.size());
  for (int b = 0; b < Batches; ++b) {
    for (std::size_t k = 0; k < calls.size(); ++k) {
      const auto start = TClock::now();
      for (int i = 0; i < CallsPerBatch; ++i) calls[k]();
      seconds[k].push_back(std::chrono::duration<double>(TClock::now() - start).count() /
                           CallsPerBatch);
    }
  }
  std::vector<double> medians;
  for (std::vector<double>& s : seconds) {
    std::sort(s.begin(), s.end());
    medians.push_back(s[Batches / 2]);
  }
  return medians;
}

void PrintKernel(const char* kind, const char* name, const char* mix, double perBlock,
                 double plainPerBlock) {
  std::printf("(f) %-9s %-14s %-9s %7.2f GB/s  %6.3f ns/byte  %5.2fx of plain\n", kind, name, mix,
              GBps(BlockSize, perBlock), perBlock * 1e9 / BlockSize, perBlock / plainPerBlock);
}

std::vector<std::uint8_t> FirstBlockOf(const std::string& path) {
  std::vector<std::uint8_t> block(BlockSize);
  const int fd = OpenOrThrow(path, O_RDONLY);
  const ssize_t got = read(fd, block.data(), BlockSize);
  close(fd);
  if (got != BlockSize) throw std::runtime_error("short input " + path);
  return block;
}

// The kernels alone, each on the first block of the large inputs.
void BenchKernels(const std::vector<TInput>& inputs) {
  std::printf("(f) one %d-byte block in the cache\n", BlockSize);
  std::vector<const TCountKernel*> counters;
  for (const TCountKernel& kernel : CountKernels()) {
    if (kernel.Runs()) counters.push_back(&kernel);
  }
  auto tallies = std::make_unique<TTallies>();
  for (const TInput& input : inputs) {
    std::vector<std::uint8_t> block = FirstBlockOf(input.Path);
    *tallies = {};  // far below their limit again for this series
    std::vector<std::function<void()>> calls;
    for (const TCountKernel* kernel : counters) {
      calls.push_back([&, kernel] { kernel->Count(block.data(), BlockSize, *tallies); });
    }
    const std::vector<double> seconds = SecondsPerCall(calls);
    for (std::size_t k = 0; k < counters.size(); ++k) {
      PrintKernel("count", counters[k]->Name, input.Label, seconds[k], seconds[0]);
    }
  }
  std::vector<std::uint8_t> block = FirstBlockOf(inputs[0].Path);
  const TByteTable table = Permutation();
  std::vector<const TTranslateKernel*> translators;
  std::vector<std::function<void()>> calls;
  for (const TTranslateKernel& kernel : TranslateKernels()) {
    if (!kernel.Runs()) continue;
    translators.push_back(&kernel);
    calls.push_back([&, k = &kernel] { k->Translate(block.data(), BlockSize, table); });
  }
  const std::vector<double> seconds = SecondsPerCall(calls);
  for (std::size_t k = 0; k < translators.size(); ++k) {
    PrintKernel("translate", translators[k]->Name, inputs[0].Label, seconds[k], seconds[0]);
  }
}

// What the statistics and the entropy along an input add to each block,
// against the chosen count kernel on the same block: the sums inside a block
// on a worker, the seams on the reading thread, and the entropy's own tallies.
void BenchBlockFigures(const std::vector<TInput>& inputs) {
  std::printf("(i) figures of one %d-byte block in the cache\n", BlockSize);
  const TCountKernel& kernel = ChosenCountKernel();
  auto tallies = std::make_unique<TTallies>();
  for (const TInput& input : inputs) {
    const std::vector<std::uint8_t> block = FirstBlockOf(input.Path);
    *tallies = {};
    TSerialSums sums;
    TBlockSeams seams;
    TEntropyAlong small(4096), large(1 << 20);
    std::int64_t offset = 0;
    const std::vector<std::function<void()>> calls = {
        [&] { kernel.Count(block.data(), BlockSize, *tallies); },
        [&] { sums.AddBlock(offset++, block.data(), BlockSize); },
        [&] { seams.AddBlock(block.data(), BlockSize); },
        [&] { small.AddBlock(0, block.data(), BlockSize); },
        [&] { large.AddBlock(0, block.data(), BlockSize); },
    };
    const char* names[] = {"count kernel", "serial sums", "seams", "entropy 4K", "entropy 1M"};
    const std::vector<double> seconds = SecondsPerCall(calls);
    for (std::size_t k = 0; k < calls.size(); ++k) {
      std::printf("(i) %-14s %-9s %7.2f GB/s  %6.3f ns/byte  %5.2fx of the count kernel\n",
                  names[k], input.Label, GBps(BlockSize, seconds[k]), seconds[k] * 1e9 / BlockSize,
                  seconds[k] / seconds[0]);
    }
  }
}

std::size_t LargeSize() {
  const char* mib = std::getenv("FREKVIA_BENCH_MIB");
  const long value = mib ? std::atol(mib) : 1024;
  return static_cast<std::size_t>(std::max(1L, value)) << 20;
}

std::string MakeTempDir() {
  const char* base = std::getenv("TMPDIR");
  std::string pattern = std::string(base && *base ? base : "/tmp") + "/frekvia-bench.XXXXXX";
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create " + pattern);
  return pattern;
}

int Run() {
  const std::size_t large = LargeSize();
  const std::string dir = MakeTempDir();
  const std::vector<TInput> inputs = {
      {"random", dir + "/random.bin", large, 1},
      {"text", dir + "/text.txt", large, 1},
      {"zero runs", dir + "/zeros.bin", large, 1},
      {"64 KiB", dir + "/small.bin", 64 << 10,
       static_cast<int>(std::max<std::size_t>(1, large >> 17))},
  };
  int status = 0;
  try {
    std::printf(
        "Frekvia engine benchmark: inputs of %zu MiB in %s; medians of %d rounds"
        " (counting), %d (translating) and %d (counting cold)\n",
        large >> 20, dir.c_str(), CountRounds, TranslateRounds, ColdRounds);
    MakeRandom(inputs[0].Path, inputs[0].Size);
    MakeText(inputs[1].Path, inputs[1].Size);
    MakeZeroRuns(inputs[2].Path, inputs[2].Size);
    MakeRandom(inputs[3].Path, inputs[3].Size);
    for (const TInput& input : inputs) WarmUp(input.Path);
    std::printf("CountBlock runs the %s kernel, TranslateBlock the %s kernel\n",
                ChosenCountKernel().Name, ChosenTranslateKernel().Name);
    const int cores = AvailableCores();
    std::printf("Counting on every core: %d threads, the reading thread and %d worker%s\n", cores,
                cores - 1, cores == 2 ? "" : "s");
    BenchCounting(inputs);
    // Every small file is flushed to the disk, so fewer passes time it well enough.
    TInput smallTranslated = inputs[3];
    smallTranslated.Repeats = std::min(smallTranslated.Repeats, 64);
    BenchTranslating({inputs[0], smallTranslated}, dir);
    BenchKernels({inputs[0], inputs[1], inputs[2]});
    BenchBlockFigures({inputs[0], inputs[1], inputs[2]});
    BenchPeakMemory(dir);
    // Last, as it leaves every file out of the page cache.
    BenchColdCounting({inputs[0], inputs[1]});
  } catch (const std::exception& error) {
    std::fprintf(stderr, "benchmark failed: %s\n", error.what());
    status = 1;
  }
  for (const TInput& input : inputs) DropFile(input.Path);
  for (const char* output : {CopyOutput, TranslatedOutput, TrOutput}) DropFile(dir + "/" + output);
  rmdir(dir.c_str());
  return status;
}

}  // namespace
}  // namespace frekvia

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--count") == 0)
    return frekvia::CountInThisProcess(argv[2]);
  return frekvia::Run();
}
