// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TableShelf.h"

#include <QDir>

namespace frekvia {

QStringList TableShelfFolders(const QString& programFolder) {
  const QDir folder(programFolder);
  QStringList folders{
      QDir::cleanPath(folder.filePath(QStringLiteral(FREKVIA_TABLE_SHELF_FROM_BINDIR)))};
  // The build tree makes its shelf beside the program; found by that, and
  // not by the tree's path, so that two builds of one source are the same.
  const QString beside = QDir::cleanPath(folder.filePath(QStringLiteral("tables")));
  if (QDir(beside).exists()) folders << beside;
  return folders;
}

}  // namespace frekvia
