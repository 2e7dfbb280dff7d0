// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Entries.h"

#include <cstdint>

namespace frekvia {
namespace {

int DigitValue(char c, int base) {
  int value = -1;
  if (c >= '0' && c <= '9') {
    value = c - '0';
  } else if (c >= 'a' && c <= 'f') {
    value = c - 'a' + 10;
  } else if (c >= 'A' && c <= 'F') {
    value = c - 'A' + 10;
  }
  return value < base ? value : -1;
}

// The digits as a magnitude; empty when there are none, a non-digit follows,
// or the number no longer fits the given limit.
std::optional<std::uint64_t> ParseDigits(std::string_view digits, int base, std::uint64_t limit) {
  if (digits.empty()) return std::nullopt;
  std::uint64_t value = 0;
  for (char c : digits) {
    const int digit = DigitValue(c, base);
    if (digit < 0) return std::nullopt;
    value = value * base + digit;
    if (value > limit) return std::nullopt;
  }
  return value;
}

// A signed 32-bit integer in the entry syntax.
std::optional<std::int64_t> ParseInteger(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  for (std::string_view prefix : {"0x", "0X", "$", "x", "X"}) {
    if (text.starts_with(prefix)) {
      // A hexadecimal number spells the 32 bits of the integer.
      auto bits = ParseDigits(text.substr(prefix.size()), 16, 0xFFFFFFFFu);
      if (!bits) return std::nullopt;
      return static_cast<std::int32_t>(static_cast<std::uint32_t>(*bits));
    }
  }
  const bool negative = text.starts_with('-');
  if (negative || text.starts_with('+')) text.remove_prefix(1);
  auto magnitude = ParseDigits(text, 10, negative ? 0x80000000u : 0x7FFFFFFFu);
  if (!magnitude) return std::nullopt;
  return negative ? -static_cast<std::int64_t>(*magnitude) : static_cast<std::int64_t>(*magnitude);
}

}  // namespace

std::optional<std::uint8_t> ParseEntry(std::string_view text) {
  if (text.size() == 3 && text[0] == '\'' && text[2] == '\'') {
    return static_cast<std::uint8_t>(text[1]);
  }
  std::optional<std::int64_t> value = ParseInteger(text);
  if (!value || *value < 0 || *value > 255) return std::nullopt;
  return static_cast<std::uint8_t>(*value);
}

}  // namespace frekvia
