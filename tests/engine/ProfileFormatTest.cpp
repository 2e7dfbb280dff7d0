// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ProfileFormat.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "CommandOutput.h"
#include "NamedRows.h"
#include "TempDir.h"

namespace frekvia {
namespace {

using support::RunCommand;
using support::TCommandOutput;

using support::PrintTo;

// Two blocks of 4096 and a short last one.
TEntropyProfile ThreeBlocks() {
  // Block size 4096, then offset, length and entropy for each block; the lengths add up to 8292,
  // which the JSON reports as its size.
  return {4096, {{0, 4096, 0}, {4096, 4096, 7.9993}, {8192, 100, 3.25}}};
}

// TSV ends each line with \n and CSV with \r\n; every entropy value has six decimals, and the file
// name passed in does not appear in either format.
TEST(ProfileText, TsvAndCsvHaveAHeaderAndALinePerBlock) {
  EXPECT_EQ(ProfileText(TProfileFormat::Tsv, ThreeBlocks(), "x"),
            "offset\tlength\tentropy\n0\t4096\t0.000000\n4096\t4096\t7.999300\n"
            "8192\t100\t3.250000\n");
  EXPECT_EQ(ProfileText(TProfileFormat::Csv, ThreeBlocks(), "x"),
            "offset,length,entropy\r\n0,4096,0.000000\r\n4096,4096,7.999300\r\n"
            "8192,100,3.250000\r\n");
}

TEST(ProfileText, JsonHasTheFileTheSizesAndTheBlocks) {
  // The quote in the file name comes out escaped as \" inside the JSON string.
  EXPECT_EQ(ProfileText(TProfileFormat::Json, ThreeBlocks(), "a\"b.bin"),
            "{\"file\": \"a\\\"b.bin\", \"size\": 8292, \"block_size\": 4096, \"blocks\": [\n"
            "  {\"offset\": 0, \"length\": 4096, \"entropy\": 0.000000},\n"
            "  {\"offset\": 4096, \"length\": 4096, \"entropy\": 7.999300},\n"
            "  {\"offset\": 8192, \"length\": 100, \"entropy\": 3.250000}\n]}\n");
  // With no blocks, the size is 0 and the array holds only the line break before its closing
  // bracket.
  EXPECT_EQ(ProfileText(TProfileFormat::Json, {65536, {}}, "-"),
            "{\"file\": \"-\", \"size\": 0, \"block_size\": 65536, \"blocks\": [\n]}\n");
}

// What libxml2's reader finds at an XPath in the file; the SVG's elements
// are in its namespace, hence local-name().
std::string XPath(const std::string& file, const std::string& path) {
  // The XPath is wrapped in double quotes and the file in single quotes for the shell; the
  // trailing newline that xmllint prints is dropped before comparing.
  std::string found = RunCommand("xmllint --xpath \"" + path + "\" '" + file + "'").Text;
  if (found.ends_with('\n')) found.pop_back();
  return found;
}

struct TPlotCase {
  std::string Name;
  TEntropyProfile Profile;
  std::string FileName;
  std::string Title;       // as the XML reader gives it back
  std::string TickLabels;  // of the offset axis, a line each
};

class SvgRow : public ::testing::TestWithParam<TPlotCase> {};

TEST_P(SvgRow, IsXmlThatAReaderTakesWithTitleAndAxes) {
  support::TTempDir dir;
  const std::string svg = ProfileText(TProfileFormat::Svg, GetParam().Profile, GetParam().FileName);
  const std::string file = dir.Write("plot.svg", svg);
  // With stderr joined to stdout, a well-formed file gives no output at all and exit status 0.
  EXPECT_EQ(RunCommand("xmllint --noout '" + file + "' 2>&1"), (TCommandOutput{"", 0}));
  const std::string root = "/*[local-name()='svg']";
  EXPECT_EQ(XPath(file, "string(" + root + "/@version)"), "1.1");
  EXPECT_EQ(XPath(file, "string(" + root + "/@width)"), "1000");
  EXPECT_EQ(XPath(file, "namespace-uri(" + root + ")"), "http://www.w3.org/2000/svg");
  EXPECT_EQ(XPath(file, "string(" + root + "/*[local-name()='title'])"), GetParam().Title);
  // The text nodes of the third g element, one per line: the offset tick labels first, then the
  // two axis titles.
  EXPECT_EQ(XPath(file, root + "/*[local-name()='g'][3]/*[local-name()='text']/text()"),
            GetParam().TickLabels);
}

constexpr std::int64_t MiB = std::int64_t{1} << 20;

TEntropyProfile ThreeMebibytes() {
  // Three blocks of 1 MiB each, 3 MiB in total, so the expected ticks step by 512K from 0 to 3M.
  return {MiB, {{0, MiB, 8}, {MiB, MiB, 1}, {2 * MiB, MiB, 4}}};
}

// In the markup case the title read back keeps <, & and the quotes as literal characters, so the
// SVG must have escaped them; bytes 0x01 and 0xFF each come back as the replacement character EF
// BF BD. An empty profile still gets an axis running from 0 to 1.
INSTANTIATE_TEST_SUITE_P(
    ProfileText, SvgRow,
    ::testing::Values(
        TPlotCase{"Blocks", ThreeBlocks(), "plain.bin", "plain.bin",
                  "0\n2K\n4K\n6K\n8K\noffset (bytes)\nentropy (bits per byte)"},
        TPlotCase{"Mebibytes", ThreeMebibytes(), "m.bin", "m.bin",
                  "0\n512K\n1M\n1.5M\n2M\n2.5M\n3M\noffset (bytes)\nentropy (bits per byte)"},
        TPlotCase{"MarkupInTheName", ThreeBlocks(), "<a & \"b\">\x01\xFF.bin",
                  "<a & \"b\">\xEF\xBF\xBD\xEF\xBF\xBD.bin",
                  "0\n2K\n4K\n6K\n8K\noffset (bytes)\nentropy (bits per byte)"},
        TPlotCase{"Empty", TEntropyProfile{4096, {}}, "empty", "empty",
                  "0\n1\noffset (bytes)\nentropy (bits per byte)"}),
    support::TRowName());

}  // namespace
}  // namespace frekvia
