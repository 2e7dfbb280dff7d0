// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

// The end point that the start-up probes share: the moment their window has
// been painted and the event loop has nothing left to do. The probe prints the
// monotonic clock at that moment; the benchmark started it on the same clock.
#pragma once

#include <time.h>

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>

namespace bench {

inline double MonotonicMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Runs the event loop until window has been painted and then left idle,
// prints MonotonicMs() of that moment and ends the loop.
inline int ExecUntilShownAndIdle(QApplication& app, QWidget& window) {
  class TPaintWatch : public QObject {
   public:
    explicit TPaintWatch(QWidget& window) : window_(window) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
      if (!painted_ && watched == &window_ && event->type() == QEvent::Paint) {
        painted_ = true;
        // A zero timer fires once the events queued by now have been handled.
        QTimer::singleShot(0, [] {
          std::printf("%.3f\n", MonotonicMs());
          std::fflush(stdout);
          QCoreApplication::quit();
        });
      }
      return false;
    }

   private:
    QWidget& window_;
    bool painted_ = false;
  };

  TPaintWatch watch(window);
  window.installEventFilter(&watch);
  return app.exec();
}

}  // namespace bench
