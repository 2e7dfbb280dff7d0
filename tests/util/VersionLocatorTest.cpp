// Finding the version block in PE and ELF files, whole, cut short or corrupt.
#include "VersionLocator.h"

#include <gtest/gtest.h>

#include <string>

#include "VersionFixtures.h"

namespace frekvia {
namespace {

using fixtures::Bytes;
using fixtures::Container;

std::optional<Bytes> LocatedBlock(const Bytes& file) {
  const MemorySource source(file);
  const std::optional<BlockLocation> block = LocateVersionBlock(source);
  if (!block) return std::nullopt;
  return source.Read(block->offset, block->size);
}

class ContainerTest : public testing::TestWithParam<Container> {};

TEST_P(ContainerTest, FindsTheWholeBlock) {
  const Bytes block = fixtures::SampleBlock();
  EXPECT_EQ(LocatedBlock(fixtures::Wrap(GetParam(), block)), block);
}

// The fixtures end with the block, so every cut loses part of it or a header.
TEST_P(ContainerTest, EveryTruncationHasNoBlock) {
  const Bytes file = fixtures::Wrap(GetParam(), fixtures::SampleBlock());
  for (std::size_t size = 0; size < file.size(); ++size) {
    const Bytes cut(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(size));
    EXPECT_FALSE(LocatedBlock(cut)) << "cut at " << size;
  }
}

TEST_P(ContainerTest, CorruptHeaderBytesNeverBreakTheSearch) {
  const Bytes whole = fixtures::Wrap(GetParam(), fixtures::SampleBlock());
  const std::size_t blockSize = fixtures::SampleBlock().size();
  for (std::size_t at = 0; at < whole.size() - blockSize; ++at) {
    for (std::uint8_t corrupt : {0x00, 0x7F, 0xFF}) {
      Bytes file = whole;
      file[at] = corrupt;
      if (std::optional<Bytes> block = LocatedBlock(file)) {
        EXPECT_LE(block->size(), file.size()) << "at " << at;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(AllContainers, ContainerTest,
                         testing::Values(Container::Pe32, Container::Pe32Plus, Container::Elf32,
                                         Container::Elf64),
                         [](const auto& info) { return fixtures::ContainerName(info.param); });

// A block whose only content is the language it stands for.
Bytes BlockFor(std::uint16_t language) {
  VersionContent content;
  content.translations = {{language, 0x04E4}};
  return WriteVersionBlock(content);
}

TEST(PeLanguageTest, PicksUsEnglishThenEnglishThenNeutralThenTheFirst) {
  struct Case {
    std::vector<std::uint16_t> languages;
    std::uint16_t expected;
  };
  const Case cases[] = {
      {{0x0807, 0x0409, 0x0000}, 0x0409},
      {{0x0C09, 0x0409}, 0x0409},  // US English beats Australian English
      {{0x0807, 0x0809, 0x0000}, 0x0809},
      {{0x0807, 0x0000, 0x040C}, 0x0000},
      {{0x0807, 0x040C}, 0x0807},
      {{0x040C}, 0x040C},
  };
  for (const Case& c : cases) {
    std::vector<fixtures::PeResource> resources;
    for (std::uint16_t language : c.languages) resources.push_back({language, BlockFor(language)});
    for (bool pe32Plus : {false, true}) {
      EXPECT_EQ(LocatedBlock(fixtures::WrapInPe(pe32Plus, resources)), BlockFor(c.expected))
          << "expected " << std::hex << c.expected;
    }
  }
}

TEST(PeResourceTest, OnlyTheVersionResourceWithIdOneCounts) {
  const Bytes other = BlockFor(0x0409);
  const Bytes one = BlockFor(0x0807);
  EXPECT_FALSE(LocatedBlock(fixtures::WrapInPe(false, {{0x0409, other, 2}})));
  EXPECT_EQ(LocatedBlock(fixtures::WrapInPe(false, {{0x0409, other, 2}, {0x0807, one, 1}})), one);
  EXPECT_FALSE(LocatedBlock(fixtures::WrapInPe(false, {})));
}

// The tree's entries at fixed places in the fixture: the root directory, then
// the type directory, then the name directory.
constexpr std::size_t kTypeEntryTarget = fixtures::kPeResourceFileOffset + 20;
constexpr std::size_t kNameEntryTarget = fixtures::kPeResourceFileOffset + 24 + 20;
constexpr std::size_t kLanguageEntryTarget = fixtures::kPeResourceFileOffset + 48 + 20;

void SetU32(Bytes& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

TEST(PeResourceTest, DirectoriesPointingBackUpTheTreeEndTheSearch) {
  const Bytes whole = fixtures::WrapInPe(false, {{0x0807, fixtures::SampleBlock()}});
  ASSERT_TRUE(LocatedBlock(whole));
  struct Case {
    std::size_t entry;
    std::uint32_t target;
  };
  const Case cases[] = {
      {kTypeEntryTarget, 0x80000000},      // the type's names are the root again
      {kTypeEntryTarget, 0x80000030},      // ... or skip a level
      {kNameEntryTarget, 0x80000000},      // the name's languages are the root
      {kNameEntryTarget, 0x80000018},      // ... or the type directory
      {kLanguageEntryTarget, 0x80000000},  // a language that is a directory
  };
  for (const Case& c : cases) {
    Bytes file = whole;
    SetU32(file, c.entry, c.target);
    EXPECT_FALSE(LocatedBlock(file)) << std::hex << c.entry << " -> " << c.target;
  }
}

TEST(PeResourceTest, DataOutsideEverySectionIsNoBlock) {
  Bytes file = fixtures::WrapInPe(true, {{0x0807, fixtures::SampleBlock()}});
  const std::size_t dataEntry = fixtures::kPeResourceFileOffset + 72;
  SetU32(file, dataEntry, 0x7FFFFFF0);  // its RVA
  EXPECT_FALSE(LocatedBlock(file));
}

TEST(ElfSectionTest, OtherSectionNamesAreNoBlock) {
  const Bytes block = fixtures::SampleBlock();
  EXPECT_FALSE(LocatedBlock(fixtures::WrapInElf(true, block, ".frekvia.versio")));
  EXPECT_FALSE(LocatedBlock(fixtures::WrapInElf(true, block, ".frekvia.version2")));
  EXPECT_FALSE(LocatedBlock(fixtures::WrapInElf(false, block, ".rodata")));
}

TEST(ElfSectionTest, BigEndianFilesAreNoBlock) {
  Bytes file = fixtures::WrapInElf(true, fixtures::SampleBlock());
  file[5] = 2;
  EXPECT_FALSE(LocatedBlock(file));
}

TEST(LocatorTest, OtherFilesHaveNoBlock) {
  const std::string text = "MZ just a text file that happens to start like an executable\n";
  EXPECT_FALSE(LocatedBlock(Bytes(text.begin(), text.end())));
  EXPECT_FALSE(LocatedBlock(Bytes{}));
  EXPECT_FALSE(LocatedBlock(Bytes{0x7F, 'E', 'L', 'F'}));
  EXPECT_FALSE(LocatedBlock(fixtures::SampleBlock()));  // a bare block is not an executable
}

}  // namespace
}  // namespace frekvia
