// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TableShelf.h"

#include <QDir>

namespace frekvia {

QStringList TableShelfFolders(const QString& programFolder) {
  const QDir folder(programFolder);
  QStringList folders{
      QDir::cleanPath(folder.filePath(QStringLiteral(FREKVIA_TABLE_SHELF_FROM_BINDIR)))};
  if (QDir::cleanPath(programFolder) == QStringLiteral(FREKVIA_BUILD_DIR)) {
    folders << QStringLiteral(FREKVIA_BUILD_TABLE_SHELF);
  }
  return folders;
}

}  // namespace frekvia
