// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TerminalQuoting.h"

#include <algorithm>
#include <cstdio>

namespace frekvia {
namespace {

bool IsControl(char c) {
  const auto byte = static_cast<unsigned char>(c);
  // Bytes from 0x80 up are not control bytes here and pass through unquoted.
  return byte < 0x20 || byte == 0x7F;
}

// The escape inside $'...': C's letter where it has one, else three octal digits.
std::string Escape(char c) {
  switch (c) {
    case '\a':
      return "\\a";
    case '\b':
      return "\\b";
    case '\t':
      return "\\t";
    case '\n':
      return "\\n";
    case '\v':
      return "\\v";
    case '\f':
      return "\\f";
    case '\r':
      return "\\r";
    default: {
      char octal[8];
      // Three octal digits, so ESC, 0x1B, becomes "\033"; with the backslash and the terminating
      // NUL that needs 5 of the 8 bytes.
      std::snprintf(octal, sizeof octal, "\\%03o", static_cast<unsigned char>(c));
      return octal;
    }
  }
}

}  // namespace

bool HasControlBytes(std::string_view text) {
  return std::any_of(text.begin(), text.end(), IsControl);
}

std::string ShellEscaped(std::string_view text) {
  std::string quoted = "'";
  // For "a\nb" the result is 'a'$'\n''b': the newline closes the plain part and opens $', and b
  // closes that part and reopens a plain one.
  bool escaping = false;  // inside a $'...' part
  for (const char c : text) {
    if (IsControl(c)) {
      if (!escaping) quoted += "'$'";
      escaping = true;
      quoted += Escape(c);
    } else if (c == '\'') {
      // Its first quote closes whichever part is open.
      quoted += "'\\''";
      escaping = false;
    } else {
      if (escaping) quoted += "''";
      escaping = false;
      quoted += c;
    }
  }
  return quoted + "'";
}

std::string TerminalName(std::string_view name) {
  return HasControlBytes(name) ? ShellEscaped(name) : std::string(name);
}

std::string WithTerminalName(std::string text, std::string_view name) {
  // An empty name would be found at every position, so it is left out along with names that need
  // no quoting.
  if (name.empty() || !HasControlBytes(name)) return text;
  const std::string shown = TerminalName(name);
  // The search resumes after the inserted text, so the next match is looked for only in the rest
  // of the original text.
  for (std::size_t at = text.find(name); at != std::string::npos;
       at = text.find(name, at + shown.size())) {
    text.replace(at, name.size(), shown);
  }
  return text;
}

}  // namespace frekvia
