// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

// The table command: translation tables made from two code sets or from two
// sets as tr takes them, and the changes a table makes, shown.
//   frekvia table --from=CODESET --to=CODESET [--unmapped=keep|BYTE] [--translit] DEST
//   frekvia table SET1 SET2 DEST
//   frekvia table --show [--all] [--format=F] TABLE
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "RowsFormat.h"

namespace frekvia {

struct TTableArguments {
  enum class TKind { Codesets, TrSets, Show };

  TKind Kind = TKind::TrSets;
  // Codesets: iconv's names of both code sets, and what becomes of a byte
  // without a counterpart (empty: it keeps its own value).
  std::string From = {};
  std::string To = {};
  std::optional<std::uint8_t> Unmapped = {};
  bool Transliterate = false;
  // TrSets: the two sets as given.
  std::string Set1 = {};
  std::string Set2 = {};
  // Show: every byte value instead of the changed ones only, and the format.
  bool All = false;
  TRowsFormat Format = TRowsFormat::Tsv;
  // Codesets and TrSets: DEST, "-" for standard output; Show: TABLE.
  std::string File = {};
};

// arguments: those after "table". The arguments, or the message of what is
// wrong with them (without "frekvia: "); a help request is returned as
// std::monostate.
std::variant<TTableArguments, std::string, std::monostate> ParseTableArguments(
    const std::vector<std::string>& arguments);

// What the command printed and how it ended.
struct TTableOutcome {
  std::string Out;  // for standard output
  std::string Err;  // for standard error: whole lines
  int Status = 0;
};

// Makes the table and writes DEST through a file that replaces it only once
// complete, or reads TABLE and shows it. A table that cannot be made is a
// usage error, a file that cannot be read or written a file error.
TTableOutcome RunTableCommand(const TTableArguments& arguments);

}  // namespace frekvia
