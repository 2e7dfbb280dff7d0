// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

// How the command line is understood, before anything of Qt exists.
#include "CommandLine.h"

#include <gtest/gtest.h>

#include "NamedRows.h"

namespace frekvia {
namespace {

using support::PrintTo;
using TRequest = TCommandLine::TRequest;

struct TLineRow {
  std::string Name;
  std::vector<std::string> Arguments;  // after the program's name
  TRequest Request;
  std::vector<std::string> Operands;  // Window: the file, if any
  std::vector<std::string> QtArguments = {};
  bool Sorted = false;
  TRowsFormat Format = TRowsFormat::Tsv;
  std::optional<std::string> Table = {};  // Window
};

class CommandLine : public ::testing::TestWithParam<TLineRow> {};

TEST_P(CommandLine, IsUnderstood) {
  const TLineRow& row = GetParam();
  std::vector<std::string> arguments{"/usr/bin/frekvia"};
  arguments.insert(arguments.end(), row.Arguments.begin(), row.Arguments.end());
  const TCommandLine line = ParseCommandLine(arguments);
  ASSERT_EQ(line.Request, row.Request) << line.Message;
  if (row.Request == TRequest::Error) {
    EXPECT_TRUE(line.Message.starts_with("frekvia: ")) << line.Message;
    EXPECT_TRUE(line.Message.ends_with(" Try 'frekvia --help'.")) << line.Message;
    EXPECT_EQ(line.Message.find('\n'), std::string::npos);
    return;
  }
  if (row.Request == TRequest::Window) {
    std::vector<std::string> file;
    if (line.File) file.push_back(*line.File);
    EXPECT_EQ(file, row.Operands);
    EXPECT_EQ(line.QtArguments, row.QtArguments);
    EXPECT_EQ(line.Table, row.Table);
    return;
  }
  EXPECT_EQ(line.Operands, row.Operands);
  EXPECT_EQ(line.Sorted, row.Sorted);
  EXPECT_EQ(line.Format, row.Format);
}

const TLineRow Lines[] = {
    // The window.
    {"Nothing", {}, TRequest::Window, {}},
    {"OneFile", {"a.bin"}, TRequest::Window, {"a.bin"}},
    {"BytesStayBytes", {"\xff\xfe.bin"}, TRequest::Window, {"\xff\xfe.bin"}},
    {"FileAfterDashes", {"--", "-c.bin"}, TRequest::Window, {"-c.bin"}},
    {"QtOptionsBeforeFile",
     {"-style", "Fusion", "-reverse", "a.bin"},
     TRequest::Window,
     {"a.bin"},
     {"-style", "Fusion", "-reverse"}},
    {"QtJoinedOption", {"-style=Fusion"}, TRequest::Window, {}, {"-style=Fusion"}},
    {"QtOptionsAfterDashesAreFiles", {"--", "-reverse"}, TRequest::Window, {"-reverse"}},
    {"DisplayAfterDashesIsTwoFiles", {"--", "-display", "x"}, TRequest::Error, {}},
    {"SubcommandNameAfterDashesIsAFile", {"--", "count"}, TRequest::Window, {"count"}},
    {"SubcommandNameAsPathIsAFile", {"./count"}, TRequest::Window, {"./count"}},
    {"Table",
     {"--table", "t.TLT", "a.bin"},
     TRequest::Window,
     {"a.bin"},
     {},
     false,
     TRowsFormat::Tsv,
     "t.TLT"},
    {"TableJoinedAfterQtOption",
     {"-reverse", "--table=t.TLT"},
     TRequest::Window,
     {},
     {"-reverse"},
     false,
     TRowsFormat::Tsv,
     "t.TLT"},
    {"TableNamedLikeAnOption",
     {"--table", "--", "a.bin"},
     TRequest::Window,
     {"a.bin"},
     {},
     false,
     TRowsFormat::Tsv,
     "--"},
    {"TableWithoutValue", {"a.bin", "--table"}, TRequest::Error, {}},
    {"TwoTables", {"--table", "a.TLT", "--table=b.TLT"}, TRequest::Error, {}},
    {"Help", {"--help"}, TRequest::Help, {}},
    {"ShortHelpWithFile", {"-h", "a.bin"}, TRequest::Help, {}},
    {"Version", {"--version"}, TRequest::Version, {}},
    {"ShortVersion", {"-v"}, TRequest::Version, {}},
    {"VersionAfterQtOption", {"-style", "Fusion", "--version"}, TRequest::Version, {}},
    {"UnknownOption", {"--bogus", "a.bin"}, TRequest::Error, {}},
    {"UnknownShortOption", {"-x", "a.bin"}, TRequest::Error, {}},
    {"TwoFiles", {"a.bin", "b.bin"}, TRequest::Error, {}},
    {"QtOptionWithoutValue", {"-style"}, TRequest::Error, {}},
    // count.
    {"Count", {"count", "a.bin"}, TRequest::Count, {"a.bin"}},
    {"CountStandardInput", {"count", "-"}, TRequest::Count, {"-"}},
    {"CountSortedJson",
     {"count", "--sorted", "--format=json", "a.bin"},
     TRequest::Count,
     {"a.bin"},
     {},
     true,
     TRowsFormat::Json},
    {"CountOptionsAfterFile",
     {"count", "a.bin", "--format", "csv"},
     TRequest::Count,
     {"a.bin"},
     {},
     false,
     TRowsFormat::Csv},
    {"CountDashFileAfterDashes", {"count", "--", "--sorted"}, TRequest::Count, {"--sorted"}},
    {"CountHelp", {"count", "--help"}, TRequest::Help, {}},
    {"CountNoFile", {"count"}, TRequest::Error, {}},
    {"CountTwoFiles", {"count", "a", "b"}, TRequest::Error, {}},
    {"CountBadFormat", {"count", "--format=xml", "a"}, TRequest::Error, {}},
    {"CountFormatWithoutValue", {"count", "a", "--format"}, TRequest::Error, {}},
    {"CountUnknownOption", {"count", "-s", "a"}, TRequest::Error, {}},
    {"CountTakesNoQtOption", {"count", "-style", "x", "a"}, TRequest::Error, {}},
    // translate.
    {"Translate", {"translate", "t.TLT", "a", "b"}, TRequest::Translate, {"t.TLT", "a", "b"}},
    {"TranslateStreams",
     {"translate", "t.TLT", "-", "-"},
     TRequest::Translate,
     {"t.TLT", "-", "-"}},
    {"TranslateTooFew", {"translate", "t.TLT", "a"}, TRequest::Error, {}},
    {"TranslateTooMany", {"translate", "t", "a", "b", "c"}, TRequest::Error, {}},
    {"TranslateTableFromInput", {"translate", "-", "a", "b"}, TRequest::Error, {}},
    {"TranslateHasNoSorted", {"translate", "--sorted", "t", "a", "b"}, TRequest::Error, {}},
};
INSTANTIATE_TEST_SUITE_P(Lines, CommandLine, ::testing::ValuesIn(Lines), support::TRowName{});

}  // namespace
}  // namespace frekvia
