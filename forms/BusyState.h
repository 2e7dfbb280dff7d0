// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window while a command reads or writes a file: the busy cursor,
// the window repainting and answering the window manager, and of the user's
// input only the two requests that end the command early.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QWidget>
#include <functional>
#include <stop_token>

#include "Counter.h"

namespace frekvia {

class TBusyState : public QObject {
  Q_OBJECT
 public:
  using TCommand = std::function<void(const TPassOptions&)>;

  // window: whose close box stops a command.
  explicit TBusyState(QWidget* window) : window_(window) {}

  bool Active() const { return active_; }

  // Runs a command's pass over a file, and what the command shows after it,
  // with the window busy: Escape asks the pass to stop through the options,
  // and every other key, click and wheel turn is dropped, so that nothing
  // lands afterwards on a window that has changed meanwhile. The pass is to
  // call KeepAlive() between its blocks. What the command shows is painted
  // once, as the busy state ends.
  void Run(const TCommand& command);

  // Lets the window repaint and answer the window manager, which marks a
  // window hung after a few seconds; at most every 50 ms, so that it costs
  // the pass next to nothing.
  void KeepAlive();

  // The close box while busy: the pass stops, and the window is to close
  // once the command has ended, however it ends.
  void RequestClose();
  // Whether the close box was used during the command; asking clears it.
  bool TakeCloseRequest();
  bool CloseRequested() const { return closeRequested_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Begin();
  void End();

  QWidget* window_;
  bool active_ = false;
  bool closeRequested_ = false;
  std::stop_source stop_;
  QElapsedTimer sinceKeptAlive_;
};

}  // namespace frekvia
