// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

// The reference for the start-up: an empty main window of the program's size,
// timed to the same end point.
#include <QApplication>
#include <QMainWindow>

#include "ShownAndIdle.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow window;
  window.resize(814, 540);
  window.show();
  return bench::ExecUntilShownAndIdle(app, window);
}
