// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

#include "RowsFormat.h"

#include <charconv>
#include <cmath>
#include <cstdint>

#include "Cp1252.h"
#include "Distribution.h"
#include "RowTexts.h"

namespace frekvia {
namespace {

struct TRowFields {
  std::string Value;
  std::string Hex;
  std::string Name;  // UTF-8
  std::string Count;
  std::string Share;
};

std::string Fixed(double value, int decimals) {
  char text[64];
  const auto end =
      std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
  return std::string(text, end.ptr);
}

// Taken apart from the row label, so that the name is the window's own.
TRowFields FieldsOf(std::uint8_t b, const TCounterData& data) {
  const std::string label = ByteLabelText(b);  // "%3d - $XX - NAME"
  const std::int64_t count = data.Counts[b];
  const double share = data.FileSize > 0
                           ? static_cast<double>(count) * 100.0 / static_cast<double>(data.FileSize)
                           : 0.0;
  return {std::to_string(b), label.substr(7, 2), RowName(b), std::to_string(count),
          Fixed(share, 4)};
}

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

std::string RowName(std::uint8_t b) {
  return Cp1252ToUtf8(ByteLabelText(b).substr(12));
}

std::string CsvField(const std::string& field) {
  if (field.find_first_of(",\"\r\n") == std::string::npos) return field;
  std::string quoted = "\"";
  for (const char c : field) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + '"';
}

namespace {

// Length of the valid UTF-8 sequence at text[i], 0 when there is none.
std::size_t Utf8SequenceAt(std::string_view text, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(text[k]); };
  const std::uint8_t lead = byte(i);
  std::size_t length;
  std::uint32_t min;
  std::uint32_t code;
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) {
    length = 2, min = 0x80, code = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, min = 0x800, code = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, min = 0x10000, code = lead & 0x07;
  } else {
    return 0;
  }
  if (i + length > text.size()) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
    code = code << 6 | (byte(i + k) & 0x3F);
  }
  if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return length;
}

}  // namespace

std::string JsonString(std::string_view text) {
  std::string json = "\"";
  for (std::size_t i = 0; i < text.size();) {
    const char c = text[i];
    const std::size_t length = Utf8SequenceAt(text, i);
    if (length == 0) {
      json += "\xEF\xBF\xBD";
      ++i;
      continue;
    }
    if (c == '"' || c == '\\') {
      json += '\\';
      json += c;
    } else if (static_cast<std::uint8_t>(c) < 0x20) {
      static constexpr char Hex[] = "0123456789abcdef";
      json += "\\u00";
      json += Hex[c >> 4];
      json += Hex[c & 0xF];
    } else {
      json.append(text, i, length);
    }
    i += length;
  }
  return json + '"';
}

TByteTable RowBytes(const TCounts& counts, bool sorted) {
  const TByteTable order = DisplayOrder(counts, sorted);
  TByteTable rows;
  for (int r = 0; r < 256; ++r) rows[r] = order[RowOfPosition(r, sorted)];
  return rows;
}

std::string RowsText(TRowsFormat format, const TCounterData& data, const TViewOptions& view,
                     std::string_view fileName) {
  const TByteTable rows = RowBytes(data.Counts, view.Sorted);
  std::string text;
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
        text += f.Value + separator + f.Hex + separator + (csv ? CsvField(f.Name) : f.Name) +
                separator + f.Count + separator + f.Share + lineEnd;
      }
      break;
    }
    case TRowsFormat::Json:
      text += "{\"file\": " + JsonString(fileName) +
              ", \"size\": " + std::to_string(data.FileSize) +
              ", \"entropy\": " + Fixed(Entropy(data), 6) + ", \"rows\": [";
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
