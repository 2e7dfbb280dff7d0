// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

// The windows' text crossings: Windows-1252 texts shown, file names handed to
// the engine and coming back in its error messages.
#include <QtTest>
#include <stdexcept>
#include <string>

#include "EngineError.h"
#include "ErrorDisplay.h"
#include "QtText.h"

using frekvia::ErrorMessageText;
using frekvia::FileName;
using frekvia::FromCp1252;

namespace {

QString MessageOf(const std::function<void()>& fails) {
  try {
    fails();
  } catch (const std::exception& error) {
    return ErrorMessageText(error);
  }
  return QString();
}

}  // namespace

class QtTextTest : public QObject {
  Q_OBJECT

 private slots:
  void fromCp1252_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("ASCII") << QByteArray(" 65 - $41 - 'A'") << QStringLiteral(" 65 - $41 - 'A'");
    QTest::newRow("euro sign, not a C1 control") << QByteArray("'\x80'") << QStringLiteral("'€'");
    QTest::newRow("unassigned code") << QByteArray("\x81") << QString(QChar(0x81));
    QTest::newRow("Latin-1 range") << QByteArray("\xA9 \xE9\xFF") << QStringLiteral("© éÿ");
    QTest::newRow("zero byte kept") << QByteArray("a\0b", 3) << QString::fromUtf16(u"a\0b", 3);
    QTest::newRow("empty") << QByteArray() << QString();
  }
  void fromCp1252() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(FromCp1252(bytes.toStdString()), text);
  }

  // A name goes to the engine as bytes and must come back in the message as
  // the user chose it.
  void fileNamesInErrorMessagesRoundTrip_data() {
    QTest::addColumn<QString>("path");
    QTest::newRow("ASCII") << QStringLiteral("/tmp/data.bin");
    QTest::newRow("umlaut and euro sign") << QStringLiteral("/tmp/Größe €.bin");
    QTest::newRow("outside the BMP") << QStringLiteral("/tmp/\U0001F600.TLT");
  }
  void fileNamesInErrorMessagesRoundTrip() {
    QFETCH(QString, path);
    const std::string name = FileName(path);
    QCOMPARE(MessageOf([&] { frekvia::ThrowCannotOpen(name); }),
             QString::fromStdString(frekvia::CannotOpenMessage(path.toStdString())));
    QCOMPARE(MessageOf([&] { frekvia::ThrowCannotCreate(name); }),
             QString::fromStdString(frekvia::CannotCreateMessage(path.toStdString())));
  }

  // Bytes a name may hold on Linux without being UTF-8 cost only themselves.
  void nonUtf8NameBytesKeepTheRestOfTheMessage() {
    const QString shown = MessageOf([] { frekvia::ThrowCannotOpen("/tmp/a\xE9z"); });
    QCOMPARE(shown, QString::fromStdString(frekvia::CannotOpenMessage("/tmp/a\uFFFDz")));
  }
};

QTEST_APPLESS_MAIN(QtTextTest)
#include "QtTextTest.moc"
