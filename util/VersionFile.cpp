// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

#include "VersionFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "FullIo.h"
#include "VersionLocator.h"

namespace frekvia {
namespace {

// Reads a regular file in place; the locators read only the few ranges the
// file's headers point to.
class TFileSource : public TByteSource {
 public:
  explicit TFileSource(const std::string& fileName) {
    // Non-blocking, so that naming a FIFO cannot hang the open.
    fd_ = open(fileName.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    struct stat status;
    if (fd_ >= 0 && fstat(fd_, &status) == 0 && S_ISREG(status.st_mode)) {
      size_ = static_cast<std::uint64_t>(status.st_size);
    }
  }
  ~TFileSource() override {
    if (fd_ >= 0) close(fd_);
  }
  TFileSource(const TFileSource&) = delete;
  TFileSource& operator=(const TFileSource&) = delete;

  std::uint64_t Size() const override { return size_; }

  bool ReadAt(std::uint64_t offset, std::span<std::uint8_t> out) const override {
    if (offset > size_ || out.size() > size_ - offset) return false;
    // Fewer bytes: an error, or the file shrank.
    return ReadFullAt(fd_, out.data(), out.size(), static_cast<off_t>(offset)).Bytes == out.size();
  }

 private:
  int fd_ = -1;
  std::uint64_t size_ = 0;  // stays 0 for anything but a readable regular file
};

}  // namespace

std::size_t VersionBlockSize(const std::string& fileName) {
  const TFileSource file(fileName);
  const std::optional<TBlockLocation> block = LocateVersionBlock(file);
  return block ? block->Size : 0;
}

std::optional<TVersionBlock> CopyVersionBlock(const std::string& fileName, std::size_t size) {
  return CopyVersionBlock(TFileSource(fileName), size);
}

std::optional<TVersionBlock> CopyVersionBlock(const TByteSource& file, std::size_t size) {
  const std::optional<TBlockLocation> block = LocateVersionBlock(file);
  if (!block) return std::nullopt;
  std::optional<std::vector<std::uint8_t>> bytes =
      file.Read(block->Offset, std::min(size, block->Size));
  if (!bytes) return std::nullopt;
  return TVersionBlock(std::move(*bytes));
}

}  // namespace frekvia
