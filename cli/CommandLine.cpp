// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

#include "CommandLine.h"

#include <algorithm>
#include <array>
#include <string_view>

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
constexpr std::array<std::string_view, 5> QtFlags = {"-reverse", "-widgetcount", "-nograb",
                                                     "-dograb", "-sync"};
// Qt also reads these as -name=value.
constexpr std::array<std::string_view, 3> QtOptionsJoined = {
    "-style=", "-stylesheet=", "-qmljsdebugger="};

template <std::size_t N>
bool IsOneOf(std::string_view argument, const std::array<std::string_view, N>& names) {
  return std::find(names.begin(), names.end(), argument) != names.end();
}

bool IsJoinedQtOption(std::string_view argument) {
  return std::any_of(QtOptionsJoined.begin(), QtOptionsJoined.end(),
                     [&](std::string_view prefix) { return argument.starts_with(prefix); });
}

// An argument in a message, between apostrophes; one with control bytes
// quoted so that they cannot act on the terminal.
std::string Quoted(const std::string& argument) {
  return HasControlBytes(argument) ? ShellEscaped(argument) : "'" + argument + "'";
}

TCommandLine Error(const std::string& what) {
  TCommandLine line;
  line.Request = TRequest::Error;
  line.Message = "frekvia: " + what + " Try 'frekvia --help'.";
  return line;
}

bool IsOption(std::string_view argument) {
  return argument.size() > 1 && argument[0] == '-';
}

TCommandLine ParseWindow(const std::vector<std::string>& arguments) {
  TCommandLine line;
  bool help = false;
  bool version = false;
  std::vector<std::string> files;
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
    } else if (IsOneOf(argument, QtOptionsWithValue)) {
      if (i + 1 == arguments.size()) return Error("Option " + Quoted(argument) + " needs a value.");
      line.QtArguments.push_back(argument);
      line.QtArguments.push_back(arguments[++i]);
    } else if (IsOneOf(argument, QtFlags) || IsJoinedQtOption(argument)) {
      line.QtArguments.push_back(argument);
    } else {
      return Error("Unknown option " + Quoted(argument) + ".");
    }
  }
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

// Options may stand anywhere before "--", as in the GNU tools.
TCommandLine ParseSubcommand(const std::vector<std::string>& arguments) {
  TCommandLine line;
  const std::string& command = arguments[1];
  const bool count = command == "count";
  line.Request = count ? TRequest::Count : TRequest::Translate;
  bool options = true;
  for (std::size_t i = 2; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (!options || !IsOption(argument)) {
      line.Operands.push_back(argument);
    } else if (argument == "--") {
      options = false;
    } else if (argument == "-h" || argument == "--help") {
      line.Request = TRequest::Help;
      return line;
    } else if (count && argument == "--sorted") {
      line.Sorted = true;
    } else if (count && (argument == "--format" || argument.starts_with("--format="))) {
      std::string value;
      if (argument == "--format") {
        if (i + 1 == arguments.size()) return Error("Option '--format' needs a value.");
        value = arguments[++i];
      } else {
        value = argument.substr(std::string_view("--format=").size());
      }
      if (value == "tsv") {
        line.Format = TRowsFormat::Tsv;
      } else if (value == "csv") {
        line.Format = TRowsFormat::Csv;
      } else if (value == "json") {
        line.Format = TRowsFormat::Json;
      } else {
        return Error("Unknown format " + Quoted(value) + ": tsv, csv or json.");
      }
    } else {
      return Error("Unknown option " + Quoted(argument) + " for " + command + ".");
    }
  }
  if (count) {
    if (line.Operands.size() != 1) return Error("count takes one FILE.");
  } else {
    if (line.Operands.size() != 3) return Error("translate takes TABLE, SOURCE and DEST.");
    if (line.Operands[0] == StandardStream) return Error("TABLE cannot be standard input.");
  }
  return line;
}

}  // namespace

TCommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  if (arguments.size() > 1 && (arguments[1] == "count" || arguments[1] == "translate")) {
    return ParseSubcommand(arguments);
  }
  return ParseWindow(arguments);
}

std::string HelpText() {
  return "Usage: frekvia [options] [FILE]\n"
         "       frekvia count [--sorted] [--format=FORMAT] FILE\n"
         "       frekvia translate TABLE SOURCE DEST\n"
         "\n"
         "Shows how often each of the 256 byte values occurs in a file, and writes copies of\n"
         "files with bytes replaced through a translation table.\n"
         "\n"
         "Without a command, opens the window, which counts FILE once it has opened; Qt's\n"
         "options (such as -style NAME) go before FILE. After --, every argument is a FILE:\n"
         "a file named count or translate is opened as ./count or after --.\n"
         "\n"
         "Commands:\n"
         "  count      Prints the 256 rows of FILE: value, hex, name, count, share in per cent.\n"
         "  translate  Writes DEST as SOURCE with every byte replaced through the 256-byte\n"
         "             table file TABLE; DEST is replaced only once it is complete.\n"
         "A FILE or SOURCE of - is standard input, a DEST of - standard output.\n"
         "\n"
         "Options:\n"
         "  -h, --help         Displays this help and exits.\n"
         "  -v, --version      Displays version information and exits.\n"
         "  --sorted           count: the most frequent byte first, as the window's Sorted view.\n"
         "  --format=FORMAT    count: tsv (the default), csv or json.\n"
         "\n"
         "Exit status: 0 on success, 1 when a file could not be read or written, 2 when the\n"
         "command line was not understood.\n";
}

}  // namespace frekvia
