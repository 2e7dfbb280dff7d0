// Times the main window: one refresh of the 256 rows (with the repaint it
// causes) against the engine's refresh alone, and the start-up of the process
// up to the first paint of the window. Runs on a real display or offscreen.
#include <time.h>
#include <unistd.h>

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "Counter.h"
#include "formCounter.h"

namespace {

constexpr int Repetitions = 200;

// Milliseconds since boot at which this process started.
double ProcessStartMs() {
  QFile stat(QStringLiteral("/proc/self/stat"));
  if (!stat.open(QIODevice::ReadOnly)) return 0;
  const QByteArray line = stat.readAll();
  // The fields after the command name, which may hold spaces, start at field 3.
  const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
  const double ticks = fields.value(22 - 3).toDouble();
  return ticks * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

double BootClockMs() {
  timespec now{};
  clock_gettime(CLOCK_BOOTTIME, &now);
  return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}

double Median(std::vector<double> samples) {
  std::sort(samples.begin(), samples.end());
  return samples[samples.size() / 2];
}

template <class F>
double MedianMs(F&& run) {
  std::vector<double> samples;
  for (int i = 0; i < Repetitions; ++i) {
    QElapsedTimer timer;
    timer.start();
    run();
    samples.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
  }
  return Median(samples);
}

class TBenchCounter : public TfrmCounter {
 public:
  QString file;

 protected:
  QString ExecuteDlgOpen() override { return file; }
  void ShowCommandError(const QString& message) override {
    std::fprintf(stderr, "window_bench: %s\n", qPrintable(message));
  }
};

// Notes the moment the window is painted for the first time.
class TFirstPaint : public QObject {
 public:
  explicit TFirstPaint(QWidget* window) : window_(window) {}
  double atMs = 0;

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (atMs == 0 && watched == window_ && event->type() == QEvent::Paint) atMs = BootClockMs();
    return false;
  }

 private:
  QWidget* window_;
};

class TNullNotify : public frekvia::ICounterNotify {
 public:
  void SizeTextChanged(const std::string&) override {}
  void ProgressChanged(int) override {}
  void RowProduced(int, const frekvia::TRow&) override {}
  void Beep() override {}
};

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
      qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  QApplication app(argc, argv);
  TBenchCounter window;
  TFirstPaint firstPaint(&window);
  app.installEventFilter(&firstPaint);
  window.show();
  QElapsedTimer waited;
  waited.start();
  while (firstPaint.atMs == 0 && waited.elapsed() < 10000)
    app.processEvents(QEventLoop::AllEvents, 50);
  app.removeEventFilter(&firstPaint);

  // Rows to show: the byte distribution of this program's own file.
  window.file = QCoreApplication::applicationFilePath();
  window.findChild<QAction*>(QStringLiteral("acOpen"))->trigger();
  app.processEvents();

  auto* sorted = window.findChild<QCheckBox*>(QStringLiteral("chkSorted"));
  const auto widgetsBefore = window.findChildren<QWidget*>().size();
  const double windowMs = MedianMs([&] {
    sorted->click();
    app.processEvents();
  });
  const auto widgetsAfter = window.findChildren<QWidget*>().size();

  TNullNotify nothing;
  frekvia::TCounter engine(nothing);
  engine.CountFile(window.file.toStdString(), frekvia::TViewOptions{});
  bool engineSorted = true;
  const double engineMs = MedianMs([&] {
    engineSorted = !engineSorted;
    engine.ShowDistribution(frekvia::TViewOptions{engineSorted, true, ","});
  });

  std::printf(
      "window refresh of 256 rows with repaint: %.3f ms median of %d (engine refresh alone %.4f "
      "ms, ratio %.0f) [%s]\n",
      windowMs, Repetitions, engineMs, windowMs / engineMs,
      qPrintable(QApplication::platformName()));
  if (firstPaint.atMs > 0) {
    std::printf("start-up to first paint of the main window: %.0f ms\n",
                firstPaint.atMs - ProcessStartMs());
  } else {
    std::printf("start-up to first paint of the main window: no paint within 10 s\n");
  }
  std::printf("widgets created by %d refreshes: %lld (%lld before, %lld after)\n", Repetitions,
              static_cast<long long>(widgetsAfter - widgetsBefore),
              static_cast<long long>(widgetsBefore), static_cast<long long>(widgetsAfter));
  return widgetsAfter == widgetsBefore ? 0 : 1;
}
