// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

// Where a pass reads from: any input the system can read, named or already
// open. A regular file or block device is read up to the size it had when it
// was opened; anything else (a pipe, a terminal, a character device, a file of
// procfs or sysfs) as a stream, to its end.
#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>

#include "FileDescriptor.h"

namespace frekvia {

class TPassWait;

// A file by name, or a descriptor that is already open (standard input or
// output), named in messages by Name.
struct TEndpoint {
  std::string Name;
  int Fd = -1;  // below 0: the file Name
};

class TPassInput {
 public:
  // The cannot-open error, with the reason, for what cannot be read: a
  // folder, a file held under an exclusive lock by another opener.
  explicit TPassInput(const TEndpoint& source);
  TPassInput(const TPassInput&) = delete;
  TPassInput& operator=(const TPassInput&) = delete;

  const std::string& Name() const { return name_; }
  // The size before reading, where the input tells it truthfully.
  std::optional<std::int64_t> Size() const { return size_; }
  // What the input is, for telling whether an output would overwrite it.
  const struct stat& Status() const { return status_; }
  // The descriptor, for reading at offsets where the size is known.
  int Descriptor() const { return fd_; }

  // Reads what comes next into buffer: capacity bytes, fewer only at the
  // end; nothing when a stop came while it waited. An input of known size
  // that ends early is a stream read error, which comes after the whole
  // blocks read before it.
  std::optional<std::size_t> Read(std::uint8_t* buffer, std::size_t capacity, TPassWait& wait);
  // Whether the last read came to the end.
  bool Ended() const { return ended_; }

 private:
  void OpenNamed();
  void Examine();
  std::size_t ReadKnown(std::uint8_t* buffer, std::size_t capacity);

  std::string name_;
  TFileDescriptor owned_;
  int fd_ = -1;
  struct stat status_ {};
  std::optional<std::int64_t> size_;
  std::int64_t left_ = 0;     // of a known size
  bool mayWait_ = false;      // reads can wait for ever
  bool nonBlocking_ = false;  // they return at once instead, to be waited for then
  bool waitFirst_ = false;    // a FIFO's first read waits for its writer
  bool ended_ = false;
  std::exception_ptr pending_;  // the error of a read that passed on what it got
};

}  // namespace frekvia
