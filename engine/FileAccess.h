// File access for the engine: exclusive, exact reads of a source file, and
// writes that replace a destination only once they are complete.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace frekvia {

// A regular file opened for reading and held with an exclusive lock, so no
// other opener in the program can open it at the same time. Never blocks.
class TReadFile {
 public:
  explicit TReadFile(const std::string& fileName);  // cannot-open error
  ~TReadFile();
  TReadFile(const TReadFile&) = delete;
  TReadFile& operator=(const TReadFile&) = delete;

  std::int64_t Size() const { return size_; }
  dev_t Device() const { return device_; }
  ino_t Inode() const { return inode_; }
  // Reads exactly n bytes; fewer is a stream read error.
  void ReadExact(std::uint8_t* buffer, std::size_t n);

 private:
  int fd_ = -1;
  std::int64_t size_ = 0;
  dev_t device_ = 0;
  ino_t inode_ = 0;
};

// Writes a file that replaces fileName only by Commit(): the bytes go to a
// temporary file beside the real destination (a symbolic link's target), which
// is flushed and renamed over it. Until then, and when anything fails, the
// destination is untouched and the temporary file is removed.
class TReplacingFile {
 public:
  explicit TReplacingFile(const std::string& fileName);  // cannot-create error
  // As above, and refuses (cannot-create) a destination that is the source's file.
  TReplacingFile(const std::string& fileName, const TReadFile& source);
  ~TReplacingFile();
  TReplacingFile(const TReplacingFile&) = delete;
  TReplacingFile& operator=(const TReplacingFile&) = delete;

  // Writes exactly n bytes; fewer (disk full) is a stream write error.
  void WriteExact(const std::uint8_t* buffer, std::size_t n);
  // Flushes the data and puts the file in place of the destination.
  void Commit();

 private:
  void Open(const TReadFile* source);
  void Discard() noexcept;

  std::string fileName_;  // as the caller named it, for messages
  std::string target_;    // the file that is replaced: fileName_ with its links resolved
  std::string tempName_;
  int fd_ = -1;
};

}  // namespace frekvia
