// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

// Where the table dialog's side bar looks for the shelf of ready tables.
#include <QtTest>

#include "TableShelf.h"

class TableShelfTest : public QObject {
  Q_OBJECT

 private slots:
  // Each row pairs the folder the program runs from with the shelf folders expected for it, in
  // search order; the second row shows that a trailing slash on the program folder changes
  // nothing.
  void folders_data() {
    QTest::addColumn<QString>("programFolder");
    QTest::addColumn<QStringList>("folders");
    QTest::newRow("installed") << QStringLiteral("/usr/bin")
                               << QStringList{QStringLiteral("/usr/share/frekvia/tables")};
    QTest::newRow("installed elsewhere")
        << QStringLiteral("/opt/frekvia/bin/")
        << QStringList{QStringLiteral("/opt/frekvia/share/frekvia/tables")};
    // From the build tree two folders are expected: the share folder beside the build folder
    // first, then the tables folder inside it.
    QTest::newRow("build tree") << QStringLiteral(FREKVIA_BUILD_DIR)
                                << QStringList{
                                       QStringLiteral(FREKVIA_BUILD_DIR "/../share/frekvia/tables"),
                                       QStringLiteral(FREKVIA_BUILD_DIR "/tables")};
  }
  void folders() {
    QFETCH(QString, programFolder);
    QFETCH(QStringList, folders);
    // Cleaning turns "/../" into its parent folder, so the comparison requires TableShelfFolders
    // to return cleaned paths.
    for (QString& folder : folders) folder = QDir::cleanPath(folder);
    QCOMPARE(frekvia::TableShelfFolders(programFolder), folders);
  }
};

QTEST_GUILESS_MAIN(TableShelfTest)
#include "TableShelfTest.moc"
