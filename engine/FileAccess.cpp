// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

#include "FileAccess.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/file.h>
#include <sys/vfs.h>

#include <cerrno>

#include "EngineError.h"

namespace frekvia {
namespace {

// procfs and sysfs report sizes that are not their files' contents (0 for
// /proc/cpuinfo), so a count or copy of them would be silently wrong.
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

}  // namespace

TReadFile::TReadFile(const std::string& fileName) : fileName_(fileName) {
  // Opening a FIFO would release a writer waiting on it, and opening some
  // device nodes has effects of its own: look before opening.
  struct stat named;
  if (stat(fileName.c_str(), &named) != 0) ThrowCannotOpen(fileName, errno);
  if (S_ISDIR(named.st_mode)) ThrowCannotOpen(fileName, EISDIR);
  if (!S_ISREG(named.st_mode)) ThrowCannotOpen(fileName, NotRegularFileReason);
  fd_ = TFileDescriptor(open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  struct stat opened;
  if (!fd_.IsOpen() || fstat(fd_.Get(), &opened) != 0) ThrowCannotOpen(fileName, errno);
  if (!SameFile(named, opened)) ThrowCannotOpen(fileName, "it was replaced while it was opened");
  if (!HasTrueSizes(fd_.Get())) {
    ThrowCannotOpen(fileName, "procfs and sysfs do not give its true size");
  }
  if (flock(fd_.Get(), LOCK_EX | LOCK_NB) != 0 && !LockIsUnsupported(errno)) {
    if (errno == EWOULDBLOCK) ThrowCannotOpen(fileName, "another program has locked it");
    ThrowCannotOpen(fileName, errno);
  }
  size_ = opened.st_size;
  device_ = opened.st_dev;
  inode_ = opened.st_ino;
  // Doubles the kernel's read-ahead window, so that a cold count waits on the
  // disk at most at a window's end. Asking for blocks further ahead (WILLNEED,
  // readahead()) makes a cold count slower: the kernel then fills the cache
  // page by page instead of in large folios, which costs the reading thread
  // more than the waits it saves.
  posix_fadvise(fd_.Get(), 0, 0, POSIX_FADV_SEQUENTIAL);
}

void TReadFile::ReadExact(std::uint8_t* buffer, std::size_t n) {
  const std::int64_t wanted = read_ + static_cast<std::int64_t>(n);
  while (n > 0) {
    const ssize_t got = read(fd_.Get(), buffer, n);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) ThrowStreamRead(errno);
    if (got == 0 && read_ < size_) {
      ThrowStreamRead(fileName_, EndedEarlyReason(fileName_, read_, size_));
    }
    // Asked for more than the file had when it was opened: a table too short.
    if (got == 0) ThrowStreamRead(fileName_, TooShortReason(fileName_, size_, wanted));
    read_ += got;
    buffer += got;
    n -= static_cast<std::size_t>(got);
  }
}

}  // namespace frekvia
