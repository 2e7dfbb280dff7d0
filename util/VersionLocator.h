// Finding the version block inside an executable: in a Windows PE file it is
// the version resource, in an ELF file the section named kVersionSectionName.
// Every offset and length in the file is checked; a file that is not one of
// these formats, or is truncated or corrupt, simply has no version block.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "ByteSource.h"

namespace frekvia {

// A node's length is a 16-bit field, so no version block is longer than this.
inline constexpr std::size_t kMaxVersionBlockSize = 0xFFFF;

struct BlockLocation {
  std::uint64_t offset;
  std::size_t size;
};

std::optional<BlockLocation> LocateVersionBlock(const ByteSource& source);

// The parts of LocateVersionBlock, one per file format.
std::optional<BlockLocation> LocatePeVersionBlock(const ByteSource& source);
std::optional<BlockLocation> LocateElfVersionBlock(const ByteSource& source);

// The block at offset with the length its container declares, cut to
// kMaxVersionBlockSize; none unless it lies wholly inside the source and can
// hold at least one node header.
std::optional<BlockLocation> BlockInSource(const ByteSource& source, std::uint64_t offset,
                                           std::uint64_t declaredSize);

}  // namespace frekvia
