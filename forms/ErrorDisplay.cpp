// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ErrorDisplay.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>

namespace frekvia {

// The fixed texts are UTF-8, and so are the file names in them: the windows
// hand names over as QFile::encodeName gives them, which is UTF-8 on Linux.
// Bytes of a name that are not UTF-8 show as replacement characters; the rest
// of the message is kept.
QString ErrorMessageText(const std::exception& error) {
  return QString::fromUtf8(error.what());
}

QString ErrorBoxText(const QString& message) {
  if (!message.isEmpty() && message.back() > QLatin1Char('.')) return message + QLatin1Char('.');
  return message;
}

QString ApplicationTitle() {
  return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

void ShowErrorBox(QWidget* parent, const QString& message) {
  QMessageBox box(QMessageBox::Critical, ApplicationTitle(), ErrorBoxText(message), QMessageBox::Ok,
                  parent);
  // Paths and engine texts are shown as they are, never as markup.
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

}  // namespace frekvia
