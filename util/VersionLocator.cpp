#include "VersionLocator.h"

#include <algorithm>

namespace frekvia {
namespace {

// wLength, wValueLength and wType.
constexpr std::size_t kNodeHeaderSize = 6;

}  // namespace

std::optional<BlockLocation> LocateVersionBlock(const ByteSource& source) {
  if (std::optional<BlockLocation> block = LocatePeVersionBlock(source)) return block;
  return LocateElfVersionBlock(source);
}

std::optional<BlockLocation> BlockInSource(const ByteSource& source, std::uint64_t offset,
                                           std::uint64_t declaredSize) {
  const std::size_t size =
      static_cast<std::size_t>(std::min<std::uint64_t>(declaredSize, kMaxVersionBlockSize));
  if (size < kNodeHeaderSize) return std::nullopt;
  if (offset > source.Size() || size > source.Size() - offset) return std::nullopt;
  return BlockLocation{offset, size};
}

}  // namespace frekvia
