// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TableChanges.h"

#include <vector>

#include "OutputFields.h"
#include "RowTexts.h"

namespace frekvia {

std::string TableChangesText(TRowsFormat format, const TByteTable& table, bool all,
                             std::string_view tableName) {
  // Byte values in ascending order: all 256 when all is set, otherwise only those the table moves.
  std::vector<std::uint8_t> rows;
  for (int b = 0; b < 256; ++b) {
    if (all || table[b] != b) rows.push_back(static_cast<std::uint8_t>(b));
  }
  // No rows happens only for a table that maps every byte to itself without all; JSON still
  // answers with an object whose rows array is empty.
  if (rows.empty() && format != TRowsFormat::Json) return NoChangesText;
  std::string text;
  if (format == TRowsFormat::Json) {
    text = "{\"table\": " + JsonString(tableName) + ", \"rows\": [";
    for (std::size_t r = 0; r < rows.size(); ++r) {
      const std::uint8_t from = rows[r];
      const std::uint8_t to = table[from];
      // The first row starts after a newline and each later one after a comma and newline, so the
      // array never ends in a comma.
      text += std::string(r == 0 ? "\n" : ",\n") + "  {\"value\": " + std::to_string(from) +
              ", \"hex\": \"" + ByteHex(from) + "\", \"name\": " + JsonString(RowName(from)) +
              ", \"to\": " + std::to_string(to) + ", \"toHex\": \"" + ByteHex(to) +
              "\", \"toName\": " + JsonString(RowName(to)) + "}";
    }
    // An empty array closes on the same line, as "[]}".
    return text + (rows.empty() ? "]}\n" : "\n]}\n");
  }
  const bool csv = format == TRowsFormat::Csv;
  const std::string separator = csv ? "," : "\t";
  const std::string lineEnd = csv ? "\r\n" : "\n";
  // Only names are quoted for CSV; values and hex digits hold no comma or quote, and CSV lines end
  // in CRLF.
  const auto name = [&](std::uint8_t b) { return csv ? CsvField(RowName(b)) : RowName(b); };
  text = "value" + separator + "hex" + separator + "name" + separator + "to" + separator + "toHex" +
         separator + "toName" + lineEnd;
  for (const std::uint8_t from : rows) {
    const std::uint8_t to = table[from];
    text += std::to_string(from) + separator + ByteHex(from) + separator + name(from) + separator +
            std::to_string(to) + separator + ByteHex(to) + separator + name(to) + lineEnd;
  }
  return text;
}

}  // namespace frekvia
