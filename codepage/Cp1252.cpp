// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Cp1252.h"

#include <array>

namespace frekvia {
namespace {

// Entry i is the code point of byte 0x80 + i. These 32 bytes are the only ones whose code point
// differs from the byte value.
constexpr std::array<char32_t, 32> HighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

}  // namespace

char32_t Cp1252ToUnicode(std::uint8_t byte) {
  // Bytes 0x00–0x7F and 0xA0–0xFF are their own code points.
  return byte >= 0x80 && byte <= 0x9F ? HighControls[byte - 0x80] : char32_t{byte};
}

std::optional<std::uint8_t> UnicodeToCp1252(char32_t ch) {
  // The identity ranges are checked first. A code point in 0x80–0x9F, or any other, gets a byte
  // only if the 32-entry table holds it, found by a linear search.
  if (ch < 0x80 || (ch >= 0xA0 && ch <= 0xFF)) return static_cast<std::uint8_t>(ch);
  for (std::size_t i = 0; i < HighControls.size(); ++i) {
    if (HighControls[i] == ch) return static_cast<std::uint8_t>(0x80 + i);
  }
  return std::nullopt;
}

std::u32string Cp1252ToUtf32(std::string_view bytes) {
  std::u32string text;
  text.reserve(bytes.size());
  for (char c : bytes) text += Cp1252ToUnicode(static_cast<std::uint8_t>(c));
  return text;
}

std::optional<std::string> Utf32ToCp1252(std::u32string_view text) {
  std::string bytes;
  bytes.reserve(text.size());
  for (char32_t ch : text) {
    std::optional<std::uint8_t> byte = UnicodeToCp1252(ch);
    // The first character without a code makes the whole result empty; no partial string is
    // returned.
    if (!byte) return std::nullopt;
    bytes += static_cast<char>(*byte);
  }
  return bytes;
}

// Windows-1252 maps only into the Basic Multilingual Plane: three bytes at most.
std::string Cp1252ToUtf8(std::string_view bytes) {
  std::string utf8;
  utf8.reserve(bytes.size());
  for (char c : bytes) {
    const char32_t ch = Cp1252ToUnicode(static_cast<std::uint8_t>(c));
    // Byte 0xE9 gives U+00E9, which takes the two-byte branch: 0xC0 | 3 = 0xC3, then 0x80 | 0x29 =
    // 0xA9.
    if (ch < 0x80) {
      utf8 += static_cast<char>(ch);
    } else if (ch < 0x800) {
      utf8 += static_cast<char>(0xC0 | ch >> 6);
      utf8 += static_cast<char>(0x80 | (ch & 0x3F));
    } else {
      // Every code point here is below 0x10000, so ch >> 12 fits in the low four bits of the lead
      // byte.
      utf8 += static_cast<char>(0xE0 | ch >> 12);
      utf8 += static_cast<char>(0x80 | (ch >> 6 & 0x3F));
      utf8 += static_cast<char>(0x80 | (ch & 0x3F));
    }
  }
  return utf8;
}

}  // namespace frekvia
