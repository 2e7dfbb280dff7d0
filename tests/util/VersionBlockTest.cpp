// Queries on a version block, the way ReadVersionInfo asks them.
#include "VersionBlock.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "ByteSource.h"
#include "VersionFixtures.h"

namespace frekvia {
namespace {

using fixtures::Bytes;

constexpr char kTable[] = "\\StringFileInfo\\080704E4\\";

// The string the query found, with the length it reported.
struct FoundText {
  std::string text;
  std::size_t length;
};

std::optional<FoundText> QueryText(VersionBlock& block, const std::string& path) {
  const std::optional<VersionValue> value = block.Query(path);
  if (!value) return std::nullopt;
  return FoundText{static_cast<const char*>(value->data), value->length};
}

VersionContent WithProductName(std::u16string name) {
  VersionContent content = fixtures::SampleContent();
  content.tables[0].strings = {{u"ProductName", std::move(name)}};
  return content;
}

std::string ProductNameOf(const VersionContent& content) {
  VersionBlock block(WriteVersionBlock(content));
  std::optional<FoundText> found = QueryText(block, std::string(kTable) + "ProductName");
  EXPECT_TRUE(found);
  return found ? found->text : "";
}

TEST(VersionBlockTest, TranslationIsLanguageThenCodePage) {
  VersionBlock block(fixtures::SampleBlock());
  const std::optional<VersionValue> translation = block.Query("\\VarFileInfo\\Translation");
  ASSERT_TRUE(translation);
  ASSERT_EQ(translation->length, 4u);
  const Bytes expected = {0x07, 0x08, 0xE4, 0x04};
  EXPECT_EQ(std::memcmp(translation->data, expected.data(), 4), 0);
}

TEST(VersionBlockTest, StringLengthsCountTheTerminatingZero) {
  VersionBlock block(fixtures::SampleBlock());
  for (const fixtures::SampleValue& sample : fixtures::kSampleValues) {
    std::optional<FoundText> found = QueryText(block, kTable + std::string(sample.name));
    ASSERT_TRUE(found) << sample.name;
    EXPECT_EQ(found->text, sample.text);
    EXPECT_EQ(found->length, found->text.size() + 1) << sample.name;
  }
  std::optional<FoundText> version = QueryText(block, std::string(kTable) + "FileVersion");
  ASSERT_TRUE(version);
  EXPECT_EQ(version->text, "1.0.0.3");
  EXPECT_EQ(version->length, 8u);
}

TEST(VersionBlockTest, KeysMatchIgnoringCase) {
  VersionBlock block(fixtures::SampleBlock());
  std::optional<FoundText> name = QueryText(block, "\\stringfileinfo\\080704e4\\PRODUCTNAME");
  ASSERT_TRUE(name);
  EXPECT_EQ(name->text, "Frekvia");
  EXPECT_TRUE(block.Query("\\varfileinfo\\TRANSLATION"));
}

TEST(VersionBlockTest, MissingPathsAreNotFound) {
  VersionBlock block(fixtures::SampleBlock());
  for (const char* path :
       {"\\StringFileInfo\\080704E4\\LegalTrademarks", "\\StringFileInfo\\040904E4\\ProductName",
        "\\StringFileInfo\\080704E4\\ProductNam", "\\StringFileInfo\\080704E4\\ProductName\\More",
        "\\Translation"}) {
    EXPECT_FALSE(block.Query(path)) << path;
  }
  VersionBlock empty(Bytes{});
  EXPECT_FALSE(empty.Query("\\"));
}

TEST(VersionBlockTest, RootValueIsTheFixedFileInfo) {
  VersionBlock block(fixtures::SampleBlock());
  const std::optional<VersionValue> fixed = block.Query("\\");
  ASSERT_TRUE(fixed);
  ASSERT_EQ(fixed->length, 52u);
  const auto* words = static_cast<const std::uint8_t*>(fixed->data);
  EXPECT_EQ(LoadU32(words), 0xFEEF04BDu);
  EXPECT_EQ(LoadU32(words + 8), 0x00010000u);   // 1.0
  EXPECT_EQ(LoadU32(words + 12), 0x00000003u);  // .0.3
}

TEST(VersionBlockTest, TextIsConvertedToWindows1252) {
  struct Case {
    std::u16string value;
    std::string expected;
  };
  const Case cases[] = {
      {u"Copyright \u00A9 2026", "Copyright \xA9 2026"},
      {u"\u20AC and \u2122", "\x80 and \x99"},
      {u"Latvian \u0101", "Latvian ?"},              // not in Windows-1252
      {u"smile \U0001F600!", "smile ?!"},            // a surrogate pair is one character
      {std::u16string(u"lone \xD800!"), "lone ?!"},  // a broken pair too
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ProductNameOf(WithProductName(c.value)), c.expected);
  }
}

TEST(VersionBlockTest, TextEndsAtItsFirstZero) {
  EXPECT_EQ(ProductNameOf(WithProductName(std::u16string(u"Frek\0via", 8))), "Frek");
}

TEST(VersionBlockTest, StringLengthCountedInBytesGivesTheSameText) {
  Bytes bytes = fixtures::SampleBlock();
  const std::size_t node = fixtures::NodeOffset(bytes, u"ProductName");
  bytes[node + 2] = 2 * sizeof("Frekvia");  // some writers count bytes, not words
  VersionBlock block(std::move(bytes));
  std::optional<FoundText> found = QueryText(block, std::string(kTable) + "ProductName");
  ASSERT_TRUE(found);
  EXPECT_EQ(found->text, "Frekvia");
  EXPECT_EQ(found->length, 8u);
}

TEST(VersionBlockTest, ContainerNodeTypesAreIgnored) {
  Bytes bytes = fixtures::SampleBlock();
  for (std::u16string_view key : {u"StringFileInfo", u"080704E4", u"VarFileInfo"}) {
    bytes[fixtures::NodeOffset(bytes, key) + 4] ^= 1;
  }
  VersionBlock block(std::move(bytes));
  EXPECT_TRUE(QueryText(block, std::string(kTable) + "ProductName"));
  EXPECT_TRUE(block.Query("\\VarFileInfo\\Translation"));
}

TEST(VersionBlockTest, StringPointersStayValidAcrossQueries) {
  VersionBlock block(fixtures::SampleBlock());
  const std::optional<VersionValue> first = block.Query(std::string(kTable) + "ProductName");
  ASSERT_TRUE(first);
  for (const char* other : {"CompanyName", "FileDescription", "LegalCopyright", "FileVersion"}) {
    block.Query(kTable + std::string(other));
  }
  EXPECT_STREQ(static_cast<const char*>(first->data), "Frekvia");
  EXPECT_EQ(block.Query(std::string(kTable) + "ProductName")->data, first->data);
}

// A block cut anywhere hides values or shortens them, but never yields text
// that was not there.
TEST(VersionBlockTest, TruncatedBlockGivesOnlyPrefixesOfTheValues) {
  const Bytes whole = fixtures::SampleBlock();
  for (std::size_t size = 0; size < whole.size(); ++size) {
    VersionBlock block(Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size)));
    for (const fixtures::SampleValue& sample : fixtures::kSampleValues) {
      std::optional<FoundText> found = QueryText(block, kTable + std::string(sample.name));
      if (!found) continue;
      EXPECT_TRUE(std::string_view(sample.text).starts_with(found->text))
          << sample.name << " cut at " << size << ": " << found->text;
    }
  }
}

// Every byte set to 0x00 and to 0xFF in turn: lengths become zero, huge or
// inconsistent. The queries must end without reading outside the block.
TEST(VersionBlockTest, CorruptBytesNeverBreakTheQueries) {
  const Bytes whole = fixtures::SampleBlock();
  for (std::size_t at = 0; at < whole.size(); ++at) {
    for (std::uint8_t corrupt : {0x00, 0xFF}) {
      Bytes bytes = whole;
      bytes[at] = corrupt;
      VersionBlock block(std::move(bytes));
      block.Query("\\");
      block.Query("\\VarFileInfo\\Translation");
      EXPECT_FALSE(QueryText(block, std::string(kTable) + "Comments")) << "at " << at;
      QueryText(block, std::string(kTable) + "ProductVersion");
    }
  }
}

}  // namespace
}  // namespace frekvia
