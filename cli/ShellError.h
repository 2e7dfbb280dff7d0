// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

// How the shell says that something went wrong: every line it writes to
// standard error begins here, and the exit statuses are named here.
#pragma once

#include <string>
#include <string_view>

#include "EngineError.h"

namespace frekvia {

// The exit statuses besides 0; a signal that stops a command ends the
// program by that signal.
inline constexpr int FileErrorStatus = 1;   // a file or the window failed
inline constexpr int UsageErrorStatus = 2;  // a command line not understood

// "frekvia: " and what: the program's name before every message of its own.
std::string ProgramMessage(std::string_view what);

// "frekvia: MESSAGE: REASON\n", the reason being ours or the system's, in
// the user's language (LC_MESSAGES); without ": REASON" when there is none.
// A name with control bytes is quoted for the terminal (TerminalQuoting.h).
std::string ErrorLine(const EEngineError& error);

}  // namespace frekvia
