// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

// Reads and writes of an exact length on a descriptor: the loops that every
// part of the program needs the same, with interrupted calls retried. They
// report the errno of a failure and leave what it means to the caller.
#pragma once

#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>

namespace frekvia {

// What a read of an exact length got: Bytes fewer than asked means the end
// came first (Error 0) or a read failed (Error its errno).
struct TReadResult {
  std::size_t Bytes = 0;
  int Error = 0;
};

// Calls read(at, left) until n bytes are in buffer, it gives 0 (the end) or
// it fails; read returns as read(2) does.
template <typename TRead>
TReadResult ReadFullWith(void* buffer, std::size_t n, TRead read) {
  auto* at = static_cast<std::uint8_t*>(buffer);
  TReadResult result;
  while (result.Bytes < n) {
    const ssize_t got = read(at + result.Bytes, n - result.Bytes, result.Bytes);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      result.Error = errno;
      break;
    }
    if (got == 0) break;
    result.Bytes += static_cast<std::size_t>(got);
  }
  return result;
}

// Reads until n bytes are in buffer, the input ends or a read fails.
inline TReadResult ReadFull(int fd, void* buffer, std::size_t n) {
  return ReadFullWith(buffer, n, [fd](std::uint8_t* at, std::size_t left, std::size_t) {
    return ::read(fd, at, left);
  });
}

// The same at a position, leaving the descriptor's offset alone.
inline TReadResult ReadFullAt(int fd, void* buffer, std::size_t n, off_t offset) {
  return ReadFullWith(buffer, n,
                      [fd, offset](std::uint8_t* at, std::size_t left, std::size_t done) {
                        return pread(fd, at, left, offset + static_cast<off_t>(done));
                      });
}

// Writes all n bytes; gives 0, or the errno of the write that failed. A
// write that takes nothing is a full device.
inline int WriteFull(int fd, const void* buffer, std::size_t n) {
  const auto* at = static_cast<const std::uint8_t*>(buffer);
  while (n > 0) {
    const ssize_t put = write(fd, at, n);
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) return errno;
    if (put == 0) return ENOSPC;
    at += put;
    n -= static_cast<std::size_t>(put);
  }
  return 0;
}

}  // namespace frekvia
