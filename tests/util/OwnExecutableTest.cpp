// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

// The product's version resource as the build embeds it: read back from the
// executables, kept by strip, gone once its section is removed.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "ByteSource.h"
#include "FilesTool.h"
#include "TempDir.h"
#include "VersionFile.h"
#include "VersionFixtures.h"
#include "VersionSection.h"

namespace frekvia {
namespace {

constexpr std::array<const char*, VersionValueNames.size()> ProductValues = {
    "Korvanth",
    "Performs a byte distribution count",
    "1.0.0.3",
    "",
    "Copyright \xA9 2026 Korvanth",
    "",
    "Frekvia",
    "1.0.0.0"};

std::vector<std::string> Executables() {
  std::vector<std::string> executables = {FREKVIA_EMBEDDED_SAMPLE};
#ifdef FREKVIA_EXECUTABLE
  executables.push_back(FREKVIA_EXECUTABLE);
#endif
  return executables;
}

struct TReadResult {
  bool Found;
  std::array<std::string, VersionValueNames.size()> Values;
};

TReadResult Read(const std::string& fileName) {
  TReadResult result;
  auto& v = result.Values;
  result.Found = ReadVersionInfo(fileName, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]);
  return result;
}

std::string Quoted(const std::string& text) {
  return "'" + text + "'";
}

class OwnExecutableTest : public testing::TestWithParam<std::string> {
 protected:
  // A copy of the executable, changed by the given tool.
  std::string Processed(const std::string& command) const {
    const std::string copy = files_.Path("copy");
    std::filesystem::copy_file(GetParam(), copy);
    EXPECT_EQ(std::system((command + " " + Quoted(copy)).c_str()), 0) << command;
    return copy;
  }

  support::TTempDir files_;
};

TEST_P(OwnExecutableTest, CarriesTheProductValues) {
  const TReadResult result = Read(GetParam());
  ASSERT_TRUE(result.Found);
  for (std::size_t i = 0; i < ProductValues.size(); ++i) {
    EXPECT_EQ(result.Values[i], ProductValues[i]) << VersionValueNames[i];
  }
}

TEST_P(OwnExecutableTest, CarriesTheFixedVersionAndTranslation) {
  std::optional<TVersionBlock> block = CopyVersionBlock(GetParam(), VersionBlockSize(GetParam()));
  ASSERT_TRUE(block);
  const std::optional<TVersionValue> fixed = block->Query("\\");
  ASSERT_TRUE(fixed);
  ASSERT_EQ(fixed->Length, 52u);
  const auto* info = static_cast<const std::uint8_t*>(fixed->Data);
  EXPECT_EQ(LoadU32(info + 8), 0x00010000u);   // file version 1.0
  EXPECT_EQ(LoadU32(info + 12), 0x00000003u);  // .0.3
  EXPECT_EQ(LoadU32(info + 16), 0x00010000u);  // product version 1.0
  EXPECT_EQ(LoadU32(info + 20), 0x00000003u);  // .0.3
  const std::optional<TVersionValue> translation = block->Query("\\VarFileInfo\\Translation");
  ASSERT_TRUE(translation);
  ASSERT_EQ(translation->Length, 4u);
  const auto* pair = static_cast<const std::uint8_t*>(translation->Data);
  EXPECT_EQ(LoadU16(pair), 0x0807);
  EXPECT_EQ(LoadU16(pair + 2), 0x04E4);
}

TEST_P(OwnExecutableTest, StripKeepsTheVersionSection) {
  const TReadResult result = Read(Processed(FREKVIA_STRIP));
  EXPECT_TRUE(result.Found);
  EXPECT_EQ(result.Values[6], "Frekvia");
}

TEST_P(OwnExecutableTest, WithoutTheVersionSectionReadVersionInfoIsFalse) {
  const std::string command =
      std::string(FREKVIA_OBJCOPY) + " --remove-section " + VersionSectionName;
  EXPECT_FALSE(Read(Processed(command)).Found);
}

INSTANTIATE_TEST_SUITE_P(Executables, OwnExecutableTest, testing::ValuesIn(Executables()),
                         [](const auto& info) {
                           return std::filesystem::path(info.param).stem().string();
                         });

}  // namespace
}  // namespace frekvia
