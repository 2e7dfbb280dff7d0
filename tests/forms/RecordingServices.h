// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

// The desktop as the window tests stand it in: each file dialog answers with
// the path set for it, and errors and beeps are recorded.
#pragma once

#include <QHash>
#include <QStringList>

#include "WindowServices.h"

namespace frekvia {

class TRecordingServices : public IWindowServices {
 public:
  QHash<QString, QString> answers;  // by dialog name; none: the user cancels
  QStringList dialogsRun;           // their names, in order
  QStringList errors;
  QStringList reasons;  // of the errors, in the same order
  int beeps = 0;
  bool realErrorBox = false;  // errors go to the real box instead of the record

  QString RunFileDialog(QWidget*, const TFileDialog& dialog) override {
    const QString name = QString::fromLatin1(dialog.Name);
    dialogsRun << name;
    return answers.value(name);
  }

  void ShowError(QWidget* parent, const QString& message, const QString& reason) override {
    if (realErrorBox) {
      DesktopServices().ShowError(parent, message, reason);
    } else {
      errors << message;
      reasons << reason;
    }
  }

  void Beep() override { ++beeps; }
};

}  // namespace frekvia
