// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

// The distribution's 256 rows as text for other programs: the shell's
// output and the window's clipboard share these formats.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "CounterData.h"

namespace frekvia {

// TSV with one header line; CSV by RFC 4180 (CRLF line ends, a field quoted
// where it holds a comma, a quote or a line break); JSON: one object.
enum class TRowsFormat { Tsv, Csv, Json };

// The 256 rows of data in the order the window shows them under the Sorted
// option (most frequent first, ties as the window's sort leaves them), as UTF-8: per row the value
// in decimal, its two hexadecimal digits, its name as the window's row label shows it, the count in
// plain digits and the share of the file in per cent with four decimals. JSON adds fileName (the
// system's bytes; bytes that are no UTF-8 become U+FFFD), the size and the entropy in bits per
// byte.
std::string RowsText(TRowsFormat format, const TCounterData& data, const TViewOptions& view,
                     std::string_view fileName = {});

// A byte's name as a row shows it (UTF-8), for the other texts that list
// byte values the same way; their fields are quoted as OutputFields.h does.
std::string RowName(std::uint8_t b);

}  // namespace frekvia
