// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TranslateSink.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <future>
#include <thread>

#include "EngineError.h"
#include "FileAccess.h"
#include "PassWait.h"
#include "ReplacingFile.h"
#include "kernels/ByteCounter.h"

namespace frekvia {
namespace {

// The new content goes to the disk in pieces of this size while it is
// written, so that the flush at the end, which a stop cannot shorten, has
// little left to do; waiting for the piece before the last keeps the
// written-back data near the disk's pace without stalling the writes.
constexpr std::int64_t WriteBackPiece = std::int64_t{8} << 20;

bool MayWait(const struct stat& status) {
  return !S_ISREG(status.st_mode) && !S_ISBLK(status.st_mode);
}

// The flush runs on a thread of its own, on a descriptor of its own, so
// that a stop ends the wait for it at once: the unnamed content then goes
// once the flush is over.
std::future<void> FlushElsewhere(int content) {
  const int fd = fcntl(content, F_DUPFD_CLOEXEC, 3);
  if (fd < 0) ThrowStreamWrite(errno);
  std::promise<void> flushed;
  std::future<void> result = flushed.get_future();
  std::thread([fd, flushed = std::move(flushed)]() mutable {
    const int error = fsync(fd) == 0 ? 0 : errno;
    close(fd);
    try {
      if (error != 0) ThrowStreamWrite(error);
      flushed.set_value();
    } catch (...) {
      flushed.set_exception(std::current_exception());
    }
  }).detach();
  return result;
}

}  // namespace

TTranslateSink::TTranslateSink(const TByteTable& table, const TEndpoint& dest,
                               const TPassInput& source)
    : table_(table), destName_(dest.Name), fd_(dest.Fd) {
  if (fd_ < 0) {
    file_ = std::make_unique<TReplacingFile>(dest.Name, &source.Status());
    return;
  }
  struct stat written;
  if (fstat(fd_, &written) != 0) ThrowCannotCreate(dest.Name, errno);
  if (WouldOverwrite(source.Status(), written)) ThrowCannotCreate(dest.Name, SourceFileReason);
  mayWait_ = MayWait(written);
  if (!mayWait_) return;
  // As for the input: a descriptor of our own writes without blocking, so
  // that a write needs no poll before it while the reader keeps up.
  own_ = TFileDescriptor(open(ProcPath(fd_).c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!own_.IsOpen()) return;
  fd_ = own_.Get();
  nonBlocking_ = true;
}

TTranslateSink::~TTranslateSink() = default;

bool TTranslateSink::Take(std::int64_t offset, std::uint8_t* block, std::size_t n,
                          TPassWait& wait) {
  TranslateBlock(block, n, table_);
  if (file_) {
    file_->WriteExact(block, n);
    const std::int64_t written = offset + static_cast<std::int64_t>(n);
    if (written - writtenBack_ >= WriteBackPiece) {
      const int fd = file_->Content();
      if (writtenBack_ >= WriteBackPiece) {
        sync_file_range(
            fd, writtenBack_ - WriteBackPiece, WriteBackPiece,
            SYNC_FILE_RANGE_WAIT_BEFORE | SYNC_FILE_RANGE_WRITE | SYNC_FILE_RANGE_WAIT_AFTER);
      }
      sync_file_range(fd, writtenBack_, written - writtenBack_, SYNC_FILE_RANGE_WRITE);
      writtenBack_ = written;
    }
    return true;
  }
  while (n > 0) {
    if (mayWait_ && !nonBlocking_ && !wait.ForDescriptor(fd_, POLLOUT)) return false;
    const ssize_t put = write(fd_, block, n);
    if (put < 0 && errno == EINTR) continue;
    if (put < 0 && errno == EAGAIN) {
      if (!wait.ForDescriptor(fd_, POLLOUT)) return false;
      continue;
    }
    if (put <= 0) ThrowStreamWrite(put < 0 ? errno : ENOSPC);
    block += put;
    n -= static_cast<std::size_t>(put);
  }
  return true;
}

bool TTranslateSink::Prepare(TPassWait& wait) {
  if (!file_) return true;
  std::future<void> flushed = FlushElsewhere(file_->Content());
  if (!wait.ForTask(flushed)) return false;
  flushed.get();
  return true;
}

void TTranslateSink::Commit() {
  if (file_) file_->Place();
}

}  // namespace frekvia
