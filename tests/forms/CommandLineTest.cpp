// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

// The command line: how it is understood, and what the built program answers
// in the terminal without opening its window.
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <string>

#include "CommandLine.h"
#include "FilesTool.h"
#include "QtText.h"

namespace {

using TRequest = TCommandLine::TRequest;

// The result of one run. exitCode stays -1 when the program had to be killed or did not exit
// normally.
struct TRun {
  int exitCode = -1;
  QString out;
  QString err;
};

// Runs the built program; with withDisplay false it has no display to open.
TRun RunFrekvia(const QStringList& arguments, bool withDisplay) {
  // Starts from the caller's environment but removes every way of reaching a display, so a run
  // that tries to open a window has none to use.
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    environment.remove(QString::fromLatin1(name));
  }
  // With a display, Qt's offscreen platform lets the program create a window that nothing shows.
  if (withDisplay)
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  // Keeps Qt's own notes about a missing runtime folder off standard error.
  static const QTemporaryDir runtime;
  // The static directory is shared by all runs and is removed when the test program ends.
  environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
  QProcess process;
  process.setProcessEnvironment(environment);
  process.start(QStringLiteral(FREKVIA_EXE), arguments);
  TRun run;
  // A program that opened its window would still be running.
  if (!process.waitForFinished(20000)) {
    process.kill();
    process.waitForFinished();
    return run;
  }
  // A crash gives -1 rather than whatever exitCode() reports for it.
  run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  run.out = QString::fromLocal8Bit(process.readAllStandardOutput());
  run.err = QString::fromLocal8Bit(process.readAllStandardError());
  return run;
}

}  // namespace

class CommandLineTest : public QObject {
  Q_OBJECT

 private slots:
  // Each row's expected file is an absolute, cleaned path.
  void parsing_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("request");
    QTest::addColumn<QString>("file");  // "-": none
    // Relative names are expected to resolve against the test's current directory.
    const QString here = QDir::currentPath();
    QTest::newRow("nothing") << QStringList{} << int(TRequest::Run) << "-";
    QTest::newRow("relative file") << QStringList{"a.bin"} << int(TRequest::Run) << here + "/a.bin";
    // ".." is resolved: "/tmp/x/../b.bin" becomes "/tmp/b.bin".
    QTest::newRow("absolute file")
        << QStringList{"/tmp/x/../b.bin"} << int(TRequest::Run) << "/tmp/b.bin";
    // After "--", "-c.bin" is taken as a file, not an option.
    QTest::newRow("file after --")
        << QStringList{"--", "-c.bin"} << int(TRequest::Run) << here + "/-c.bin";
    QTest::newRow("help") << QStringList{"--help"} << int(TRequest::Help) << "-";
    // Help wins over a file given with it, and the file is dropped.
    QTest::newRow("short help") << QStringList{"-h", "a.bin"} << int(TRequest::Help) << "-";
    QTest::newRow("version") << QStringList{"--version"} << int(TRequest::Version) << "-";
    QTest::newRow("short version") << QStringList{"-v"} << int(TRequest::Version) << "-";
    // An error carries no file, even when one was given.
    QTest::newRow("unknown option")
        << QStringList{"--bogus", "a.bin"} << int(TRequest::Error) << "-";
    QTest::newRow("two files") << QStringList{"a.bin", "b.bin"} << int(TRequest::Error) << "-";
  }
  void parsing() {
    QFETCH(QStringList, arguments);
    QFETCH(int, request);
    QFETCH(QString, file);
    // The program path is prepended as the first argument, which parsing must skip.
    const TCommandLine line = ParseCommandLine(QStringList{"/usr/bin/frekvia"} + arguments);
    QCOMPARE(int(line.Request), request);
    QCOMPARE(line.File.value_or(QStringLiteral("-")), file);
    // An error message is one line that begins with the program name.
    if (line.Request == TRequest::Error) {
      QVERIFY(line.Message.startsWith(QStringLiteral("frekvia: ")));
      QVERIFY(!line.Message.contains(QLatin1Char('\n')));
    }
  }

  // --help and --version need no display.
  void versionComesFromTheVersionResource() {
    std::string companyName, fileDescription, fileVersion, internalName, legalCopyright,
        originalFilename, productName, productVersion;
    // Reads the fields from the built executable's version resource. The output must be built from
    // them, decoded from Windows-1252.
    QVERIFY(frekvia::ReadVersionInfo(FREKVIA_EXE, companyName, fileDescription, fileVersion,
                                     internalName, legalCopyright, originalFilename, productName,
                                     productVersion));
    // Without a display, --version must answer without creating a window.
    const TRun run = RunFrekvia({QStringLiteral("--version")}, false);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, FromCp1252(productName) + QLatin1Char(' ') + FromCp1252(fileVersion) +
                          QLatin1Char('\n') + FromCp1252(legalCopyright) + QLatin1Char('\n'));
    QVERIFY(run.out.startsWith(QStringLiteral("Frekvia ")));
    QCOMPARE(run.err, QString());
  }

  void helpNamesTheFile() {
    const TRun run = RunFrekvia({QStringLiteral("--help")}, false);
    QCOMPARE(run.exitCode, 0);
    // Prints the whole output if the usage line is missing.
    QVERIFY2(run.out.contains(QStringLiteral("[options] [FILE]")), qPrintable(run.out));
    QCOMPARE(run.err, QString());
  }

  void badCommandLinesExitWithoutAWindow_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("unknown option") << QStringList{"--bogus"};
    QTest::newRow("unknown short option with a file") << QStringList{"-x", "a.bin"};
    QTest::newRow("two files") << QStringList{"a.bin", "b.bin"};
  }
  void badCommandLinesExitWithoutAWindow() {
    QFETCH(QStringList, arguments);
    // Runs with a display, so a program that opened a window instead of exiting would hit the
    // 20-second limit and give -1.
    const TRun run = RunFrekvia(arguments, true);
    // Nothing goes to standard output, and exactly one line goes to standard error.
    QCOMPARE(run.exitCode, UsageErrorStatus);
    QCOMPARE(run.out, QString());
    QVERIFY2(run.err.startsWith(QStringLiteral("frekvia: ")) && run.err.endsWith('\n') &&
                 run.err.count(QLatin1Char('\n')) == 1,
             qPrintable(run.err));
  }

  // Qt's own options are taken out before the program's are read.
  void qtOptionsAreNotTheProgramsConcern() {
    // "-style Fusion" is a Qt option. Read as the program's own, it would be an unknown option or
    // a second file.
    const TRun run = RunFrekvia(
        {QStringLiteral("-style"), QStringLiteral("Fusion"), QStringLiteral("--version")}, true);
    QCOMPARE(run.exitCode, 0);
    QVERIFY(run.out.startsWith(QStringLiteral("Frekvia ")));
  }
};

// A QCoreApplication-based main, so the test runner itself needs no display.
QTEST_GUILESS_MAIN(CommandLineTest)
#include "CommandLineTest.moc"
