// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

// File access for the engine: exclusive, exact reads of a source file. The
// writes that replace a destination are in ReplacingFile.h.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "FileDescriptor.h"

namespace frekvia {

// Whether two stats are of the same file.
inline bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// A regular file opened for reading and held with an exclusive lock, so no
// other opener in the program can open it at the same time. Never blocks.
// Refused without being opened: anything that is not a regular file. Refused
// after the open: files of procfs and sysfs, whose sizes are not their contents'.
// A file system that cannot lock at all does not stop the read.
class TReadFile {
 public:
  explicit TReadFile(const std::string& fileName);  // cannot-open error
  TReadFile(const TReadFile&) = delete;
  TReadFile& operator=(const TReadFile&) = delete;

  std::int64_t Size() const { return size_; }
  dev_t Device() const { return device_; }
  ino_t Inode() const { return inode_; }
  // Reads exactly n bytes; fewer is a stream read error that names the file.
  void ReadExact(std::uint8_t* buffer, std::size_t n);

 private:
  std::string fileName_;  // as the caller named it, for messages
  TFileDescriptor fd_;
  std::int64_t read_ = 0;
  std::int64_t size_ = 0;
  dev_t device_ = 0;
  ino_t inode_ = 0;
};

// Whether the stat is of the file that file holds open.
inline bool SameFile(const struct stat& a, const TReadFile& file) {
  return a.st_dev == file.Device() && a.st_ino == file.Inode();
}

}  // namespace frekvia
