// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

// Queries on a version block, the way ReadVersionInfo asks them.
#include "VersionBlock.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <string_view>

#include "ByteSource.h"
#include "FilesTool.h"
#include "NamedRows.h"
#include "VersionFixtures.h"

namespace frekvia {
namespace {

using fixtures::TBytes;
using support::PrintTo;

// The path of the sample's only string table; the trailing backslash lets a key be appended
// directly.
constexpr char SampleTablePath[] = "\\StringFileInfo\\080704E4\\";

// The string the query found, over the length it reported.
std::optional<std::string> QueryText(TVersionBlock& block, const std::string& path) {
  // Not found stays nullopt; a found value is taken over exactly Length bytes, so its terminating
  // zero and any inner zeros are kept.
  const std::optional<TVersionValue> value = block.Query(path);
  if (!value) return std::nullopt;
  return std::string(static_cast<const char*>(value->Data), value->Length);
}

// A value as the query hands it over, with its terminating zero.
std::string Terminated(std::string_view text) {
  return std::string(text) + '\0';
}

// Replaces every string of the first table with a single ProductName, so a test sees that one
// value alone.
TVersionContent WithProductName(std::u16string name) {
  TVersionContent content = fixtures::SampleContent();
  content.Tables[0].Strings = {{u"ProductName", std::move(name)}};
  return content;
}

// A failed query records the failure and returns "", so the caller's comparison fails as well.
std::string ProductNameOf(const TVersionContent& content) {
  TVersionBlock block(WriteVersionBlock(content));
  std::optional<std::string> found = QueryText(block, std::string(SampleTablePath) + "ProductName");
  EXPECT_TRUE(found);
  return found.value_or("");
}

// The bytes 07 08 E4 04 are the words 0x0807 and 0x04E4, low byte first: the language, then the
// code page, together the table key 080704E4.
TEST(VersionBlockTest, TranslationIsLanguageThenCodePage) {
  TVersionBlock block(fixtures::SampleBlock());
  const std::optional<TVersionValue> translation = block.Query("\\VarFileInfo\\Translation");
  ASSERT_TRUE(translation);
  ASSERT_EQ(translation->Length, 4u);
  const TBytes expected = {0x07, 0x08, 0xE4, 0x04};
  EXPECT_EQ(std::memcmp(translation->Data, expected.data(), 4), 0);
}

// "1.0.0.3" among them comes with length 8.
TEST(VersionBlockTest, StringLengthsCountTheTerminatingZero) {
  TVersionBlock block(fixtures::SampleBlock());
  for (std::size_t i = 0; i < VersionValueNames.size(); ++i) {
    const std::string path = SampleTablePath + std::string(VersionValueNames[i]);
    EXPECT_EQ(QueryText(block, path), Terminated(fixtures::SampleTexts[i])) << path;
  }
}

// Both the fixed key names and the table's hex key match in any case.
TEST(VersionBlockTest, KeysMatchIgnoringCase) {
  TVersionBlock block(fixtures::SampleBlock());
  EXPECT_EQ(QueryText(block, "\\stringfileinfo\\080704e4\\PRODUCTNAME"), Terminated("Frekvia"));
  EXPECT_TRUE(block.Query("\\varfileinfo\\TRANSLATION"));
}

// A key the table lacks, another table, a key's prefix, a path below a string value, and a key at
// the wrong level. An empty block does not even have its root.
TEST(VersionBlockTest, MissingPathsAreNotFound) {
  TVersionBlock block(fixtures::SampleBlock());
  for (const char* path :
       {"\\StringFileInfo\\080704E4\\LegalTrademarks", "\\StringFileInfo\\040904E4\\ProductName",
        "\\StringFileInfo\\080704E4\\ProductNam", "\\StringFileInfo\\080704E4\\ProductName\\More",
        "\\Translation"}) {
    EXPECT_FALSE(block.Query(path)) << path;
  }
  TVersionBlock empty(TBytes{});
  EXPECT_FALSE(empty.Query("\\"));
}

// 52 bytes, beginning with the expected signature word; bytes 8 and 12 hold the file version,
// 0x00010000 for "1.0" and 3 for ".0.3".
TEST(VersionBlockTest, RootValueIsTheFixedFileInfo) {
  TVersionBlock block(fixtures::SampleBlock());
  const std::optional<TVersionValue> fixed = block.Query("\\");
  ASSERT_TRUE(fixed);
  ASSERT_EQ(fixed->Length, 52u);
  const auto* words = static_cast<const std::uint8_t*>(fixed->Data);
  EXPECT_EQ(LoadU32(words), 0xFEEF04BDu);
  EXPECT_EQ(LoadU32(words + 8), 0x00010000u);   // 1.0
  EXPECT_EQ(LoadU32(words + 12), 0x00000003u);  // .0.3
}

struct TTextCase {
  std::string Name;
  std::u16string Value;
  std::string Expected;
};

class TextConversion : public testing::TestWithParam<TTextCase> {};

// Each row's UTF-16 value must come back as single bytes followed by one terminating zero.
TEST_P(TextConversion, GivesWindows1252) {
  EXPECT_EQ(ProductNameOf(WithProductName(GetParam().Value)), Terminated(GetParam().Expected));
}

// U+00A9 keeps its value; the euro and trademark signs map into the 0x80 row; anything without a
// Windows-1252 byte becomes '?', a surrogate pair as one '?', a lone surrogate too.
INSTANTIATE_TEST_SUITE_P(
    VersionBlockTest, TextConversion,
    testing::Values(TTextCase{"Latin1Sign", u"Copyright \u00A9 2026", "Copyright \xA9 2026"},
                    TTextCase{"SignsOfThe0x80Row", u"\u20AC and \u2122", "\x80 and \x99"},
                    TTextCase{"NotInWindows1252", u"Latvian \u0101", "Latvian ?"},
                    TTextCase{"SurrogatePairIsOneCharacter", u"smile \U0001F600!", "smile ?!"},
                    TTextCase{"BrokenPairToo", std::u16string(u"lone \xD800!"), "lone ?!"}),
    support::TRowName());

// Leaving them out is VersionBytesToString's part.
TEST(VersionBlockTest, ZerosInsideAStringAreHandedOver) {
  // "Frek\0via" comes back as nine bytes with the terminator; two zeros come back as three.
  EXPECT_EQ(ProductNameOf(WithProductName(std::u16string(u"Frek\0via", 8))),
            std::string("Frek\0via\0", 9));
  EXPECT_EQ(ProductNameOf(WithProductName(std::u16string(u"\0\0", 2))), std::string(3, '\0'));
}

// Some writers count bytes, not words; a corrupt length can be anything. The
// string then ends with its node, before the next one begins.
struct TStatedLengthCase {
  std::string Name;
  std::u16string_view Key;
  std::uint16_t ValueLength;
  const char* Expected;
};

class StatedLengthBeyondTheNode : public testing::TestWithParam<TStatedLengthCase> {};

TEST_P(StatedLengthBeyondTheNode, EndsWithTheNode) {
  const TStatedLengthCase& c = GetParam();
  TBytes bytes = fixtures::SampleBlock();
  const std::size_t node = fixtures::NodeOffset(bytes, c.Key);
  // The stated value length is stored low byte first in bytes 2 and 3 of the node.
  bytes[node + 2] = static_cast<std::uint8_t>(c.ValueLength);
  bytes[node + 3] = static_cast<std::uint8_t>(c.ValueLength >> 8);
  TVersionBlock block(std::move(bytes));
  // Keys are ASCII, so narrowing each code unit to a char gives the query path.
  const std::string path = SampleTablePath + std::string(c.Key.begin(), c.Key.end());
  EXPECT_EQ(QueryText(block, path), Terminated(c.Expected));
}

// 2 * sizeof("Frekvia") is 16, twice the eight code units actually stored; 0xFFFF reaches past the
// next sibling, or past the end of the table for its last string.
INSTANTIATE_TEST_SUITE_P(
    VersionBlockTest, StatedLengthBeyondTheNode,
    testing::Values(TStatedLengthCase{"BytesCounted", u"ProductName", 2 * sizeof("Frekvia"),
                                      "Frekvia"},
                    TStatedLengthCase{"NextToASibling", u"ProductName", 0xFFFF, "Frekvia"},
                    TStatedLengthCase{"LastOfItsTable", u"ProductVersion", 0xFFFF, "1.0.0.0"}),
    support::TRowName());

TEST(VersionBlockTest, ContainerNodeTypesAreIgnored) {
  TBytes bytes = fixtures::SampleBlock();
  for (std::u16string_view key : {u"StringFileInfo", u"080704E4", u"VarFileInfo"}) {
    // Flips the low bit of byte 4 of each container node, its type field; the queries must still
    // find what lies below.
    bytes[fixtures::NodeOffset(bytes, key) + 4] ^= 1;
  }
  TVersionBlock block(std::move(bytes));
  EXPECT_TRUE(QueryText(block, std::string(SampleTablePath) + "ProductName"));
  EXPECT_TRUE(block.Query("\\VarFileInfo\\Translation"));
}

// The pointer from the first query must still point to "Frekvia" after other queries, and asking
// again must return the very same pointer.
TEST(VersionBlockTest, StringPointersStayValidAcrossQueries) {
  TVersionBlock block(fixtures::SampleBlock());
  const std::optional<TVersionValue> first =
      block.Query(std::string(SampleTablePath) + "ProductName");
  ASSERT_TRUE(first);
  for (const char* other : {"CompanyName", "FileDescription", "LegalCopyright", "FileVersion"}) {
    block.Query(SampleTablePath + std::string(other));
  }
  EXPECT_STREQ(static_cast<const char*>(first->Data), "Frekvia");
  EXPECT_EQ(block.Query(std::string(SampleTablePath) + "ProductName")->Data, first->Data);
}

// A block cut anywhere hides values or shortens them, but never yields text
// that was not there.
TEST(VersionBlockTest, TruncatedBlockGivesOnlyPrefixesOfTheValues) {
  const TBytes whole = fixtures::SampleBlock();
  // Every length from 0 to one byte short of the whole block; any value still found must be a
  // prefix of its text with the terminator.
  for (std::size_t size = 0; size < whole.size(); ++size) {
    TVersionBlock block(TBytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size)));
    for (std::size_t i = 0; i < VersionValueNames.size(); ++i) {
      std::optional<std::string> found =
          QueryText(block, SampleTablePath + std::string(VersionValueNames[i]));
      if (!found) continue;
      EXPECT_TRUE(Terminated(fixtures::SampleTexts[i]).starts_with(*found))
          << VersionValueNames[i] << " cut at " << size << ": " << *found;
    }
  }
}

// Every byte set to 0x00 and to 0xFF in turn: lengths become zero, huge or
// inconsistent. The queries must end without reading outside the block; what
// checks that is the sanitizer build in CI (AddressSanitizer and UBSan), where
// such a read fails the test. Elsewhere it only shows that nothing crashes.
TEST(VersionBlockTest, CorruptBytesNeverBreakTheQueries) {
  const TBytes whole = fixtures::SampleBlock();
  // Two variants per byte, so twice as many blocks as the sample has bytes.
  for (std::size_t at = 0; at < whole.size(); ++at) {
    for (std::uint8_t corrupt : {0x00, 0xFF}) {
      TBytes bytes = whole;
      bytes[at] = corrupt;
      TVersionBlock block(std::move(bytes));
      block.Query("\\");
      block.Query("\\VarFileInfo\\Translation");
      // The sample has no Comments string, so no corruption may make one appear; the other results
      // are discarded, since only their ending without a crash is tested.
      EXPECT_FALSE(QueryText(block, std::string(SampleTablePath) + "Comments")) << "at " << at;
      QueryText(block, std::string(SampleTablePath) + "ProductVersion");
    }
  }
}

}  // namespace
}  // namespace frekvia
