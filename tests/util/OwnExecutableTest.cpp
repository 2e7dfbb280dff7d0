// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

// The product's version resource as the build embeds it: read back from the
// executables, kept by strip, gone once its section is removed.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "ByteSource.h"
#include "Cp1252.h"
#include "FilesTool.h"
#include "NamedRows.h"
#include "ProductValues.h"
#include "TempDir.h"
#include "VersionFile.h"
#include "VersionFixtures.h"
#include "VersionSection.h"

namespace frekvia {
namespace {

// Name is the row's name for TRowName and test filters; Path is where the build put the file.
struct TExecutable {
  std::string Name;
  std::string Path;
};

// Lets gtest show a row by its name rather than its path.
void PrintTo(const TExecutable& executable, std::ostream* out) {
  *out << executable.Name;
}

// The sample is always tested; the program itself only when the build defines FREKVIA_EXECUTABLE.
std::vector<TExecutable> Executables() {
  std::vector<TExecutable> executables = {{"util_embedded_sample", FREKVIA_EMBEDDED_SAMPLE}};
#ifdef FREKVIA_EXECUTABLE
  executables.push_back({"frekvia", FREKVIA_EXECUTABLE});
#endif
  return executables;
}

// Single quotes make the shell take a path with spaces as one word.
std::string Quoted(const std::string& text) {
  return "'" + text + "'";
}

// The four 16-bit parts of two 32-bit words, most significant first: "1.0.0.3".
std::string DottedVersion(const std::uint8_t* words) {
  const std::uint32_t high = LoadU32(words);
  const std::uint32_t low = LoadU32(words + 4);
  return std::to_string(high >> 16) + "." + std::to_string(high & 0xFFFF) + "." +
         std::to_string(low >> 16) + "." + std::to_string(low & 0xFFFF);
}

class OwnExecutableTest : public testing::TestWithParam<TExecutable> {
 protected:
  // A copy of the executable, changed by the given tool.
  std::string Processed(const std::string& command) const {
    // Each test has its own TTempDir, so the name "copy" is free and copy_file does not meet an
    // existing file.
    const std::string copy = files_.Path("copy");
    std::filesystem::copy_file(GetParam().Path, copy);
    // A nonzero exit fails the test but still returns the copy, so the checks that follow run on
    // whatever the tool left.
    EXPECT_EQ(std::system((command + " " + Quoted(copy)).c_str()), 0) << command;
    return copy;
  }

  support::TTempDir files_;
};

// The resource holds Windows-1252 text, so every value is converted to UTF-8 before it is compared
// with the product values.
TEST_P(OwnExecutableTest, CarriesTheProductValues) {
  const TVersionInfo info = ReadVersionInfo(GetParam().Path);
  ASSERT_TRUE(info.Found);
  EXPECT_EQ(Cp1252ToUtf8(info["CompanyName"]), product::CompanyName);
  EXPECT_EQ(Cp1252ToUtf8(info["FileDescription"]), product::FileDescription);
  EXPECT_EQ(Cp1252ToUtf8(info["FileVersion"]), product::FileVersion);
  EXPECT_EQ(Cp1252ToUtf8(info["InternalName"]), product::InternalName);
  EXPECT_EQ(Cp1252ToUtf8(info["LegalCopyright"]), product::LegalCopyright);
  EXPECT_EQ(Cp1252ToUtf8(info["OriginalFilename"]), product::OriginalFilename);
  EXPECT_EQ(Cp1252ToUtf8(info["ProductName"]), product::ProductName);
  EXPECT_EQ(Cp1252ToUtf8(info["ProductVersion"]), product::ProductVersion);
}

TEST_P(OwnExecutableTest, CarriesTheFixedVersionAndTranslation) {
  const std::string& path = GetParam().Path;
  // Copies the raw block, sized by VersionBlockSize, so the fixed part and the translation can be
  // queried directly.
  std::optional<TVersionBlock> block = CopyVersionBlock(path, VersionBlockSize(path));
  ASSERT_TRUE(block);
  // The root value is the 52-byte fixed part; the file version words start at byte 8 and the
  // product version words at byte 16.
  const std::optional<TVersionValue> fixed = block->Query("\\");
  ASSERT_TRUE(fixed);
  ASSERT_EQ(fixed->Length, 52u);
  const auto* info = static_cast<const std::uint8_t*>(fixed->Data);
  EXPECT_EQ(DottedVersion(info + 8), product::FixedFileVersion);
  EXPECT_EQ(DottedVersion(info + 16), product::FixedProductVersion);
  // Four bytes: the language word first, then the code page word.
  const std::optional<TVersionValue> translation = block->Query("\\VarFileInfo\\Translation");
  ASSERT_TRUE(translation);
  ASSERT_EQ(translation->Length, 4u);
  const auto* pair = static_cast<const std::uint8_t*>(translation->Data);
  EXPECT_EQ(LoadU16(pair), product::Language);
  EXPECT_EQ(LoadU16(pair + 2), product::CodePage);
}

TEST_P(OwnExecutableTest, StripKeepsTheVersionSection) {
  // The copy is stripped with the tool the build found; the version section must outlive it.
  const TVersionInfo info = ReadVersionInfo(Processed(FREKVIA_STRIP));
  EXPECT_TRUE(info.Found);
  EXPECT_EQ(Cp1252ToUtf8(info["ProductName"]), product::ProductName);
}

TEST_P(OwnExecutableTest, WithoutTheVersionSectionReadVersionInfoIsFalse) {
  // objcopy drops exactly the version section, which leaves nothing for ReadVersionInfo to find.
  const std::string command =
      std::string(FREKVIA_OBJCOPY) + " --remove-section " + VersionSectionName;
  EXPECT_FALSE(ReadVersionInfo(Processed(command)).Found);
}

// Rows come from Executables() at start-up, each instance named after its row.
INSTANTIATE_TEST_SUITE_P(Executables, OwnExecutableTest, testing::ValuesIn(Executables()),
                         support::TRowName());

}  // namespace
}  // namespace frekvia
