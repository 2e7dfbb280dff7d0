// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

#include "QtText.h"

#include <QFile>

#include "Cp1252.h"

namespace frekvia {

QString FromCp1252(std::string_view bytes) {
  return QString::fromStdU32String(Cp1252ToUtf32(bytes));
}

std::string FileName(const QString& path) {
  // encodeName turns the path into the system's file name bytes; FileNameText below goes the other
  // way with decodeName.
  return QFile::encodeName(path).toStdString();
}

QString FileNameText(const std::string& fileName) {
  return QFile::decodeName(QByteArray::fromStdString(fileName));
}

}  // namespace frekvia
