// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

// Starts as the program does and asks, as the window system does on a click
// of the close box, to close the main window: with a file argument once its
// count is a quarter through, without one once the window has been painted
// and left idle.
// Prints the monotonic clock at the moment of asking; the benchmark takes
// the moment the process has ended.
#include <qpa/qwindowsysteminterface.h>

#include <QApplication>
#include <QProgressBar>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <utility>

#include "MainWindows.h"
#include "ShownAndIdle.h"

using frekvia::TfrmCounter;
using frekvia::TMainWindows;

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  TMainWindows windows;
  TfrmCounter& window = windows.frmCounter;
  auto askToClose = [&window] {
    std::printf("%.3f\n", bench::MonotonicMs());
    std::fflush(stdout);
    using Queued = QWindowSystemInterface::AsynchronousDelivery;
    QWindowSystemInterface::handleCloseEvent<Queued>(window.windowHandle());
  };
  bool asked = false;
  if (argc > 1) {
    auto* progress = window.findChild<QProgressBar*>(QStringLiteral("pbReadProgress"));
    QObject::connect(progress, &QProgressBar::valueChanged, [&](int percent) {
      if (asked || percent < 25) return;
      asked = true;
      askToClose();
    });
    window.CountWhenIdle(argv[1]);
    return app.exec();
  }
  class TPaintWatch : public QObject {
   public:
    explicit TPaintWatch(std::function<void()> onPainted) : onPainted_(std::move(onPainted)) {}
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::Paint && onPainted_) {
        // A zero timer fires once the events queued by now have been handled.
        QTimer::singleShot(0, std::exchange(onPainted_, nullptr));
      }
      return false;
    }

   private:
    std::function<void()> onPainted_;
  } watch(askToClose);
  window.installEventFilter(&watch);
  return app.exec();
}
