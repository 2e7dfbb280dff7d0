// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

#include "CommandLine.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <variant>

#include "EntropyProfile.h"
#include "ShellError.h"

#include "TerminalQuoting.h"

namespace frekvia {
namespace {

using TRequest = TCommandLine::TRequest;

// The options QGuiApplication and QApplication take out of the command line
// themselves, as Qt 6 documents them.
constexpr std::array<std::string_view, 14> QtOptionsWithValue = {
    "-platform",        "-platformpluginpath", "-platformtheme", "-plugin",
    "-qwindowgeometry", "-qwindowicon",        "-qwindowtitle",  "-session",
    "-display",         "-geometry",           "-name",          "-title",
    "-style",           "-stylesheet"};
// Qt options that take no value: ParseWindow passes each one on to QtArguments by itself, without
// consuming the argument after it.
constexpr std::array<std::string_view, 5> QtFlags = {"-reverse", "-widgetcount", "-nograb",
                                                     "-dograb", "-sync"};
// Qt also reads these as -name=value.
constexpr std::array<std::string_view, 3> QtOptionsJoined = {
    "-style=", "-stylesheet=", "-qmljsdebugger="};

// Matches whole arguments only, so "-style=Fusion" does not match "-style"; the joined forms are
// caught by IsJoinedQtOption instead.
template <std::size_t N>
bool IsOneOf(std::string_view argument, const std::array<std::string_view, N>& names) {
  return std::find(names.begin(), names.end(), argument) != names.end();
}

// A prefix test, so "-style=Fusion" matches, and so does a bare "-style=" with an empty value;
// either is handed to Qt exactly as given.
bool IsJoinedQtOption(std::string_view argument) {
  return std::any_of(QtOptionsJoined.begin(), QtOptionsJoined.end(),
                     [&](std::string_view prefix) { return argument.starts_with(prefix); });
}

// An argument in a message, between apostrophes; one with control bytes
// quoted so that they cannot act on the terminal.
std::string Quoted(const std::string& argument) {
  // An argument without control bytes only gets apostrophes around it, with its bytes left as they
  // are.
  return HasControlBytes(argument) ? ShellEscaped(argument) : "'" + argument + "'";
}

// Only Request and Message mean anything in the result. The message gets the program prefix and
// the help hint but no line end, which AnswerInShell adds: Error("Unknown option '-x'.") gives
// "frekvia: Unknown option '-x'. Try 'frekvia --help'.".
TCommandLine Error(const std::string& what) {
  TCommandLine line;
  line.Request = TRequest::Error;
  line.Message = ProgramMessage(what + " Try 'frekvia --help'.");
  return line;
}

// A lone "-" is not an option, so it becomes a file operand (standard input); "--" passes this
// test and is singled out by the callers.
bool IsOption(std::string_view argument) {
  return argument.size() > 1 && argument[0] == '-';
}

// Starts past the program's name. Help and version are only noted during the loop, so an unknown
// option anywhere still yields an error even after --help, and the count of files is judged only
// once every argument has been seen.
TCommandLine ParseWindow(const std::vector<std::string>& arguments) {
  TCommandLine line;
  bool help = false;
  bool version = false;
  std::vector<std::string> files;
  // Turns false at the first "--"; from then on every argument, even "-x" or a second "--", is a
  // file.
  bool options = true;
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (!options || !IsOption(argument)) {
      files.push_back(argument);
    } else if (argument == "--") {
      options = false;
    } else if (argument == "-h" || argument == "--help") {
      help = true;
    } else if (argument == "-v" || argument == "--version") {
      version = true;
    } else if (argument == "--table" || argument.starts_with("--table=")) {
      // A second --table, in either form, is an error rather than the later one winning.
      if (line.Table) return Error("Only one TABLE can be loaded at a time.");
      if (argument == "--table") {
        // With nothing after it "--table" has no value; otherwise the next argument is taken
        // whatever it is, even "--" or one beginning with "-".
        if (i + 1 == arguments.size()) return Error("Option '--table' needs a value.");
        line.Table = arguments[++i];
      } else {
        // "--table=" yields an empty name that still counts as given, so a later --table is
        // refused.
        line.Table = argument.substr(std::string_view("--table=").size());
      }
    } else if (IsOneOf(argument, QtOptionsWithValue)) {
      // Option and value stay together and in order, so QApplication sees the pair as it was
      // typed.
      if (i + 1 == arguments.size()) return Error("Option " + Quoted(argument) + " needs a value.");
      line.QtArguments.push_back(argument);
      line.QtArguments.push_back(arguments[++i]);
    } else if (IsOneOf(argument, QtFlags) || IsJoinedQtOption(argument)) {
      line.QtArguments.push_back(argument);
    } else {
      // Reached by any other argument beginning with "-", such as "-x" or "--sorted", which only
      // the count command takes.
      return Error("Unknown option " + Quoted(argument) + ".");
    }
  }
  // Help outranks version, and both outrank the files: "frekvia -h a b" asks for help, not the
  // two-files error. With no file, File stays empty and the window opens without counting
  // anything.
  if (help) {
    line.Request = TRequest::Help;
  } else if (version) {
    line.Request = TRequest::Version;
  } else if (files.size() > 1) {
    return Error("Only one FILE can be counted at a time.");
  } else if (files.size() == 1) {
    line.File = files.front();
  }
  return line;
}

// The value of an option given as --name=value or as --name value; false
// when it has none.
bool OptionValue(const std::vector<std::string>& arguments, std::size_t& i, std::string_view name,
                 std::string& value) {
  // Relies on IsOptionWithValue having matched, so a longer argument is "name=value": for
  // "--format=json" and the 8-byte "--format" it takes from index 9, giving "json"; "--format="
  // gives an empty value and still succeeds. The bare form consumes the next argument by advancing
  // i, so the caller's loop skips it.
  const std::string& argument = arguments[i];
  if (argument.size() > name.size()) {
    value = argument.substr(name.size() + 1);
    return true;
  }
  if (i + 1 == arguments.size()) return false;
  value = arguments[++i];
  return true;
}

// "--formats" is not taken as --format. The index is in range because an argument that starts with
// name and is not equal to it is longer than name.
bool IsOptionWithValue(std::string_view argument, std::string_view name) {
  return argument == name || (argument.starts_with(name) && argument[name.size()] == '=');
}

// Sets the format that the command takes from its name; false for a name
// the command does not know.
bool SetFormat(TCommandLine& line, const std::string& value) {
  // One row for each pair of command and format name, since the same name, such as "tsv", sets a
  // different field for each command.
  struct TName {
    TRequest Request;
    std::string_view Value;
    void (*Set)(TCommandLine&);
  };
  // Captureless lambdas convert to plain function pointers, which lets the table be constexpr.
  static constexpr TName names[] = {
      {TRequest::Count, "tsv", [](TCommandLine& l) { l.Format = TRowsFormat::Tsv; }},
      {TRequest::Count, "csv", [](TCommandLine& l) { l.Format = TRowsFormat::Csv; }},
      {TRequest::Count, "json", [](TCommandLine& l) { l.Format = TRowsFormat::Json; }},
      {TRequest::Stats, "text",
       [](TCommandLine& l) { l.StatisticsFormat = TStatisticsFormat::Text; }},
      {TRequest::Stats, "tsv",
       [](TCommandLine& l) { l.StatisticsFormat = TStatisticsFormat::Tsv; }},
      {TRequest::Stats, "json",
       [](TCommandLine& l) { l.StatisticsFormat = TStatisticsFormat::Json; }},
      {TRequest::Entropy, "tsv", [](TCommandLine& l) { l.ProfileFormat = TProfileFormat::Tsv; }},
      {TRequest::Entropy, "csv", [](TCommandLine& l) { l.ProfileFormat = TProfileFormat::Csv; }},
      {TRequest::Entropy, "json", [](TCommandLine& l) { l.ProfileFormat = TProfileFormat::Json; }},
      {TRequest::Entropy, "svg", [](TCommandLine& l) { l.ProfileFormat = TProfileFormat::Svg; }},
  };
  // Names are matched exactly, so "JSON" is unknown. Only the field of the command in line.Request
  // is set; a second --format runs this again and the last one wins.
  for (const TName& name : names) {
    if (name.Request == line.Request && name.Value == value) {
      name.Set(line);
      return true;
    }
  }
  return false;
}

// The list in an unknown-format message; it has to be kept in step with the rows in SetFormat by
// hand. The default branch serves count.
std::string FormatNames(TRequest request) {
  switch (request) {
    case TRequest::Stats:
      return "text (the default), json or tsv";
    case TRequest::Entropy:
      return "tsv (the default), csv, json or svg";
    default:
      return "tsv, csv or json";
  }
}

// Anything but count, stats or entropy maps to Translate; ParseCommandLine only calls
// ParseSubcommand for those three names and "translate", so the fallback always means translate.
TRequest RequestOf(const std::string& command) {
  if (command == "count") return TRequest::Count;
  if (command == "stats") return TRequest::Stats;
  if (command == "entropy") return TRequest::Entropy;
  return TRequest::Translate;
}

// Options may stand anywhere before "--", as in the GNU tools.
TCommandLine ParseSubcommand(const std::vector<std::string>& arguments) {
  TCommandLine line;
  const std::string& command = arguments[1];
  line.Request = RequestOf(command);
  // --sorted is accepted only by count, and --format by every command but translate, where both
  // fall through to "Unknown option".
  const bool count = line.Request == TRequest::Count;
  const bool hasFormat = line.Request != TRequest::Translate;
  bool options = true;
  // Starts past the program's name and the command word.
  for (std::size_t i = 2; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    std::string value;
    if (!options || !IsOption(argument)) {
      line.Operands.push_back(argument);
    } else if (argument == "--") {
      options = false;
    } else if (argument == "-h" || argument == "--help") {
      // Returns at once, dropping what was parsed and ignoring the rest: "count -h --bogus" asks
      // for help, whereas the window's parser would still report the unknown option.
      line.Request = TRequest::Help;
      return line;
    } else if (count && argument == "--sorted") {
      line.Sorted = true;
    } else if (hasFormat && IsOptionWithValue(argument, "--format")) {
      if (!OptionValue(arguments, i, "--format", value)) {
        return Error("Option '--format' needs a value.");
      }
      if (!SetFormat(line, value)) {
        return Error("Unknown format " + Quoted(value) + ": " + FormatNames(line.Request) + ".");
      }
    } else if (line.Request == TRequest::Entropy && IsOptionWithValue(argument, "--block-size")) {
      if (!OptionValue(arguments, i, "--block-size", value)) {
        return Error("Option '--block-size' needs a value.");
      }
      // An empty result means the value was refused, and that is reported with the value quoted.
      line.EntropyBlockSize = ParseBlockSize(value);
      if (!line.EntropyBlockSize) {
        return Error("Invalid block size " + Quoted(value) +
                     ": a number of bytes, or with K, M or G.");
      }
    } else {
      return Error("Unknown option " + Quoted(argument) + " for " + command + ".");
    }
  }
  // Operands are counted only after every option, so options and operands may be interleaved.
  // Translate needs exactly three; SOURCE and DEST may be "-", but TABLE may not.
  if (line.Request == TRequest::Translate) {
    if (line.Operands.size() != 3) return Error("translate takes TABLE, SOURCE and DEST.");
    if (line.Operands[0] == StandardStream) return Error("TABLE cannot be standard input.");
  } else if (line.Operands.size() != 1) {
    // No FILE or two FILEs give, for example, "count takes one FILE.".
    return Error(command + " takes one FILE.");
  }
  return line;
}

// Hands on everything after "table". The variant holds a message for an error, a monostate for a
// help request, and otherwise the parsed arguments.
TCommandLine ParseTable(const std::vector<std::string>& arguments) {
  auto parsed = ParseTableArguments({arguments.begin() + 2, arguments.end()});
  if (const auto* message = std::get_if<std::string>(&parsed)) return Error(*message);
  TCommandLine line;
  if (std::holds_alternative<std::monostate>(parsed)) {
    line.Request = TRequest::Help;
  } else {
    line.Request = TRequest::Table;
    line.TableCommand = std::get<TTableArguments>(parsed);
  }
  return line;
}

}  // namespace

TCommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  // Only arguments[1] is looked at for a command word: "frekvia -style x count" opens the window
  // with the file "count", and such a file name needs "./count" or "--" in front of it.
  if (arguments.size() > 1 && arguments[1] == "table") return ParseTable(arguments);
  if (arguments.size() > 1 && (arguments[1] == "count" || arguments[1] == "translate" ||
                               arguments[1] == "stats" || arguments[1] == "entropy")) {
    return ParseSubcommand(arguments);
  }
  return ParseWindow(arguments);
}

// Printed through Answer in Shell.cpp for every help request; the formats listed here repeat those
// of SetFormat and FormatNames.
std::string HelpText() {
  return "Usage: frekvia [options] [--table TABLE] [FILE]\n"
         "       frekvia count [--sorted] [--format=FORMAT] FILE\n"
         "       frekvia translate TABLE SOURCE DEST\n"
         "       frekvia stats [--format=FORMAT] FILE\n"
         "       frekvia entropy [--block-size=SIZE] [--format=FORMAT] FILE\n"
         "       frekvia table --from=CODESET --to=CODESET [--unmapped=keep|BYTE] [--translit] "
         "DEST\n"
         "       frekvia table SET1 SET2 DEST\n"
         "       frekvia table --show [--all] [--format=FORMAT] TABLE\n"
         "\n"
         "Shows how often each of the 256 byte values occurs in a file, and writes copies of\n"
         "files with bytes replaced through a translation table.\n"
         "\n"
         "Without a command, opens the window, which counts FILE once it has opened; Qt's\n"
         "options (such as -style NAME) go before FILE. After --, every argument is a FILE:\n"
         "a file named count or translate is opened as ./count or after --.\n"
         "\n"
         "A table file holds the 256 replacements, byte i replacing byte value i: its first\n"
         "256 bytes are the table, and a shorter file is refused.\n"
         "\n"
         "Commands:\n"
         "  count      Prints the 256 rows of FILE: value, hex, name, count, share in per cent.\n"
         "  translate  Writes DEST as SOURCE with every byte replaced through the table\n"
         "             file TABLE; DEST is replaced only once it is complete.\n"
         "  stats      Prints what FILE's bytes say of their randomness: entropy, chi-square,\n"
         "             mean, a Monte Carlo estimate of pi and the serial correlation.\n"
         "  entropy    Prints the entropy of FILE in blocks from its start: offset, length and\n"
         "             bits per byte, or an SVG plot of it.\n"
         "  table      Writes the table DEST: each byte of one code set as iconv converts\n"
         "             it into the other, or what 'LC_ALL=C tr SET1 SET2' does to it; or\n"
         "             lists what TABLE changes, as count's rows.\n"
         "A FILE or SOURCE of - is standard input, a DEST of - standard output.\n"
         "\n"
         "Options:\n"
         "  -h, --help         Displays this help and exits.\n"
         "  -v, --version      Displays version information and exits.\n"
         "  --table TABLE      The window: loads the table file TABLE once it has opened,\n"
         "                     before it counts FILE.\n"
         "  --sorted           count: the most frequent byte first, as the window's Sorted view.\n"
         "  --format=FORMAT    count, table --show: tsv (the default), csv or json;\n"
         "                     stats: text (the default), json or tsv;\n"
         "                     entropy: tsv (the default), csv, json or svg.\n"
         "  --block-size=SIZE  entropy: bytes a block, plain or with K, M or G (powers of\n"
         "                     1024); by default the least power of two from 4K that gives\n"
         "                     at most 1024 blocks, 64K for a pipe.\n"
         "  --from=CODESET, --to=CODESET\n"
         "                     table: the code sets, by the names iconv(1) lists.\n"
         "  --unmapped=BYTE    table: a byte without a counterpart becomes BYTE ('A', 65,\n"
         "                     $41, 0x41) instead of keeping its value (keep).\n"
         "  --translit         table: iconv's transliteration first, by the locale's LC_CTYPE.\n"
         "  --show             table: lists the bytes TABLE changes instead of writing one.\n"
         "  --all              table --show: lists all 256 bytes.\n"
         "\n"
         "Exit status: 0 on success, 1 when a file could not be read or written or the\n"
         "window could not be started, 2 when the command line was not understood.\n";
}

}  // namespace frekvia
