// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

#include "RowsFormat.h"

#include <charconv>
#include <cmath>
#include <cstdint>

#include "Cp1252.h"
#include "Distribution.h"
#include "OutputFields.h"
#include "RowTexts.h"

namespace frekvia {
namespace {

// The texts of one row, before any quoting for CSV or JSON.
struct TRowFields {
  std::string Value;
  std::string Hex;
  std::string Name;  // UTF-8
  std::string Count;
  std::string Share;
};

// The name is the one the window's row label shows.
TRowFields FieldsOf(std::uint8_t b, const TCounterData& data) {
  const std::int64_t count = data.Counts[b];
  // The share is a percentage of the file, and 0 for an empty file so that nothing is divided by
  // zero. For example, 25 of 1000 bytes gives "2.5000".
  const double share = data.FileSize > 0
                           ? static_cast<double>(count) * 100.0 / static_cast<double>(data.FileSize)
                           : 0.0;
  return {std::to_string(b), ByteHex(b), RowName(b), std::to_string(count), Fixed(share, 4)};
}

// Shannon entropy over the counts. Zero counts are skipped because log2(0) is undefined and their
// term tends to 0. A file of one repeated byte gives 0.
double Entropy(const TCounterData& data) {
  if (data.FileSize <= 0) return 0.0;
  double bits = 0.0;
  for (const std::int64_t count : data.Counts) {
    if (count == 0) continue;
    const double p = static_cast<double>(count) / static_cast<double>(data.FileSize);
    bits -= p * std::log2(p);
  }
  return bits;
}

}  // namespace

// ByteName's Windows-1252 text converted to UTF-8, so bytes 128..255 come out readable.
std::string RowName(std::uint8_t b) {
  return Cp1252ToUtf8(ByteName(b));
}

namespace {

// The byte of each row, row 0 first, as the window's rows show them.
TByteTable RowBytes(const TCounts& counts, bool sorted) {
  // Row r holds the byte at the position in DisplayOrder that RowOfPosition gives for r.
  const TByteTable order = DisplayOrder(counts, sorted);
  TByteTable rows;
  for (int r = 0; r < 256; ++r) rows[r] = order[RowOfPosition(r, sorted)];
  return rows;
}

}  // namespace

std::string RowsText(TRowsFormat format, const TCounterData& data, const TViewOptions& view,
                     std::string_view fileName) {
  const TByteTable rows = RowBytes(data.Counts, view.Sorted);
  std::string text;
  // Room for about 64 bytes per row, so the 256 rows rarely make the string grow.
  text.reserve(256 * 64);
  switch (format) {
    case TRowsFormat::Tsv:
    case TRowsFormat::Csv: {
      const bool csv = format == TRowsFormat::Csv;
      const char* separator = csv ? "," : "\t";
      const char* lineEnd = csv ? "\r\n" : "\n";
      text += std::string("value") + separator + "hex" + separator + "name" + separator + "count" +
              separator + "share" + lineEnd;
      for (const std::uint8_t b : rows) {
        const TRowFields f = FieldsOf(b, data);
        // Only the name can hold a comma or a quote (byte 44's name is ',' in quotes), so only it
        // goes through CsvField in CSV. TSV names hold no tab, since byte 9 is named HT.
        text += f.Value + separator + f.Hex + separator + (csv ? CsvField(f.Name) : f.Name) +
                separator + f.Count + separator + f.Share + lineEnd;
      }
      break;
    }
    case TRowsFormat::Json:
      text += "{\"file\": " + JsonString(fileName) +
              ", \"size\": " + std::to_string(data.FileSize) +
              ", \"entropy\": " + Fixed(Entropy(data), 6) + ", \"rows\": [";
      // The rows follow the same order as in TSV; only row 0 has no comma before it.
      for (int r = 0; r < 256; ++r) {
        const TRowFields f = FieldsOf(rows[r], data);
        text += std::string(r == 0 ? "\n" : ",\n") + "  {\"value\": " + f.Value + ", \"hex\": \"" +
                f.Hex + "\", \"name\": " + JsonString(f.Name) + ", \"count\": " + f.Count +
                ", \"share\": " + f.Share + "}";
      }
      text += "\n]}\n";
      break;
  }
  return text;
}

}  // namespace frekvia
