// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PassInput.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <linux/magic.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <exception>
#include <string_view>

#include "EngineError.h"
#include "FileAccess.h"
#include "FullIo.h"
#include "PassWait.h"
#include "kernels/BlockTypes.h"

namespace frekvia {
namespace {

constexpr int PipeSize = 1 << 20;

// procfs and sysfs report sizes that are not their files' contents (0 for
// /proc/cpuinfo, 4096 for most of sysfs); their files are read to their end.
bool HasTrueSizes(int fd) {
  struct statfs fs;
  if (fstatfs(fd, &fs) != 0) return false;
  return fs.f_type != PROC_SUPER_MAGIC && fs.f_type != SYSFS_MAGIC;
}

// File systems that emulate flock by record locks (NFS, several FUSE file
// systems) cannot lock a read-only descriptor; there the file is read
// without the lock rather than not at all.
bool LockIsUnsupported(int error) {
  return error == EBADF || error == ENOLCK || error == EOPNOTSUPP || error == EINVAL;
}

// A socket cannot be opened by name, not even by the name the shell gives an
// open descriptor (/dev/fd/N): that descriptor itself is read instead.
int OpenDescriptorName(const std::string& name) {
  for (std::string_view prefix : {"/dev/fd/", "/proc/self/fd/"}) {
    const std::string_view rest =
        std::string_view(name).substr(name.starts_with(prefix) ? prefix.size() : name.size());
    int fd = -1;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), fd);
    if (!rest.empty() && error == std::errc() && end == rest.data() + rest.size()) {
      return fcntl(fd, F_DUPFD_CLOEXEC, 3);
    }
  }
  errno = ENXIO;
  return -1;
}

}  // namespace

TPassInput::TPassInput(const TEndpoint& source) : name_(source.Name), fd_(source.Fd) {
  if (fd_ < 0) {
    OpenNamed();
  } else if (fstat(fd_, &status_) != 0) {
    ThrowCannotOpen(name_, errno);
  }
  Examine();
}

void TPassInput::OpenNamed() {
  // A folder opens for reading, but only to fail at the first read.
  struct stat named;
  if (stat(name_.c_str(), &named) != 0) ThrowCannotOpen(name_, errno);
  if (S_ISDIR(named.st_mode)) ThrowCannotOpen(name_, EISDIR);
  // Without O_NONBLOCK, opening a FIFO would wait for a writer where no stop
  // reaches it; the wait is the first read's, which a stop ends.
  owned_ = TFileDescriptor(open(name_.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!owned_.IsOpen() && errno == ENXIO) owned_ = TFileDescriptor(OpenDescriptorName(name_));
  if (!owned_.IsOpen() || fstat(owned_.Get(), &status_) != 0) ThrowCannotOpen(name_, errno);
  fd_ = owned_.Get();
  if (S_ISDIR(status_.st_mode)) ThrowCannotOpen(name_, EISDIR);
  // Readers share the file; a writer holding it exclusively keeps it.
  if (S_ISREG(status_.st_mode) && flock(fd_, LOCK_SH | LOCK_NB) != 0 && !LockIsUnsupported(errno)) {
    if (errno == EWOULDBLOCK) ThrowCannotOpen(name_, "another program has locked it");
    ThrowCannotOpen(name_, errno);
  }
}

void TPassInput::Examine() {
  if (S_ISREG(status_.st_mode) && status_.st_size > 0 && HasTrueSizes(fd_)) {
    size_ = status_.st_size;
    // Doubles the kernel's read-ahead window, so that a cold count waits on
    // the disk at most at a window's end. Asking for blocks further ahead
    // (WILLNEED, readahead()) makes a cold count slower: the kernel then fills
    // the cache page by page instead of in large folios, which costs the
    // reading thread more than the waits it saves.
    posix_fadvise(fd_, 0, 0, POSIX_FADV_SEQUENTIAL);
  } else if (S_ISBLK(status_.st_mode)) {
    std::uint64_t bytes = 0;
    if (ioctl(fd_, BLKGETSIZE64, &bytes) != 0) ThrowCannotOpen(name_, errno);
    size_ = static_cast<std::int64_t>(bytes);
  }
  left_ = size_.value_or(0);
  mayWait_ = !S_ISREG(status_.st_mode) && !S_ISBLK(status_.st_mode);
  if (!mayWait_) return;
  // A pipe of the default 64 KiB wakes the reader for every two blocks; a
  // larger one lets the writer run ahead. Best effort: the pipe may be full
  // already, or above the user's limit.
  if (S_ISFIFO(status_.st_mode)) fcntl(fd_, F_SETPIPE_SZ, PipeSize);
  if (owned_.IsOpen()) {
    nonBlocking_ = true;
    // Opened without waiting for a writer, a FIFO would read as ended.
    waitFirst_ = S_ISFIFO(status_.st_mode);
    return;
  }
  // A descriptor that was given, such as standard input, shares its flags
  // with every process that holds it; one of our own may read without
  // blocking, so that a read needs no poll before it while data comes.
  owned_ =
      TFileDescriptor(open(ProcPath(fd_).c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!owned_.IsOpen()) return;
  fd_ = owned_.Get();
  nonBlocking_ = true;
}

std::optional<std::size_t> TPassInput::Read(std::uint8_t* buffer, std::size_t capacity,
                                            TPassWait& wait) {
  if (pending_) std::rethrow_exception(pending_);
  if (size_) return ReadKnown(buffer, capacity);
  // A stream: short reads are collected up to capacity or its end. A read
  // that could wait for ever is waited for where a stop ends the wait:
  // before it, or where it would have blocked.
  std::size_t have = 0;
  while (have < capacity) {
    if ((waitFirst_ || (mayWait_ && !nonBlocking_)) && !wait.ForDescriptor(fd_, POLLIN)) {
      return std::nullopt;
    }
    waitFirst_ = false;
    const ssize_t got = read(fd_, buffer + have, capacity - have);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0 && errno == EAGAIN) {
      if (!wait.ForDescriptor(fd_, POLLIN)) return std::nullopt;
      continue;
    }
    if (got < 0) ThrowStreamRead(errno);
    if (got == 0) {
      // A terminal would give more after the end of what was typed.
      ended_ = true;
      break;
    }
    have += static_cast<std::size_t>(got);
  }
  return have;
}

std::size_t TPassInput::ReadKnown(std::uint8_t* buffer, std::size_t capacity) {
  const std::size_t n =
      left_ < static_cast<std::int64_t>(capacity) ? static_cast<std::size_t>(left_) : capacity;
  const TReadResult got = ReadFull(fd_, buffer, n);
  if (got.Bytes == n) {
    left_ -= static_cast<std::int64_t>(n);
    ended_ = left_ == 0;
    return n;
  }
  try {
    if (got.Error != 0) ThrowStreamRead(got.Error);
    const std::int64_t read = *size_ - left_ + static_cast<std::int64_t>(got.Bytes);
    ThrowStreamRead(name_, EndedEarlyReason(name_, read, *size_));
  } catch (const EEngineError&) {
    pending_ = std::current_exception();
  }
  // The whole blocks before the failure are passed on; it comes with the
  // next read.
  const std::size_t whole = got.Bytes / BlockSize * BlockSize;
  if (whole == 0) std::rethrow_exception(pending_);
  left_ -= static_cast<std::int64_t>(whole);
  return whole;
}

}  // namespace frekvia
