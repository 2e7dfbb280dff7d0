// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

// Random-access reading of a file's bytes for the version block locators. The
// locators treat every input as untrusted, so each read names its exact range
// and fails as a whole when any byte of it lies outside the source.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace frekvia {

class TByteSource {
 public:
  virtual ~TByteSource() = default;
  virtual std::uint64_t Size() const = 0;
  // False unless all of out was filled from offset on.
  virtual bool ReadAt(std::uint64_t offset, std::span<std::uint8_t> out) const = 0;

  std::optional<std::vector<std::uint8_t>> Read(std::uint64_t offset, std::size_t count) const;
  std::optional<std::uint16_t> ReadU16(std::uint64_t offset) const;
  std::optional<std::uint32_t> ReadU32(std::uint64_t offset) const;
};

class TMemorySource : public TByteSource {
 public:
  explicit TMemorySource(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  std::uint64_t Size() const override { return bytes_.size(); }
  bool ReadAt(std::uint64_t offset, std::span<std::uint8_t> out) const override;

 private:
  std::span<const std::uint8_t> bytes_;
};

// Little-endian fields of a byte buffer; the caller has checked the range.
inline std::uint16_t LoadU16(const std::uint8_t* p) {
  return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}
inline std::uint32_t LoadU32(const std::uint8_t* p) {
  return LoadU16(p) | static_cast<std::uint32_t>(LoadU16(p + 2)) << 16;
}
inline std::uint64_t LoadU64(const std::uint8_t* p) {
  return LoadU32(p) | static_cast<std::uint64_t>(LoadU32(p + 4)) << 32;
}

}  // namespace frekvia
