// The version section of a little-endian ELF file, 32 or 64 bit, found by
// name through the section header string table.
#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

#include "VersionLocator.h"
#include "VersionSection.h"

namespace frekvia {
namespace {

constexpr std::uint8_t kElfMagic[] = {0x7F, 'E', 'L', 'F'};
constexpr std::uint8_t kClass32 = 1;
constexpr std::uint8_t kClass64 = 2;
constexpr std::uint8_t kLittleEndian = 1;
constexpr std::uint32_t kSectionWithoutData = 8;  // SHT_NOBITS

struct SectionHeader {
  std::uint32_t name;
  std::uint32_t type;
  std::uint64_t offset;
  std::uint64_t size;
};

// Where the fields sit in the two classes of ELF file.
struct ElfLayout {
  std::size_t fileHeaderSize;
  std::size_t sectionHeaderSize;
  std::size_t tableOffsetField;  // e_shoff
  std::size_t tableFieldsField;  // e_shentsize, e_shnum, e_shstrndx follow each other
  bool wide;                     // 64-bit offsets and sizes
};

constexpr ElfLayout kElf32 = {52, 40, 0x20, 0x2E, false};
constexpr ElfLayout kElf64 = {64, 64, 0x28, 0x3A, true};

class ElfImage {
 public:
  ElfImage(const ByteSource& source, const ElfLayout& layout, std::uint64_t tableOffset,
           std::uint16_t entrySize, std::uint16_t count)
      : source_(source),
        layout_(layout),
        tableOffset_(tableOffset),
        entrySize_(entrySize),
        count_(count) {}

  std::uint16_t Count() const { return count_; }

  std::optional<SectionHeader> Section(std::uint16_t index) const {
    if (index >= count_ || tableOffset_ > source_.Size()) return std::nullopt;
    const std::uint64_t at = tableOffset_ + std::uint64_t{index} * entrySize_;
    std::optional<std::vector<std::uint8_t>> raw = source_.Read(at, layout_.sectionHeaderSize);
    if (!raw) return std::nullopt;
    const std::uint8_t* header = raw->data();
    if (layout_.wide) {
      return SectionHeader{LoadU32(header), LoadU32(header + 4), LoadU64(header + 0x18),
                           LoadU64(header + 0x20)};
    }
    return SectionHeader{LoadU32(header), LoadU32(header + 4), LoadU32(header + 0x10),
                         LoadU32(header + 0x14)};
  }

 private:
  const ByteSource& source_;
  const ElfLayout& layout_;
  std::uint64_t tableOffset_;
  std::uint16_t entrySize_;
  std::uint16_t count_;
};

bool HasName(const ByteSource& source, const SectionHeader& names, std::uint32_t nameOffset,
             std::string_view wanted) {
  const std::size_t length = wanted.size() + 1;  // with its terminating zero
  if (names.offset > source.Size()) return false;
  if (nameOffset > names.size || length > names.size - nameOffset) return false;
  std::optional<std::vector<std::uint8_t>> name = source.Read(names.offset + nameOffset, length);
  return name && std::memcmp(name->data(), wanted.data(), wanted.size()) == 0 && name->back() == 0;
}

}  // namespace

std::optional<BlockLocation> LocateElfVersionBlock(const ByteSource& source) {
  std::optional<std::vector<std::uint8_t>> ident = source.Read(0, 6);
  if (!ident || !std::equal(std::begin(kElfMagic), std::end(kElfMagic), ident->begin()) ||
      (*ident)[5] != kLittleEndian) {
    return std::nullopt;
  }
  const std::uint8_t elfClass = (*ident)[4];
  if (elfClass != kClass32 && elfClass != kClass64) return std::nullopt;
  const ElfLayout& layout = elfClass == kClass64 ? kElf64 : kElf32;

  std::optional<std::vector<std::uint8_t>> header = source.Read(0, layout.fileHeaderSize);
  if (!header) return std::nullopt;
  const std::uint8_t* fields = header->data() + layout.tableFieldsField;
  const std::uint64_t tableOffset = layout.wide ? LoadU64(header->data() + layout.tableOffsetField)
                                                : LoadU32(header->data() + layout.tableOffsetField);
  const std::uint16_t entrySize = LoadU16(fields);
  if (entrySize < layout.sectionHeaderSize) return std::nullopt;
  const ElfImage image(source, layout, tableOffset, entrySize, LoadU16(fields + 2));

  const std::optional<SectionHeader> names = image.Section(LoadU16(fields + 4));
  if (!names) return std::nullopt;
  for (std::uint16_t index = 0; index < image.Count(); ++index) {
    const std::optional<SectionHeader> section = image.Section(index);
    if (!section) return std::nullopt;
    if (section->type != kSectionWithoutData &&
        HasName(source, *names, section->name, kVersionSectionName)) {
      return BlockInSource(source, section->offset, section->size);
    }
  }
  return std::nullopt;
}

}  // namespace frekvia
