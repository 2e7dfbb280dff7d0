// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

#include "BenchSupport.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <vector>

// Support code for the benchmarks. It writes reproducible input files, runs programs as child
// processes and measures their cost, and compares outputs byte by byte. Each Make* function seeds
// its own TRandom and hands WriteGenerated a fill callback. Because WriteGenerated calls that
// callback once per chunk, in order, a callback can keep state in captured locals, and that lets
// its runs continue across chunk boundaries.
extern char** environ;

namespace frekvia::bench {

// Each Next() supplies eight bytes, and the last word is cut short. For n = 13, the loop copies 8
// bytes at i = 0 and then 5 at i = 8.
void FillRandom(std::uint8_t* out, std::size_t n, TRandom& random) {
  for (std::size_t i = 0; i < n; i += 8) {
    const std::uint64_t word = random.Next();
    std::memcpy(out + i, &word, std::min<std::size_t>(8, n - i));
  }
}

// Every chunk but the last is a full 1 MiB. For 2.5 MiB the callback sees 1, 1 and 0.5 MiB. A size
// of 0 leaves an empty file.
void WriteGenerated(const std::string& path, std::size_t size,
                    const std::function<void(std::uint8_t*, std::size_t)>& fill) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) throw std::runtime_error("cannot create " + path);
  std::vector<std::uint8_t> chunk(1 << 20);
  for (std::size_t done = 0; done < size; done += chunk.size()) {
    const std::size_t n = std::min(chunk.size(), size - done);
    fill(chunk.data(), n);
    if (std::fwrite(chunk.data(), 1, n, file) != n) throw std::runtime_error("cannot write");
  }
  std::fclose(file);
}

void MakeRandom(const std::string& path, std::size_t size) {
  TRandom random(1);
  WriteGenerated(path, size, [&](std::uint8_t* out, std::size_t n) { FillRandom(out, n, random); });
}

void MakeText(const std::string& path, std::size_t size) {
  TRandom random(2);
  std::vector<std::string> words(4000);
  for (std::string& word : words) {
    // This gives word lengths from 1 to 9.
    const std::size_t length = 1 + random.Below(4) + random.Below(6);
    for (std::size_t i = 0; i < length; ++i)
      word += "etaoinshrdlcumwfgypbvkjxqz"[random.Below(8) + random.Below(19)];
  }
  std::string carry;
  std::size_t column = 0;
  WriteGenerated(path, size, [&](std::uint8_t* out, std::size_t n) {
    std::size_t filled = 0;
    while (filled < n) {
      while (carry.size() < 4096) {
        // The bound is drawn first and then the index below it, so low indices come up far more
        // often than high ones.
        std::string word = words[random.Below(1 + random.Below(words.size()))];
        // All the letters are lowercase, so this shift gives the capital of the same letter.
        if (random.Below(12) == 0) word[0] = static_cast<char>(word[0] - 'a' + 'A');
        if (random.Below(10) == 0) word += ",.;:!?"[random.Below(6)];
        column += word.size() + 1;
        carry += word;
        // The column carries across words and calls, so a CRLF ends each line once it passes 72
        // characters.
        if (column > 72) {
          carry += "\r\n";
          column = 0;
        } else {
          carry += ' ';
        }
      }
      // Bytes left in carry stay there for the next chunk, so words are never cut off between
      // chunks.
      const std::size_t take = std::min(carry.size(), n - filled);
      std::memcpy(out + filled, carry.data(), take);
      carry.erase(0, take);
      filled += take;
    }
  });
}

void MakeZeroRuns(const std::string& path, std::size_t size) {
  TRandom random(3);
  std::size_t zerosLeft = 0;
  std::size_t randomLeft = 0;
  WriteGenerated(path, size, [&](std::uint8_t* out, std::size_t n) {
    std::size_t filled = 0;
    while (filled < n) {
      if (zerosLeft == 0 && randomLeft == 0) {
        // A run is 4096 to 4096 + 2^20 − 1 zero bytes, and its random stretch comes after it.
        zerosLeft = 4096 + random.Below(1 << 20);
        randomLeft = 1 + random.Below(4096);
      }
      if (zerosLeft > 0) {
        const std::size_t take = std::min(zerosLeft, n - filled);
        std::memset(out + filled, 0, take);
        zerosLeft -= take;
        filled += take;
      } else {
        const std::size_t take = std::min(randomLeft, n - filled);
        FillRandom(out + filled, take, random);
        randomLeft -= take;
        filled += take;
      }
    }
  });
}

// For example, user time of 1 s 500000 µs and system time of 0 s 250000 µs give 1.75.
double CpuSeconds(const rusage& usage) {
  return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
         (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

// The args are taken by value so that arg.data() can give argv writable pointers, and args must
// not be empty. The redirections are opened only in the child.
TProcessCost RunProgram(std::vector<std::string> args, const std::string& input,
                        const std::string& output) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (!input.empty()) posix_spawn_file_actions_addopen(&actions, 0, input.c_str(), O_RDONLY, 0);
  if (!output.empty()) {
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0666);
  }
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid;
  // posix_spawnp looks up argv[0] in PATH.
  if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
    throw std::runtime_error("cannot run " + args[0]);
  }
  posix_spawn_file_actions_destroy(&actions);
  int status;
  rusage usage;
  wait4(pid, &status, 0, &usage);
  const double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error(args[0] + " failed");
  return {wall, CpuSeconds(usage), usage.ru_maxrss};
}

bool DropPageCache() {
  // Syncing first writes dirty pages to disk, because dropping frees only clean ones.
  sync();
  const int fd = open("/proc/sys/vm/drop_caches", O_WRONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool dropped = write(fd, "3", 1) == 1;
  close(fd);
  return dropped;
}

int OpenOrThrow(const std::string& path, int flags, mode_t mode) {
  const int fd = open(path.c_str(), flags | O_CLOEXEC, mode);
  if (fd < 0) throw std::runtime_error("cannot open " + path);
  return fd;
}

bool SameContent(const std::string& a, const std::string& b) {
  const int fa = OpenOrThrow(a, O_RDONLY);
  const int fb = OpenOrThrow(b, O_RDONLY);
  std::vector<std::uint8_t> ba(1 << 20), bb(1 << 20);
  bool same = true;
  for (;;) {
    const ssize_t na = read(fa, ba.data(), ba.size());
    const ssize_t nb = read(fb, bb.data(), bb.size());
    // Reads that return different counts count as different content. When both files reach their
    // end together, same stays true.
    if (na != nb || (na > 0 && std::memcmp(ba.data(), bb.data(), na) != 0)) same = false;
    if (!same || na <= 0) break;
  }
  close(fa);
  close(fb);
  return same;
}

TBytes256 Permutation() {
  TBytes256 table;
  // For example, 0 maps to 13 and 1 maps to 180, modulo 256.
  for (int x = 0; x < 256; ++x) table[x] = static_cast<std::uint8_t>(x * 167 + 13);
  return table;
}

std::string OctalSet(const TBytes256& values) {
  std::string set;
  char escape[8];
  for (std::uint8_t v : values) {
    // Each escape is four characters plus the terminator; 13 becomes \015. The order of values is
    // kept.
    std::snprintf(escape, sizeof escape, "\\%03o", v);
    set += escape;
  }
  return set;
}

}  // namespace frekvia::bench
