// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's entry: the shell side answers everything it can without Qt;
// only a window loads the windows' module.
#include "Shell.h"
#include "StandardStreams.h"
#include "WindowsModule.h"

int main(int argc, char** argv) {
  frekvia::ReserveClosedStandardStreams();
  frekvia::TWindowStart start;
  if (const std::optional<int> status = frekvia::AnswerInShell(argc, argv, start)) return *status;
  return frekvia::RunWindowsModule(start);
}
