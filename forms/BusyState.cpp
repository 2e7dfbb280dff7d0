// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

#include "BusyState.h"

#include <QApplication>
#include <QKeyEvent>
#include <utility>

namespace frekvia {

namespace {

constexpr int KeepAliveIntervalMs = 50;

bool IsUserInput(QEvent::Type type) {
  switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::NativeGesture:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::DragLeave:
    case QEvent::Drop:
      return true;
    default:
      return false;
  }
}

}  // namespace

void TBusyState::Run(const TCommand& command) {
  Begin();
  TPassOptions options;
  options.Stop = stop_.get_token();
  try {
    command(options);
  } catch (...) {
    End();
    throw;
  }
  End();
}

void TBusyState::Begin() {
  active_ = true;
  stop_ = std::stop_source();
  // The first block shows the progress bar at once.
  sinceKeptAlive_.invalidate();
  // Input is dropped here, before any window or control sees it, and not
  // held back: held, it would land once the command has changed the window.
  qApp->installEventFilter(this);
  QApplication::setOverrideCursor(Qt::WaitCursor);
}

void TBusyState::End() {
  // Input given since the last keep-alive is dropped as well, and a close
  // request given then is still taken.
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  QApplication::restoreOverrideCursor();
  qApp->removeEventFilter(this);
  active_ = false;
}

void TBusyState::KeepAlive() {
  if (sinceKeptAlive_.isValid() && sinceKeptAlive_.elapsed() < KeepAliveIntervalMs) return;
  // Everything, the close request and keys included: the filter drops what
  // must not reach the window.
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  sinceKeptAlive_.start();
}

void TBusyState::RequestClose() {
  closeRequested_ = true;
  stop_.request_stop();
}

bool TBusyState::TakeCloseRequest() {
  return std::exchange(closeRequested_, false);
}

bool TBusyState::eventFilter(QObject* watched, QEvent* event) {
  // The close box stops the command; the window closes once the command has
  // ended, so that what it leaves is complete.
  if (event->type() == QEvent::Close && watched == window_) {
    event->ignore();
    RequestClose();
    return true;
  }
  if (!IsUserInput(event->type())) return QObject::eventFilter(watched, event);
  if (event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
    stop_.request_stop();
  }
  return true;
}

}  // namespace frekvia
