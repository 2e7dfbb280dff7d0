// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

// Writes that replace a destination only once they are complete.
#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "FileDescriptor.h"

namespace frekvia {

// Writes a file that replaces fileName only by Commit(). The kernel resolves
// the name (a symbolic link's target is replaced, a dangling link creates its
// target); the bytes go to an unnamed file in the target's folder, which gets
// the old file's owner, group, mode and extended attributes as far as the
// caller may set them, and a name only when it is renamed over the target.
// Until then, and when anything fails, the destination is untouched and
// nothing is left in the folder.
class TReplacingFile {
 public:
  // Refuses (cannot-create), before anything is written, what cannot be
  // replaced: a name of no regular file, a file the caller could not open for
  // writing, a mount point, another user's file in a sticky folder, and the
  // file of source, when given: the input the new content is made from.
  explicit TReplacingFile(const std::string& fileName, const struct stat* source = nullptr);
  ~TReplacingFile();
  TReplacingFile(const TReplacingFile&) = delete;
  TReplacingFile& operator=(const TReplacingFile&) = delete;

  // Writes exactly n bytes; fewer (disk full) is a stream write error.
  void WriteExact(const std::uint8_t* buffer, std::size_t n);
  // Flushes the data and puts the file in place of the destination.
  void Commit() {
    Flush();
    Place();
  }
  // Commit in two steps, for a caller that flushes on another thread: the
  // new content's descriptor, which Flush() syncs, and Place(), which puts
  // the flushed file in place.
  int Content() const { return content_.Get(); }
  void Flush();
  void Place();

 private:
  void Open(const struct stat* source);
  void CheckReplaceable(const struct stat* source);
  void CreateContentFile();
  void GiveFinalAttributes();
  void PlaceUnderTempName();
  void Discard() noexcept;

  std::string fileName_;    // as the caller named it, for messages
  TFileDescriptor folder_;  // O_PATH: the folder of the file that is replaced
  std::string name_;        // that file's name in folder_
  TFileDescriptor old_;     // O_PATH: the replaced file, when there is one
  struct stat oldStat_ {};
  TFileDescriptor content_;
  // Empty while the content file has no name; set for the named fallback at
  // once and otherwise at Commit().
  std::string tempName_;
};

}  // namespace frekvia
