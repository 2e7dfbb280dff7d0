// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

#include "StandardStreams.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "EngineError.h"

namespace frekvia {
namespace {

// The access mode of fd, or -1 for a descriptor that no read or write goes
// through: closed, or one of ReserveClosedStandardStreams().
int AccessMode(int fd) {
  const int flags = fcntl(fd, F_GETFL);
  if (flags < 0 || (flags & O_PATH) != 0) return -1;
  return flags & O_ACCMODE;
}

}  // namespace

void ReserveClosedStandardStreams() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) >= 0 || errno != EBADF) continue;
    // Open takes the lowest free number, which is fd, as 0 to fd - 1 are
    // taken by now. Inherited by the programs the window starts, for which
    // the stream is then as unusable as for this one.
    [[maybe_unused]] const int reserved = open("/dev/null", O_PATH);
  }
}

void RequireReadable(int fd) {
  const int mode = AccessMode(fd);
  if (mode != O_RDONLY && mode != O_RDWR) ThrowStreamRead(EBADF);
}

void RequireWritable(int fd) {
  const int mode = AccessMode(fd);
  if (mode != O_WRONLY && mode != O_RDWR) ThrowStreamWrite(EBADF);
}

}  // namespace frekvia
