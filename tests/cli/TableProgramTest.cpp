// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

// The built program's table command against the tools whose tables it makes:
// iconv(1) on each single byte, GNU tr on the 256 bytes; and --show.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "NamedRows.h"
#include "RunProgram.h"
#include "TempDir.h"
#include "TextReaders.h"

namespace frekvia {
namespace {

using support::PrintTo;
using support::TTempDir;
using test::RunFrekvia;
using test::RunProgram;
using test::TRun;

// Holds the 256 byte values in order, so position b holds b. It serves as the identity table, and
// as tr's input, where it yields tr's whole mapping byte for byte.
std::string AllBytes() {
  std::string bytes;
  for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
  return bytes;
}

// Formats a byte as "$" and two uppercase hex digits, as in the program's messages; for example,
// 233 gives "$E9".
std::string Hex(int b) {
  char text[16];
  std::snprintf(text, sizeof text, "$%02X", b);
  return text;
}

// True only for text that starts with "frekvia: " and has exactly one newline, at its end.
bool IsOneLine(const std::string& text) {
  return text.starts_with("frekvia: ") && text.ends_with('\n') &&
         text.find('\n') == text.size() - 1;
}

// --- from two code sets -----------------------------------------------------------

struct TCodesetRow {
  std::string Name;
  std::string From;
  std::string To;
  // Extra options for the table command, placed before DEST.
  std::vector<std::string> Options;
  int Unmapped;  // -1: kept
  // Added to the environment of both the program and every iconv run.
  std::vector<std::string> Environment;
};

class CodesetTables : public ::testing::TestWithParam<TCodesetRow> {};

// Builds the table with DEST "-", so it arrives on standard output, then runs iconv once for each
// byte. Where iconv turns a byte into exactly one byte, the table must map it to that byte. Any
// other outcome counts as unmapped, and the byte must then be kept or become row.Unmapped. All
// unmapped bytes are listed in ascending order in a single standard-error line.
TEST_P(CodesetTables, AreIconvOnEachByte) {
  const TCodesetRow& row = GetParam();
  std::vector<std::string> arguments{"table", "--from=" + row.From, "--to=" + row.To};
  arguments.insert(arguments.end(), row.Options.begin(), row.Options.end());
  arguments.push_back("-");
  const TRun made = RunFrekvia(arguments, {.Environment = row.Environment});
  ASSERT_EQ(made.ExitCode, 0) << made.Err;
  ASSERT_EQ(made.Out.size(), 256u);

  // With --translit, iconv gets the //TRANSLIT suffix on its target, so both programs
  // transliterate.
  const bool translit = std::ranges::count(row.Options, "--translit") > 0;
  const std::string iconvTo = row.To + (translit ? "//TRANSLIT" : "");
  std::string unmapped;
  int unmappedCount = 0;
  for (int b = 0; b < 256; ++b) {
    const TRun iconv =
        RunProgram({"/usr/bin/iconv", "-f", row.From, "-t", iconvTo},
                   {.Input = std::string(1, static_cast<char>(b)), .Environment = row.Environment});
    // An iconv failure, empty output, or output of several characters is not a single-byte
    // counterpart.
    if (iconv.ExitCode == 0 && iconv.Out.size() == 1) {
      EXPECT_EQ(made.Out[b], iconv.Out[0]) << "byte " << Hex(b);
    } else {
      EXPECT_EQ(static_cast<std::uint8_t>(made.Out[b]), row.Unmapped < 0 ? b : row.Unmapped)
          << "byte " << Hex(b) << " has no counterpart";
      unmapped += ' ';
      unmapped += Hex(b);
      ++unmappedCount;
    }
  }
  if (unmappedCount == 0) {
    EXPECT_EQ(made.Err, "");
  } else {
    // For example, two unmapped bytes $81 and $8D with Unmapped 0x3F must give "frekvia: 2 bytes
    // have no counterpart: $81 $8D, each made $3F" and a newline.
    EXPECT_EQ(made.Err, "frekvia: " + std::to_string(unmappedCount) +
                            (unmappedCount == 1 ? " byte has" : " bytes have") +
                            " no counterpart:" + unmapped + ", " +
                            (row.Unmapped < 0 ? "kept" : "each made " + Hex(row.Unmapped)) + "\n");
  }
}

// Passed to both the program and iconv for the transliterating row.
const std::vector<std::string> CUtf8 = {"LC_ALL=C.UTF-8"};

const TCodesetRow CodesetRows[] = {
    {"Cp437ToWindows1252", "CP437", "WINDOWS-1252", {}, -1, {}},
    {"Cp850ToWindows1252", "CP850", "WINDOWS-1252", {}, -1, {}},
    {"Windows1252ToCp437", "WINDOWS-1252", "CP437", {}, -1, {}},
    {"Ibm037ToLatin1", "IBM037", "ISO-8859-1", {}, -1, {}},
    {"Latin1ToIbm037", "ISO-8859-1", "IBM037", {}, -1, {}},
    {"Koi8rToCp1251", "KOI8-R", "CP1251", {}, -1, {}},
    // iconv gives CP1255's letters out only once it knows no combining mark follows.
    {"Cp1255ToLatin8", "CP1255", "ISO-8859-8", {}, -1, {}},
    {"Windows1252ToLatin1Unmapped", "WINDOWS-1252", "ISO-8859-1", {"--unmapped=0x3F"}, 0x3F, {}},
    {"Latin1ToAsciiTransliterated", "ISO-8859-1", "ASCII", {"--translit"}, -1, CUtf8},
};
INSTANTIATE_TEST_SUITE_P(Pairs, CodesetTables, ::testing::ValuesIn(CodesetRows),
                         support::TRowName{});

// All four forms of 65 (quoted, decimal, $ hex, 0x hex) must fill byte 0x81, which this test
// expects to be unmapped. The check on 'a' shows that mapped bytes are left alone.
TEST(CodesetTable, UnmappedTakesEveryEntryForm) {
  for (const char* form : {"'A'", "65", "$41", "0x41"}) {
    const TRun made = RunFrekvia({"table", "--from=WINDOWS-1252", "--to=ISO-8859-1",
                                  std::string("--unmapped=") + form, "-"});
    ASSERT_EQ(made.ExitCode, 0) << form;
    EXPECT_EQ(made.Out[0x81], 'A') << form;
    EXPECT_EQ(made.Out['a'], 'a') << form;
  }
}

struct TRefusalRow {
  std::string Name;
  std::vector<std::string> Arguments;  // before DEST
  std::string Reason;                  // a part of the message
};

class Refusals : public ::testing::TestWithParam<TRefusalRow> {};

// A table that cannot be made leaves DEST as it was.
TEST_P(Refusals, AreUsageErrorsThatKeepDest) {
  // Expects exit status 2, one message line containing Reason, DEST's three bytes unchanged, and
  // no other entry created beside it.
  const TRefusalRow& row = GetParam();
  const TTempDir dir;
  const std::string dest = dir.Write("dest.TLT", std::string("old"));
  std::vector<std::string> arguments = row.Arguments;
  arguments.push_back(dest);
  const TRun run = RunFrekvia(arguments);
  EXPECT_EQ(run.ExitCode, 2);
  EXPECT_TRUE(IsOneLine(run.Err)) << run.Err;
  EXPECT_NE(run.Err.find(row.Reason), std::string::npos) << run.Err;
  EXPECT_EQ(test::ReadText(dest), "old");
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"dest.TLT"});
}

// Covers multi-byte sets and unknown names, on either side.
const TRefusalRow CodesetRefusals[] = {
    {"Utf8Source", {"table", "--from=UTF-8", "--to=CP437"}, "UTF-8 is not a single-byte code set"},
    {"Utf16Target", {"table", "--from=CP437", "--to=UTF-16"}, "UTF-16 is not a single-byte"},
    {"Gb18030Source", {"table", "--from=GB18030", "--to=CP437"}, "GB18030 is not a single-byte"},
    {"ShiftJisTarget", {"table", "--from=CP437", "--to=SHIFT_JIS"}, "SHIFT_JIS is not a single"},
    {"UnknownSource",
     {"table", "--from=NO-SUCH-SET", "--to=CP437"},
     "'NO-SUCH-SET'; 'iconv --list'"},
    {"UnknownTarget",
     {"table", "--from=CP437", "--to=NO-SUCH-SET"},
     "'NO-SUCH-SET'; 'iconv --list'"},
};
INSTANTIATE_TEST_SUITE_P(Codesets, Refusals, ::testing::ValuesIn(CodesetRefusals),
                         support::TRowName{});

// --- from two sets as tr takes them -----------------------------------------------

struct TSetsRow {
  std::string Name;
  std::string Set1;
  std::string Set2;
};

// LC_ALL=C makes tr's ranges and classes work byte-wise. Feeding it all 256 bytes gives, at
// position b, what tr makes of b.
TRun Tr(const TSetsRow& row) {
  return RunProgram({"/usr/bin/tr", row.Set1, row.Set2},
                    {.Input = AllBytes(), .Environment = {"LC_ALL=C"}});
}

class TrTables : public ::testing::TestWithParam<TSetsRow> {};

// The program's table must equal tr's output at every position, with nothing on standard error.
TEST_P(TrTables, AreWhatTrDoesToTheBytes) {
  const TSetsRow& row = GetParam();
  const TRun tr = Tr(row);
  ASSERT_EQ(tr.ExitCode, 0) << tr.Err;
  const TRun made = RunFrekvia({"table", row.Set1, row.Set2, "-"});
  ASSERT_EQ(made.ExitCode, 0) << made.Err;
  EXPECT_EQ(made.Err, "");
  ASSERT_EQ(made.Out.size(), 256u);
  for (int b = 0; b < 256; ++b) {
    EXPECT_EQ(static_cast<std::uint8_t>(made.Out[b]), static_cast<std::uint8_t>(tr.Out[b]))
        << "byte " << Hex(b);
  }
}

// A class into a range shows both its members and their order.
const TSetsRow TrRows[] = {
    {"Range", "a-z", "A-Z"},
    {"Set2ExtendedWithItsLastByte", "a-z", "A-C"},
    {"Set2Truncated", "abc", "xyzw"},
    {"LastPlaceCounts", "aa", "xy"},
    {"Escapes", "\\a\\b\\f\\n\\r\\t\\v\\\\", "abfnrtvB"},
    {"OtherEscapedByteIsItself", "\\q\\[", "xy"},
    {"OctalRanges", "\\200-\\377", "\\000-\\177"},
    {"ControlsToSpace", "\\000-\\037\\177", " "},
    {"OctalOfThreeDigitsAtMost", "\\1234", "xy"},
    {"AmbiguousOctalIsTwoDigits", "\\400", "xy"},
    {"EscapedDashIsNoRange", "a\\-z", "123"},
    {"DashAtEndIsLiteral", "a-", "xy"},
    {"RangeOfBrackets", "[-]", "x"},
    {"RangeEndsAtABracket", "A-[:upper:]", "\\200-\\377"},
    {"EscapedBracketIsLiteral", "\\[:upper:]", "\\200-\\377"},
    {"DashAfterClassIsLiteral", "[:upper:]-Z", "\\200-\\377"},
    {"Alnum", "[:alnum:]", "\\200-\\377"},
    {"Alpha", "[:alpha:]", "\\200-\\377"},
    {"Blank", "[:blank:]", "\\200-\\377"},
    {"Cntrl", "[:cntrl:]", "\\200-\\377"},
    {"Digit", "[:digit:]", "\\200-\\377"},
    {"Graph", "[:graph:]", "\\200-\\377"},
    {"Print", "[:print:]", "\\200-\\377"},
    {"Punct", "[:punct:]", "\\200-\\377"},
    {"Space", "[:space:]", "\\200-\\377"},
    {"Xdigit", "[:xdigit:]", "\\200-\\377"},
    {"LowerToUpper", "[:lower:]", "[:upper:]"},
    {"CaseSwapped", "[:upper:][:lower:]", "[:lower:][:upper:]"},
    {"SameClass", "[:upper:]", "[:upper:]"},
    {"LowerToRange", "[:lower:]", "A-Z"},
    {"CaseClassAfterRepeat", "ab[:lower:]", "[x*2][:upper:]"},
    {"CaseClassAfterFill", "ab[:lower:]", "[x*][:upper:]"},
    // tr looks for the other class no further than one place past SET1's end.
    {"CaseClassBeyondSet1", "a", "xy[:upper:]"},
    {"CaseClassBeyondEmptySet1", "", "0[:lower:]"},
    {"Equivalence", "[=a=]b", "xy"},
    {"EquivalenceOfABracket", "[=]=]", "x"},
    {"EquivalenceOfAnEscape", "[=\\141=]", "x"},
    {"RepeatInSet1", "[a*3]b", "xyzw"},
    {"RepeatInSet2", "abcdef", "A[x*2]Z"},
    {"OctalRepeatCount", "abcdefghij", "[x*010]Z"},
    {"RepeatOfAnEscape", "abc", "[\\]*3]"},
    {"RepeatOfABracket", "abc", "[]*3]"},
    {"HugeRepeatCount", "ab", "[x*4000000000]y"},
    {"Fill", "a-z", "A[x*]Z"},
    {"FillOfZeroCount", "abc", "[x*00]"},
    {"FillOfNothingLeft", "a", "b[x*]"},
    {"UnclosedBracket", "[a", "xy"},
    {"UnclosedClass", "[:upper", "xyz"},
    {"UnclosedRepeat", "[x*", "ab"},
    {"UnclosedRepeatCount", "[a*3", "xy"},
    {"NoRepeatWithoutStar", "[*3]", "x"},
    {"TrailingBackslash", "a\\", "xy"},
    {"BackslashAlone", "a", "\\"},
    {"EmptySets", "", ""},
    {"EmptySet1", "", "x"},
};
INSTANTIATE_TEST_SUITE_P(Sets, TrTables, ::testing::ValuesIn(TrRows), support::TRowName{});

class TrRefusals : public ::testing::TestWithParam<TSetsRow> {};

// Only the refusals are compared: tr must exit non-zero, and the program must exit 2 with no table
// and a one-line message. The two messages are not compared with each other.
TEST_P(TrRefusals, AreTrsWithAReason) {
  const TSetsRow& row = GetParam();
  EXPECT_NE(Tr(row).ExitCode, 0);
  const TRun made = RunFrekvia({"table", row.Set1, row.Set2, "-"});
  EXPECT_EQ(made.ExitCode, 2);
  EXPECT_EQ(made.Out, "");
  EXPECT_TRUE(IsOneLine(made.Err)) << made.Err;
}

const TSetsRow TrRefusalRows[] = {
    {"ReverseRange", "z-a", "x"},
    {"ReverseRangeToAnEscape", "z-\\141", "x"},
    {"InvalidClass", "[:foo:]", "x"},
    {"MissingClassName", "[::]", "x"},
    {"ClassNameWithABracket", "[:]:]", "x"},
    {"MissingEquivalenceCharacter", "[==]", "x"},
    {"EquivalenceOfTwo", "[=ab=]", "x"},
    {"EquivalenceInSet2", "a", "[=b=]"},
    {"OtherClassInSet2", "a", "[:digit:]"},
    {"OtherClassInSet2WithEmptySet1", "", "[:digit:]"},
    {"CaseClassAgainstRange", "a-z", "[:upper:]"},
    {"CaseClassAgainstOtherClass", "[:alpha:]", "[:upper:]"},
    {"CaseClassMisaligned", "ab[:lower:]", "x[:upper:]"},
    {"CaseClassPastSet1", "[:lower:]", "[:lower:][:upper:]"},
    {"CaseClassWithEmptySet1", "", "[:upper:]"},
    {"Set2EndsInClass", "[:lower:]0-9", "[:upper:]"},
    {"FillInSet1", "[a*]", "x"},
    {"ZeroRepeatInSet1", "[a*0]", "x"},
    {"TwoFills", "a", "[x*][y*]"},
    {"RepeatCountNoNumber", "abc", "[x*b]"},
    {"RepeatCountTrailingLetter", "abc", "[x*3x]"},
    {"RepeatCountBadOctal", "abc", "[x*08]"},
    {"RepeatCountOverflow", "abc", "[x*99999999999999999999]"},
    {"RepeatCountNegative", "abc", "[x*-1]"},
    {"EmptySet2", "a", ""},
};
INSTANTIATE_TEST_SUITE_P(Sets, TrRefusals, ::testing::ValuesIn(TrRefusalRows), support::TRowName{});

// --- --show -------------------------------------------------------------------

// Three changes: a control, a letter, a byte outside ASCII (Windows-1252's é).
std::string KnownChanges(const TTempDir& dir) {
  // Starts from the identity table, so only these three entries differ, and they come in ascending
  // source order: 10, 65, 233.
  std::string table = AllBytes();
  table['\n'] = ' ';
  table['A'] = 'a';
  table[0xE9] = 'e';
  return dir.Write("known.TLT", table);
}

// Only the changed bytes are listed, with a header line and tab separators. Byte 0xE9's name is
// written as the UTF-8 bytes C3 A9.
TEST(Show, ListsTheChangesAsCountsRows) {
  const TTempDir dir;
  const TRun run = RunFrekvia({"table", "--show", KnownChanges(dir)});
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_EQ(run.Err, "");
  EXPECT_EQ(run.Out,
            "value\thex\tname\tto\ttoHex\ttoName\n"
            "10\t0A\tLF\t32\t20\tSPC\n"
            "65\t41\t'A'\t97\t61\t'a'\n"
            "233\tE9\t'\xC3\xA9'\t101\t65\t'e'\n");
}

// --all gives one record per byte plus the header, 257 in all, so record 1 + b describes byte b.
// Record 45 (1 + ',') checks that a name containing a comma survives CSV quoting.
TEST(Show, AllListsEveryByte) {
  const TTempDir dir;
  const TRun run = RunFrekvia({"table", "--show", "--all", "--format=csv", KnownChanges(dir)});
  EXPECT_EQ(run.ExitCode, 0);
  const auto records = test::ParseCsv(run.Out);
  ASSERT_EQ(records.size(), 257u);
  EXPECT_EQ(records[0],
            (std::vector<std::string>{"value", "hex", "name", "to", "toHex", "toName"}));
  EXPECT_EQ(records[1 + ','], (std::vector<std::string>{"44", "2C", "','", "44", "2C", "','"}));
  EXPECT_EQ(records[1 + 'A'], (std::vector<std::string>{"65", "41", "'A'", "97", "61", "'a'"}));
}

// The rows hold only the three changes, so index 2 is byte 233. Numbers are compared as their
// source text through Number().
TEST(Show, Json) {
  const TTempDir dir;
  const std::string table = KnownChanges(dir);
  const TRun run = RunFrekvia({"table", "--show", "--format=json", table});
  EXPECT_EQ(run.ExitCode, 0);
  const test::TJson json = test::ParseJson(run.Out);
  EXPECT_EQ(json["table"].String(), table);
  ASSERT_EQ(json["rows"].Size(), 3u);
  const test::TJson& row = json["rows"][2];
  EXPECT_EQ(row["value"].Number(), "233");
  EXPECT_EQ(row["hex"].String(), "E9");
  EXPECT_EQ(row["name"].String(), "'\xC3\xA9'");
  EXPECT_EQ(row["to"].Number(), "101");
  EXPECT_EQ(row["toHex"].String(), "65");
  EXPECT_EQ(row["toName"].String(), "'e'");
}

// An identity table prints this sentence instead of a header and rows.
TEST(Show, ATableThatChangesNothingSaysSo) {
  const TTempDir dir;
  const TRun run = RunFrekvia({"table", "--show", dir.Write("same.TLT", AllBytes())});
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_EQ(run.Out, "The table changes no byte.\n");
}

// A table of 255 bytes, one short, and a missing path must both give exit 1. That status is
// distinct from the usage-error status 2 that Refusals checks.
TEST(Show, ATableFileThatIsShortOrMissingIsAFileError) {
  const TTempDir dir;
  for (const std::string& table :
       {dir.Write("short.TLT", std::string(255, 'x')), dir.Path("none")}) {
    const TRun run = RunFrekvia({"table", "--show", table});
    EXPECT_EQ(run.ExitCode, 1) << table;
    EXPECT_EQ(run.Out, "") << table;
    EXPECT_TRUE(IsOneLine(run.Err)) << run.Err;
  }
}

// --- DEST ---------------------------------------------------------------------

TEST(TableDest, ReplacesAFileWithTheTable) {
  // The old DEST is 1000 bytes, so any result that left old bytes beyond 256 would fail the size
  // check. No other entry may remain in the folder.
  const TTempDir dir;
  const std::string dest = dir.Write("dest.TLT", std::string(1000, 'x'));
  const TRun run = RunFrekvia({"table", "a-z", "A-Z", dest});
  EXPECT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_EQ(run.Out, "");
  const std::string table = test::ReadText(dest);
  ASSERT_EQ(table.size(), 256u);
  EXPECT_EQ(table['q'], 'Q');
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"dest.TLT"});
}

TEST(TableDest, ThatCannotBeCreatedIsAFileError) {
  // The parent folder does not exist, so DEST cannot be created.
  const TRun run = RunFrekvia({"table", "a", "b", "/nonexistent/dest.TLT"});
  EXPECT_EQ(run.ExitCode, 1);
  EXPECT_TRUE(IsOneLine(run.Err)) << run.Err;
}

// --- the shelf --------------------------------------------------------------------

// The build tree's shelf, which the package installs: each table is 256
// bytes and has its line in the manual's TABLE SHELF, and each does what its
// name says to a byte that shows it.
TEST(TableShelf, TablesAreWhatTheManualLists) {
  // Keeps the manual from ".SH TABLE SHELF" up to the next ".SH"; when there is none, the length
  // npos - from runs to the end. Each entry is "\n.TP\n.B name", and the name begins 8 characters
  // after the first newline. Backslashes, which are roff escapes, are erased to get the file name.
  std::string manual = test::ReadText(FREKVIA_MANUAL);
  const std::size_t from = manual.find(".SH TABLE SHELF");
  ASSERT_NE(from, std::string::npos);
  manual = manual.substr(from, manual.find(".SH", from + 1) - from);
  std::vector<std::string> listed;
  for (std::size_t at = manual.find("\n.TP\n.B "); at != std::string::npos;
       at = manual.find("\n.TP\n.B ", at + 1)) {
    const std::size_t begin = at + 8;
    std::string name = manual.substr(begin, manual.find('\n', begin) - begin);
    std::erase(name, '\\');
    listed.push_back(name);
  }
  std::vector<std::string> shelf;
  // Every file in the shelf folder must be 256 bytes long. The sorted lists must match in both
  // directions, and there must be at least 12 tables.
  for (const auto& entry : std::filesystem::directory_iterator(FREKVIA_SHELF)) {
    shelf.push_back(entry.path().filename().string());
    EXPECT_EQ(entry.file_size(), 256u) << entry.path();
  }
  std::ranges::sort(listed);
  std::ranges::sort(shelf);
  EXPECT_EQ(shelf, listed);
  EXPECT_GE(shelf.size(), 12u);
}

struct TShelfRow {
  std::string Name;
  std::string Table;
  std::uint8_t From;
  std::uint8_t To;
};

class ShelfTables : public ::testing::TestWithParam<TShelfRow> {};

// Checks one byte per row, chosen to show the table's purpose.
TEST_P(ShelfTables, DoWhatTheirNamesSay) {
  const TShelfRow& row = GetParam();
  const std::string table = test::ReadText(std::string(FREKVIA_SHELF) + "/" + row.Table);
  ASSERT_EQ(table.size(), 256u);
  EXPECT_EQ(static_cast<std::uint8_t>(table[row.From]), row.To);
}

const TShelfRow ShelfRows[] = {
    {"Cp437LetterToWindows1252", "CP437-to-WINDOWS-1252.TLT", 0x82, 0xE9},  // é
    {"Cp437BoxCornerKept", "CP437-to-WINDOWS-1252.TLT", 0xC9, 0xC9},
    {"Cp850ToWindows1252", "CP850-to-WINDOWS-1252.TLT", 0xD1, 0xD0},  // Ð
    {"Windows1252ToCp437", "WINDOWS-1252-to-CP437.TLT", 0xE9, 0x82},
    {"Ibm037ToLatin1", "IBM037-to-ISO-8859-1.TLT", 0xC1, 'A'},
    {"Latin1ToIbm037", "ISO-8859-1-to-IBM037.TLT", 'A', 0xC1},
    {"Koi8rToCp1251", "KOI8-R-to-CP1251.TLT", 0xC1, 0xE0},  // а
    {"AsciiTransliterated", "ISO-8859-1-to-ASCII-transliterated.TLT", 0xE9, 'e'},
    {"AsciiOfTwoLettersIsQuestionMark", "ISO-8859-1-to-ASCII-transliterated.TLT", 0xC6, '?'},
    {"UpperCase", "ASCII-upper-case.TLT", 'q', 'Q'},
    {"UpperCaseOnlyAscii", "ASCII-upper-case.TLT", 0xE9, 0xE9},
    {"LowerCase", "ASCII-lower-case.TLT", 'Q', 'q'},
    {"Rot13Lower", "ROT13.TLT", 'a', 'n'},
    {"Rot13Upper", "ROT13.TLT", 'N', 'A'},
    {"EighthBitCleared", "eighth-bit-cleared.TLT", 0xE9, 0x69},
    {"TabToSpace", "control-bytes-to-space.TLT", '\t', ' '},
    {"DelToSpace", "control-bytes-to-space.TLT", 0x7F, ' '},
    {"NoControlAbove127", "control-bytes-to-space.TLT", 0x80, 0x80},
};
INSTANTIATE_TEST_SUITE_P(Shelf, ShelfTables, ::testing::ValuesIn(ShelfRows), support::TRowName{});

}  // namespace
}  // namespace frekvia
