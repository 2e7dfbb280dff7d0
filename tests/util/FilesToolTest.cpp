// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

// ReadVersionInfo on files: the eight values, what is left untouched, and the
// files that have no version information; and the form that returns them.
#include "FilesTool.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "NamedRows.h"
#include "TempDir.h"
#include "VersionFixtures.h"

namespace frekvia {
namespace {

using fixtures::TBytes;
using fixtures::TContainer;
using support::PrintTo;

// A text no read produces, so a slot still holding it was left alone, which an assigned empty
// string is not.
constexpr char Untouched[] = "caller's text";

// The eight outputs, all starting as Untouched.
struct TOutputs {
  // One slot per name in VersionValueNames, in the order ReadVersionInfo takes its eight output
  // arguments.
  std::array<std::string, VersionValueNames.size()> Values;

  TOutputs() { Values.fill(Untouched); }

  // Passes the slots by reference by position, so slot i receives the value named
  // VersionValueNames[i]; returns ReadVersionInfo's own result.
  bool Read(const std::string& fileName) {
    auto& v = Values;
    return ReadVersionInfo(fileName, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]);
  }
  bool AllUntouched() const {
    for (const std::string& value : Values) {
      if (value != Untouched) return false;
    }
    return true;
  }
};

// Each test wraps the same kind of version block in the container the row names, so every case
// runs once per PE and ELF variant.
class ReadVersionInfoTest : public testing::TestWithParam<TContainer> {
 protected:
  // Always writes the name "file", so a second call in one test overwrites the first.
  std::string WriteWrapped(const TVersionContent& content) const {
    return files_.Write("file", fixtures::Wrap(GetParam(), WriteVersionBlock(content)));
  }

  support::TTempDir files_;
};

TEST_P(ReadVersionInfoTest, ReturnsTheEightValuesInOrder) {
  TOutputs outputs;
  ASSERT_TRUE(outputs.Read(WriteWrapped(fixtures::SampleContent())));
  for (std::size_t i = 0; i < outputs.Values.size(); ++i) {
    EXPECT_EQ(outputs.Values[i], fixtures::SampleTexts[i]) << VersionValueNames[i];
  }
}

// A block with no translation still counts as found, but no string table is chosen, so every
// output keeps the caller's text.
TEST_P(ReadVersionInfoTest, WithoutTranslationIsTrueAndAssignsNothing) {
  TVersionContent content = fixtures::SampleContent();
  content.Translations.clear();
  TOutputs outputs;
  EXPECT_TRUE(outputs.Read(WriteWrapped(content)));
  EXPECT_TRUE(outputs.AllUntouched());
}

// The sample's table is keyed 080704E4; this pair points at a table the block does not have, which
// is found but assigns nothing.
TEST_P(ReadVersionInfoTest, TranslationToAMissingTableAssignsNothing) {
  TVersionContent content = fixtures::SampleContent();
  content.Translations = {{0x0409, 0x04B0}};
  TOutputs outputs;
  EXPECT_TRUE(outputs.Read(WriteWrapped(content)));
  EXPECT_TRUE(outputs.AllUntouched());
}

// With only two strings in the table, FileVersion (slot 2) is set to an empty string and
// ProductName (slot 6) to its text; the six absent keys leave their slots untouched.
TEST_P(ReadVersionInfoTest, EmptyValueReplacesAndMissingValueKeeps) {
  TVersionContent content = fixtures::SampleContent();
  content.Tables[0].Strings = {{u"FileVersion", u""}, {u"ProductName", u"Frekvia"}};
  TOutputs outputs;
  ASSERT_TRUE(outputs.Read(WriteWrapped(content)));
  EXPECT_EQ(outputs.Values[2], "");
  EXPECT_EQ(outputs.Values[6], "Frekvia");
  for (std::size_t i : {0, 1, 3, 4, 5, 7}) EXPECT_EQ(outputs.Values[i], Untouched);
}

// The returned form starts every value empty instead of with the caller's text; indexing by name
// and Values[6] reach the same ProductName slot.
TEST_P(ReadVersionInfoTest, TheReturnedValuesStartEmpty) {
  TVersionContent content = fixtures::SampleContent();
  content.Tables[0].Strings = {{u"ProductName", u"Frekvia"}};
  const TVersionInfo info = ReadVersionInfo(WriteWrapped(content));
  ASSERT_TRUE(info.Found);
  EXPECT_EQ(info["ProductName"], "Frekvia");
  EXPECT_EQ(info.Values[6], "Frekvia");
  for (std::size_t i : {0, 1, 2, 3, 4, 5, 7}) EXPECT_EQ(info.Values[i], "");
}

// The zeros are dropped wherever they sit: "A\0B" gives "AB", and ten units with zeros at both
// ends and in the middle give "Frekvia".
TEST_P(ReadVersionInfoTest, ZerosInsideAValueAreLeftOut) {
  TVersionContent content = fixtures::SampleContent();
  content.Tables[0].Strings = {{u"CompanyName", std::u16string(u"A\0B", 3)},
                               {u"ProductName", std::u16string(u"\0Frek\0\0via\0", 10)}};
  TOutputs outputs;
  ASSERT_TRUE(outputs.Read(WriteWrapped(content)));
  EXPECT_EQ(outputs.Values[0], "AB");
  EXPECT_EQ(outputs.Values[6], "Frekvia");
}

// Cuts at 0 and 3 bytes, at half and one byte short; each one must read as false and assign
// nothing. The name "cut" is rewritten each round.
TEST_P(ReadVersionInfoTest, TruncatedFileIsFalse) {
  const TBytes whole = fixtures::Wrap(GetParam(), fixtures::SampleBlock());
  for (std::size_t size : {std::size_t{0}, std::size_t{3}, whole.size() / 2, whole.size() - 1}) {
    TOutputs outputs;
    EXPECT_FALSE(outputs.Read(files_.Write("cut", TBytes(whole.begin(), whole.begin() + size))))
        << size;
    EXPECT_TRUE(outputs.AllUntouched());
  }
}

// The suffix of each instance comes from ContainerName, so a failure names the container.
INSTANTIATE_TEST_SUITE_P(AllContainers, ReadVersionInfoTest,
                         testing::Values(TContainer::Pe32, TContainer::Pe32Plus, TContainer::Elf32,
                                         TContainer::Elf64),
                         [](const auto& info) { return fixtures::ContainerName(info.param); });

TEST(ReadVersionInfoFileTest, ShortTranslationAssignsNothing) {
  TBytes block = fixtures::SampleBlock();
  // Byte 2 of a node is the low byte of its value length; 2 leaves the two-byte language word
  // without the code page, which still reads as true but picks no table.
  block[fixtures::NodeOffset(block, u"Translation") + 2] = 2;  // only the language
  support::TTempDir files;
  TOutputs outputs;
  EXPECT_TRUE(outputs.Read(files.Write("short", fixtures::Wrap(TContainer::Elf64, block))));
  EXPECT_TRUE(outputs.AllUntouched());
}

// A text file, an empty file, a folder and a path that does not exist; both forms of
// ReadVersionInfo must report nothing found.
TEST(ReadVersionInfoFileTest, FilesWithoutVersionInformationAreFalse) {
  support::TTempDir files;
  for (const std::string& name :
       {files.Write("plain.txt", "Plain text, no executable.\n"), files.Write("empty", ""),
        files.Root().string(), files.Path("missing")}) {
    TOutputs outputs;
    EXPECT_FALSE(outputs.Read(name)) << name;
    EXPECT_TRUE(outputs.AllUntouched());
    EXPECT_FALSE(ReadVersionInfo(name).Found) << name;
  }
}

// Count is how many bytes of Bytes the conversion may take; it may be less than Bytes holds.
struct TBytesCase {
  std::string Name;
  std::string Bytes;
  int Count;
  std::string Expected;
};

class VersionBytesToStringTest : public testing::TestWithParam<TBytesCase> {};

TEST_P(VersionBytesToStringTest, TakesCountBytesWithoutTheZeros) {
  // Starting from "previous" shows that the result replaces the text rather than being appended to
  // it.
  std::string text = "previous";
  VersionBytesToString(GetParam().Bytes.data(), GetParam().Count, text);
  EXPECT_EQ(text, GetParam().Expected);
}

// HighByteKept shows a byte above 0x7F passes through unchanged; Empty shows a count of zero gives
// an empty text.
INSTANTIATE_TEST_SUITE_P(
    Cases, VersionBytesToStringTest,
    testing::Values(TBytesCase{"TerminatingZero", std::string("1.0.0.3\0", 8), 8, "1.0.0.3"},
                    TBytesCase{"ZeroInside", std::string("a\0b\0", 4), 4, "ab"},
                    TBytesCase{"CountShorterThanTheBytes", "abcdef", 3, "abc"},
                    TBytesCase{"HighByteKept", "\xA9", 1, "\xA9"}, TBytesCase{"Empty", "", 0, ""}),
    support::TRowName());

}  // namespace
}  // namespace frekvia
