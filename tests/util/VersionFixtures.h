// Version blocks and the executables that carry them, built in memory for the
// version reader's tests and for the fuzzer's seed corpus.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "VersionBlockWriter.h"
#include "VersionSection.h"

namespace frekvia::fixtures {

using Bytes = std::vector<std::uint8_t>;

// Language 0x0807, code page 0x04E4, and the eight standard values.
VersionContent SampleContent();
Bytes SampleBlock();

// SampleContent's values as ReadVersionInfo returns them, in Windows-1252.
struct SampleValue {
  const char* name;
  const char* text;
};
inline constexpr SampleValue kSampleValues[] = {
    {"CompanyName", "Korvanth"},
    {"FileDescription", "Performs a byte distribution count"},
    {"FileVersion", "1.0.0.3"},
    {"InternalName", "frekvia"},
    {"LegalCopyright", "Copyright \xA9 2026 Korvanth"},
    {"OriginalFilename", "frekvia.exe"},
    {"ProductName", "Frekvia"},
    {"ProductVersion", "1.0.0.0"},
};

// The node (its wLength field) whose key is key, searched from the block's start.
std::size_t NodeOffset(const Bytes& block, std::u16string_view key);

enum class Container { Pe32, Pe32Plus, Elf32, Elf64 };
std::string ContainerName(Container container);
// Names the container in test output.
inline void PrintTo(Container container, std::ostream* out) {
  *out << ContainerName(container);
}

struct PeResource {
  std::uint16_t language;
  Bytes block;
  std::uint32_t nameId = 1;
};

// A PE file whose one section holds the resource tree, followed by the blocks
// themselves, so that the file ends with the last block.
inline constexpr std::size_t kPeResourceFileOffset = 0x200;
Bytes WrapInPe(bool pe32Plus, const std::vector<PeResource>& resources);

// An ELF file with the block in a section of the given name, the block last.
Bytes WrapInElf(bool elf64, const Bytes& block, std::string_view sectionName = kVersionSectionName);

// The block with name ID 1 and language 0x0807 in the given container.
Bytes Wrap(Container container, const Bytes& block);

// A fresh directory, removed with everything in it at the end of the test.
class TempDirectory {
 public:
  TempDirectory();
  ~TempDirectory();
  TempDirectory(const TempDirectory&) = delete;
  TempDirectory& operator=(const TempDirectory&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  std::string Write(const std::string& name, const Bytes& bytes) const;

 private:
  std::filesystem::path path_;
};

}  // namespace frekvia::fixtures
