// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

#include "CommandLine.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <cstdio>
#include <string>

#include "FilesTool.h"
#include "ProductInfo.h"
#include "QtText.h"

namespace {

// Converts to the locale's 8-bit encoding for the terminal and adds no newline, so callers supply
// their own.
void Print(std::FILE* stream, const QString& text) {
  std::fputs(text.toLocal8Bit().constData(), stream);
}

}  // namespace

// Fills a TCommandLine that starts as Run; the first matching check in the order parse error,
// help, version, file count decides the request.
TCommandLine ParseCommandLine(const QStringList& arguments) {
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral(
      "Shows how often each of the 256 byte values occurs in a file, and writes copies of "
      "files with bytes replaced through a translation table."));
  // These options are read with isSet() after parse(), so the parser never prints or exits on its
  // own and every answer goes back through the returned TCommandLine.
  const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                QStringLiteral("Displays this help and exits."));
  const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                   QStringLiteral("Displays version information and exits."));
  parser.addOption(help);
  parser.addOption(version);
  parser.addPositionalArgument(QStringLiteral("FILE"),
                               QStringLiteral("The file to count once the window has opened."),
                               QStringLiteral("[FILE]"));

  // The executable's file name, or "frekvia" when there are no arguments; every error message
  // starts with it.
  const QString program = QFileInfo(arguments.value(0, QStringLiteral("frekvia"))).fileName();
  TCommandLine line;
  // Both %1 take the program name, giving for example "frekvia: Only one FILE can be counted at a
  // time. Try 'frekvia --help'.".
  auto error = [&](const QString& what) {
    line.Request = TCommandLine::TRequest::Error;
    line.Message = QStringLiteral("%1: %2 Try '%1 --help'.").arg(program, what);
    return line;
  };
  if (!parser.parse(arguments)) return error(parser.errorText());
  // Help is checked before version, so "-h -v" asks for help.
  if (parser.isSet(help)) {
    line.Request = TCommandLine::TRequest::Help;
    line.Message = parser.helpText();
    return line;
  }
  if (parser.isSet(version)) {
    line.Request = TCommandLine::TRequest::Version;
    return line;
  }
  const QStringList files = parser.positionalArguments();
  if (files.size() > 1) return error(QStringLiteral("Only one FILE can be counted at a time."));
  if (files.size() == 1) {
    const QString& file = files.front();
    // An empty argument is kept as it is rather than resolved, but File is still set, unlike when
    // no FILE is given.
    line.File = file.isEmpty() ? file : QFileInfo(file).absoluteFilePath();
  }
  return line;
}

QString VersionText(const QString& exeName) {
  std::string companyName, fileDescription, fileVersion, internalName, legalCopyright,
      originalFilename, productName, productVersion;
  if (!frekvia::ReadVersionInfo(FileName(exeName), companyName, fileDescription, fileVersion,
                                internalName, legalCopyright, originalFilename, productName,
                                productVersion)) {
    return QStringLiteral("%1 No version info\n%2\n")
        .arg(exeName, QString::fromUtf8(frekvia::FallbackCopyright));
  }
  return QStringLiteral("%1 %2\n%3\n")
      .arg(FromCp1252(productName), FromCp1252(fileVersion), FromCp1252(legalCopyright));
}

// Run prints nothing and returns 0; Error appends the newline that Message lacks and returns
// UsageErrorStatus.
int AnswerInTerminal(const TCommandLine& line) {
  switch (line.Request) {
    case TCommandLine::TRequest::Help:
      Print(stdout, line.Message);
      return 0;
    case TCommandLine::TRequest::Version:
      Print(stdout, VersionText(QCoreApplication::applicationFilePath()));
      return 0;
    case TCommandLine::TRequest::Error:
      Print(stderr, line.Message + QLatin1Char('\n'));
      return UsageErrorStatus;
    case TCommandLine::TRequest::Run:
      break;
  }
  return 0;
}

std::optional<int> AnswerBeforeDisplay(int& argc, char** argv) {
  // A terminal-only application object, used just for this parse and destroyed on return, so the
  // windowed application can be created afterwards.
  const QCoreApplication terminal(argc, argv);
  const TCommandLine line = ParseCommandLine(QCoreApplication::arguments());
  if (line.Request == TCommandLine::TRequest::Help ||
      line.Request == TCommandLine::TRequest::Version) {
    return AnswerInTerminal(line);
  }
  return std::nullopt;
}
