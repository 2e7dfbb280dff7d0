// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TableCommand.h"

#include <clocale>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "CodesetTable.h"
#include "CommandLine.h"
#include "EngineError.h"
#include "Entries.h"
#include "ReplacingFile.h"
#include "ShellError.h"
#include "TableChanges.h"
#include "TableFile.h"
#include "TrSets.h"

namespace frekvia {
namespace {

using TKind = TTableArguments::TKind;

// The value of --name=VALUE or of --name VALUE, stepping i past it; empty
// when the argument is not that option, and also when it lacks its value,
// which error then says.
std::optional<std::string> OptionValue(const std::vector<std::string>& arguments, std::size_t& i,
                                       std::string_view name, std::string& error) {
  // The value may itself begin with '-', since it is taken as it stands. When "--from" is the last
  // argument, error is set and nothing is returned, so the later OptionValue calls in the parser's
  // chain match nothing and the parser reaches its !error.empty() branch.
  const std::string& argument = arguments[i];
  if (argument == name) {
    if (i + 1 == arguments.size()) {
      error = "Option '" + argument + "' needs a value.";
      return std::nullopt;
    }
    // The ++i steps onto the value, and the caller's loop then steps past it to the next argument.
    return arguments[++i];
  }
  // "--from=latin1" gives "latin1" and "--from=" gives an empty value, while "--fromage" is not
  // this option because the character after the name is not '='.
  if (argument.starts_with(name) && argument.size() > name.size() && argument[name.size()] == '=') {
    return argument.substr(name.size() + 1);
  }
  return std::nullopt;
}

// Only these exact lowercase names count; for anything else the parser returns the "Unknown
// format" message.
std::optional<TRowsFormat> FormatNamed(const std::string& name) {
  if (name == "tsv") return TRowsFormat::Tsv;
  if (name == "csv") return TRowsFormat::Csv;
  if (name == "json") return TRowsFormat::Json;
  return std::nullopt;
}

// Each byte becomes "$" and two uppercase hex digits, with text holding at most "$FF" and its
// terminator; {0x81, 0x8D} gives "$81 $8D", and an empty vector gives an empty string.
std::string HexList(const std::vector<std::uint8_t>& bytes) {
  std::string list;
  for (const std::uint8_t b : bytes) {
    char text[5];
    std::snprintf(text, sizeof text, "$%02X", b);
    if (!list.empty()) list += ' ';
    list += text;
  }
  return list;
}

// "5 bytes have no counterpart: $81 $8D $8F $90 $9D, kept"
std::string UnmappedLine(const TCodesetTable& made, std::optional<std::uint8_t> unmapped) {
  // One byte 0x81 replaced by 0x3F gives "1 byte has no counterpart: $81, each made $3F" after the
  // program prefix, ending in a newline.
  const std::size_t n = made.Unmapped.size();
  std::string line = ProgramMessage(std::to_string(n) + (n == 1 ? " byte has" : " bytes have") +
                                    " no counterpart: " + HexList(made.Unmapped) + ", ");
  return line + (unmapped ? "each made " + HexList({*unmapped}) : std::string("kept")) + "\n";
}

// For standard output the bytes only go into outcome.Out for the caller to write. Otherwise Commit
// comes after the whole table has been written, so a throw from WriteExact skips it.
void WriteTable(const TByteTable& table, const std::string& dest, TTableOutcome& outcome) {
  if (dest == StandardStream) {
    outcome.Out.assign(table.begin(), table.end());
    return;
  }
  TReplacingFile file(dest);
  file.WriteExact(table.data(), table.size());
  file.Commit();
}

// A tr-set table never touches the locale. A codeset table with unmapped bytes is still made and
// returned; the note in Err leaves Status at 0.
TByteTable MadeTable(const TTableArguments& arguments, TTableOutcome& outcome) {
  if (arguments.Kind == TKind::TrSets) return TrTable(arguments.Set1, arguments.Set2);
  // iconv's transliteration follows LC_CTYPE, as iconv(1)'s does.
  if (arguments.Transliterate) std::setlocale(LC_CTYPE, "");
  const TCodesetTable made = CodesetTable({.From = arguments.From,
                                           .To = arguments.To,
                                           .Transliterate = arguments.Transliterate,
                                           .Unmapped = arguments.Unmapped});
  if (!made.Unmapped.empty()) outcome.Err += UnmappedLine(made, arguments.Unmapped);
  return made.Table;
}

}  // namespace

// All options and operands are gathered first, and the combinations are checked only after the
// loop, so the first message found wins. Options are recognized anywhere among the operands until
// "--".
std::variant<TTableArguments, std::string, std::monostate> ParseTableArguments(
    const std::vector<std::string>& arguments) {
  TTableArguments parsed;
  std::vector<std::string> operands;
  bool show = false;
  bool codesetOptions = false;  // --unmapped or --translit
  bool showOptions = false;     // --all or --format
  std::string error;
  bool options = true;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    // A lone "-" is shorter than two characters, so it is an operand and can name standard output
    // as DEST.
    if (!options || argument.size() < 2 || argument[0] != '-') {
      operands.push_back(argument);
      continue;
    }
    if (argument == "--") {
      options = false;
    } else if (argument == "-h" || argument == "--help") {
      return std::monostate{};
    } else if (argument == "--show") {
      show = true;
    } else if (argument == "--all") {
      parsed.All = showOptions = true;
    } else if (argument == "--translit") {
      parsed.Transliterate = codesetOptions = true;
    } else if (const auto from = OptionValue(arguments, i, "--from", error)) {
      parsed.From = *from;
    } else if (const auto to = OptionValue(arguments, i, "--to", error)) {
      parsed.To = *to;
    } else if (const auto format = OptionValue(arguments, i, "--format", error)) {
      const std::optional<TRowsFormat> named = FormatNamed(*format);
      if (!named) return "Unknown format '" + *format + "': tsv, csv or json.";
      parsed.Format = *named;
      showOptions = true;
    } else if (const auto unmapped = OptionValue(arguments, i, "--unmapped", error)) {
      codesetOptions = true;
      // "keep" leaves Unmapped as it is, with no replacement byte; any other value must parse as
      // one byte.
      if (*unmapped != "keep") {
        parsed.Unmapped = ParseEntry(*unmapped);
        if (!parsed.Unmapped) {
          return "Invalid byte '" + *unmapped + "' for --unmapped: keep, 'A', 65, $41 or 0x41.";
        }
      }
    } else if (!error.empty()) {
      return error;
    } else {
      return "Unknown option '" + argument + "' for table.";
    }
  }
  // An empty --from= or --to= counts as not given.
  const bool codesets = !parsed.From.empty() || !parsed.To.empty();
  // --show is checked first, then the show-only options without it, then code sets, and otherwise
  // tr sets; "table abc xyz out" gives Set1 "abc", Set2 "xyz" and File "out".
  if (show) {
    if (codesets || codesetOptions)
      return "--show takes none of --from, --to, --unmapped, --translit.";
    if (operands.size() != 1) return "table --show takes one TABLE.";
    if (operands[0] == StandardStream) return "TABLE cannot be standard input.";
    parsed.Kind = TKind::Show;
  } else if (showOptions) {
    return "--all and --format go with --show.";
  } else if (codesets) {
    if (parsed.From.empty() || parsed.To.empty()) return "table needs both --from and --to.";
    if (operands.size() != 1) return "table --from --to takes one DEST.";
    parsed.Kind = TKind::Codesets;
  } else {
    if (codesetOptions) return "--unmapped and --translit go with --from and --to.";
    if (operands.size() != 3) return "table takes SET1, SET2 and DEST.";
    parsed.Kind = TKind::TrSets;
    parsed.Set1 = operands[0];
    parsed.Set2 = operands[1];
  }
  // Every mode has checked its operand count above, so there is at least one operand, and DEST or
  // TABLE is always the last.
  parsed.File = operands.back();
  return parsed;
}

TTableOutcome RunTableCommand(const TTableArguments& arguments) {
  TTableOutcome outcome;
  try {
    if (arguments.Kind == TKind::Show) {
      outcome.Out = TableChangesText(arguments.Format, ReadTable(arguments.File), arguments.All,
                                     arguments.File);
      return outcome;
    }
    TByteTable table;
    // Only a failure to make the table is a usage error (status 2). Returning here before
    // WriteTable leaves DEST untouched.
    try {
      table = MadeTable(arguments, outcome);
    } catch (const EEngineError& refused) {
      outcome.Err += ErrorLine(refused);
      outcome.Status = UsageErrorStatus;
      return outcome;
    }
    WriteTable(table, arguments.File, outcome);
  } catch (const EEngineError& failure) {
    outcome.Err += ErrorLine(failure);
    outcome.Status = FileErrorStatus;
  }
  return outcome;
}

}  // namespace frekvia
