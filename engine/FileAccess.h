// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

// Telling files apart by what the system knows of them.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <string>
namespace frekvia {

// Whether two stats are of the same file.
inline bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Whether writing to dest would overwrite the input of source: the same
// regular file or the same block device, however either was reached.
inline bool WouldOverwrite(const struct stat& source, const struct stat& dest) {
  if (S_ISREG(source.st_mode) && S_ISREG(dest.st_mode)) return SameFile(source, dest);
  return S_ISBLK(source.st_mode) && S_ISBLK(dest.st_mode) && source.st_rdev == dest.st_rdev;
}

// The name under which the kernel opens fd again, as a file of its own, and
// names what it holds open.
inline std::string ProcPath(int fd) {
  return "/proc/self/fd/" + std::to_string(fd);
}

}  // namespace frekvia
