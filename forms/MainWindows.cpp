// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

#include "MainWindows.h"

#include <QApplication>
#include <QIcon>

TMainWindows::TMainWindows() {
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/images/frekvia.png")));
  frmCounter.SetAboutBox(&frmSimpleAbout);
  frmCounter.show();
}
