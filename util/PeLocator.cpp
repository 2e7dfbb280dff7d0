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

constexpr std::uint16_t kDosSignature = 0x5A4D;     // "MZ"
constexpr std::uint32_t kPeSignature = 0x00004550;  // "PE\0\0"
constexpr std::uint16_t kPe32Magic = 0x10B;
constexpr std::uint16_t kPe32PlusMagic = 0x20B;
constexpr std::uint32_t kResourceDirectoryIndex = 2;
constexpr std::size_t kSectionHeaderSize = 40;
constexpr std::size_t kResourceDirectoryHeaderSize = 16;
constexpr std::size_t kResourceEntrySize = 8;
constexpr std::size_t kResourceDataEntrySize = 16;

constexpr std::uint32_t kVersionResourceType = 16;
constexpr std::uint32_t kVersionResourceName = 1;
constexpr std::uint32_t kHighBit = 0x80000000;
constexpr std::uint32_t kLanguageEnglishUs = 0x0409;
constexpr std::uint32_t kPrimaryLanguageEnglish = 0x09;
constexpr std::uint32_t kPrimaryLanguageMask = 0x3FF;
constexpr std::uint32_t kLanguageNeutral = 0x0000;

struct Section {
  std::uint32_t virtualAddress;
  std::uint32_t rawSize;
  std::uint32_t rawOffset;
};

struct ResourceEntry {
  std::uint32_t name;    // an ID, or a string offset with the high bit set
  std::uint32_t target;  // a data entry, or a subdirectory with the high bit set

  bool HasId(std::uint32_t id) const { return name == id; }
  bool IsIdEntry() const { return (name & kHighBit) == 0; }
  bool IsDirectory() const { return (target & kHighBit) != 0; }
  std::uint32_t Offset() const { return target & ~kHighBit; }
};

class PeImage {
 public:
  PeImage(const ByteSource& source, std::vector<Section> sections, std::uint32_t resourceRva)
      : source_(source), sections_(std::move(sections)), resourceRva_(resourceRva) {}

  // The file offset of count bytes at rva, when they all lie in the file data
  // of one section.
  std::optional<std::uint64_t> FileOffset(std::uint64_t rva, std::uint64_t count) const {
    for (const Section& section : sections_) {
      if (rva < section.virtualAddress) continue;
      const std::uint64_t into = rva - section.virtualAddress;
      if (into > section.rawSize || count > section.rawSize - into) continue;
      return std::uint64_t{section.rawOffset} + into;
    }
    return std::nullopt;
  }

  std::optional<std::vector<std::uint8_t>> ReadResource(std::uint64_t offset,
                                                        std::size_t count) const {
    std::optional<std::uint64_t> at = FileOffset(std::uint64_t{resourceRva_} + offset, count);
    if (!at) return std::nullopt;
    return source_.Read(*at, count);
  }

  std::optional<std::vector<ResourceEntry>> ReadDirectory(std::uint32_t offset) const {
    std::optional<std::vector<std::uint8_t>> header =
        ReadResource(offset, kResourceDirectoryHeaderSize);
    if (!header) return std::nullopt;
    const std::size_t count = std::size_t{LoadU16(&(*header)[12])} + LoadU16(&(*header)[14]);
    std::optional<std::vector<std::uint8_t>> raw = ReadResource(
        std::uint64_t{offset} + kResourceDirectoryHeaderSize, count * kResourceEntrySize);
    if (!raw) return std::nullopt;
    std::vector<ResourceEntry> entries(count);
    for (std::size_t i = 0; i < count; ++i) {
      const std::uint8_t* entry = &(*raw)[i * kResourceEntrySize];
      entries[i] = {LoadU32(entry), LoadU32(entry + 4)};
    }
    return entries;
  }

  std::optional<BlockLocation> ReadDataEntry(std::uint32_t offset) const {
    std::optional<std::vector<std::uint8_t>> entry = ReadResource(offset, kResourceDataEntrySize);
    if (!entry) return std::nullopt;
    const std::uint32_t dataRva = LoadU32(&(*entry)[0]);
    const std::uint32_t declaredSize = LoadU32(&(*entry)[4]);
    const std::uint64_t size = std::min<std::uint64_t>(declaredSize, kMaxVersionBlockSize);
    std::optional<std::uint64_t> at = FileOffset(dataRva, size);
    if (!at) return std::nullopt;
    return BlockInSource(source_, *at, size);
  }

 private:
  const ByteSource& source_;
  std::vector<Section> sections_;
  std::uint32_t resourceRva_;
};

std::optional<PeImage> OpenPeImage(const ByteSource& source) {
  if (source.ReadU16(0) != kDosSignature) return std::nullopt;
  const std::optional<std::uint32_t> peOffset = source.ReadU32(0x3C);
  if (!peOffset || source.ReadU32(*peOffset) != kPeSignature) return std::nullopt;

  const std::uint64_t coff = std::uint64_t{*peOffset} + 4;
  const std::optional<std::uint16_t> sectionCount = source.ReadU16(coff + 2);
  const std::optional<std::uint16_t> optionalSize = source.ReadU16(coff + 16);
  const std::uint64_t optional = coff + 20;
  const std::optional<std::uint16_t> magic = source.ReadU16(optional);
  if (!sectionCount || !optionalSize || !magic) return std::nullopt;

  std::uint64_t directoryCountField;
  std::uint64_t directoriesField;
  if (*magic == kPe32Magic) {
    directoryCountField = 92;
    directoriesField = 96;
  } else if (*magic == kPe32PlusMagic) {
    directoryCountField = 108;
    directoriesField = 112;
  } else {
    return std::nullopt;
  }
  const std::uint64_t resourceField = directoriesField + kResourceDirectoryIndex * 8;
  const std::optional<std::uint32_t> directoryCount =
      source.ReadU32(optional + directoryCountField);
  if (!directoryCount || *directoryCount <= kResourceDirectoryIndex ||
      *optionalSize < resourceField + 8) {
    return std::nullopt;
  }
  const std::optional<std::uint32_t> resourceRva = source.ReadU32(optional + resourceField);
  if (!resourceRva || *resourceRva == 0) return std::nullopt;

  std::optional<std::vector<std::uint8_t>> table =
      source.Read(optional + *optionalSize, std::size_t{*sectionCount} * kSectionHeaderSize);
  if (!table) return std::nullopt;
  std::vector<Section> sections(*sectionCount);
  for (std::size_t i = 0; i < sections.size(); ++i) {
    const std::uint8_t* header = &(*table)[i * kSectionHeaderSize];
    sections[i] = {LoadU32(header + 12), LoadU32(header + 16), LoadU32(header + 20)};
  }
  return PeImage(source, std::move(sections), *resourceRva);
}

std::optional<ResourceEntry> FindSubdirectory(std::span<const ResourceEntry> entries,
                                              std::uint32_t id) {
  for (const ResourceEntry& entry : entries) {
    if (entry.HasId(id) && entry.IsDirectory()) return entry;
  }
  return std::nullopt;
}

// US English, else any English, else neutral, else the first language there is.
std::optional<ResourceEntry> ChooseLanguage(std::span<const ResourceEntry> entries) {
  std::vector<ResourceEntry> languages;
  for (const ResourceEntry& entry : entries) {
    if (entry.IsIdEntry() && !entry.IsDirectory()) languages.push_back(entry);
  }
  const auto first = [&](auto matches) -> std::optional<ResourceEntry> {
    for (const ResourceEntry& entry : languages) {
      if (matches(entry.name)) return entry;
    }
    return std::nullopt;
  };
  if (auto entry = first([](std::uint32_t id) { return id == kLanguageEnglishUs; })) return entry;
  if (auto entry = first([](std::uint32_t id) {
        return (id & kPrimaryLanguageMask) == kPrimaryLanguageEnglish;
      })) {
    return entry;
  }
  if (auto entry = first([](std::uint32_t id) { return id == kLanguageNeutral; })) return entry;
  if (languages.empty()) return std::nullopt;
  return languages.front();
}

}  // namespace

std::optional<BlockLocation> LocatePeVersionBlock(const ByteSource& source) {
  const std::optional<PeImage> image = OpenPeImage(source);
  if (!image) return std::nullopt;

  const std::optional<std::vector<ResourceEntry>> types = image->ReadDirectory(0);
  if (!types) return std::nullopt;
  const std::optional<ResourceEntry> versionType = FindSubdirectory(*types, kVersionResourceType);
  if (!versionType) return std::nullopt;

  const std::optional<std::vector<ResourceEntry>> names =
      image->ReadDirectory(versionType->Offset());
  if (!names) return std::nullopt;
  const std::optional<ResourceEntry> versionName = FindSubdirectory(*names, kVersionResourceName);
  if (!versionName) return std::nullopt;

  const std::optional<std::vector<ResourceEntry>> languages =
      image->ReadDirectory(versionName->Offset());
  if (!languages) return std::nullopt;
  const std::optional<ResourceEntry> language = ChooseLanguage(*languages);
  if (!language) return std::nullopt;
  return image->ReadDataEntry(language->Offset());
}

}  // namespace frekvia
