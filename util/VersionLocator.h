// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

// Finding the version block inside an executable: in a Windows PE file it is
// the version resource, in an ELF file the section named VersionSectionName.
// Every offset and length in the file is checked; a file that is not one of
// these formats, or is truncated or corrupt, simply has no version block.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "ByteSource.h"

namespace frekvia {

// A node's length is a 16-bit field, so no version block is longer than this.
inline constexpr std::size_t MaxVersionBlockSize = 0xFFFF;

struct TBlockLocation {
  std::uint64_t Offset;
  std::size_t Size;
};

std::optional<TBlockLocation> LocateVersionBlock(const TByteSource& source);

// The parts of LocateVersionBlock, one per file format.
std::optional<TBlockLocation> LocatePeVersionBlock(const TByteSource& source);
std::optional<TBlockLocation> LocateElfVersionBlock(const TByteSource& source);

// The block at offset with the length its container declares, cut to
// MaxVersionBlockSize; none unless it lies wholly inside the source and can
// hold at least one node header.
std::optional<TBlockLocation> BlockInSource(const TByteSource& source, std::uint64_t offset,
                                            std::uint64_t declaredSize);

}  // namespace frekvia
