// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

// How the shell reports an error that ended a command.
#pragma once

#include <string>

#include "EngineError.h"

namespace frekvia {

// "frekvia: MESSAGE: REASON\n", the reason being ours or the system's, in
// the user's language (LC_MESSAGES); without ": REASON" when there is none.
// A name with control bytes is quoted for the terminal (TerminalQuoting.h).
std::string ErrorLine(const EEngineError& error);

}  // namespace frekvia
