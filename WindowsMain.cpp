// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

// The entry point of the windows' module, which main.cpp loads once the
// command line has asked for a window.
#include <optional>
#include <string>
#include <type_traits>

#include "MainWindows.h"
#include "WindowsEntry.h"

using frekvia::RunMainWindows;

namespace {

std::optional<std::string> Given(const char* name) {
  return name ? std::optional<std::string>(name) : std::nullopt;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int FrekviaRunWindows(int argc, char** argv,
                                                                        const char* file,
                                                                        const char* table) {
  return RunMainWindows(argc, argv, Given(file), Given(table));
}

static_assert(std::is_same_v<decltype(FrekviaRunWindows), TRunWindows>);
