// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

// The entry point of the windows' module, which main.cpp loads once the
// command line has asked for a window.
#include <optional>
#include <string>
#include <type_traits>

#include "MainWindows.h"
#include "WindowsModule.h"

using frekvia::RunMainWindows;

extern "C" __attribute__((visibility("default"))) int FrekviaRunWindows(int argc, char** argv,
                                                                        const char* file) {
  return RunMainWindows(argc, argv, file ? std::optional<std::string>(file) : std::nullopt);
}

static_assert(std::is_same_v<decltype(FrekviaRunWindows), TRunWindows>);
