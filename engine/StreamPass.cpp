// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

#include "StreamPass.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstddef>
#include <limits>
#include <optional>

#include "CountingSinks.h"
#include "EngineError.h"
#include "FileAccess.h"
#include "FileDescriptor.h"
#include "ParallelCounter.h"
#include "ReplacingFile.h"
#include "kernels/ByteCounter.h"

namespace frekvia {
namespace {

constexpr int PipeSize = 1 << 20;

// A read or write on a pipe or terminal may wait for ever; a stop request
// has to end that wait, so such a descriptor is waited on together with an
// event that the request sets.
class TStopWait {
 public:
  explicit TStopWait(const std::stop_token& stop) {
    if (!stop.stop_possible()) return;
    event_ = TFileDescriptor(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK));
    if (event_.IsOpen()) callback_.emplace(stop, TWake{event_.Get()});
  }

  // False once a stop is requested; otherwise fd is ready for events.
  bool Wait(int fd, short events) const {
    if (!event_.IsOpen()) return true;
    std::array<pollfd, 2> fds{pollfd{fd, events, 0}, pollfd{event_.Get(), POLLIN, 0}};
    while (poll(fds.data(), fds.size(), -1) < 0) {
      if (errno != EINTR) return true;  // the read or write that follows reports it
    }
    return fds[1].revents == 0;
  }

 private:
  struct TWake {
    int Fd;
    void operator()() const noexcept {
      const std::uint64_t one = 1;
      [[maybe_unused]] const ssize_t put = write(Fd, &one, sizeof one);
    }
  };
  TFileDescriptor event_;
  std::optional<std::stop_callback<TWake>> callback_;
};

// A regular file never keeps a read or write waiting, so it needs no poll
// before each block.
bool MayWait(int fd) {
  struct stat st;
  return fstat(fd, &st) != 0 || !S_ISREG(st.st_mode);
}

// Reads whole blocks from a descriptor, collecting short reads of a pipe,
// until its end.
class TDescriptorSource {
 public:
  TDescriptorSource(int fd, const TStopWait& wait) : fd_(fd), wait_(wait), mayWait_(MayWait(fd)) {}
  std::int64_t Size() const { return -1; }
  // The bytes read into buffer, fewer than BlockSize only at the end; empty
  // when stopped.
  std::optional<std::size_t> ReadBlock(std::uint8_t* buffer) {
    std::size_t have = 0;
    while (have < BlockSize) {
      if (mayWait_ && !wait_.Wait(fd_, POLLIN)) return std::nullopt;
      const ssize_t got = read(fd_, buffer + have, BlockSize - have);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) ThrowStreamRead(errno);
      if (got == 0) break;
      have += static_cast<std::size_t>(got);
    }
    return have;
  }

 private:
  int fd_;
  const TStopWait& wait_;
  bool mayWait_;
};

// A named file, read in whole blocks up to the size it had when it was opened.
class TFileSource {
 public:
  explicit TFileSource(const std::string& fileName) : file_(fileName), left_(file_.Size()) {}
  const TReadFile& File() const { return file_; }
  std::int64_t Size() const { return file_.Size(); }
  std::optional<std::size_t> ReadBlock(std::uint8_t* buffer) {
    const std::size_t n = left_ < BlockSize ? static_cast<std::size_t>(left_) : BlockSize;
    file_.ReadExact(buffer, n);
    left_ -= static_cast<std::int64_t>(n);
    return n;
  }

 private:
  TReadFile file_;
  std::int64_t left_;
};

class TDescriptorSink {
 public:
  TDescriptorSink(int fd, const TStopWait& wait) : fd_(fd), wait_(wait), mayWait_(MayWait(fd)) {}
  // False when stopped before all was written.
  bool Write(const std::uint8_t* buffer, std::size_t n) {
    while (n > 0) {
      if (mayWait_ && !wait_.Wait(fd_, POLLOUT)) return false;
      const ssize_t put = write(fd_, buffer, n);
      if (put < 0 && errno == EINTR) continue;
      if (put <= 0) ThrowStreamWrite(put < 0 ? errno : ENOSPC);
      buffer += put;
      n -= static_cast<std::size_t>(put);
    }
    return true;
  }
  void Commit() {}

 private:
  int fd_;
  const TStopWait& wait_;
  bool mayWait_;
};

class TFileSink {
 public:
  explicit TFileSink(const std::string& fileName) : file_(fileName) {}
  TFileSink(const std::string& fileName, const TReadFile& source) : file_(fileName, source) {}
  bool Write(const std::uint8_t* buffer, std::size_t n) {
    file_.WriteExact(buffer, n);
    return true;
  }
  void Commit() { file_.Commit(); }

 private:
  TReplacingFile file_;
};

// Whether a file, by its stat, is the translation's source.
using TIsSource = std::function<bool(const struct stat&)>;

// A source descriptor is only ever the same as a regular file.
TIsSource IsDescriptor(int fd) {
  struct stat source {};
  const bool regular = fstat(fd, &source) == 0 && S_ISREG(source.st_mode);
  return [regular, source](const struct stat& other) {
    return regular && S_ISREG(other.st_mode) && SameFile(source, other);
  };
}

// Blocks from source through table into sink until the source's end.
template <typename Source, typename Sink>
TPassOutcome Translate(const TByteTable& table, Source& source, Sink& sink,
                       const std::stop_token& stop, const TPassProgress& progress,
                       const TPassConfirm& confirm) {
  alignas(64) std::array<std::uint8_t, BlockSize> buffer;
  std::int64_t done = 0;
  for (;;) {
    if (stop.stop_requested()) return TPassOutcome::Stopped;
    const std::optional<std::size_t> n = source.ReadBlock(buffer.data());
    if (!n) return TPassOutcome::Stopped;
    if (*n == 0) break;
    TranslateBlock(buffer.data(), *n, table);
    if (!sink.Write(buffer.data(), *n)) return TPassOutcome::Stopped;
    done += static_cast<std::int64_t>(*n);
    if (progress) progress(done, source.Size());
    if (*n < BlockSize) break;
  }
  if (stop.stop_requested() || (confirm && !confirm())) return TPassOutcome::Stopped;
  sink.Commit();
  return TPassOutcome::Done;
}

template <typename Source>
TPassOutcome TranslateInto(const TByteTable& table, Source& source, const TIsSource& isSource,
                           const TStreamEnd& dest, const TStopWait& wait,
                           const TPassOptions& options, const TPassProgress& progress,
                           const TPassConfirm& confirm) {
  if (dest.Fd >= 0) {
    struct stat written;
    if (fstat(dest.Fd, &written) == 0 && isSource(written)) ThrowCannotCreate(dest.Name);
    TDescriptorSink sink(dest.Fd, wait);
    return Translate(table, source, sink, options.Stop, progress, confirm);
  }
  struct stat named;
  if (stat(dest.Name.c_str(), &named) == 0 && isSource(named)) ThrowCannotCreate(dest.Name);
  TFileSink sink(dest.Name);
  return Translate(table, source, sink, options.Stop, progress, confirm);
}

}  // namespace

TPassOutcome CountStream(TCounterData& data, int fd, const TPassOptions& options,
                         const TPassProgress& progress) {
  // A pipe of the default 64 KiB wakes the reader for every two blocks; a
  // larger one lets the writer run ahead. Best effort: the pipe may be full
  // of data already, or above the user's limit.
  struct stat st;
  const bool known = fstat(fd, &st) == 0;
  if (known && S_ISFIFO(st.st_mode)) fcntl(fd, F_SETPIPE_SZ, PipeSize);
  const TStopWait wait(options.Stop);
  TDescriptorSource source(fd, wait);
  TCounts counts{};
  std::int64_t size = 0;
  // A stream of unknown length is counted as a large file is.
  const int threads = CountingThreads(
      known && S_ISREG(st.st_mode) ? st.st_size : std::numeric_limits<std::int64_t>::max(),
      options);
  auto pass = [&](auto& sink) {
    for (;;) {
      if (options.Stop.stop_requested()) return TPassOutcome::Stopped;
      const std::optional<std::size_t> n = source.ReadBlock(sink.Buffer());
      if (!n) return TPassOutcome::Stopped;
      sink.Take(*n);
      size += static_cast<std::int64_t>(*n);
      if (progress) progress(size, -1);
      if (*n < BlockSize) return TPassOutcome::Done;
    }
  };
  const TPassOutcome outcome = CountOnThreads(counts, threads, pass);
  if (outcome == TPassOutcome::Done) {
    data.Counts = counts;
    data.FileSize = size;
  }
  return outcome;
}

TPassOutcome TranslateStream(const TByteTable& table, const TStreamEnd& source,
                             const TStreamEnd& dest, const TPassOptions& options,
                             const TPassProgress& progress, const TPassConfirm& confirm) {
  const TStopWait wait(options.Stop);
  if (source.Fd >= 0) {
    TDescriptorSource from(source.Fd, wait);
    return TranslateInto(table, from, IsDescriptor(source.Fd), dest, wait, options, progress,
                         confirm);
  }
  TFileSource from(source.Name);
  if (dest.Fd >= 0) {
    const TIsSource isSource = [&from](const struct stat& other) {
      return S_ISREG(other.st_mode) && SameFile(other, from.File());
    };
    return TranslateInto(table, from, isSource, dest, wait, options, progress, confirm);
  }
  TFileSink sink(dest.Name, from.File());
  return Translate(table, from, sink, options.Stop, progress, confirm);
}

}  // namespace frekvia
