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

// The byte value of each row as the window shows the rows under the Sorted
// option: most frequent first, ties as the window's sort leaves them.
TByteTable RowBytes(const TCounts& counts, bool sorted);

// The 256 rows of data in the order RowBytes(data.Counts, view.Sorted)
// gives, as UTF-8: per row the value in decimal, its two hexadecimal digits,
// its name as the window's row label shows it, the count in plain digits and
// the share of the file in per cent with four decimals. JSON adds fileName
// (the system's bytes; bytes that are no UTF-8 become U+FFFD), the size and
// the entropy in bits per byte.
std::string RowsText(TRowsFormat format, const TCounterData& data, const TViewOptions& view,
                     std::string_view fileName = {});

// The pieces of the rows, for the other texts that list byte values the same
// way: a byte's name as a row shows it (UTF-8), a CSV field quoted where it
// has to be, and a JSON string (bytes that are no UTF-8 become U+FFFD).
std::string RowName(std::uint8_t b);
std::string CsvField(const std::string& field);
std::string JsonString(std::string_view text);

}  // namespace frekvia
