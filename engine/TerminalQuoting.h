// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

// Names and arguments in messages for a terminal: a control byte in them,
// such as a newline or ESC, must never reach the terminal raw. They are
// quoted as GNU tools quote them, in their shell-escape style, so that the
// text can also be pasted back into a shell.
#pragma once

#include <string>
#include <string_view>

namespace frekvia {

// Whether text holds a byte below 0x20 or 0x7F.
bool HasControlBytes(std::string_view text);

// Always quoted: 'a b', 'it'\''s', 'a'$'\n''b', ''$'\033''[1m'.
std::string ShellEscaped(std::string_view text);

// As it is unless it holds a control byte; then as ShellEscaped quotes it.
std::string TerminalName(std::string_view name);

// Every occurrence of name in text as TerminalName shows it.
std::string WithTerminalName(std::string text, std::string_view name);

}  // namespace frekvia
