// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ByteSource.h"

#include <algorithm>

namespace frekvia {

// The range check is written as a subtraction so that offset plus count can never overflow. For
// example, with Size 10, offset 8 and count 4, the test 4 > 10 - 8 fails the read. An offset
// beyond the end fails even when count is zero.
std::optional<std::vector<std::uint8_t>> TByteSource::Read(std::uint64_t offset,
                                                           std::size_t count) const {
  // Checked before allocating, so a corrupt length never asks for more memory
  // than the source holds.
  if (offset > Size() || count > Size() - offset) return std::nullopt;
  std::vector<std::uint8_t> bytes(count);
  if (!ReadAt(offset, bytes)) return std::nullopt;
  return bytes;
}

// The value is little-endian. The read fails if either byte lies past the end, because ReadAt must
// fill the whole array.
std::optional<std::uint16_t> TByteSource::ReadU16(std::uint64_t offset) const {
  std::uint8_t bytes[2];
  if (!ReadAt(offset, bytes)) return std::nullopt;
  return LoadU16(bytes);
}

std::optional<std::uint32_t> TByteSource::ReadU32(std::uint64_t offset) const {
  std::uint8_t bytes[4];
  if (!ReadAt(offset, bytes)) return std::nullopt;
  return LoadU32(bytes);
}

bool TMemorySource::ReadAt(std::uint64_t offset, std::span<std::uint8_t> out) const {
  // This uses the same overflow-free form as Read. Because offset is at most the size when the
  // copy runs, the cast to ptrdiff_t cannot lose the value.
  if (offset > bytes_.size() || out.size() > bytes_.size() - offset) return false;
  std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(offset), out.size(), out.begin());
  return true;
}

}  // namespace frekvia
