// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

#include "MainWindows.h"

#include <QApplication>
#include <QIcon>

namespace frekvia {

TMainWindows::TMainWindows() {
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/images/frekvia.png")));
  frmCounter.SetAboutBox(&frmSimpleAbout);
  frmCounter.show();
}

int RunMainWindows(int& argc, char** argv, const std::optional<std::string>& file,
                   const std::optional<std::string>& table) {
  QApplication app(argc, argv);
  TMainWindows windows;
  if (table) windows.frmCounter.LoadTableWhenIdle(*table);
  if (file) windows.frmCounter.CountWhenIdle(*file);
  return app.exec();
}

}  // namespace frekvia
