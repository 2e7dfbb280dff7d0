// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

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

// These are the first four bytes of the identification block. Byte 4 holds the class and byte 5
// holds the data encoding.
constexpr std::uint8_t ElfMagic[] = {0x7F, 'E', 'L', 'F'};
constexpr std::uint8_t Class32 = 1;
constexpr std::uint8_t Class64 = 2;
constexpr std::uint8_t LittleEndian = 1;
// Sections of this type occupy no file bytes, so their offset and size cannot locate a block.
constexpr std::uint32_t SectionWithoutData = 8;  // SHT_NOBITS

// These are the four section header fields the search needs, widened to 64 bits so both classes
// share one shape.
struct TSectionHeader {
  std::uint32_t Name;
  std::uint32_t Type;
  std::uint64_t Offset;
  std::uint64_t Size;
};

// Where the fields sit in the two classes of ELF file.
struct TElfLayout {
  std::size_t FileHeaderSize;
  std::size_t SectionHeaderSize;
  std::size_t TableOffsetField;  // e_shoff
  // The three 16-bit fields are read at TableFieldsField, +2 and +4. The 32-bit class puts them at
  // 0x2E, 0x30 and 0x32.
  std::size_t TableFieldsField;  // e_shentsize, e_shnum, e_shstrndx follow each other
  bool Wide;                     // 64-bit offsets and sizes
};

constexpr TElfLayout Elf32Layout = {52, 40, 0x20, 0x2E, false};
constexpr TElfLayout Elf64Layout = {64, 64, 0x28, 0x3A, true};

// Section headers are located by stride from the table offset, so a header is read only when it is
// asked for.
class TElfImage {
 public:
  TElfImage(const TByteSource& source, const TElfLayout& layout, std::uint64_t tableOffset,
            std::uint16_t entrySize, std::uint16_t count)
      : source_(source),
        layout_(layout),
        tableOffset_(tableOffset),
        entrySize_(entrySize),
        count_(count) {}

  std::uint16_t Count() const { return count_; }

  std::optional<TSectionHeader> Section(std::uint16_t index) const {
    // Bounding tableOffset_ by the source size keeps the sum below from wrapping. The stride part
    // is at most 65535 × 65535.
    if (index >= count_ || tableOffset_ > source_.Size()) return std::nullopt;
    const std::uint64_t at = tableOffset_ + std::uint64_t{index} * entrySize_;
    // Only SectionHeaderSize bytes are read even when entrySize is larger, so the bytes past the
    // known fields are ignored.
    std::optional<std::vector<std::uint8_t>> raw = source_.Read(at, layout_.SectionHeaderSize);
    if (!raw) return std::nullopt;
    const std::uint8_t* header = raw->data();
    if (layout_.Wide) {
      return TSectionHeader{LoadU32(header), LoadU32(header + 4), LoadU64(header + 0x18),
                            LoadU64(header + 0x20)};
    }
    return TSectionHeader{LoadU32(header), LoadU32(header + 4), LoadU32(header + 0x10),
                          LoadU32(header + 0x14)};
  }

 private:
  const TByteSource& source_;
  const TElfLayout& layout_;
  std::uint64_t tableOffset_;
  std::uint16_t entrySize_;
  std::uint16_t count_;
};

// A section's Name field is an offset into the string section named by e_shstrndx.
bool HasName(const TByteSource& source, const TSectionHeader& names, std::uint32_t nameOffset,
             std::string_view wanted) {
  // The trailing zero is read and checked, so a longer name that merely starts with wanted fails
  // because the byte after it is not zero.
  const std::size_t length = wanted.size() + 1;  // with its terminating zero
  if (names.Offset > source.Size()) return false;
  // The name must lie wholly inside the string section and not just inside the file.
  if (nameOffset > names.Size || length > names.Size - nameOffset) return false;
  std::optional<std::vector<std::uint8_t>> name = source.Read(names.Offset + nameOffset, length);
  return name && std::memcmp(name->data(), wanted.data(), wanted.size()) == 0 && name->back() == 0;
}

}  // namespace

std::optional<TBlockLocation> LocateElfVersionBlock(const TByteSource& source) {
  std::optional<std::vector<std::uint8_t>> ident = source.Read(0, 6);
  // Only little-endian files are accepted, because every field is read with the little-endian
  // loaders.
  if (!ident || !std::equal(std::begin(ElfMagic), std::end(ElfMagic), ident->begin()) ||
      (*ident)[5] != LittleEndian) {
    return std::nullopt;
  }
  const std::uint8_t elfClass = (*ident)[4];
  if (elfClass != Class32 && elfClass != Class64) return std::nullopt;
  // The class chosen here decides the header size, the field offsets and whether offsets are 64
  // bits wide.
  const TElfLayout& layout = elfClass == Class64 ? Elf64Layout : Elf32Layout;

  std::optional<std::vector<std::uint8_t>> header = source.Read(0, layout.FileHeaderSize);
  if (!header) return std::nullopt;
  const std::uint8_t* fields = header->data() + layout.TableFieldsField;
  const std::uint64_t tableOffset = layout.Wide ? LoadU64(header->data() + layout.TableOffsetField)
                                                : LoadU32(header->data() + layout.TableOffsetField);
  const std::uint16_t entrySize = LoadU16(fields);
  // A stride shorter than the header would make neighbouring entries overlap, so the file is
  // rejected.
  if (entrySize < layout.SectionHeaderSize) return std::nullopt;
  const TElfImage image(source, layout, tableOffset, entrySize, LoadU16(fields + 2));

  // The string section is read first. If its header is unreadable, no name can be compared.
  const std::optional<TSectionHeader> names = image.Section(LoadU16(fields + 4));
  if (!names) return std::nullopt;
  // The first section with the wanted name wins. An unreadable header ends the search with no
  // result instead of being skipped.
  for (std::uint16_t index = 0; index < image.Count(); ++index) {
    const std::optional<TSectionHeader> section = image.Section(index);
    if (!section) return std::nullopt;
    if (section->Type != SectionWithoutData &&
        HasName(source, *names, section->Name, VersionSectionName)) {
      return BlockInSource(source, section->Offset, section->Size);
    }
  }
  return std::nullopt;
}

}  // namespace frekvia
