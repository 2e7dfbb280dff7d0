// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

#include "VersionLocator.h"

#include <algorithm>

#include "VersionLayout.h"

namespace frekvia {

// Tries the PE layout first and falls back to ELF only when that finds nothing, so a file both
// could parse yields its PE block.
std::optional<TBlockLocation> LocateVersionBlock(const TByteSource& source) {
  if (std::optional<TBlockLocation> block = LocatePeVersionBlock(source)) return block;
  return LocateElfVersionBlock(source);
}

std::optional<TBlockLocation> BlockInSource(const TByteSource& source, std::uint64_t offset,
                                            std::uint64_t declaredSize) {
  // A declared 0x20000 becomes 0xFFFF here, so the bounds check below tests only the bytes that
  // will be read.
  const std::size_t size =
      static_cast<std::size_t>(std::min<std::uint64_t>(declaredSize, MaxVersionBlockSize));
  if (size < VersionNodeHeaderSize) return std::nullopt;
  // Subtracting from Size() after checking offset avoids the overflow that offset + size could
  // cause.
  if (offset > source.Size() || size > source.Size() - offset) return std::nullopt;
  return TBlockLocation{offset, size};
}

}  // namespace frekvia
