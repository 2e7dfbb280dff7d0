// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

#include "MainWindows.h"

#include <QApplication>
#include <QIcon>

#include "PlatformStart.h"

namespace frekvia {

TMainWindows::TMainWindows() {
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/images/frekvia.png")));
  frmCounter.SetAboutBox(&frmSimpleAbout);
  frmCounter.show();
}

int RunMainWindows(int& argc, char** argv, const std::optional<std::string>& file,
                   const std::optional<std::string>& table) {
  // Some platforms fail only once a window is created (linuxfb without a
  // screen), so the guard lasts until the windows are shown.
  std::optional<TPlatformStart> start(std::in_place, std::vector<std::string>(argv, argv + argc));
  QApplication app(argc, argv);
  TMainWindows windows;
  start.reset();
  if (table) windows.frmCounter.LoadTableWhenIdle(*table);
  if (file) windows.frmCounter.CountWhenIdle(*file);
  return app.exec();
}

}  // namespace frekvia
