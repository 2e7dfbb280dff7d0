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

// One command line and what it must parse to. Fields a request does not use keep their defaults.
struct TLineRow {
  std::string Name;
  std::vector<std::string> Arguments;  // after the program's name
  TRequest Request;
  std::vector<std::string> Operands;  // Window: the file, if any
  // Window only: the options passed through to Qt, in their given order.
  std::vector<std::string> QtArguments = {};
  // Count only: --sorted and --format, with Tsv as the default format.
  bool Sorted = false;
  TRowsFormat Format = TRowsFormat::Tsv;
  // Window only: the value of --table, taken verbatim.
  std::optional<std::string> Table = {};  // Window
};

// A value-parameterised fixture; each TLineRow runs IsUnderstood once.
class CommandLine : public ::testing::TestWithParam<TLineRow> {};

TEST_P(CommandLine, IsUnderstood) {
  const TLineRow& row = GetParam();
  // The program path is prepended as argv[0], so rows list only what follows it.
  std::vector<std::string> arguments{"/usr/bin/frekvia"};
  arguments.insert(arguments.end(), row.Arguments.begin(), row.Arguments.end());
  const TCommandLine line = ParseCommandLine(arguments);
  // ASSERT stops the row when the request differs and prints the parser's message for diagnosis.
  ASSERT_EQ(line.Request, row.Request) << line.Message;
  if (row.Request == TRequest::Error) {
    // An error must be one line that starts with the program name and ends with the help hint; no
    // other field is checked.
    EXPECT_TRUE(line.Message.starts_with("frekvia: ")) << line.Message;
    EXPECT_TRUE(line.Message.ends_with(" Try 'frekvia --help'.")) << line.Message;
    EXPECT_EQ(line.Message.find('\n'), std::string::npos);
    return;
  }
  if (row.Request == TRequest::Window) {
    std::vector<std::string> file;
    // The optional file becomes a list of zero or one entries, so it can be compared with
    // Operands.
    if (line.File) file.push_back(*line.File);
    EXPECT_EQ(file, row.Operands);
    EXPECT_EQ(line.QtArguments, row.QtArguments);
    EXPECT_EQ(line.Table, row.Table);
    return;
  }
  // For Count and Translate the operands, sort flag and format are compared. Help and Version rows
  // compare empty operands and the defaults.
  EXPECT_EQ(line.Operands, row.Operands);
  EXPECT_EQ(line.Sorted, row.Sorted);
  EXPECT_EQ(line.Format, row.Format);
}

// After "--" every argument is an operand, even a Qt option or a subcommand name, so "-- -display
// x" gives two files and an error. Help and version take precedence over files and Qt options.
// --table takes its value verbatim, even "--", and only once. Count refuses Qt options. Translate
// needs exactly three operands, and its table cannot be "-".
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
// support::TRowName is passed as the name generator for the instantiated tests.
INSTANTIATE_TEST_SUITE_P(Lines, CommandLine, ::testing::ValuesIn(Lines), support::TRowName{});

using TKind = TTableArguments::TKind;

// The table command's arguments; an Error row has no Expected.
struct TTableRow {
  // Names the instantiated test.
  std::string Name;
  // Everything after "table"; the program path and "table" are prepended by the test.
  std::vector<std::string> Arguments;  // after "table"
  TRequest Request;
  // Left at its default for Help and Error rows, where it is not compared.
  TTableArguments Expected = {};
};

// A value-parameterised fixture; each TTableRow runs IsUnderstood once.
class TableLine : public ::testing::TestWithParam<TTableRow> {};

TEST_P(TableLine, IsUnderstood) {
  const TTableRow& row = GetParam();
  std::vector<std::string> arguments{"/usr/bin/frekvia", "table"};
  arguments.insert(arguments.end(), row.Arguments.begin(), row.Arguments.end());
  const TCommandLine line = ParseCommandLine(arguments);
  ASSERT_EQ(line.Request, row.Request) << line.Message;
  // Error rows check the message prefix and hint only; unlike the main command line, a newline in
  // the message is not checked.
  if (row.Request == TRequest::Error) {
    EXPECT_TRUE(line.Message.starts_with("frekvia: ")) << line.Message;
    EXPECT_TRUE(line.Message.ends_with(" Try 'frekvia --help'.")) << line.Message;
    return;
  }
  // Help rows stop here, having matched only the request.
  if (row.Request != TRequest::Table) return;
  const TTableArguments& got = line.TableCommand;
  const TTableArguments& expected = row.Expected;
  // Every argument field is compared, so a field the parser sets by mistake for another kind also
  // fails.
  EXPECT_EQ(got.Kind, expected.Kind);
  EXPECT_EQ(got.From, expected.From);
  EXPECT_EQ(got.To, expected.To);
  EXPECT_EQ(got.Unmapped, expected.Unmapped);
  EXPECT_EQ(got.Transliterate, expected.Transliterate);
  EXPECT_EQ(got.Set1, expected.Set1);
  EXPECT_EQ(got.Set2, expected.Set2);
  EXPECT_EQ(got.All, expected.All);
  EXPECT_EQ(got.Format, expected.Format);
  EXPECT_EQ(got.File, expected.File);
}

// Codesets needs both --from and --to. --unmapped accepts "$3F" as 0x3F, leaves the field at its
// default for "keep", and rejects 256 as not a byte. Two sets plus a destination select TrSets,
// empty sets included, and "--" makes dash-led sets operands. --show reads a named table but not
// "-". Options that belong to one kind are refused with another.
const TTableRow TableLines[] = {
    {"Codesets",
     {"--from=CP437", "--to", "CP850", "d.TLT"},
     TRequest::Table,
     {.Kind = TKind::Codesets, .From = "CP437", .To = "CP850", .File = "d.TLT"}},
    {"CodesetsUnmappedAndTranslit",
     {"--translit", "--from", "A", "--unmapped=$3F", "--to=B", "-"},
     TRequest::Table,
     {.Kind = TKind::Codesets,
      .From = "A",
      .To = "B",
      .Unmapped = 0x3F,
      .Transliterate = true,
      .File = "-"}},
    {"UnmappedKeep",
     {"--from=A", "--to=B", "--unmapped=keep", "-"},
     TRequest::Table,
     {.Kind = TKind::Codesets, .From = "A", .To = "B", .File = "-"}},
    {"Sets",
     {"a-z", "A-Z", "d.TLT"},
     TRequest::Table,
     {.Kind = TKind::TrSets, .Set1 = "a-z", .Set2 = "A-Z", .File = "d.TLT"}},
    {"SetsAfterDashes",
     {"--", "-a", "--x", "d"},
     TRequest::Table,
     {.Kind = TKind::TrSets, .Set1 = "-a", .Set2 = "--x", .File = "d"}},
    {"EmptySets", {"", "", "d"}, TRequest::Table, {.Kind = TKind::TrSets, .File = "d"}},
    {"Show", {"--show", "t.TLT"}, TRequest::Table, {.Kind = TKind::Show, .File = "t.TLT"}},
    {"ShowAllJson",
     {"--all", "--show", "--format", "json", "t"},
     TRequest::Table,
     {.Kind = TKind::Show, .All = true, .Format = TRowsFormat::Json, .File = "t"}},
    {"Help", {"a", "--help"}, TRequest::Help},
    {"Nothing", {}, TRequest::Error},
    {"SetsTooFew", {"a", "b"}, TRequest::Error},
    {"FromWithoutTo", {"--from=A", "d"}, TRequest::Error},
    {"FromWithoutValue", {"--to=B", "d", "--from"}, TRequest::Error},
    {"CodesetsTwoDests", {"--from=A", "--to=B", "d", "e"}, TRequest::Error},
    {"UnmappedNoByte", {"--from=A", "--to=B", "--unmapped=256", "d"}, TRequest::Error},
    {"UnmappedWithSets", {"--unmapped=0", "a", "b", "d"}, TRequest::Error},
    {"TranslitWithSets", {"--translit", "a", "b", "d"}, TRequest::Error},
    {"AllWithoutShow", {"--all", "a", "b", "d"}, TRequest::Error},
    {"ShowWithFrom", {"--show", "--from=A", "--to=B", "t"}, TRequest::Error},
    {"ShowBadFormat", {"--show", "--format=xml", "t"}, TRequest::Error},
    {"ShowFromInput", {"--show", "-"}, TRequest::Error},
    {"UnknownOption", {"--sorted", "a", "b", "d"}, TRequest::Error},
};
// Runs the table rows under their own fixture, named with the same generator as the main lines.
INSTANTIATE_TEST_SUITE_P(Lines, TableLine, ::testing::ValuesIn(TableLines), support::TRowName{});

}  // namespace
}  // namespace frekvia
