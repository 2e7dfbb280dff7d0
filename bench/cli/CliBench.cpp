// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

// The shell side as whole processes on page-cached files, each figure paired
// in the same run with the tool a user would otherwise reach for: count
// against dd's plain read (and ent -c when installed), translate against
// dd's copy with fsync and against GNU tr, count of a pipe against count of
// the file, and the peak memory of count on a sparse file.
// Run by hand: `cmake --build DIR --target bench`.
// FREKVIA_BENCH_MIB sets the size of the inputs (default 1024).
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "BenchSupport.h"

namespace {

constexpr int Rounds = 3;
constexpr long PeakMemoryTargetKiB = 8 * 1024;

using TClock = std::chrono::steady_clock;
using frekvia::bench::MakeRandom;
using frekvia::bench::MakeText;
using frekvia::bench::OctalSet;
using frekvia::bench::Permutation;
using frekvia::bench::SameContent;
using frekvia::bench::WriteGenerated;
namespace bench = frekvia::bench;

using TResult = bench::TProcessCost;

// Runs a program to its end; what it prints goes nowhere unless asked.
TResult Run(std::vector<std::string> args, const std::string& input = "",
            const std::string& output = "/dev/null") {
  return bench::RunProgram(std::move(args), input, output);
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

bool Installed(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::string folders = path ? path : "/usr/bin:/bin";
  std::size_t from = 0;
  for (;;) {
    const std::size_t to = folders.find(':', from);
    const std::string candidate = folders.substr(from, to - from) + "/" + program;
    if (access(candidate.c_str(), X_OK) == 0) return true;
    if (to == std::string::npos) return false;
    from = to + 1;
  }
}

// Rounds that alternate between the commands, so that the load of a shared
// machine weighs on all of them alike; the medians of each.
std::vector<TResult> Paired(const std::vector<std::function<TResult()>>& commands) {
  std::vector<std::vector<double>> walls(commands.size()), cpus(commands.size());
  for (int round = 0; round < Rounds; ++round) {
    for (std::size_t i = 0; i < commands.size(); ++i) {
      const TResult result = commands[i]();
      walls[i].push_back(result.Wall);
      cpus[i].push_back(result.Cpu);
    }
  }
  std::vector<TResult> medians;
  for (std::size_t i = 0; i < commands.size(); ++i) {
    medians.push_back({Median(walls[i]), Median(cpus[i]), 0});
  }
  return medians;
}

// The time, and the ratios of wall and CPU time to the reference's; CPU time
// tells more than wall time when others load the machine.
void Print(const char* what, const char* input, const TResult& result, std::size_t bytes,
           const TResult& reference, const char* note) {
  std::printf("%-34s %-6s %7.3f s %6.2f GB/s  %5.2fx, CPU %5.2fx %s\n", what, input, result.Wall,
              bytes / result.Wall / 1e9, result.Wall / reference.Wall, result.Cpu / reference.Cpu,
              note);
}

std::string Quoted(const std::string& s) {
  return "'" + s + "'";
}

// The peak memory of the program it runs. A process of its own: Linux hands
// the peak of the process that spawns a program on to it, and this one is
// small, unlike the benchmark with its buffers.
int PeakOf(char** argv) {
  const pid_t pid = fork();
  if (pid == 0) {
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    execvp(argv[0], argv);
    _exit(127);
  }
  int status;
  rusage usage;
  wait4(pid, &status, 0, &usage);
  std::printf("%ld\n", usage.ru_maxrss);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : 1;
}

long PeakKiB(const std::vector<std::string>& command) {
  std::vector<std::string> args{"/proc/self/exe", "--peak-of"};
  args.insert(args.end(), command.begin(), command.end());
  const std::string out = std::filesystem::temp_directory_path() / "frekvia-cli-bench-peak.txt";
  Run(args, "", out);
  FILE* file = std::fopen(out.c_str(), "r");
  long kib = -1;
  if (file) {
    if (std::fscanf(file, "%ld", &kib) != 1) kib = -1;
    std::fclose(file);
  }
  std::remove(out.c_str());
  return kib;
}

int RunBench() {
  const char* mibText = std::getenv("FREKVIA_BENCH_MIB");
  const std::size_t size = std::size_t(mibText ? std::atoi(mibText) : 1024) << 20;
  std::string pattern = (std::filesystem::temp_directory_path() / "frekvia-cli-bench-XXXXXX");
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a folder");
  const std::string dir = pattern;
  const std::string frekvia = FREKVIA_EXE;
  const std::string random = dir + "/random.bin";
  const std::string text = dir + "/text.txt";
  MakeRandom(random, size);
  MakeText(text, size);
  std::printf("frekvia in the shell, %zu MiB page-cached inputs, %d rounds, medians\n", size >> 20,
              Rounds);

  for (const auto& [label, path] : {std::pair{"random", random}, std::pair{"text", text}}) {
    Run({"cat", path});  // into the page cache
    const std::vector<TResult> t = Paired({
        [&] {
          return Run({"dd", "if=" + path, "of=/dev/null", "bs=32k", "status=none"});
        },
        [&] {
          return Run({frekvia, "count", path});
        },
    });
    Print("(a) dd bs=32k to /dev/null", label, t[0], size, t[0], "");
    Print("(b) frekvia count FILE", label, t[1], size, t[0],
          std::strcmp(label, "random") == 0 ? "of (a), target <= 1.5x" : "of (a), target <= 1.3x");
    if (Installed("ent")) {
      Print("(c) ent -c FILE, one round", label, Run({"ent", "-c", path}), size, t[1], "of (b)");
    } else {
      std::printf("(c) ent -c FILE                    %-6s skipped: ent is not installed\n", label);
    }
  }

  const std::string table = dir + "/p.TLT";
  const bench::TBytes256 permutation = Permutation();
  WriteGenerated(table, 256, [&](std::uint8_t* out, std::size_t) {
    std::memcpy(out, permutation.data(), 256);
  });
  bench::TBytes256 identity;
  for (int x = 0; x < 256; ++x) identity[x] = static_cast<std::uint8_t>(x);
  const std::string translated = dir + "/translated.out";
  const std::vector<TResult> t = Paired({
      [&] {
        return Run(
            {"dd", "if=" + random, "of=" + dir + "/dd.out", "bs=32k", "conv=fsync", "status=none"});
      },
      [&] {
        return Run({frekvia, "translate", table, random, translated});
      },
  });
  std::remove((dir + "/dd.out").c_str());
  Print("(d) dd bs=32k conv=fsync, a copy", "random", t[0], size, t[0], "");
  Print("(e) frekvia translate", "random", t[1], size, t[0], "of (d), target <= 1.1x");
  const TResult tr =
      Run({"tr", OctalSet(identity), OctalSet(permutation)}, random, dir + "/tr.out");
  Print("(f) tr with octal sets, one round", "random", tr, size, t[1], "of (e), target >= 3x");
  if (!SameContent(translated, dir + "/tr.out")) std::printf("    tr's copy differs from ours!\n");
  std::remove((dir + "/tr.out").c_str());
  std::remove(translated.c_str());

  // The shell's CPU time counts cat's too.
  const std::vector<TResult> p = Paired({
      [&] {
        return Run({frekvia, "count", random});
      },
      [&] {
        return Run({"sh", "-c", "cat " + Quoted(random) + " | " + Quoted(frekvia) + " count -"});
      },
  });
  Print("(g) frekvia count FILE", "random", p[0], size, p[0], "");
  Print("(h) cat FILE | frekvia count -", "random", p[1], size, p[0], "of (g), target <= 1.3x");
  std::remove(random.c_str());
  std::remove(text.c_str());

  const std::string sparse = dir + "/sparse.bin";
  for (const std::int64_t sparseSize : {std::int64_t{1} << 30, std::int64_t{8} << 30}) {
    const int fd = open(sparse.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0 || ftruncate(fd, sparseSize) != 0) throw std::runtime_error("cannot size");
    close(fd);
    const long peak = PeakKiB({frekvia, "count", sparse});
    std::printf("(i) peak memory, count of a sparse %lld GiB file: %6ld KiB  %5.2fx of 8 MiB\n",
                static_cast<long long>(sparseSize >> 30), peak,
                static_cast<double>(peak) / PeakMemoryTargetKiB);
  }
  std::remove(sparse.c_str());
  const long floor = PeakKiB({frekvia, "--version"});
  std::printf(
      "(j) peak memory of frekvia --version:              %6ld KiB  %5.2fx of 8 MiB"
      " (the program and its libraries)\n",
      floor, static_cast<double>(floor) / PeakMemoryTargetKiB);
  std::filesystem::remove_all(dir);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 2 && std::strcmp(argv[1], "--peak-of") == 0) return PeakOf(argv + 2);
  try {
    return RunBench();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "cli_bench: %s\n", error.what());
    return 1;
  }
}
