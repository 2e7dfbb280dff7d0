// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

// An owned file descriptor, closed when it goes.
#pragma once

#include <unistd.h>

#include <utility>

namespace frekvia {

// Owns at most one descriptor, with −1 meaning none. Moves leave the source at −1, so only one
// owner ever closes it.
class TFileDescriptor {
 public:
  TFileDescriptor() = default;
  // Takes any value, including the −1 of a failed open, which IsOpen then reports as not open.
  explicit TFileDescriptor(int fd) : fd_(fd) {}
  ~TFileDescriptor() { Reset(); }
  TFileDescriptor(TFileDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  TFileDescriptor& operator=(TFileDescriptor&& other) noexcept {
    if (this != &other) {
      // The held descriptor is closed before the other one is taken; the self-check keeps a
      // self-move from closing its own.
      Reset();
      fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
  }

  int Get() const { return fd_; }
  bool IsOpen() const { return fd_ >= 0; }
  void Reset() noexcept {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
  }

 private:
  int fd_ = -1;
};

}  // namespace frekvia
