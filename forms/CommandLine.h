// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's command line, frekvia [FILE]: what it asks for, and the
// answers given in the terminal instead of opening the window.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

struct TCommandLine {
  enum class TRequest { Run, Help, Version, Error };

  TRequest Request = TRequest::Run;
  // For Run: the file to count once the window has started, as an absolute path.
  std::optional<QString> File;
  // For Help: the help text; for Error: the one line that says what is wrong.
  QString Message;
};

// The exit status of a command line that could not be understood.
inline constexpr int UsageErrorStatus = 2;

// arguments as QCoreApplication::arguments() gives them, the program first.
TCommandLine ParseCommandLine(const QStringList& arguments);

// The name, version and copyright of the executable, read from its version
// resource as the About box reads them.
QString VersionText(const QString& exeName);

// Prints what a Help, Version or Error request asks for and returns the exit status.
int AnswerInTerminal(const TCommandLine& line);

// Answers --help and --version before the display is opened, so that they
// work in a terminal without one. Anything else is left to the command line
// that remains once the application has taken out its own options (-style,
// -platform and the like).
std::optional<int> AnswerBeforeDisplay(int& argc, char** argv);
