// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

#include "VersionFixtures.h"

#include <algorithm>
#include <stdexcept>

#include "VersionLayout.h"

namespace frekvia::fixtures {
namespace {

// Writes little-endian fields anywhere, growing the buffer as needed.
class TImage {
 public:
  // Writes one byte at any offset. When the offset lies past the end, the gap up to it is
  // zero-filled first, so fields can be written in any order and bytes never written read as zero.
  void U8(std::size_t at, std::uint8_t v) {
    // Growing by insert: GCC 12 sees a write past the end in resize followed by the store.
    if (bytes_.size() <= at) bytes_.insert(bytes_.end(), at + 1 - bytes_.size(), 0);
    bytes_[at] = v;
  }
  // Low byte first: U16(0, 0x5A4D) leaves 0x4D at 0 and 0x5A at 1, which reads as "MZ".
  void U16(std::size_t at, std::uint16_t v) {
    U8(at, static_cast<std::uint8_t>(v));
    U8(at + 1, static_cast<std::uint8_t>(v >> 8));
  }
  // Built from two U16 writes, the lower half at the lower address, as U64 is built from two U32
  // writes.
  void U32(std::size_t at, std::uint32_t v) {
    U16(at, static_cast<std::uint16_t>(v));
    U16(at + 2, static_cast<std::uint16_t>(v >> 16));
  }
  void U64(std::size_t at, std::uint64_t v) {
    U32(at, static_cast<std::uint32_t>(v));
    U32(at + 4, static_cast<std::uint32_t>(v >> 32));
  }
  // An empty block returns before any resize, so it never extends the image, even when at lies
  // past the end. Otherwise the image grows with zeros just enough to hold the copy.
  void Put(std::size_t at, const TBytes& data) {
    if (data.empty()) return;
    if (bytes_.size() < at + data.size()) bytes_.resize(at + data.size());
    std::copy(data.begin(), data.end(), bytes_.begin() + static_cast<std::ptrdiff_t>(at));
  }
  std::size_t Size() const { return bytes_.size(); }
  // Moves the buffer out, so this is the last call on an image.
  TBytes Take() { return std::move(bytes_); }

 private:
  TBytes bytes_;
};

// Adding 3 and clearing the low two bits rounds up to a multiple of 4: 0 stays 0, 5 becomes 8, 8
// stays 8.
std::size_t AlignTo4(std::size_t n) {
  return (n + 3) & ~std::size_t{3};
}

// The high bit of an entry's offset word marks the offset as pointing at another directory rather
// than at a data entry.
constexpr std::uint32_t SubdirectoryFlag = 0x80000000;
// The virtual address of the resource section. WrapInPe puts it in the section table, and every
// data entry stores this plus the data's offset within the section.
constexpr std::uint32_t ResourceRva = 0x1000;

// The resource tree: one type (16), its names in order of first appearance,
// their languages in the order given, one data entry per resource.
TBytes ResourceSection(const std::vector<TPeResource>& resources) {
  // Unique name IDs in order of first appearance: NameIds {2, 1, 2} give names {2, 1}.
  std::vector<std::uint32_t> names;
  for (const TPeResource& resource : resources) {
    if (std::find(names.begin(), names.end(), resource.NameId) == names.end()) {
      names.push_back(resource.NameId);
    }
  }
  TImage section;
  // Writes a directory's ID-entry count at offset 14 of its 16-byte header and leaves the
  // named-entry count zero. Its 8-byte entries follow the header, and it returns the offset just
  // past them: directory(0, 1) returns 24.
  const auto directory = [&](std::size_t at, std::size_t idEntries) {
    section.U16(at + 14, static_cast<std::uint16_t>(idEntries));
    return at + 16 + 8 * idEntries;
  };
  // The root has one entry, resource type 16, at 16. Its offset word at 20 points with the flag at
  // the type directory, which starts at 24.
  std::size_t next = directory(0, 1);
  section.U32(16, 16);
  section.U32(20, SubdirectoryFlag | static_cast<std::uint32_t>(next));
  const std::size_t typeDirectory = next;
  // The type directory holds one entry per distinct name. The first name directory starts right
  // after it.
  next = directory(typeDirectory, names.size());

  // For each resource, where its language entry's offset word sits. The word is patched once the
  // data entries, which follow all directories, have places.
  std::vector<std::size_t> entryOf(resources.size());
  for (std::size_t n = 0; n < names.size(); ++n) {
    section.U32(typeDirectory + 16 + 8 * n, names[n]);
    // Each name entry points at its own language directory, placed right after the one before it.
    section.U32(typeDirectory + 20 + 8 * n, SubdirectoryFlag | static_cast<std::uint32_t>(next));
    // The indices of the resources with this name, in input order, so languages keep the order
    // they were given in.
    std::vector<std::size_t> members;
    for (std::size_t r = 0; r < resources.size(); ++r) {
      if (resources[r].NameId == names[n]) members.push_back(r);
    }
    const std::size_t nameDirectory = next;
    next = directory(nameDirectory, members.size());
    for (std::size_t m = 0; m < members.size(); ++m) {
      section.U32(nameDirectory + 16 + 8 * m, resources[members[m]].Language);
      entryOf[members[m]] = nameDirectory + 20 + 8 * m;  // filled once data entries are placed
    }
  }
  // Data entries are 16 bytes, one per resource in input order, not tree order. With one resource
  // the root spans 0..24, the type directory 24..48, the name directory 48..72 and the data entry
  // 72..88, which are the offsets the locator tests patch.
  std::vector<std::size_t> dataEntries(resources.size());
  for (std::size_t r = 0; r < resources.size(); ++r) {
    dataEntries[r] = next;
    // The language entry gets the data entry's offset without the subdirectory flag, which marks
    // it as a leaf.
    section.U32(entryOf[r], static_cast<std::uint32_t>(next));
    next += 16;
  }
  // Each block starts at the next multiple of 4. Its data entry gets the block's RVA at +0 and its
  // size at +4, and the code page and reserved words stay zero. With one resource the block starts
  // at 88, RVA 0x1058.
  for (std::size_t r = 0; r < resources.size(); ++r) {
    next = AlignTo4(next);
    section.U32(dataEntries[r], ResourceRva + static_cast<std::uint32_t>(next));
    section.U32(dataEntries[r] + 4, static_cast<std::uint32_t>(resources[r].Block.size()));
    section.Put(next, resources[r].Block);
    next += resources[r].Block.size();
  }
  return section.Take();
}

std::u16string ValueKey(std::string_view name) {
  return std::u16string(name.begin(), name.end());  // the names are ASCII
}

}  // namespace

// The array's size is tied to VersionValueNames, so value i is paired with name i when the table
// is filled.
TVersionContent SampleContent() {
  // SampleTexts as the block holds them.
  constexpr std::array<const char16_t*, VersionValueNames.size()> values = {
      u"Korvanth",
      u"Performs a byte distribution count",
      u"1.0.0.3",
      u"frekvia",
      u"Copyright \u00A9 2026 Korvanth",
      u"frekvia.exe",
      u"Frekvia",
      u"1.0.0.0"};
  TVersionContent content;
  content.FileVersion = {1, 0, 0, 3};
  content.ProductVersion = {1, 0, 0, 3};
  // The one translation, language 0x0807 with code page 0x04E4, also gives the key of the one
  // string table.
  content.Translations = {{0x0807, 0x04E4}};
  // The table starts with no strings; the loop adds one per value name, in name order.
  content.Tables = {{StringTableKey(content.Translations[0]), {}}};
  for (std::size_t i = 0; i < values.size(); ++i) {
    content.Tables[0].Strings.push_back({ValueKey(VersionValueNames[i]), values[i]});
  }
  return content;
}

// Rebuilt and serialized on every call, so callers get a fresh copy each time.
TBytes SampleBlock() {
  return WriteVersionBlock(SampleContent());
}

// Encodes the key as UTF-16LE plus a zero terminator and scans even offsets for it. The terminator
// keeps a key from matching the start of a longer one, such as "File" inside "FileVersion". The
// scan starts at VersionNodeHeaderSize so that stepping back over the header stays inside the
// block, and the first match wins.
std::size_t NodeOffset(const TBytes& block, std::u16string_view key) {
  TBytes pattern;
  for (char16_t unit : key) {
    pattern.push_back(static_cast<std::uint8_t>(unit));
    pattern.push_back(static_cast<std::uint8_t>(unit >> 8));
  }
  pattern.insert(pattern.end(), {0, 0});
  for (std::size_t at = VersionNodeHeaderSize; at + pattern.size() <= block.size(); at += 2) {
    if (std::equal(pattern.begin(), pattern.end(),
                   block.begin() + static_cast<std::ptrdiff_t>(at))) {
      return at - VersionNodeHeaderSize;
    }
  }
  throw std::invalid_argument("no such key in the block");
}

// Used for test parameter names and seed corpus file names. A value outside the four enumerators
// gives an empty string.
std::string ContainerName(TContainer container) {
  switch (container) {
    case TContainer::Pe32:
      return "Pe32";
    case TContainer::Pe32Plus:
      return "Pe32Plus";
    case TContainer::Elf32:
      return "Elf32";
    case TContainer::Elf64:
      return "Elf64";
  }
  return "";
}

// The DOS header points at the PE header at 0x40. The optional header follows the 24 bytes of
// signature and COFF header. Its data directories start 96 bytes in for PE32 and 112 for PE32+,
// and the section table starts right after its 224 or 240 bytes. One section header fits well
// below PeResourceFileOffset.
TBytes WrapInPe(bool pe32Plus, const std::vector<TPeResource>& resources) {
  const TBytes section = ResourceSection(resources);
  const std::size_t peHeader = 0x40;
  const std::size_t optionalHeader = peHeader + 24;
  const std::uint16_t optionalSize = pe32Plus ? 240 : 224;
  const std::size_t directories = optionalHeader + (pe32Plus ? 112 : 96);
  const std::size_t sectionTable = optionalHeader + optionalSize;

  TImage pe;
  pe.U16(0, 0x5A4D);  // "MZ"
  pe.U32(0x3C, peHeader);
  pe.U32(peHeader, 0x00004550);  // "PE\0\0"
  // Machine: x86-64 for PE32+, i386 for PE32.
  pe.U16(peHeader + 4, pe32Plus ? 0x8664 : 0x014C);
  pe.U16(peHeader + 6, 1);
  pe.U16(peHeader + 20, optionalSize);
  pe.U16(peHeader + 22, pe32Plus ? 0x0022 : 0x0102);
  // Optional header magic: 0x20B marks PE32+ and 0x10B marks PE32.
  pe.U16(optionalHeader, pe32Plus ? 0x20B : 0x10B);
  // NumberOfRvaAndSizes, the word just before the data directories: all 16 are present.
  pe.U32(directories - 4, 16);
  // Data directory 2, the resource directory, 8 bytes per directory, so it sits at +16.
  pe.U32(directories + 16, ResourceRva);
  pe.U32(directories + 20, static_cast<std::uint32_t>(section.size()));
  pe.Put(sectionTable, {'.', 'r', 's', 'r', 'c'});
  // Virtual size at +8, virtual address at +12, raw size at +16 and raw file offset at +20. The
  // RVA 0x1000 therefore maps to file offset 0x200, and the locator must translate through this
  // header.
  pe.U32(sectionTable + 8, static_cast<std::uint32_t>(section.size()));
  pe.U32(sectionTable + 12, ResourceRva);
  pe.U32(sectionTable + 16, static_cast<std::uint32_t>(section.size()));
  pe.U32(sectionTable + 20, PeResourceFileOffset);
  pe.U32(sectionTable + 36, 0x40000040);  // initialised data, readable
  pe.Put(PeResourceFileOffset, section);
  return pe.Take();
}

TBytes WrapInElf(bool elf64, const TBytes& block, std::string_view sectionName) {
  // The section-name table: a leading zero, the block's section name at index 1, then ".shstrtab".
  // For the name ".x" the bytes are \0 . x \0, so namesName is 4.
  TBytes names{0};
  names.insert(names.end(), sectionName.begin(), sectionName.end());
  names.push_back(0);
  const std::uint32_t namesName = static_cast<std::uint32_t>(names.size());
  for (char c : std::string_view(".shstrtab")) names.push_back(static_cast<std::uint8_t>(c));
  names.push_back(0);

  // The file layout is ELF header, name table, section header table aligned to 4 with three
  // entries, then the block, so the block ends the file.
  const std::size_t headerSize = elf64 ? 64 : 52;
  const std::size_t entrySize = elf64 ? 64 : 40;
  const std::size_t namesOffset = headerSize;
  const std::size_t table = AlignTo4(namesOffset + names.size());
  const std::size_t blockOffset = table + 3 * entrySize;

  TImage elf;
  // e_ident: magic, class 2 or 1 for 64 or 32 bits, data 1 for little-endian, and version 1. The
  // rest of its 16 bytes stays zero.
  elf.Put(0, {0x7F, 'E', 'L', 'F', static_cast<std::uint8_t>(elf64 ? 2 : 1), 1, 1});
  elf.U16(16, 2);               // ET_EXEC
  elf.U16(18, elf64 ? 62 : 3);  // x86-64, i386
  elf.U32(20, 1);
  // The offset of e_shentsize in each class. e_ehsize sits 6 bytes before it, and e_shnum and
  // e_shstrndx follow it.
  const std::size_t tail = elf64 ? 0x3A : 0x2E;  // e_shentsize, e_shnum, e_shstrndx
  if (elf64) {
    // e_shoff, the section header table's offset, lives at 0x28 in ELF64 and 0x20 in ELF32.
    elf.U64(0x28, table);
  } else {
    elf.U32(0x20, static_cast<std::uint32_t>(table));
  }
  elf.U16(tail - 6, static_cast<std::uint16_t>(headerSize));  // e_ehsize
  elf.U16(tail, static_cast<std::uint16_t>(entrySize));
  elf.U16(tail + 2, 3);
  // Section 2 holds the section names.
  elf.U16(tail + 4, 2);
  elf.Put(namesOffset, names);

  // Writes sh_name, sh_type, sh_flags, sh_offset, sh_size and an alignment of 1 at each class's
  // field offsets. All other fields stay zero.
  const auto section = [&](std::size_t index, std::uint32_t name, std::uint32_t type,
                           std::uint32_t flags, std::size_t offset, std::size_t size) {
    const std::size_t at = table + index * entrySize;
    elf.U32(at, name);
    elf.U32(at + 4, type);
    if (elf64) {
      elf.U64(at + 8, flags);
      elf.U64(at + 0x18, offset);
      elf.U64(at + 0x20, size);
      elf.U64(at + 0x30, 1);
    } else {
      elf.U32(at + 8, flags);
      elf.U32(at + 0x10, static_cast<std::uint32_t>(offset));
      elf.U32(at + 0x14, static_cast<std::uint32_t>(size));
      elf.U32(at + 0x20, 1);
    }
  };
  // Index 0 is the all-zero null section that ELF reserves.
  section(0, 0, 0, 0, 0, 0);
  // Name index 1 is where sectionName starts in the name table. Flag 2 marks the section as
  // allocated.
  section(1, 1, 1, 2, blockOffset, block.size());          // PROGBITS, allocated
  section(2, namesName, 3, 0, namesOffset, names.size());  // STRTAB
  elf.Put(blockOffset, block);
  // This only matters for an empty block, which Put does not write. Without it the file would end
  // before the last section header does.
  if (elf.Size() < blockOffset) elf.U8(blockOffset - 1, 0);  // the last header's unused tail
  return elf.Take();
}

// PE containers get one resource with language 0x0807 and the default name ID 1. ELF containers
// use the default section name.
TBytes Wrap(TContainer container, const TBytes& block) {
  switch (container) {
    case TContainer::Pe32:
      return WrapInPe(false, {{0x0807, block}});
    case TContainer::Pe32Plus:
      return WrapInPe(true, {{0x0807, block}});
    case TContainer::Elf32:
      return WrapInElf(false, block);
    case TContainer::Elf64:
      return WrapInElf(true, block);
  }
  return {};
}

}  // namespace frekvia::fixtures
