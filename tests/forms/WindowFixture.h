// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

// What the window tests share: finding a window's controls by name, files
// written for a test, and the main window on the real engine with recording
// services in a fresh folder.
#pragma once

#include <QAction>
#include <QApplication>
#include <QByteArray>
#include <QFile>
#include <QObject>
#include <QString>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>

#include "RecordingServices.h"
#include "formCounter.h"

namespace frekvia {

// The child with this objectName. A missing one ends the run at once: every
// later step of the test would only fail on it again.
template <class T>
T* ChildOf(const QObject& parent, const QString& name) {
  T* child = parent.findChild<T*>(name);
  if (!child) qFatal("no child %s", qPrintable(name));
  return child;
}

// Runs trigger and lets answer handle every modal window that opens meanwhile.
inline void AnswerModals(const std::function<void(QWidget*)>& answer,
                         const std::function<void()>& trigger) {
  QTimer poll;
  poll.setInterval(10);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (QWidget* modal = QApplication::activeModalWidget()) answer(modal);
  });
  poll.start();
  trigger();
}

// False when the file could not be written whole.
[[nodiscard]] inline bool WriteAll(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Byte b occurs b + 1 times: sorted, the rows show the bytes from 255 down,
// so switching Sorted changes every field of every row.
inline QByteArray ReversingBytes() {
  QByteArray bytes;
  for (int b = 0; b < 256; ++b) bytes.append(b + 1, static_cast<char>(b));
  return bytes;
}

// The main window's tests derive from this and call SetUp() from init() and
// TearDown() from cleanup(); the checks stay in the test functions.
class TMainWindowTest : public QObject {
 protected:
  // False when the folder or the window is not ready.
  [[nodiscard]] bool SetUp() {
    dir_ = std::make_unique<QTemporaryDir>();
    services_ = std::make_unique<TRecordingServices>();
    return dir_->isValid() && StartWindow();
  }
  void TearDown() {
    window_.reset();
    services_.reset();
    dir_.reset();
  }
  // A new main window in place of the last, active and on the same services.
  [[nodiscard]] bool StartWindow() {
    window_ = std::make_unique<TfrmCounter>();
    window_->SetServices(*services_);
    window_->show();
    window_->activateWindow();
    return QTest::qWaitForWindowActive(window_.get());
  }
  // The error boxes shown, one line each; a test that expects none checks
  // that this is empty.
  QString ErrorsShown() const { return services_->errors.join(QLatin1Char('\n')); }

  template <class T>
  T* Child(const QString& name) {
    return ChildOf<T>(*window_, name);
  }
  QString Path(const QString& name) const { return dir_->filePath(name); }
  // "Open file..." with the dialog answering path.
  void Count(const QString& path) {
    services_->answers[QStringLiteral("dlgOpen")] = path;
    Child<QAction>(QStringLiteral("acOpen"))->trigger();
  }

  std::unique_ptr<QTemporaryDir> dir_;
  // The window's file dialogs, beep and error display; everything else is the
  // real window on the real engine.
  std::unique_ptr<TRecordingServices> services_;
  std::unique_ptr<TfrmCounter> window_;
};

}  // namespace frekvia
