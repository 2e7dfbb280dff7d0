// ReadVersionInfo on files: the eight values, what is left untouched, and the
// files that have no version information.
#include "FilesTool.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "VersionFixtures.h"

namespace frekvia {
namespace {

using fixtures::Bytes;
using fixtures::Container;

constexpr char kUntouched[] = "caller's text";

// The eight outputs, all starting as kUntouched.
struct Outputs {
  std::array<std::string, 8> values;

  Outputs() { values.fill(kUntouched); }

  bool Read(const std::string& fileName) {
    auto& v = values;
    return ReadVersionInfo(fileName, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]);
  }
  bool AllUntouched() const {
    for (const std::string& value : values) {
      if (value != kUntouched) return false;
    }
    return true;
  }
};

class ReadVersionInfoTest : public testing::TestWithParam<Container> {
 protected:
  std::string WriteWrapped(const VersionContent& content) const {
    return files_.Write("file", fixtures::Wrap(GetParam(), WriteVersionBlock(content)));
  }

  fixtures::TempDirectory files_;
};

TEST_P(ReadVersionInfoTest, ReturnsTheEightValuesInOrder) {
  Outputs outputs;
  ASSERT_TRUE(outputs.Read(WriteWrapped(fixtures::SampleContent())));
  for (std::size_t i = 0; i < outputs.values.size(); ++i) {
    EXPECT_EQ(outputs.values[i], fixtures::kSampleValues[i].text)
        << fixtures::kSampleValues[i].name;
  }
}

TEST_P(ReadVersionInfoTest, WithoutTranslationIsTrueAndAssignsNothing) {
  VersionContent content = fixtures::SampleContent();
  content.translations.clear();
  Outputs outputs;
  EXPECT_TRUE(outputs.Read(WriteWrapped(content)));
  EXPECT_TRUE(outputs.AllUntouched());
}

TEST_P(ReadVersionInfoTest, TranslationToAMissingTableAssignsNothing) {
  VersionContent content = fixtures::SampleContent();
  content.translations = {{0x0409, 0x04B0}};
  Outputs outputs;
  EXPECT_TRUE(outputs.Read(WriteWrapped(content)));
  EXPECT_TRUE(outputs.AllUntouched());
}

TEST_P(ReadVersionInfoTest, EmptyValueReplacesAndMissingValueKeeps) {
  VersionContent content = fixtures::SampleContent();
  content.tables[0].strings = {{u"FileVersion", u""}, {u"ProductName", u"Frekvia"}};
  Outputs outputs;
  ASSERT_TRUE(outputs.Read(WriteWrapped(content)));
  EXPECT_EQ(outputs.values[2], "");
  EXPECT_EQ(outputs.values[6], "Frekvia");
  for (std::size_t i : {0, 1, 3, 4, 5, 7}) EXPECT_EQ(outputs.values[i], kUntouched);
}

TEST_P(ReadVersionInfoTest, TruncatedFileIsFalse) {
  const Bytes whole = fixtures::Wrap(GetParam(), fixtures::SampleBlock());
  for (std::size_t size : {std::size_t{0}, std::size_t{3}, whole.size() / 2, whole.size() - 1}) {
    Outputs outputs;
    EXPECT_FALSE(outputs.Read(files_.Write("cut", Bytes(whole.begin(), whole.begin() + size))))
        << size;
    EXPECT_TRUE(outputs.AllUntouched());
  }
}

INSTANTIATE_TEST_SUITE_P(AllContainers, ReadVersionInfoTest,
                         testing::Values(Container::Pe32, Container::Pe32Plus, Container::Elf32,
                                         Container::Elf64),
                         [](const auto& info) { return fixtures::ContainerName(info.param); });

TEST(ReadVersionInfoFileTest, ShortTranslationAssignsNothing) {
  Bytes block = fixtures::SampleBlock();
  block[fixtures::NodeOffset(block, u"Translation") + 2] = 2;  // only the language
  fixtures::TempDirectory files;
  Outputs outputs;
  EXPECT_TRUE(outputs.Read(files.Write("short", fixtures::Wrap(Container::Elf64, block))));
  EXPECT_TRUE(outputs.AllUntouched());
}

TEST(ReadVersionInfoFileTest, FilesWithoutVersionInformationAreFalse) {
  fixtures::TempDirectory files;
  const std::string text = "Plain text, no executable.\n";
  for (const std::string& name :
       {files.Write("plain.txt", Bytes(text.begin(), text.end())), files.Write("empty", {}),
        files.Path().string(), (files.Path() / "missing").string()}) {
    Outputs outputs;
    EXPECT_FALSE(outputs.Read(name)) << name;
    EXPECT_TRUE(outputs.AllUntouched());
  }
}

TEST(VersionBytesToStringTest, TakesCountBytesWithoutTheZeros) {
  struct Case {
    std::string bytes;
    int count;
    std::string expected;
  };
  const Case cases[] = {
      {std::string("1.0.0.3\0", 8), 8, "1.0.0.3"},
      {std::string("a\0b\0", 4), 4, "ab"},
      {"abcdef", 3, "abc"},
      {"\xA9", 1, "\xA9"},
      {"", 0, ""},
  };
  for (const Case& c : cases) {
    std::string text = "previous";
    VersionBytesToString(c.bytes.data(), c.count, text);
    EXPECT_EQ(text, c.expected);
  }
}

}  // namespace
}  // namespace frekvia
