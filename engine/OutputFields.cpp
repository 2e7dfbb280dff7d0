// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

#include "OutputFields.h"

#include <charconv>
#include <cstdint>

namespace frekvia {
namespace {

// The UTF-8 bytes of U+FFFD.
constexpr char ReplacementCharacter[] = "\xEF\xBF\xBD";

}  // namespace

std::string Fixed(double value, int decimals) {
  char text[64];
  const auto end =
      std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
  return std::string(text, end.ptr);
}

std::string CsvField(const std::string& field) {
  // A field with no comma, quote or line break is returned unchanged.
  if (field.find_first_of(",\"\r\n") == std::string::npos) return field;
  std::string quoted = "\"";
  for (const char c : field) {
    // Quotes are doubled inside the quoted field: a"b becomes "a""b".
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + '"';
}

std::size_t Utf8SequenceAt(std::string_view text, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(text[k]); };
  const std::uint8_t lead = byte(i);
  std::size_t length;
  std::uint32_t min;
  std::uint32_t code;
  if (lead < 0x80) return 1;
  // The lead byte gives the length (110xxxxx for 2, 1110xxxx for 3, 11110xxx for 4) and the lowest
  // code point that length may encode; any other lead byte is invalid.
  if ((lead & 0xE0) == 0xC0) {
    length = 2, min = 0x80, code = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, min = 0x800, code = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, min = 0x10000, code = lead & 0x07;
  } else {
    return 0;
  }
  // A sequence cut off by the end of text is invalid.
  if (i + length > text.size()) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    // Every following byte must be a continuation byte, 10xxxxxx.
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
    code = code << 6 | (byte(i + k) & 0x3F);
  }
  // Rejects overlong forms (C0 80 encodes 0, below the 0x80 minimum), code points beyond U+10FFFF,
  // and surrogates.
  if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return length;
}

std::string JsonString(std::string_view text) {
  std::string json = "\"";
  for (std::size_t i = 0; i < text.size();) {
    const char c = text[i];
    const std::size_t length = Utf8SequenceAt(text, i);
    // Each invalid byte becomes one U+FFFD, and the scan moves on by one byte.
    if (length == 0) {
      json += ReplacementCharacter;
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

std::string XmlText(std::string_view text) {
  std::string xml;
  for (std::size_t i = 0; i < text.size();) {
    const char c = text[i];
    const std::size_t length = Utf8SequenceAt(text, i);
    // XML 1.0 allows no control bytes below 0x20 except tab, LF and CR, and does not allow U+FFFE
    // or U+FFFF (EF BF BE, EF BF BF).
    if (length == 0 ||
        (static_cast<std::uint8_t>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r') ||
        text.substr(i, length) == "\xEF\xBF\xBE" || text.substr(i, length) == "\xEF\xBF\xBF") {
      xml += ReplacementCharacter;
    } else if (c == '<') {
      xml += "&lt;";
    } else if (c == '>') {
      xml += "&gt;";
    } else if (c == '&') {
      xml += "&amp;";
    } else if (c == '"') {
      xml += "&quot;";
    } else {
      xml.append(text, i, length);
    }
    // An invalid byte advances by one, as in JsonString.
    i += length == 0 ? 1 : length;
  }
  return xml;
}

}  // namespace frekvia
