// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

// The windows live in a module of their own, loaded only when a window is
// asked for: the shell side then starts without Qt, whose libraries alone
// take some 16 MiB of memory and tens of milliseconds to load.
#pragma once

#include "Shell.h"

namespace frekvia {

// Loads the module beside the program, or where the package installs it,
// and runs the windows to their end; returns the exit status. A module that
// cannot be loaded is reported in one line, with status 1.
int RunWindowsModule(TWindowStart& start);

}  // namespace frekvia
