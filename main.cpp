// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QApplication>

#include "CommandLine.h"
#include "MainWindows.h"
#include "QtText.h"

int main(int argc, char** argv) {
  if (const std::optional<int> status = AnswerBeforeDisplay(argc, argv)) return *status;
  QApplication app(argc, argv);
  const TCommandLine line = ParseCommandLine(QApplication::arguments());
  if (line.Request != TCommandLine::TRequest::Run) return AnswerInTerminal(line);

  TMainWindows windows;
  if (line.File) windows.frmCounter.CountWhenIdle(FileName(*line.File));
  return app.exec();
}
