// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

// Starts as the program does, through the same start-up code, and quits once
// the main window is shown and idle.
#include <QApplication>

#include "MainWindows.h"
#include "ShownAndIdle.h"

using frekvia::TMainWindows;

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  TMainWindows windows;
  return bench::ExecUntilShownAndIdle(app, windows.frmCounter);
}
