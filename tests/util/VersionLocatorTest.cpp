// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

// Finding the version block in PE and ELF files, whole, cut short or corrupt.
#include "VersionLocator.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "NamedRows.h"
#include "VersionFixtures.h"

namespace frekvia {
namespace {

using fixtures::TBytes;
using fixtures::TContainer;
using support::PrintTo;

// Runs the locator over the bytes in memory and reads back the range it reports. No location gives
// nullopt.
std::optional<TBytes> LocatedBlock(const TBytes& file) {
  const TMemorySource source(file);
  const std::optional<TBlockLocation> block = LocateVersionBlock(source);
  if (!block) return std::nullopt;
  return source.Read(block->Offset, block->Size);
}

// Each test runs once per container kind.
class ContainerTest : public testing::TestWithParam<TContainer> {};

TEST_P(ContainerTest, FindsTheWholeBlock) {
  const TBytes block = fixtures::SampleBlock();
  // The located range must be the written block, byte for byte.
  EXPECT_EQ(LocatedBlock(fixtures::Wrap(GetParam(), block)), block);
}

// The fixtures end with the block, so every cut loses part of it or a header.
TEST_P(ContainerTest, EveryTruncationHasNoBlock) {
  const TBytes file = fixtures::Wrap(GetParam(), fixtures::SampleBlock());
  // Every proper prefix, the empty one included, must give no block.
  for (std::size_t size = 0; size < file.size(); ++size) {
    const TBytes cut(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(size));
    EXPECT_FALSE(LocatedBlock(cut)) << "cut at " << size;
  }
}

// Whatever a corrupt header claims, the search stays inside the file. The
// sanitizer build in CI (AddressSanitizer and UBSan) is what checks that: a
// read outside the bytes fails the test there. Elsewhere it only shows that
// nothing crashes.
TEST_P(ContainerTest, CorruptHeaderBytesNeverBreakTheSearch) {
  const TBytes whole = fixtures::Wrap(GetParam(), fixtures::SampleBlock());
  const std::size_t blockSize = fixtures::SampleBlock().size();
  // Only the bytes before the block are corrupted: headers and, for PE, the resource tree. The
  // fixture's last blockSize bytes are the block itself.
  for (std::size_t at = 0; at < whole.size() - blockSize; ++at) {
    for (std::uint8_t corrupt : {0x00, 0x7F, 0xFF}) {
      TBytes file = whole;
      file[at] = corrupt;
      if (std::optional<TBytes> block = LocatedBlock(file)) {
        // A block that is still found must at least fit in the file.
        EXPECT_LE(block->size(), file.size()) << "at " << at;
      }
    }
  }
}

// Test names come from ContainerName, one per container.
INSTANTIATE_TEST_SUITE_P(AllContainers, ContainerTest,
                         testing::Values(TContainer::Pe32, TContainer::Pe32Plus, TContainer::Elf32,
                                         TContainer::Elf64),
                         [](const auto& info) { return fixtures::ContainerName(info.param); });

// A block whose only content is the language it stands for.
TBytes BlockFor(std::uint16_t language) {
  // Each language gives a different block, so the test can tell which resource was picked.
  TVersionContent content;
  content.Translations = {{language, 0x04E4}};
  return WriteVersionBlock(content);
}

struct TLanguageCase {
  std::string Name;
  std::vector<std::uint16_t> Languages;
  std::uint16_t Expected;
};

class PeLanguage : public testing::TestWithParam<TLanguageCase> {};

// All resources share name ID 1 and appear in the tree in the listed order.
TEST_P(PeLanguage, PicksUsEnglishThenEnglishThenNeutralThenTheFirst) {
  std::vector<fixtures::TPeResource> resources;
  for (std::uint16_t language : GetParam().Languages) {
    resources.push_back({language, BlockFor(language)});
  }
  for (bool pe32Plus : {false, true}) {
    // Each case runs as PE32 and as PE32+.
    EXPECT_EQ(LocatedBlock(fixtures::WrapInPe(pe32Plus, resources)), BlockFor(GetParam().Expected))
        << "expected " << std::hex << GetParam().Expected << (pe32Plus ? " in PE32+" : " in PE32");
  }
}

// In ThenNeutral there is neither 0x0409 nor another English variant such as 0x0809 or 0x0C09, so
// 0x0000 wins over 0x0807 and 0x040C.
INSTANTIATE_TEST_SUITE_P(
    PeLanguageTest, PeLanguage,
    testing::Values(TLanguageCase{"UsEnglishFirst", {0x0807, 0x0409, 0x0000}, 0x0409},
                    TLanguageCase{"UsBeatsAustralianEnglish", {0x0C09, 0x0409}, 0x0409},
                    TLanguageCase{"ThenAnyEnglish", {0x0807, 0x0809, 0x0000}, 0x0809},
                    TLanguageCase{"ThenNeutral", {0x0807, 0x0000, 0x040C}, 0x0000},
                    TLanguageCase{"ThenTheFirst", {0x0807, 0x040C}, 0x0807},
                    TLanguageCase{"TheOnlyOne", {0x040C}, 0x040C}),
    support::TRowName());

TEST(PeResourceTest, OnlyTheVersionResourceWithIdOneCounts) {
  const TBytes other = BlockFor(0x0409);
  const TBytes one = BlockFor(0x0807);
  // A version resource under name ID 2 alone gives nothing. Next to an ID 1 resource, the ID 1
  // block is found even though it is listed second. A tree with no names gives nothing.
  EXPECT_FALSE(LocatedBlock(fixtures::WrapInPe(false, {{0x0409, other, 2}})));
  EXPECT_EQ(LocatedBlock(fixtures::WrapInPe(false, {{0x0409, other, 2}, {0x0807, one, 1}})), one);
  EXPECT_FALSE(LocatedBlock(fixtures::WrapInPe(false, {})));
}

// The tree's entries at fixed places in the fixture: the root directory, then
// the type directory, then the name directory.
constexpr std::size_t TypeEntryTarget = fixtures::PeResourceFileOffset + 20;
// In the one-resource fixture the name directory's entry offset word sits at 0x200 + 44 and the
// language entry's at 0x200 + 68.
constexpr std::size_t NameEntryTarget = fixtures::PeResourceFileOffset + 24 + 20;
constexpr std::size_t LanguageEntryTarget = fixtures::PeResourceFileOffset + 48 + 20;

// Little-endian overwrite in place, with no growth: at + 4 must lie within bytes.
void SetU32(TBytes& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// Directories pointing back up the tree end the search.
struct TBackPointerCase {
  std::string Name;
  // The file offset of a directory entry's offset word.
  std::size_t Entry;
  // The value written there, with the subdirectory flag: 0x80000018 points at the type directory
  // at 24, 0x80000000 at the root.
  std::uint32_t Target;
};

class PeDirectoryPointingBack : public testing::TestWithParam<TBackPointerCase> {};

TEST_P(PeDirectoryPointingBack, EndsTheSearch) {
  const TBytes whole = fixtures::WrapInPe(false, {{0x0807, fixtures::SampleBlock()}});
  // Checking the untouched file first means a failure below comes from the patched word.
  ASSERT_TRUE(LocatedBlock(whole));
  TBytes file = whole;
  SetU32(file, GetParam().Entry, GetParam().Target);
  EXPECT_FALSE(LocatedBlock(file));
}

INSTANTIATE_TEST_SUITE_P(
    PeResourceTest, PeDirectoryPointingBack,
    testing::Values(TBackPointerCase{"TypeNamesAreTheRoot", TypeEntryTarget, 0x80000000},
                    TBackPointerCase{"TypeNamesSkipALevel", TypeEntryTarget, 0x80000030},
                    TBackPointerCase{"NameLanguagesAreTheRoot", NameEntryTarget, 0x80000000},
                    TBackPointerCase{"NameLanguagesAreTheTypeDirectory", NameEntryTarget,
                                     0x80000018},
                    TBackPointerCase{"ALanguageIsADirectory", LanguageEntryTarget, 0x80000000}),
    support::TRowName());

TEST(PeResourceTest, DataOutsideEverySectionIsNoBlock) {
  TBytes file = fixtures::WrapInPe(true, {{0x0807, fixtures::SampleBlock()}});
  // The data entry's RVA word in the one-resource fixture.
  const std::size_t dataEntry = fixtures::PeResourceFileOffset + 72;
  // This lies far past the only section, which starts at 0x1000 and is as long as the resource
  // tree.
  SetU32(file, dataEntry, 0x7FFFFFF0);  // its RVA
  EXPECT_FALSE(LocatedBlock(file));
}

TEST(ElfSectionTest, OtherSectionNamesAreNoBlock) {
  const TBytes block = fixtures::SampleBlock();
  const std::string_view name = VersionSectionName;
  // A name one character short, one character longer, and a common section name, in both ELF
  // classes.
  EXPECT_FALSE(LocatedBlock(fixtures::WrapInElf(true, block, name.substr(0, name.size() - 1))));
  EXPECT_FALSE(LocatedBlock(fixtures::WrapInElf(true, block, std::string(name) + "2")));
  EXPECT_FALSE(LocatedBlock(fixtures::WrapInElf(false, block, ".rodata")));
}

TEST(ElfSectionTest, BigEndianFilesAreNoBlock) {
  TBytes file = fixtures::WrapInElf(true, fixtures::SampleBlock());
  // Byte 5 is the ELF data encoding; 2 marks big-endian.
  file[5] = 2;
  EXPECT_FALSE(LocatedBlock(file));
}

TEST(LocatorTest, OtherFilesHaveNoBlock) {
  const std::string text = "MZ just a text file that happens to start like an executable\n";
  // Text that starts with "MZ", an empty file, the bare ELF magic, and a bare block with no
  // container.
  EXPECT_FALSE(LocatedBlock(TBytes(text.begin(), text.end())));
  EXPECT_FALSE(LocatedBlock(TBytes{}));
  EXPECT_FALSE(LocatedBlock(TBytes{0x7F, 'E', 'L', 'F'}));
  EXPECT_FALSE(LocatedBlock(fixtures::SampleBlock()));  // a bare block is not an executable
}

}  // namespace
}  // namespace frekvia
