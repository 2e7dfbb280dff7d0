// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

// The built program in the shell, without a display: its answers, the rows
// it prints, its translations, and how it stops on a signal.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <thread>

#include "Counter.h"
#include "Cp1252.h"
#include "EngineError.h"
#include "FilesTool.h"
#include "NamedRows.h"
#include "RecordingNotify.h"
#include "RunProgram.h"
#include "TempDir.h"
#include "TextReaders.h"

namespace frekvia {
namespace {

using support::Bytes;
using support::PrintTo;
using support::ReadAll;
using support::TTempDir;
using test::RunFrekvia;
using test::TRun;

// Splits text at the separator, which getline drops; a trailing separator adds no empty line and
// empty text gives no lines, so "a\nb\n" gives {"a", "b"} and a header plus 256 rows gives 257
// lines.
std::vector<std::string> Lines(const std::string& text, char separator = '\n') {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line, separator);) lines.push_back(line);
  return lines;
}

// Unlike Lines, keeps every empty field, a trailing one included: "a\t\tb" gives {"a", "", "b"}
// and "a\t" gives {"a", ""}. On the last field find returns npos, and substr clamps the wrapped
// length to the rest of the line.
std::vector<std::string> Fields(const std::string& line, char separator) {
  std::vector<std::string> fields;
  std::size_t from = 0;
  for (;;) {
    const std::size_t to = line.find(separator, from);
    fields.push_back(line.substr(from, to - from));
    if (to == std::string::npos) return fields;
    from = to + 1;
  }
}

// True only for the program's prefix, a final newline and no newline before it: "frekvia: x\n"
// passes, while "frekvia: a\nb\n" fails because find returns the first newline.
bool IsOneLine(const std::string& text) {
  return text.starts_with("frekvia: ") && text.ends_with('\n') &&
         text.find('\n') == text.size() - 1;
}

// Bytes with ties, the two characters CSV has to quote, a control, a
// character outside ASCII, and values that occur once.
std::string Sample() {
  // Seven copies of "AAB,\"" give 35 bytes (14 'A', 7 'B', 7 commas, 7 quotes), and the tail adds
  // 9 more, 44 in all. That is why the shares below are 14/44 = 31.8182, 7/44 = 15.9091 and 3/44 =
  // 6.8182. The NULs come from std::string(3, '\0') because a NUL inside a literal would end it
  // when it is turned into a string.
  std::string bytes;
  for (int i = 0; i < 7; ++i) bytes += "AAB,\"";
  bytes += std::string(3, '\0') + "\xE9\xE9\n\x7F" + "zz";
  return bytes;
}

// The bytes translate must write: each input byte b becomes t[b].
std::vector<std::uint8_t> Through(const std::vector<std::uint8_t>& bytes, const TByteTable& t) {
  std::vector<std::uint8_t> out;
  for (const std::uint8_t b : bytes) out.push_back(t[b]);
  return out;
}

// Maps every byte b to 255 - b.
TByteTable Reversing() {
  // 255 - b never equals b, so every byte changes and an untranslated byte cannot pass unnoticed;
  // the table is also its own inverse.
  TByteTable table;
  for (int b = 0; b < 256; ++b) table[b] = static_cast<std::uint8_t>(255 - b);
  return table;
}

// The table as the tests write it to a .TLT file: entry b at offset b, 256 bytes.
std::vector<std::uint8_t> TableBytes(const TByteTable& table) {
  return {table.begin(), table.end()};
}

// --- Answers that need no file --------------------------------------------------

struct TAnswerRow {
  std::string Name;
  std::vector<std::string> Arguments;
  // 0 for help and version, 2 for a misused command line, 1 for a failure after the command line
  // was accepted.
  int ExitCode;
  bool Output;  // something on standard output; otherwise one line on standard error
};

class Answers : public ::testing::TestWithParam<TAnswerRow> {};

// The program must exit rather than die by a signal, and it must answer either on standard output
// alone or with exactly one prefixed line on standard error alone.
TEST_P(Answers, WithoutADisplay) {
  const TAnswerRow& row = GetParam();
  const TRun run = RunFrekvia(row.Arguments);
  EXPECT_EQ(run.Signal, 0);
  EXPECT_EQ(run.ExitCode, row.ExitCode) << run.Err;
  if (row.Output) {
    EXPECT_FALSE(run.Out.empty());
    EXPECT_EQ(run.Err, "");
  } else {
    EXPECT_EQ(run.Out, "");
    EXPECT_TRUE(IsOneLine(run.Err)) << run.Err;
  }
}

// After "--" arguments are names: two of them make the two-file error, while one goes on to the
// window and fails for want of a display.
const TAnswerRow AnswerRows[] = {
    {"Help", {"--help"}, 0, true},
    {"CountHelp", {"count", "--help"}, 0, true},
    {"Version", {"-v"}, 0, true},
    {"UnknownOption", {"--bogus"}, 2, false},
    {"UnknownOptionWithFile", {"-x", "a.bin"}, 2, false},
    {"TwoFiles", {"a.bin", "b.bin"}, 2, false},
    {"DisplayAfterDashes", {"--", "-display", "x"}, 2, false},
    {"CountWithoutFile", {"count"}, 2, false},
    {"CountBadFormat", {"count", "--format=xml", "/etc/hostname"}, 2, false},
    {"TranslateTooFew", {"translate", "t", "a"}, 2, false},
    {"WindowWithoutDisplay", {"/etc/hostname"}, 1, false},
    {"EmptyWindowWithoutDisplay", {}, 1, false},
    {"QtOptionAfterDashesWithoutDisplay", {"--", "-reverse"}, 1, false},
    {"CountMissingFile", {"count", "/nonexistent/a.bin"}, 1, false},
    {"TranslateMissingTable", {"translate", "/nonexistent/t", "/etc/hostname", "-"}, 1, false},
};
INSTANTIATE_TEST_SUITE_P(Lines, Answers, ::testing::ValuesIn(AnswerRows), support::TRowName{});

// --- Errors and their reasons ------------------------------------------------

// A folder with a 5-byte file x, a table, a table of 255 bytes, a folder, a
// FIFO and a link to x.
class ErrorFolder {
 protected:
  // t.TLT has the 256 bytes of a table and short.TLT one fewer. The link is relative, so it
  // resolves to x inside the folder. The FIFO has no reader, so opening it for writing would
  // block; the destination must be refused before it is opened.
  ErrorFolder() {
    dir_.Write("x", "hello");
    dir_.Write("t.TLT", std::string(256, 'x'));
    dir_.Write("short.TLT", std::string(255, 'x'));
    std::filesystem::create_directory(dir_.Path("sub"));
    mkfifo(dir_.Path("fifo").c_str(), 0600);
    std::filesystem::create_symlink("x", dir_.Path("link"));
  }
  // In the folder, with the system's reasons in English.
  TRun RunHere(const std::vector<std::string>& arguments, std::vector<int> closed = {}) const {
    // Relative names resolve in the folder, and LC_ALL=C keeps the system's reasons as the English
    // texts the rows spell out. The descriptors in closed are closed in the child.
    return RunFrekvia(
        arguments,
        {.WorkingFolder = dir_.Path(""), .Environment = {"LC_ALL=C"}, .Closed = std::move(closed)});
  }
  // Compared before and after a run to prove that a failure leaves no destination or helper file
  // behind.
  std::vector<std::string> Entries() const { return dir_.Entries(); }
  bool Has(const std::string& name) const { return std::filesystem::exists(dir_.Path(name)); }

 private:
  // A fresh folder for each test, since gtest builds the fixture anew for every test.
  TTempDir dir_;
};

struct TErrorRow {
  std::string Name;
  std::vector<std::string> Arguments;
  int ExitCode;
  std::string Err;
};

class ErrorLines : public ErrorFolder, public ::testing::TestWithParam<TErrorRow> {};

// Besides the exact line and exit code, a refused run must print nothing on standard output and
// must leave the folder's entries unchanged.
TEST_P(ErrorLines, SayWhy) {
  const TErrorRow& row = GetParam();
  const std::vector<std::string> before = Entries();
  const TRun run = RunHere(row.Arguments);
  EXPECT_EQ(run.ExitCode, row.ExitCode);
  EXPECT_EQ(run.Err, row.Err);
  EXPECT_EQ(run.Out, "");
  EXPECT_EQ(Entries(), before);
}

// The frame of the line is the program's own German text, and the reason after the colon comes
// from the system or from the program.
const std::string Refused = "frekvia: Datei ";
const std::string NoOpen = " kann nicht geöffnet werden: ";
const std::string NoCreate = " kann nicht erstellt werden: ";

// Each line names the argument as given ("link", "out/"), not the path it resolves to. A link to
// the source is refused like the source itself, and "out/" counts as a folder though no such
// folder exists. A name with control bytes is written in shell $'...' quoting: plain runs stay in
// single quotes, a control byte becomes $'\n', $'\a' or an octal $'\033', and a name that starts
// with one begins with an empty ''. An unknown option is quoted the same way and ends with exit
// code 2.
const TErrorRow ErrorRows[] = {
    {"MissingFile",
     {"count", "missing"},
     1,
     Refused + "missing" + NoOpen + "No such file or directory\n"},
    {"FileInMissingFolder",
     {"count", "/nonexistent/a.bin"},
     1,
     Refused + "/nonexistent/a.bin" + NoOpen + "No such file or directory\n"},
    {"Folder", {"count", "sub"}, 1, Refused + "sub" + NoOpen + "Is a directory\n"},
    {"MissingTable",
     {"translate", "missing.TLT", "x", "out"},
     1,
     Refused + "missing.TLT" + NoOpen + "No such file or directory\n"},
    {"ShortTable",
     {"translate", "short.TLT", "x", "out"},
     1,
     "frekvia: Stream-Read-Fehler: short.TLT has 255 of its 256 bytes\n"},
    {"OntoTheSource",
     {"translate", "t.TLT", "x", "x"},
     1,
     Refused + "x" + NoCreate + "it is the source file\n"},
    {"OntoALinkToTheSource",
     {"translate", "t.TLT", "x", "link"},
     1,
     Refused + "link" + NoCreate + "it is the source file\n"},
    {"OntoAFolder",
     {"translate", "t.TLT", "x", "sub"},
     1,
     Refused + "sub" + NoCreate + "Is a directory\n"},
    {"OntoAFolderName",
     {"translate", "t.TLT", "x", "out/"},
     1,
     Refused + "out/" + NoCreate + "Is a directory\n"},
    {"OntoADevice",
     {"translate", "t.TLT", "x", "/dev/null"},
     1,
     Refused + "/dev/null" + NoCreate + "not a regular file: write to - for standard output\n"},
    {"OntoAFifo",
     {"translate", "t.TLT", "x", "fifo"},
     1,
     Refused + "fifo" + NoCreate + "not a regular file: write to - for standard output\n"},
    {"IntoAMissingFolder",
     {"translate", "t.TLT", "x", "missing/out"},
     1,
     Refused + "missing/out" + NoCreate + "No such file or directory\n"},
    // Control bytes never reach the terminal raw; the rest of a name stays.
    {"NameWithANewline",
     {"count", "a\nb c"},
     1,
     Refused + "'a'$'\\n''b c'" + NoOpen + "No such file or directory\n"},
    {"NameWithEscapes",
     {"count", "\x1b]0;x\a"},
     1,
     Refused + "''$'\\033'']0;x'$'\\a'" + NoOpen + "No such file or directory\n"},
    {"OptionWithAnEscape",
     {"count", "--\x1b[2J"},
     2,
     "frekvia: Unknown option '--'$'\\033''[2J' for count. Try 'frekvia --help'.\n"},
};
INSTANTIATE_TEST_SUITE_P(Shell, ErrorLines, ::testing::ValuesIn(ErrorRows), support::TRowName{});

// As ls and cat say it, while the rows keep their C formats. glibc reads the
// locale built here through LOCPATH; without localedef or the German
// catalogue of glibc there is nothing to compare with.
TEST(Errors, TheSystemsReasonInTheUsersLanguage) {
  const TTempDir dir;
  const std::string build =
      "localedef -i de_DE -f UTF-8 " + dir.Path("de_DE.UTF-8") + " 2>/dev/null";
  // localedef builds the German locale inside the temporary folder; glibc's German message
  // catalogue must exist as well, or there are no German reasons to compare.
  if (std::system(build.c_str()) != 0 ||
      !std::filesystem::exists("/usr/share/locale/de/LC_MESSAGES/libc.mo")) {
    GTEST_SKIP() << "no German locale can be built here";
  }
  const std::string file = dir.Write("x", std::string(1000, 'x'));
  // An empty LC_ALL is ignored, so LANG picks the locale, and LOCPATH points glibc at the one just
  // built.
  const std::vector<std::string> german = {"LOCPATH=" + dir.Path(""),
                                           "LC_ALL=", "LANG=de_DE.UTF-8"};
  // The frame stays as it is while the reason after it is German.
  EXPECT_EQ(RunFrekvia({"count", dir.Path("missing")}, {.Environment = german}).Err,
            Refused + dir.Path("missing") + NoOpen + "Datei oder Verzeichnis nicht gefunden\n");
  // With standard input closed, the read fails with the bad-descriptor reason, here in German.
  EXPECT_EQ(RunFrekvia({"count", "-"}, {.Environment = german, .Closed = {0}}).Err,
            "frekvia: " + StreamReadMessage() + ": Ungültiger Dateideskriptor\n");
  // The rows match those printed under the C locale, so a share such as 100.0000 must not become
  // 100,0000.
  EXPECT_EQ(RunFrekvia({"count", file}, {.Environment = german}).Out,
            RunFrekvia({"count", file}, {.Environment = {"LC_ALL=C"}}).Out);
}

// --- Closed standard streams --------------------------------------------------

struct TClosedRow {
  std::string Name;
  std::vector<std::string> Arguments;
  std::vector<int> Closed;
  int ExitCode;
  std::string Err;
};

class ClosedStreams : public ErrorFolder, public ::testing::TestWithParam<TClosedRow> {};

// The program's own descriptors would take the closed numbers: a read of
// standard input then waited on the signal descriptor for ever.
TEST_P(ClosedStreams, FailAtOnceWhenNeeded) {
  const TClosedRow& row = GetParam();
  const TRun run = RunHere(row.Arguments, row.Closed);
  EXPECT_EQ(run.Signal, 0);
  // Each closed stream is used or left alone according to the row, and the exit code shows which.
  EXPECT_EQ(run.ExitCode, row.ExitCode) << run.Err;
  EXPECT_EQ(run.Err, row.Err);
  // No destination may be created when the input cannot be read.
  EXPECT_FALSE(Has("out"));
}

// Bad file descriptor is the C locale's reason for a read or write on a closed descriptor.
const std::string ReadFails = "frekvia: Stream-Read-Fehler: Bad file descriptor\n";
const std::string WriteFails = "frekvia: Stream-Write-Fehler: Bad file descriptor\n";

// With both input and output closed, the read error comes first, as the read fails before anything
// is written. When standard error is closed too, the failure shows only in exit code 1 and the
// line is lost. Closing a stream the command never uses changes nothing, and the run ends with 0.
const TClosedRow ClosedRows[] = {
    {"CountOfClosedInput", {"count", "-"}, {0}, 1, ReadFails},
    {"CountToClosedOutput", {"count", "x"}, {1}, 1, WriteFails},
    {"CountOfClosedInputToClosedOutput", {"count", "-"}, {0, 1}, 1, ReadFails},
    {"TranslateOfClosedInput", {"translate", "t.TLT", "-", "out"}, {0}, 1, ReadFails},
    {"TranslateToClosedOutput", {"translate", "t.TLT", "x", "-"}, {1}, 1, WriteFails},
    {"TranslateBetweenClosedStreams", {"translate", "t.TLT", "-", "-"}, {0, 1, 2}, 1, ""},
    {"HelpToClosedOutput", {"--help"}, {1}, 1, WriteFails},
    // Streams the command does not use.
    {"CountOfAFileWithoutInput", {"count", "x"}, {0}, 0, ""},
    {"TranslateToAFileWithoutOutput", {"translate", "t.TLT", "x", "x.out"}, {1}, 0, ""},
    {"ErrorWithoutErrorOutput", {"count", "missing"}, {0, 2}, 1, ""},
};
INSTANTIATE_TEST_SUITE_P(Shell, ClosedStreams, ::testing::ValuesIn(ClosedRows),
                         support::TRowName{});

// FREKVIA_PRODUCT_NAME and the other macros come from the build, so the first check only ties the
// output to the resource.
TEST(Version, ComesFromTheVersionResource) {
  const TRun run = RunFrekvia({"--version"});
  EXPECT_EQ(run.ExitCode, 0);
  // The product values the build put into the version resource.
  EXPECT_EQ(run.Out, std::string(FREKVIA_PRODUCT_NAME) + " " + FREKVIA_FILE_VERSION + "\n" +
                         FREKVIA_LEGAL_COPYRIGHT + "\n");
  // Checks the product name as text, so the test also fails when the build's values are wrong.
  EXPECT_TRUE(run.Out.starts_with("Frekvia "));
}

// The options are written twice, in --help and in the manual page.
TEST(Help, NamesTheManualsOptions) {
  // An option must start the text or follow a character that is neither a word character nor a
  // hyphen, so "re-run" yields nothing. It needs a letter after the dashes, so "--" alone and "-1"
  // are not options. Group 2 is the option itself.
  const std::regex option(R"((^|[^\w-])(--?[a-z][a-z-]*))");
  auto options = [&](const std::string& text) {
    std::set<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), option);
         it != std::sregex_iterator(); ++it) {
      found.insert((*it)[2]);
    }
    return found;
  };
  std::string manual = test::ReadText(FREKVIA_MANUAL);
  ASSERT_FALSE(manual.empty());
  // Only the manual's OPTIONS section counts, up to the next ".SH"; if none follows, substr takes
  // the rest of the file.
  const std::size_t from = manual.find(".SH OPTIONS");
  const std::size_t to = manual.find(".SH", from + 1);
  ASSERT_NE(from, std::string::npos);
  // troff writes a hyphen as "\-", which the pattern would not match.
  manual = std::regex_replace(manual.substr(from, to - from), std::regex(R"(\\-)"), "-");
  const std::string help = RunFrekvia({"--help"}).Out;
  // Only the help text from "Options:" on counts, so the usage lines before it add no options.
  const std::size_t optionsAt = help.find("Options:");
  ASSERT_NE(optionsAt, std::string::npos);
  std::set<std::string> inManual = options(manual);
  // Named as an example in both texts, but it is not one of the program's options.
  inManual.erase("-style");  // Qt's, named as an example in both
  std::set<std::string> inHelp = options(help.substr(optionsAt));
  EXPECT_EQ(inHelp, inManual);
}

// --- count ------------------------------------------------------------------------

// The rows the window shows for the same file and view, from the engine's refresh.
support::TRecordingNotify WindowRows(const std::string& fileName, bool sorted) {
  // Runs the engine inside the test process and keeps the rows it reports through the recording
  // notifier, so the command line and the window can be compared.
  support::TRecordingNotify notify;
  TCounter counter(notify);
  counter.CountFile(fileName, TViewOptions{sorted, true}, "");
  return notify;
}

class CountRows : public ::testing::TestWithParam<bool> {};

// For both views, each printed row must hold the byte and count the window shows in the same
// position.
TEST_P(CountRows, AreTheWindowsRows) {
  const bool sorted = GetParam();
  const TTempDir dir;
  const std::string file = dir.Write("sample.bin", Sample());
  std::vector<std::string> arguments{"count"};
  if (sorted) arguments.push_back("--sorted");
  arguments.push_back(file);
  const TRun run = RunFrekvia(arguments);
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  const std::vector<std::string> lines = Lines(run.Out);
  // One header line and one row for each of the 256 byte values, including the values that never
  // occur.
  ASSERT_EQ(lines.size(), 257u);
  EXPECT_EQ(lines[0], "value\thex\tname\tcount\tshare");
  const support::TRecordingNotify window = WindowRows(file, sorted);
  // The value, hex and name of a few bytes, as the window's labels show them.
  const std::map<std::string, std::string> named = {
      {"0", "00\tNUL"}, {"10", "0A\tLF"},  {"32", "20\tSPC"},
      {"65", "41\t'A'"}, {"127", "7F\tDEL"}, {"233", "E9\t'\xC3\xA9'"}};
  // Counts the named bytes that were found, so a value missing from the rows also fails the test.
  std::size_t namedSeen = 0;
  for (int r = 0; r < 256; ++r) {
    const std::vector<std::string> f = Fields(lines[r + 1], '\t');
    ASSERT_EQ(f.size(), 5u) << lines[r + 1];
    // The row holds the byte the window's row holds.
    EXPECT_EQ(std::stoi(f[0]), std::stoi(window.Rows[r].ByteLabel)) << "row " << r;
    EXPECT_EQ(f[3], window.Rows[r].CountText) << "row " << r;
    if (const auto found = named.find(f[0]); found != named.end()) {
      EXPECT_EQ(f[1] + "\t" + f[2], found->second);
      ++namedSeen;
    }
  }
  EXPECT_EQ(namedSeen, named.size());
}
INSTANTIATE_TEST_SUITE_P(Views, CountRows, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Sorted" : "ByteOrder"; });

// Three 'A' and one 0xE9 make 4 bytes, so the shares are 3/4 = 75.0000 and 1/4 = 25.0000. The
// sorted view puts the highest count first.
TEST(Count, SharesAndNames) {
  const TTempDir dir;
  const TRun run =
      RunFrekvia({"count", "--sorted", dir.Write("a.bin", std::string(3, 'A') + "\xE9")});
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  const std::vector<std::string> lines = Lines(run.Out);
  EXPECT_EQ(lines[1], "65\t41\t'A'\t3\t75.0000");
  EXPECT_EQ(lines[2], "233\tE9\t'é'\t1\t25.0000");
  // A byte that never occurs still gets a row with count 0 and share 0.0000; 0xFF is named as 'ÿ'.
  EXPECT_NE(run.Out.find("\n255\tFF\t'ÿ'\t0\t0.0000\n"), std::string::npos);
}

TEST(Count, CsvQuotesWhatItMust) {
  const TTempDir dir;
  const std::string file = dir.Write("sample.bin", Sample());
  const TRun run = RunFrekvia({"count", "--format=csv", file});
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  const auto records = test::ParseCsv(run.Out);
  ASSERT_EQ(records.size(), 257u);
  EXPECT_EQ(records[0], (std::vector<std::string>{"value", "hex", "name", "count", "share"}));
  // In byte order the row of byte b is record 1 + b, after the header: ',' is 44 and occurs 7 of
  // 44 times.
  EXPECT_EQ(records[1 + ','], (std::vector<std::string>{"44", "2C", "','", "7", "15.9091"}));
  EXPECT_EQ(records[1 + '"'], (std::vector<std::string>{"34", "22", "'\"'", "7", "15.9091"}));
  EXPECT_EQ(records[1 + 0], (std::vector<std::string>{"0", "00", "NUL", "3", "6.8182"}));
  // The name ',' holds the separator, so the raw output must quote it; the quote character's name
  // must also survive parsing.
  EXPECT_NE(run.Out.find("\"','\""), std::string::npos);
}

TEST(Count, JsonIsJson) {
  const TTempDir dir;
  const std::string file = dir.Write("sample.bin", Sample());
  const TRun run = RunFrekvia({"count", "--sorted", "--format=json", file});
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  const test::TJson json = test::ParseJson(run.Out);
  EXPECT_EQ(json["file"].String(), file);
  // The sample's size is 44 bytes.
  EXPECT_EQ(json["size"].Number(), std::to_string(Sample().size()));
  const double entropy = std::stod(json["entropy"].Number());
  EXPECT_GT(entropy, 2.0);
  EXPECT_LT(entropy, 3.0);
  ASSERT_EQ(json["rows"].Size(), 256u);
  const test::TJson& top = json["rows"][0];
  // Sorted, 'A' comes first with 14 of 44 bytes, 31.8182.
  EXPECT_EQ(top["value"].Number(), "65");
  EXPECT_EQ(top["hex"].String(), "41");
  EXPECT_EQ(top["name"].String(), "'A'");
  EXPECT_EQ(top["count"].Number(), "14");
  EXPECT_EQ(top["share"].Number(), "31.8182");
  // Names that contain '"' or '\' must be escaped in the output, or the JSON would not parse back
  // into these names.
  std::set<std::string> names;
  for (std::size_t r = 0; r < 256; ++r) names.insert(json["rows"][r]["name"].String());
  EXPECT_TRUE(names.contains("'\"'"));
  EXPECT_TRUE(names.contains("'\\'"));
}

TEST(Count, JsonOfANameThatIsNoUtf8) {
  const TTempDir dir;
  const std::string file = dir.Write("\xff\xfe.bin", "ab");
  const TRun run = RunFrekvia({"count", "--format=json", file});
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  // The name's bytes 0xFF and 0xFE are no UTF-8, and each becomes U+FFFD (EF BF BD) while the rest
  // of the name stays.
  EXPECT_EQ(test::ParseJson(run.Out)["file"].String(),
            dir.Path("") + "\xEF\xBF\xBD\xEF\xBF\xBD.bin");
}

TEST(Count, EmptyFile) {
  const TTempDir dir;
  const TRun run = RunFrekvia({"count", "--format=json", dir.Write("empty", "")});
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  const test::TJson json = test::ParseJson(run.Out);
  // An empty file must give entropy 0 and share 0 instead of a division by zero.
  EXPECT_EQ(json["size"].Number(), "0");
  EXPECT_EQ(json["entropy"].Number(), "0.000000");
  EXPECT_EQ(json["rows"][0]["share"].Number(), "0.0000");
}

TEST(Count, StandardInputAsFileOrPipe) {
  const TTempDir dir;
  std::string bytes;
  // i * 7 % 251 only gives values from 0 to 250, so bytes 251 to 255 have count 0.
  for (int i = 0; i < 100000; ++i) bytes += static_cast<char>(i * 7 % 251);
  const std::string file = dir.Write("big.bin", bytes);
  const TRun fromFile = RunFrekvia({"count", file});
  ASSERT_EQ(fromFile.ExitCode, 0) << fromFile.Err;
  // A pipe, a file redirected to standard input and the named file must all give the same rows.
  const TRun fromPipe = RunFrekvia({"count", "-"}, {.Input = bytes});
  EXPECT_EQ(fromPipe.ExitCode, 0) << fromPipe.Err;
  EXPECT_EQ(fromPipe.Out, fromFile.Out);
  const TRun redirected = RunFrekvia({"count", "-"}, {.InputFile = file});
  EXPECT_EQ(redirected.Out, fromFile.Out);
  // Empty standard input still prints every row, each with count 0.
  const TRun empty = RunFrekvia({"count", "-"}, {.Input = ""});
  EXPECT_EQ(empty.ExitCode, 0);
  EXPECT_NE(empty.Out.find("\n0\t00\tNUL\t0\t0.0000\n"), std::string::npos);
}

// A file named like a subcommand, by the bytes given.
TEST(Count, NamesAreBytes) {
  const TTempDir dir;
  dir.Write("\xff\xfe.bin", "x");
  dir.Write("count", "y");
  // The name's bytes are used as they are, with no conversion, though they are no UTF-8.
  EXPECT_EQ(RunFrekvia({"count", "\xff\xfe.bin"}, {.WorkingFolder = dir.Path("")}).ExitCode, 0);
  // After "count", a second "count" is a file name and not a subcommand.
  const TRun run = RunFrekvia({"count", "count"}, {.WorkingFolder = dir.Path("")});
  EXPECT_EQ(run.ExitCode, 0);
  // The file holds one 'y' (121, 0x79), so its share is 1/1 = 100.0000.
  EXPECT_NE(run.Out.find("\n121\t79\t'y'\t1\t100.0000\n"), std::string::npos);
}

// --- translate --------------------------------------------------------------------

TEST(Translate, OntoAnExistingFile) {
  const TTempDir dir;
  const std::vector<std::uint8_t> source = Bytes(Sample());
  const std::string table = dir.Write("r.TLT", TableBytes(Reversing()));
  const std::string from = dir.Write("source", source);
  const std::string to = dir.Write("dest", "old content");
  const TRun run = RunFrekvia({"translate", table, from, to});
  // The old 11 bytes are replaced by the 44 translated ones, and the run prints nothing.
  EXPECT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_EQ(run.Out + run.Err, "");
  EXPECT_EQ(ReadAll(to), Through(source, Reversing()));
  // No helper file is left beside the destination.
  EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"dest", "r.TLT", "source"}));
}

TEST(Translate, NeverOntoItself) {
  const TTempDir dir;
  const std::string table = dir.Write("r.TLT", TableBytes(Reversing()));
  const std::string from = dir.Write("source", Sample());
  std::filesystem::create_symlink(from, dir.Path("link"));
  // The link's target is the source's absolute path.
  TRun run = RunFrekvia({"translate", table, from, dir.Path("link")});
  EXPECT_EQ(run.ExitCode, 1);
  EXPECT_EQ(run.Err,
            "frekvia: " + CannotCreateMessage(dir.Path("link")) + ": " + SourceFileReason + "\n");
  // Standard input that is the destination's file.
  run = RunFrekvia({"translate", table, "-", dir.Path("link")}, {.InputFile = from});
  EXPECT_EQ(run.ExitCode, 1);
  EXPECT_TRUE(IsOneLine(run.Err)) << run.Err;
  // The source is unchanged, so the refusal comes before the destination is opened for writing.
  EXPECT_EQ(ReadAll(from), Bytes(Sample()));
  EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"link", "r.TLT", "source"}));
}

TEST(Translate, TableOfOtherSizes) {
  const TTempDir dir;
  const std::string from = dir.Write("source", Sample());
  const std::string table = dir.Write("short.TLT", "0123456789");
  // The table is read before the destination, so a 10-byte table leaves no destination file.
  const TRun shortTable = RunFrekvia({"translate", table, from, dir.Path("dest")});
  EXPECT_EQ(shortTable.ExitCode, 1);
  EXPECT_EQ(shortTable.Err,
            "frekvia: " + StreamReadMessage() + ": " + table + " has 10 of its 256 bytes\n");
  EXPECT_FALSE(std::filesystem::exists(dir.Path("dest")));
  // A table longer than 256 bytes is accepted, and only its first 256 bytes are used; the 'x'
  // bytes after them are not.
  std::vector<std::uint8_t> longTable(300, 'x');
  const TByteTable reversing = Reversing();
  std::copy(reversing.begin(), reversing.end(), longTable.begin());
  const TRun run = RunFrekvia({"translate", dir.Write("long.TLT", longTable), from, "-"});
  EXPECT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_EQ(Bytes(run.Out), Through(Bytes(Sample()), Reversing()));
}

TEST(Translate, StandardInputAndOutput) {
  const TTempDir dir;
  const std::string table = dir.Write("r.TLT", TableBytes(Reversing()));
  std::string bytes;
  // 70000 bytes run through all 256 values more than once.
  for (int i = 0; i < 70000; ++i) bytes += static_cast<char>(i % 256);
  const std::vector<std::uint8_t> expected = Through(Bytes(bytes), Reversing());
  TRun run = RunFrekvia({"translate", table, "-", "-"}, {.Input = bytes});
  EXPECT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_EQ(Bytes(run.Out), expected);
  run = RunFrekvia({"translate", table, "-", dir.Path("dest")}, {.Input = bytes});
  EXPECT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_EQ(ReadAll(dir.Path("dest")), expected);
  // Translating the result again gives back the input, since the reversing table is its own
  // inverse.
  run = RunFrekvia({"translate", table, dir.Path("dest"), "-"});
  EXPECT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_EQ(run.Out, bytes);
}

TEST(Translate, SigtermLeavesTheDestinationAsItWas) {
  const TTempDir dir;
  const std::string table = dir.Write("r.TLT", TableBytes(Reversing()));
  const std::string dest = dir.Write("dest", "old content");
  // The child's standard input is the pipe written through started.Input.
  test::TStarted started =
      test::StartFrekvia({"translate", table, "-", dest}, std::filesystem::temp_directory_path());
  // A long translation: once the write is through, the pass is under way, and
  // the input ends only after the signal.
  const std::string chunk(1 << 20, 'x');
  ASSERT_EQ(write(started.Input, chunk.data(), chunk.size()), ssize_t(chunk.size()));
  kill(started.Pid, SIGTERM);
  const TRun run = test::WaitFor(started);
  // The program must end by the signal itself, print nothing and leave the old destination and no
  // helper file.
  EXPECT_EQ(run.Signal, SIGTERM) << run.Err;
  EXPECT_EQ(run.Err, "");
  EXPECT_EQ(ReadAll(dest), Bytes("old content"));
  EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"dest", "r.TLT"}));
}

// A background job of a shell is started with SIGINT ignored: Ctrl-C in the
// shell is not for it.
TEST(Translate, AnIgnoredSigintDoesNotStopIt) {
  const TTempDir dir;
  const std::string table = dir.Write("r.TLT", TableBytes(Reversing()));
  const std::string dest = dir.Path("dest");
  test::TStarted started = test::StartFrekvia({"translate", table, "-", dest},
                                              std::filesystem::temp_directory_path(), {SIGINT});
  const std::string chunk(1 << 20, 'x');
  ASSERT_EQ(write(started.Input, chunk.data(), chunk.size()), ssize_t(chunk.size()));
  kill(started.Pid, SIGINT);
  const TRun run = test::WaitFor(started);
  EXPECT_EQ(run.ExitCode, 0) << run.Err;
  // The whole chunk reaches the destination, so the translation ran to the end of its input.
  EXPECT_EQ(ReadAll(dest).size(), chunk.size());
}

// The end of the input comes with the signal, as when Ctrl-C ends a pipeline:
// no rows of a part of it.
TEST(Count, SigintWithTheInputsEndPrintsNothing) {
  // The child's standard input is the pipe written through started.Input.
  test::TStarted started =
      test::StartFrekvia({"count", "-"}, std::filesystem::temp_directory_path());
  const std::string chunk(1 << 20, 'x');
  ASSERT_EQ(write(started.Input, chunk.data(), chunk.size()), ssize_t(chunk.size()));
  kill(started.Pid, SIGINT);
  const TRun run = test::WaitFor(started);
  // The program must die by SIGINT with nothing printed, and no rows of the part it read.
  EXPECT_EQ(run.Signal, SIGINT);
  EXPECT_EQ(run.Out + run.Err, "");
}

// --- Starting the window -------------------------------------------------------

// No X server is on display :977, nor anything at the Wayland socket.
const std::string StaleDisplay = "DISPLAY=:977";
const std::string DeadWayland = "WAYLAND_DISPLAY=/nonexistent/wayland-0";
// A platform that always opens: "a display".
const std::string WorkingPlatform = "QT_QPA_PLATFORM=offscreen";

struct TWindowStartRow {
  std::string Name;
  std::vector<std::string> Arguments;
  std::vector<std::string> Environment;
  // Empty where the program is expected to open the window.
  std::string Place;  // where the line says the window was to open
};

class PlatformFailures : public ::testing::TestWithParam<TWindowStartRow> {};

// Qt aborts when it cannot open its platform; the program says where and why.
TEST_P(PlatformFailures, EndWithOneLine) {
  // Each line must name what chose the failing place: an option on the command line wins over the
  // environment.
  const TWindowStartRow& row = GetParam();
  const TRun run = RunFrekvia(row.Arguments, {.Environment = row.Environment});
  EXPECT_EQ(run.Signal, 0);
  EXPECT_EQ(run.ExitCode, 1);
  EXPECT_EQ(run.Out, "");
  EXPECT_TRUE(IsOneLine(run.Err)) << run.Err;
  // The line must begin with the program's frame, and the place must be written the way the rows
  // spell it out.
  EXPECT_TRUE(run.Err.starts_with("frekvia: cannot open the window on " + row.Place + ": "))
      << run.Err;
  EXPECT_EQ(run.Err.find("Reinstalling"), std::string::npos) << run.Err;
}

// An empty platform name is written as ''. With -platform xcb over a working platform, the option
// picks xcb, and the stale DISPLAY is then what fails, so the line names it.
const TWindowStartRow PlatformFailureRows[] = {
    {"StaleDisplay", {}, {StaleDisplay}, "DISPLAY :977"},
    {"StaleDisplayWithAFile", {"/etc/hostname"}, {StaleDisplay}, "DISPLAY :977"},
    {"DeadWaylandSocket", {}, {DeadWayland}, "WAYLAND_DISPLAY /nonexistent/wayland-0"},
    {"WaylandPlatformOfADeadSocket",
     {},
     {DeadWayland, "QT_QPA_PLATFORM=wayland"},
     "platform wayland"},
    {"XcbPlatformWithoutADisplay", {}, {"QT_QPA_PLATFORM=xcb"}, "platform xcb"},
    {"XcbOptionWithoutADisplay", {"-platform", "xcb"}, {}, "platform xcb"},
    {"UnknownPlatform", {"-platform", "bogus"}, {}, "platform bogus"},
    {"EmptyPlatform", {"-platform", ""}, {}, "platform ''"},
    {"DisplayOptionWithoutDisplay", {"-display", "X"}, {}, "display X"},
    {"DisplayOptionOverAStaleOne", {"-display", "X"}, {StaleDisplay}, "display X"},
    // Fails only once the window is created.
    {"FramebufferThatIsNone",
     {"-platform", "linuxfb:fb=/dev/null"},
     {},
     "platform linuxfb:fb=/dev/null"},
    {"DisplayWithControlBytes", {"-display", "a\nb\x1b"}, {}, "display 'a'$'\\n''b'$'\\033'"},
    // With a platform that opens, the command line still names one that does not.
    {"UnknownPlatformOverAWorkingOne", {"-platform", "bogus"}, {WorkingPlatform}, "platform bogus"},
    {"XcbOptionOverAWorkingOne",
     {"-platform", "xcb"},
     {WorkingPlatform, StaleDisplay},
     "DISPLAY :977"},
};
INSTANTIATE_TEST_SUITE_P(Window, PlatformFailures, ::testing::ValuesIn(PlatformFailureRows),
                         support::TRowName{});

class PlatformOpens : public ::testing::TestWithParam<TWindowStartRow> {};

// What failed above without a display opens the window with one: it is
// still running after a while, and ends by the signal that ends it.
TEST_P(PlatformOpens, WithADisplay) {
  // Starts the program in the temporary folder with the row's environment.
  const TWindowStartRow& row = GetParam();
  test::TStarted started = test::StartFrekvia(row.Arguments, std::filesystem::temp_directory_path(),
                                              {}, row.Environment);
  // Waits up to 40 × 50 ms = 2 s, and stops early if the program ends.
  for (int i = 0; i < 40 && !test::HasEnded(started); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  // Read before the kill, so a program that died on its own cannot pass as one ended by SIGTERM.
  const bool running = !test::HasEnded(started);
  kill(started.Pid, SIGTERM);
  const TRun run = test::WaitFor(started);
  EXPECT_TRUE(running) << run.Err;
  EXPECT_EQ(run.Signal, SIGTERM) << run.Err;
  EXPECT_EQ(run.Err.find("cannot open the window"), std::string::npos) << run.Err;
}

// The offscreen platform opens whatever DISPLAY, WAYLAND_DISPLAY or -display say.
const TWindowStartRow PlatformOpensRows[] = {
    {"StaleDisplay", {}, {WorkingPlatform, StaleDisplay}, ""},
    {"DeadWaylandSocket", {}, {WorkingPlatform, DeadWayland}, ""},
    {"DisplayOption", {"-display", "X"}, {WorkingPlatform}, ""},
};
INSTANTIATE_TEST_SUITE_P(Window, PlatformOpens, ::testing::ValuesIn(PlatformOpensRows),
                         support::TRowName{});

}  // namespace
}  // namespace frekvia
