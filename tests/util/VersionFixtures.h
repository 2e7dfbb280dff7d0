// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

// Version blocks and the executables that carry them, built in memory for the
// version reader's tests and for the fuzzer's seed corpus.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "FilesTool.h"
#include "VersionBlockWriter.h"
#include "VersionSection.h"

namespace frekvia::fixtures {

using TBytes = std::vector<std::uint8_t>;

// Language 0x0807, code page 0x04E4, and the eight standard values.
TVersionContent SampleContent();
TBytes SampleBlock();

// SampleContent's values as ReadVersionInfo returns them, in Windows-1252,
// in the order of VersionValueNames.
inline constexpr std::array<const char*, VersionValueNames.size()> SampleTexts = {
    "Korvanth",
    "Performs a byte distribution count",
    "1.0.0.3",
    "frekvia",
    "Copyright \xA9 2026 Korvanth",
    "frekvia.exe",
    "Frekvia",
    "1.0.0.0"};

// The node (its wLength field) whose key is key, searched from the block's start.
std::size_t NodeOffset(const TBytes& block, std::u16string_view key);

enum class TContainer { Pe32, Pe32Plus, Elf32, Elf64 };
std::string ContainerName(TContainer container);
// Names the container in test output.
inline void PrintTo(TContainer container, std::ostream* out) {
  *out << ContainerName(container);
}

struct TPeResource {
  std::uint16_t Language;
  TBytes Block;
  std::uint32_t NameId = 1;
};

// A PE file whose one section holds the resource tree, followed by the blocks
// themselves, so that the file ends with the last block.
inline constexpr std::size_t PeResourceFileOffset = 0x200;
TBytes WrapInPe(bool pe32Plus, const std::vector<TPeResource>& resources);

// An ELF file with the block in a section of the given name, the block last.
TBytes WrapInElf(bool elf64, const TBytes& block,
                 std::string_view sectionName = VersionSectionName);

// The block with name ID 1 and language 0x0807 in the given container.
TBytes Wrap(TContainer container, const TBytes& block);

}  // namespace frekvia::fixtures
