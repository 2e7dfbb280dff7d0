// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

// The one entry point of the windows' module, with C linkage so that the
// program finds it by name: all that the program and the module share.
// argv holds argc arguments and a null pointer; file and table are null for none.
#pragma once

extern "C" {
using TRunWindows = int(int argc, char** argv, const char* file, const char* table);
}
inline constexpr char RunWindowsSymbol[] = "FrekviaRunWindows";
