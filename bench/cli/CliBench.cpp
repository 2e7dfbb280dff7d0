// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

// The shell side as whole processes on page-cached files, each figure paired
// in the same run with the tool a user would otherwise reach for: count
// against dd's plain read, on every core, on two and over the scaling from
// one to all, stats against count and ent -t, entropy against count,
// translate against dd's copy with fsync, dd to /dev/null and GNU tr, count
// of a pipe against dd of the same pipe, a cold count against a cold dd, and
// the peak memory of count on a sparse file.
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
#include <thread>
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
  std::printf("frekvia in the shell, %zu MiB page-cached inputs, %d rounds, medians, %u cores\n",
              size >> 20, Rounds, std::thread::hardware_concurrency());

  const int cores = static_cast<int>(std::thread::hardware_concurrency());
  auto dd = [](const std::string& path, const std::string& bs) {
    return Run({"dd", "if=" + path, "of=/dev/null", "bs=" + bs, "status=none"});
  };
  for (const auto& [label, path] : {std::pair{"random", random}, std::pair{"text", text}}) {
    const bool isRandom = std::strcmp(label, "random") == 0;
    Run({"cat", path});  // into the page cache
    const std::vector<TResult> t = Paired({
        [&] { return dd(path, "1M"); },
        [&] { return dd(path, "32k"); },
        [&] {
          return Run({frekvia, "count", path});
        },
        [&] {
          return Run({frekvia, "stats", path});
        },
        [&] {
          return Run({frekvia, "entropy", path});
        },
    });
    Print("(a) dd bs=1M to /dev/null", label, t[0], size, t[0], "");
    Print("(b) dd bs=32k to /dev/null", label, t[1], size, t[0], "of (a)");
    Print("(c) frekvia count FILE", label, t[2], size, t[0], "of (a), target <= 1.2x");
    Print("(d) frekvia stats FILE", label, t[3], size, t[2], "of (c), target <= 1.3x");
    Print("(e) frekvia entropy FILE", label, t[4], size, t[2], "of (c), target <= 1.1x");
    if (Installed("ent")) {
      const TResult ent = Run({"ent", "-t", path});
      Print("(f) ent -t FILE, one round", label, ent, size, t[3], "of (d), target >= 20x");
    } else {
      std::printf("(f) ent -t FILE                    %-6s skipped: ent is not installed\n", label);
    }
    if (cores >= 2) {
      const std::vector<TResult> two = Paired({
          [&] {
            return Run({"taskset", "-c", "0,1", "dd", "if=" + path, "of=/dev/null", "bs=32k",
                        "status=none"});
          },
          [&] {
            return Run({"taskset", "-c", "0,1", frekvia, "count", path});
          },
      });
      Print("(g) 2 cores: dd bs=32k", label, two[0], size, two[0], "");
      Print("(h) 2 cores: frekvia count FILE", label, two[1], size, two[0],
            isRandom ? "of (g), target <= 1.0x" : "of (g), target <= 0.9x");
    }
  }

  // The count's scaling over the cores it may use, on random bytes.
  std::vector<TResult> scaling;
  for (int n = 1; n <= cores; n *= 2) {
    const std::string cpus = "0-" + std::to_string(n - 1);
    scaling.push_back(Paired({[&] {
      return Run({"taskset", "-c", cpus, frekvia, "count", random});
    }})[0]);
    std::printf("(i) frekvia count FILE on %d core%s   random %7.3f s  speed-up %5.2fx%s\n", n,
                n == 1 ? " " : "s", scaling.back().Wall, scaling.front().Wall / scaling.back().Wall,
                n == 8 ? ", target >= 5x" : "");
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
            {"dd", "if=" + random, "of=" + dir + "/dd.out", "bs=1M", "conv=fsync", "status=none"});
      },
      [&] {
        return Run({frekvia, "translate", table, random, translated});
      },
      [&] { return dd(random, "1M"); },
      [&] {
        return Run({frekvia, "translate", table, random, "-"}, "", "/dev/null");
      },
  });
  std::remove((dir + "/dd.out").c_str());
  Print("(j) dd bs=1M conv=fsync, a copy", "random", t[0], size, t[0], "");
  Print("(k) frekvia translate to a file", "random", t[1], size, t[0], "of (j), target <= 1.05x");
  Print("(l) dd bs=1M to /dev/null", "random", t[2], size, t[2], "");
  Print("(m) frekvia translate to /dev/null", "random", t[3], size, t[2], "of (l), target <= 1.5x");
  const TResult tr =
      Run({"tr", OctalSet(identity), OctalSet(permutation)}, random, dir + "/tr.out");
  Print("(n) tr with octal sets, one round", "random", tr, size, t[1], "of (k), target >= 3x");
  if (!SameContent(translated, dir + "/tr.out")) std::printf("    tr's copy differs from ours!\n");
  std::remove((dir + "/tr.out").c_str());
  std::remove(translated.c_str());

  // The shell's CPU time counts cat's too.
  const std::vector<TResult> p = Paired({
      [&] {
        return Run({"sh", "-c", "cat " + Quoted(random) + " | dd of=/dev/null bs=1M status=none"});
      },
      [&] {
        return Run({"sh", "-c", "cat " + Quoted(random) + " | " + Quoted(frekvia) + " count -"});
      },
  });
  Print("(o) cat FILE | dd bs=1M", "random", p[0], size, p[0], "");
  Print("(p) cat FILE | frekvia count -", "random", p[1], size, p[0], "of (o), target <= 1.1x");

  // Cold: the page cache emptied before each run, the two in turn; as root only.
  if (bench::DropPageCache()) {
    std::vector<double> ratios, ddWalls, countWalls;
    for (int pair = 0; pair < 7; ++pair) {
      bench::DropPageCache();
      const TResult d = dd(random, "1M");
      bench::DropPageCache();
      const TResult c = Run({frekvia, "count", random});
      ddWalls.push_back(d.Wall);
      countWalls.push_back(c.Wall);
      ratios.push_back(c.Wall / d.Wall);
    }
    std::printf(
        "(q) cold, 7 pairs: dd bs=1M %7.3f s, frekvia count %7.3f s, %5.2fx, target <= 1.2x\n",
        Median(ddWalls), Median(countWalls), Median(ratios));
  } else {
    std::printf(
        "(q) cold counts                    skipped: the page cache can be emptied by root only\n");
  }
  std::remove(random.c_str());
  std::remove(text.c_str());

  const std::string sparse = dir + "/sparse.bin";
  for (const std::int64_t sparseSize : {std::int64_t{1} << 30, std::int64_t{8} << 30}) {
    const int fd = open(sparse.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0 || ftruncate(fd, sparseSize) != 0) throw std::runtime_error("cannot size");
    close(fd);
    const long peak = PeakKiB({frekvia, "count", sparse});
    std::printf("(r) peak memory, count of a sparse %lld GiB file: %6ld KiB  %5.2fx of 8 MiB\n",
                static_cast<long long>(sparseSize >> 30), peak,
                static_cast<double>(peak) / PeakMemoryTargetKiB);
  }
  std::remove(sparse.c_str());
  const long floor = PeakKiB({frekvia, "--version"});
  std::printf(
      "(s) peak memory of frekvia --version:              %6ld KiB  %5.2fx of 8 MiB"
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
