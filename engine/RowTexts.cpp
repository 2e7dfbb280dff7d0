// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

#include "RowTexts.h"

#include <array>
#include <cstdio>

namespace frekvia {
namespace {

// Indexed by the byte itself, with 32 included as SPC so that a space never shows as blank quotes.
constexpr std::array<const char*, 33> ControlNames = {
    "NUL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "BEL", "BS",  "HT",  "LF",
    "VT",  "FF",  "CR",  "SO",  "SI",  "DLE", "DC1", "DC2", "DC3", "DC4", "NAK",
    "SYN", "ETB", "CAN", "EM",  "SUB", "ESC", "FS",  "GS",  "RS",  "US",  "SPC"};

// The byte goes out raw between single quotes; for 128..255 it is a Windows-1252 byte, not UTF-8.
std::string Quoted(std::uint8_t b) {
  return std::string{'\'', static_cast<char>(b), '\''};
}

// The separator goes before each digit that has a multiple of three digits from it to the end. For
// example, 1234567 with "," gives "1,234,567".
std::string GroupedDigits(std::int64_t n, std::string_view separator) {
  // Work on the magnitude as unsigned so that the smallest int64 has one too.
  std::uint64_t magnitude = n < 0 ? 0 - static_cast<std::uint64_t>(n) : n;
  std::string digits = std::to_string(magnitude);
  std::string grouped = n < 0 ? "-" : "";
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += separator;
    grouped += digits[i];
  }
  return grouped;
}

}  // namespace

std::string ByteName(std::uint8_t b) {
  if (b <= 32) return ControlNames[b];
  if (b == 127) return "DEL";
  return Quoted(b);
}

std::string ByteLabelText(std::uint8_t b) {
  char head[16];
  // %3d pads to three columns. For example, 65 gives " 65 - $41 - " followed by 'A'.
  std::snprintf(head, sizeof head, "%3d - $%02X - ", b, b);
  return head + ByteName(b);
}

std::string ByteHex(std::uint8_t b) {
  char hex[3];
  std::snprintf(hex, sizeof hex, "%02X", b);
  return hex;
}

std::string CountText(std::int64_t n, std::string_view thousandsSeparator) {
  return GroupedDigits(n, thousandsSeparator);
}

// Zero gives the empty text, unlike CountText.
std::string SizeText(std::int64_t n, std::string_view thousandsSeparator) {
  return n == 0 ? std::string() : GroupedDigits(n, thousandsSeparator);
}

// Values below 32 would be control characters, so they are shown as numbers instead.
std::string TranslationText(std::uint8_t v) {
  return v >= 32 ? Quoted(v) : std::to_string(v);
}

}  // namespace frekvia
