// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

// What the main window asks of the desktop around it: a file dialog, the
// error box and the beep. Tests hand the window a recording stand-in.
#pragma once

#include <QString>

class QWidget;

namespace frekvia {

// One of the window's file dialogs; the four differ only in these.
struct TFileDialog {
  enum class TMode { Open, Save };

  const char* Name;  // the dialog's object name
  TMode Mode;
  bool TableFiles;  // offers the translation table filter and default suffix
  QString Folder;   // where it opens; empty: where the last one was left
  // Offers SVG and PNG pictures; a name typed without a suffix gets the one
  // of the chosen filter.
  bool PlotFiles = false;
};

class IWindowServices {
 public:
  virtual ~IWindowServices() = default;

  // Runs the dialog modally over parent: the chosen file's full path, or an
  // empty string when the user cancels.
  virtual QString RunFileDialog(QWidget* parent, const TFileDialog& dialog) = 0;

  // Reports an error that ended a command, and why (empty when unknown);
  // returns when the user has seen it.
  virtual void ShowError(QWidget* parent, const QString& message, const QString& reason) = 0;

  virtual void Beep() = 0;
};

// The real desktop: Qt's file dialog, the error box and the system beep.
// Stateless, so every window may share it.
IWindowServices& DesktopServices();

}  // namespace frekvia
