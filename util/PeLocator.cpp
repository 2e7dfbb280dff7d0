// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

// The version resource of a PE32 or PE32+ file: resource type 16, name 1, in
// the language Windows itself would pick. The resource tree is walked exactly
// three levels deep (type, name, language), so a directory offset that points
// back up the tree cannot make the walk loop.
#include <algorithm>
#include <span>
#include <vector>

#include "VersionLocator.h"

namespace frekvia {
namespace {

// This is read as a little-endian 16-bit value from the first two bytes of the file.
constexpr std::uint16_t DosSignature = 0x5A4D;     // "MZ"
constexpr std::uint32_t PeSignature = 0x00004550;  // "PE\0\0"
constexpr std::uint16_t Pe32Magic = 0x10B;
constexpr std::uint16_t Pe32PlusMagic = 0x20B;
// Each data directory entry is 8 bytes, an RVA followed by a size. The resource directory is entry
// 2.
constexpr std::uint32_t ResourceDirectoryIndex = 2;
constexpr std::size_t SectionHeaderSize = 40;
constexpr std::size_t ResourceDirectoryHeaderSize = 16;
constexpr std::size_t ResourceEntrySize = 8;
constexpr std::size_t ResourceDataEntrySize = 16;

constexpr std::uint32_t VersionResourceType = 16;
constexpr std::uint32_t VersionResourceName = 1;
constexpr std::uint32_t HighBit = 0x80000000;
constexpr std::uint32_t LanguageEnglishUs = 0x0409;
constexpr std::uint32_t PrimaryLanguageEnglish = 0x09;
// The low 10 bits of a language ID are its primary language. For example, 0x0809 & 0x3FF gives
// 0x009, which counts as English.
constexpr std::uint32_t PrimaryLanguageMask = 0x3FF;
constexpr std::uint32_t LanguageNeutral = 0x0000;

// These are the three fields needed to map an RVA to a file offset: VirtualAddress, SizeOfRawData
// and PointerToRawData.
struct TSection {
  std::uint32_t VirtualAddress;
  std::uint32_t RawSize;
  std::uint32_t RawOffset;
};

struct TResourceEntry {
  std::uint32_t Name;    // an ID, or a string offset with the high bit set
  std::uint32_t Target;  // a data entry, or a subdirectory with the high bit set

  // The whole Name is compared. An entry named by a string has the high bit set and so never
  // equals a small ID.
  bool HasId(std::uint32_t id) const { return Name == id; }
  bool IsIdEntry() const { return (Name & HighBit) == 0; }
  bool IsDirectory() const { return (Target & HighBit) != 0; }
  std::uint32_t Offset() const { return Target & ~HighBit; }
};

// Every resource read goes through FileOffset, so directory and entry offsets are taken relative
// to the resource directory's RVA.
class TPeImage {
 public:
  TPeImage(const TByteSource& source, std::vector<TSection> sections, std::uint32_t resourceRva)
      : source_(source), sections_(std::move(sections)), resourceRva_(resourceRva) {}

  // The file offset of count bytes at rva, when they all lie in the file data
  // of one section.
  std::optional<std::uint64_t> FileOffset(std::uint64_t rva, std::uint64_t count) const {
    // The first section holding the whole range wins, so a read never spans two sections. Only raw
    // file data is mapped, so bytes that exist only in memory cannot be reached.
    for (const TSection& section : sections_) {
      if (rva < section.VirtualAddress) continue;
      const std::uint64_t into = rva - section.VirtualAddress;
      // This uses the overflow-free form. For example, with a VirtualAddress of 0x1000, a RawSize
      // of 0x200 and a RawOffset of 0x400, an RVA of 0x1050 with a count of 16 gives into = 0x50
      // and the file offset 0x450.
      if (into > section.RawSize || count > section.RawSize - into) continue;
      return std::uint64_t{section.RawOffset} + into;
    }
    return std::nullopt;
  }

  std::optional<std::vector<std::uint8_t>> ReadResource(std::uint64_t offset,
                                                        std::size_t count) const {
    // The sum is done in 64 bits, so a large resource RVA plus an offset cannot wrap around 32
    // bits.
    std::optional<std::uint64_t> at = FileOffset(std::uint64_t{resourceRva_} + offset, count);
    if (!at) return std::nullopt;
    return source_.Read(*at, count);
  }

  std::optional<std::vector<TResourceEntry>> ReadDirectory(std::uint32_t offset) const {
    std::optional<std::vector<std::uint8_t>> header =
        ReadResource(offset, ResourceDirectoryHeaderSize);
    if (!header) return std::nullopt;
    // The header counts named entries at byte 12 and ID entries at byte 14. Both kinds sit in one
    // array, so the total can reach 131070.
    const std::size_t count = std::size_t{LoadU16(&(*header)[12])} + LoadU16(&(*header)[14]);
    std::optional<std::vector<std::uint8_t>> raw = ReadResource(
        std::uint64_t{offset} + ResourceDirectoryHeaderSize, count * ResourceEntrySize);
    if (!raw) return std::nullopt;
    std::vector<TResourceEntry> entries(count);
    for (std::size_t i = 0; i < count; ++i) {
      const std::uint8_t* entry = &(*raw)[i * ResourceEntrySize];
      entries[i] = {LoadU32(entry), LoadU32(entry + 4)};
    }
    return entries;
  }

  std::optional<TBlockLocation> ReadDataEntry(std::uint32_t offset) const {
    std::optional<std::vector<std::uint8_t>> entry = ReadResource(offset, ResourceDataEntrySize);
    if (!entry) return std::nullopt;
    // The data RVA counts from the image base and not from the resource directory, so it goes
    // straight to FileOffset.
    const std::uint32_t dataRva = LoadU32(&(*entry)[0]);
    const std::uint32_t declaredSize = LoadU32(&(*entry)[4]);
    // The declared size is clamped so that a corrupt size cannot ask for an oversized block. A
    // longer block is cut to the limit.
    const std::uint64_t size = std::min<std::uint64_t>(declaredSize, MaxVersionBlockSize);
    std::optional<std::uint64_t> at = FileOffset(dataRva, size);
    if (!at) return std::nullopt;
    return BlockInSource(source_, *at, size);
  }

 private:
  const TByteSource& source_;
  std::vector<TSection> sections_;
  std::uint32_t resourceRva_;
};

std::optional<TPeImage> OpenPeImage(const TByteSource& source) {
  // A file too short to read compares unequal to the signature here, because the empty optional is
  // not equal to it.
  if (source.ReadU16(0) != DosSignature) return std::nullopt;
  // The 32-bit field at 0x3C gives the file offset of the PE signature.
  const std::optional<std::uint32_t> peOffset = source.ReadU32(0x3C);
  if (!peOffset || source.ReadU32(*peOffset) != PeSignature) return std::nullopt;

  // The COFF header follows the 4-byte signature. NumberOfSections is at +2, SizeOfOptionalHeader
  // is at +16, and the optional header starts after the 20-byte COFF header.
  const std::uint64_t coff = std::uint64_t{*peOffset} + 4;
  const std::optional<std::uint16_t> sectionCount = source.ReadU16(coff + 2);
  const std::optional<std::uint16_t> optionalSize = source.ReadU16(coff + 16);
  const std::uint64_t optional = coff + 20;
  const std::optional<std::uint16_t> magic = source.ReadU16(optional);
  if (!sectionCount || !optionalSize || !magic) return std::nullopt;

  std::uint64_t directoryCountField;
  std::uint64_t directoriesField;
  if (*magic == Pe32Magic) {
    // These are the offsets of NumberOfRvaAndSizes and the data directory array. PE32+ moves both
    // by 16 bytes because of its wider fields.
    directoryCountField = 92;
    directoriesField = 96;
  } else if (*magic == Pe32PlusMagic) {
    directoryCountField = 108;
    directoriesField = 112;
  } else {
    return std::nullopt;
  }
  // For example, PE32 gives 96 + 2 × 8 = 112, so the optional header must declare at least 120
  // bytes for the resource entry to lie inside it.
  const std::uint64_t resourceField = directoriesField + ResourceDirectoryIndex * 8;
  const std::optional<std::uint32_t> directoryCount =
      source.ReadU32(optional + directoryCountField);
  if (!directoryCount || *directoryCount <= ResourceDirectoryIndex ||
      *optionalSize < resourceField + 8) {
    return std::nullopt;
  }
  const std::optional<std::uint32_t> resourceRva = source.ReadU32(optional + resourceField);
  // An RVA of zero means the image has no resources.
  if (!resourceRva || *resourceRva == 0) return std::nullopt;

  // The section table starts at the declared optional header size and not at the layout's size,
  // which is where the file places it.
  std::optional<std::vector<std::uint8_t>> table =
      source.Read(optional + *optionalSize, std::size_t{*sectionCount} * SectionHeaderSize);
  if (!table) return std::nullopt;
  std::vector<TSection> sections(*sectionCount);
  for (std::size_t i = 0; i < sections.size(); ++i) {
    const std::uint8_t* header = &(*table)[i * SectionHeaderSize];
    sections[i] = {LoadU32(header + 12), LoadU32(header + 16), LoadU32(header + 20)};
  }
  return TPeImage(source, std::move(sections), *resourceRva);
}

// This returns the first entry with the ID that leads to a subdirectory. A data entry with the
// same ID is passed over.
std::optional<TResourceEntry> FindSubdirectory(std::span<const TResourceEntry> entries,
                                               std::uint32_t id) {
  for (const TResourceEntry& entry : entries) {
    if (entry.HasId(id) && entry.IsDirectory()) return entry;
  }
  return std::nullopt;
}

// US English, else any English, else neutral, else the first language there is.
std::optional<TResourceEntry> ChooseLanguage(std::span<const TResourceEntry> entries) {
  // Only ID-named data entries can be languages, because a string name or a deeper directory
  // cannot be read as a data entry.
  std::vector<TResourceEntry> languages;
  for (const TResourceEntry& entry : entries) {
    if (entry.IsIdEntry() && !entry.IsDirectory()) languages.push_back(entry);
  }
  // Each rule returns the first match in directory order. For example, with 0x0407 and 0x0809
  // present, the US English rule finds nothing and the English rule picks 0x0809.
  const auto first = [&](auto matches) -> std::optional<TResourceEntry> {
    for (const TResourceEntry& entry : languages) {
      if (matches(entry.Name)) return entry;
    }
    return std::nullopt;
  };
  if (auto entry = first([](std::uint32_t id) { return id == LanguageEnglishUs; })) return entry;
  if (auto entry = first(
          [](std::uint32_t id) { return (id & PrimaryLanguageMask) == PrimaryLanguageEnglish; })) {
    return entry;
  }
  if (auto entry = first([](std::uint32_t id) { return id == LanguageNeutral; })) return entry;
  if (languages.empty()) return std::nullopt;
  return languages.front();
}

}  // namespace

std::optional<TBlockLocation> LocatePeVersionBlock(const TByteSource& source) {
  const std::optional<TPeImage> image = OpenPeImage(source);
  if (!image) return std::nullopt;

  // The root directory, listing resource types, sits at offset 0 of the resource data.
  const std::optional<std::vector<TResourceEntry>> types = image->ReadDirectory(0);
  if (!types) return std::nullopt;
  const std::optional<TResourceEntry> versionType = FindSubdirectory(*types, VersionResourceType);
  if (!versionType) return std::nullopt;

  const std::optional<std::vector<TResourceEntry>> names =
      image->ReadDirectory(versionType->Offset());
  if (!names) return std::nullopt;
  const std::optional<TResourceEntry> versionName = FindSubdirectory(*names, VersionResourceName);
  if (!versionName) return std::nullopt;

  const std::optional<std::vector<TResourceEntry>> languages =
      image->ReadDirectory(versionName->Offset());
  if (!languages) return std::nullopt;
  const std::optional<TResourceEntry> language = ChooseLanguage(*languages);
  if (!language) return std::nullopt;
  // The offset has its high bit clear, because ChooseLanguage keeps only entries that are not
  // directories.
  return image->ReadDataEntry(language->Offset());
}

}  // namespace frekvia
