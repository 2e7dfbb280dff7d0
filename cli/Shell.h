// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's start before any Qt object exists: everything that needs no
// window is answered here, in the shell.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace frekvia {

// What the window is started with when the command line asks for it.
struct TWindowStart {
  // The file to count once the window has opened: the name's bytes, made
  // absolute by the current folder's bytes in front of a relative one.
  std::optional<std::string> File;
  // The table file to load once the window has opened, made absolute as File.
  std::optional<std::string> Table;
  // The program's name, then Qt's options from before "--".
  std::vector<std::string> QtArguments;
};

// Answers --help, --version, usage errors, the subcommands and a window
// that has no display to open on, and returns the exit status; returns
// nothing when the window is to be started as window says.
std::optional<int> AnswerInShell(int argc, char** argv, TWindowStart& window);

// The running program's own file, as the kernel names it; empty when unknown.
std::string OwnExecutable();

// The name, version and copyright of the running program, read from its
// version resource as the About box reads them, in UTF-8.
std::string VersionText();

}  // namespace frekvia
