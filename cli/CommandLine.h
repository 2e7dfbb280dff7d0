// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's command line, decided before anything of Qt exists:
//   frekvia [Qt options] [--table TABLE] [FILE]   the window
//   frekvia count [--sorted] [--format=F] FILE
//   frekvia translate TABLE SOURCE DEST
//   frekvia stats [--format=F] FILE
//   frekvia entropy [--block-size=SIZE] [--format=F] FILE
//   frekvia table ...                      (TableCommand.h)
// Arguments are the system's bytes and stay so: a file name is never decoded.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ProfileFormat.h"
#include "RowsFormat.h"
#include "StatisticsFormat.h"
#include "TableCommand.h"

namespace frekvia {

struct TCommandLine {
  enum class TRequest { Window, Help, Version, Count, Translate, Stats, Entropy, Table, Error };

  TRequest Request = TRequest::Window;
  // Window: the file to count once it has opened, as given.
  std::optional<std::string> File;
  // Window: the table file to load once it has opened, as given.
  std::optional<std::string> Table;
  // Window: Qt's own options from before "--", in their order, for QApplication.
  std::vector<std::string> QtArguments;
  // Count: its options.
  bool Sorted = false;
  TRowsFormat Format = TRowsFormat::Tsv;
  // Stats and Entropy: their formats; Entropy: the block size, or the default.
  TStatisticsFormat StatisticsFormat = TStatisticsFormat::Text;
  TProfileFormat ProfileFormat = TProfileFormat::Tsv;
  std::optional<std::int64_t> EntropyBlockSize;
  // Count, Stats, Entropy: FILE; Translate: TABLE, SOURCE and DEST. "-" is
  // standard input or output where the command allows it.
  std::vector<std::string> Operands;
  // Table: all of its arguments.
  TTableArguments TableCommand;
  // Error: the one line that says what is wrong, without a line end.
  std::string Message;
};

// The name a subcommand's FILE or SOURCE gives standard input, and DEST standard output.
inline constexpr char StandardStream[] = "-";

// arguments as main() gets them, the program's name first.
TCommandLine ParseCommandLine(const std::vector<std::string>& arguments);

// What --help prints.
std::string HelpText();

}  // namespace frekvia
