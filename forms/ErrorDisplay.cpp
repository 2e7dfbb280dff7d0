// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ErrorDisplay.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <cstring>

#include "EngineError.h"

namespace frekvia {

// The fixed texts are UTF-8, and so are the file names in them: the windows
// hand names over as QFile::encodeName gives them, which is UTF-8 on Linux.
// Bytes of a name that are not UTF-8 show as replacement characters; the rest
// of the message is kept.
QString ErrorMessageText(const std::exception& error) {
  return QString::fromUtf8(error.what());
}

// Our reasons are UTF-8 with the names' bytes, as the messages are; the
// system's come in the locale's encoding, which QApplication has set.
QString ErrorReasonText(const std::exception& error) {
  const auto* engine = dynamic_cast<const EEngineError*>(&error);
  if (!engine) return QString();
  if (!engine->Reason().empty()) return QString::fromStdString(engine->Reason());
  if (engine->SystemError() != 0)
    return QString::fromLocal8Bit(std::strerror(engine->SystemError()));
  return QString();
}

QString ErrorBoxText(const QString& message) {
  if (!message.isEmpty() && message.back() > QLatin1Char('.')) return message + QLatin1Char('.');
  return message;
}

QString ApplicationTitle() {
  return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

void ShowErrorBox(QWidget* parent, const QString& message, const QString& reason) {
  QMessageBox box(QMessageBox::Critical, ApplicationTitle(), ErrorBoxText(message), QMessageBox::Ok,
                  parent);
  // Paths and engine texts are shown as they are, never as markup.
  box.setTextFormat(Qt::PlainText);
  box.setInformativeText(reason);
  // The box's format applies to its text only.
  if (auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel"))) {
    label->setTextFormat(Qt::PlainText);
  }
  box.exec();
}

}  // namespace frekvia
