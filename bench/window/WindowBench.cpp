// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

// Times the main window: a refresh of all 256 rows, each of them changed,
// with the paint it causes, against one full repaint of the window; the
// start-up of the program's windows against that of an empty main window of
// the same size, both as processes of their own up to shown and idle, with
// their peak memory; Escape during a count and a translation of a 1 GiB file
// up to the window idle with its old content, against the whole pass; and
// the close box during such a count up to the end of the process, against
// the close box of an idle window. Runs on a real display or offscreen.
#include <qpa/qwindowsysteminterface.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QProgressBar>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "CountSink.h"
#include "Counter.h"
#include "Pass.h"
#include "ShownAndIdle.h"
#include "formCounter.h"

using frekvia::IWindowServices;
using frekvia::TFileDialog;
using frekvia::TfrmCounter;

extern char** environ;

namespace {

constexpr int Repetitions = 200;
constexpr int ProcessRuns = 15;

double Median(std::vector<double> samples) {
  std::sort(samples.begin(), samples.end());
  return samples[samples.size() / 2];
}

// The open dialogs choose the bench's input file, the save dialogs its output
// file; errors go to standard error.
class TBenchServices : public IWindowServices {
 public:
  QString file;
  QString saveFile;

  QString RunFileDialog(QWidget*, const TFileDialog& dialog) override {
    return dialog.Mode == TFileDialog::TMode::Save ? saveFile : file;
  }
  void ShowError(QWidget*, const QString& message, const QString&) override {
    std::fprintf(stderr, "window_bench: %s\n", qPrintable(message));
  }
  void Beep() override {}
};

// Byte b occurs b + 1 times, so the sorted view shows the bytes in the reverse
// of their order by value: switching Sorted changes every field of every row.
QString WriteReversingFile(const QTemporaryDir& dir) {
  QByteArray bytes;
  for (int b = 0; b < 256; ++b) bytes.append(b + 1, static_cast<char>(b));
  const QString path = dir.filePath(QStringLiteral("reversing.bin"));
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) return QString();
  return path;
}

void WaitUntilExposed(QApplication& app, QWidget& window) {
  QElapsedTimer waited;
  waited.start();
  while ((!window.windowHandle() || !window.windowHandle()->isExposed()) &&
         waited.elapsed() < 10000) {
    app.processEvents(QEventLoop::AllEvents, 50);
  }
  app.processEvents();
}

// Counts the paint events that the row area and the share bars receive.
class TPaintCounter : public QObject {
 public:
  TPaintCounter(QWidget* rows, const QList<QProgressBar*>& bars) : rows_(rows) {
    rows_->installEventFilter(this);
    for (QProgressBar* bar : bars) bar->installEventFilter(this);
  }
  int rowAreaPaints = 0;
  int barPaints = 0;

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++(watched == rows_ ? rowAreaPaints : barPaints);
    return false;
  }

 private:
  QWidget* rows_;
};

// CPU time of all of this process's threads (the raster engine paints large
// areas on helper threads); unlike the wall clock it is not stretched by other
// work on a busy machine.
double ProcessCpuMs() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}

struct TPaintTimes {
  double writeCpuMs;  // the command up to its return
  double paintCpuMs;  // the event loop's pass after it, which paints
  double cpuMs;
  double wallMs;
};

// Times the command together with the pass of the event loop that paints what it changed.
template <class F>
TPaintTimes TimeWithPaint(QApplication& app, F&& command) {
  std::vector<double> write, paint, cpu, wall;
  for (int i = 0; i < Repetitions; ++i) {
    const double startWall = bench::MonotonicMs();
    const double start = ProcessCpuMs();
    command();
    const double written = ProcessCpuMs();
    app.processEvents();
    const double done = ProcessCpuMs();
    wall.push_back(bench::MonotonicMs() - startWall);
    write.push_back(written - start);
    paint.push_back(done - written);
    cpu.push_back(done - start);
  }
  return {Median(write), Median(paint), Median(cpu), Median(wall)};
}

double EngineRefreshMs(const QString& file) {
  frekvia::TSilentNotify nothing;
  frekvia::TCounter engine(nothing);
  engine.CountFile(QFile::encodeName(file).toStdString(), frekvia::TViewOptions{}, ",");
  bool sorted = true;
  std::vector<double> samples;
  for (int i = 0; i < Repetitions; ++i) {
    sorted = !sorted;
    QElapsedTimer timer;
    timer.start();
    engine.ShowDistribution(frekvia::TViewOptions{sorted, true}, ",");
    samples.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
  }
  return Median(samples);
}

// Returns whether the refresh created no widgets.
bool BenchRefresh(QApplication& app) {
  QTemporaryDir dir;
  TBenchServices services;
  services.file = WriteReversingFile(dir);
  if (services.file.isEmpty()) {
    std::fprintf(stderr, "window_bench: cannot write the input file\n");
    return false;
  }
  TfrmCounter window;
  window.SetServices(services);
  window.show();
  WaitUntilExposed(app, window);
  window.findChild<QAction*>(QStringLiteral("acOpen"))->trigger();
  app.processEvents();

  auto* sorted = window.findChild<QCheckBox*>(QStringLiteral("chkSorted"));
  auto refresh = [sorted] { sorted->click(); };
  // update() and repaint() of the window itself paint none of the widgets
  // inside it; rendering it paints every one that shows, once.
  QImage picture(window.size(), QImage::Format_ARGB32_Premultiplied);
  auto repaintAll = [&window, &picture] { window.render(&picture); };

  double rowAreaPaints = 0;
  double barPaints = 0;
  {
    constexpr int counted = 10;
    TPaintCounter paints(window.findChild<QWidget*>(QStringLiteral("scrMainRows")),
                         window.findChildren<QProgressBar*>(QRegularExpression("^pbShare")));
    for (int i = 0; i < counted; ++i) {
      refresh();
      app.processEvents();
    }
    rowAreaPaints = paints.rowAreaPaints / static_cast<double>(counted);
    barPaints = paints.barPaints / static_cast<double>(counted);
  }

  const auto widgetsBefore = window.findChildren<QWidget*>().size();
  const TPaintTimes refreshed = TimeWithPaint(app, refresh);
  const auto widgetsAfter = window.findChildren<QWidget*>().size();
  const TPaintTimes repainted = TimeWithPaint(app, repaintAll);
  const double engineMs = EngineRefreshMs(services.file);

  std::printf("refresh [%s], medians of %d, CPU time of the process (wall clock):\n",
              qPrintable(QApplication::platformName()), Repetitions);
  std::printf(
      "  refresh of 256 changed rows with its paint: %.3f ms (%.3f ms); rows written %.3f ms, "
      "painted %.3f ms; engine alone %.4f ms\n",
      refreshed.cpuMs, refreshed.wallMs, refreshed.writeCpuMs, refreshed.paintCpuMs, engineMs);
  std::printf("  full repaint of the main window: %.3f ms (%.3f ms)\n", repainted.cpuMs,
              repainted.wallMs);
  std::printf("  ratio refresh / full repaint: %.2f (%.2f) (goal: at most 1.5)\n",
              refreshed.cpuMs / repainted.cpuMs, refreshed.wallMs / repainted.wallMs);
  std::printf("  paint events per refresh: row area %.1f, share bars %.1f\n", rowAreaPaints,
              barPaints);
  std::printf("  widgets created by %d refreshes: %lld\n", Repetitions,
              static_cast<long long>(widgetsAfter - widgetsBefore));
  return widgetsAfter == widgetsBefore;
}

// What a probe printed, when it ended, and what it used.
struct TProbeEnd {
  std::string printed;
  double endedMs;
  rusage usage;
};

// Starts a probe with its arguments and waits for its end; empty when it
// could not start, failed or printed nothing.
std::optional<TProbeEnd> RunProbe(std::vector<const char*> args) {
  int out[2];
  if (pipe(out) != 0) return std::nullopt;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addclose(&actions, out[1]);
  std::vector<char*> argv;
  for (const char* arg : args) argv.push_back(const_cast<char*>(arg));
  argv.push_back(nullptr);

  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  TProbeEnd end{};
  char buffer[256];
  // The pipe ends with the process.
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) end.printed.append(buffer, n);
  end.endedMs = bench::MonotonicMs();
  close(out[0]);
  if (spawned != 0) return std::nullopt;
  int status = 0;
  if (wait4(pid, &status, 0, &end.usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
      end.printed.empty()) {
    return std::nullopt;
  }
  return end;
}

struct TProcessRun {
  double shownMs;
  double peakMiB;
};

// A start-up probe prints the moment it is shown and idle.
std::optional<TProcessRun> RunStartupProbe(const char* path) {
  const double startMs = bench::MonotonicMs();
  const std::optional<TProbeEnd> end = RunProbe({path});
  if (!end) return std::nullopt;
  return TProcessRun{std::stod(end->printed) - startMs,
                     static_cast<double>(end->usage.ru_maxrss) / 1024.0};
}

struct TProcessMedians {
  double shownMs = 0;
  double peakMiB = 0;
  int failed = 0;
};

void Add(std::optional<TProcessRun> run, std::vector<TProcessRun>& runs, int& failed) {
  if (run) {
    runs.push_back(*run);
  } else {
    ++failed;
  }
}

TProcessMedians Medians(const std::vector<TProcessRun>& runs, int failed) {
  TProcessMedians medians;
  medians.failed = failed;
  if (runs.empty()) return medians;
  std::vector<double> shown, peak;
  for (const TProcessRun& run : runs) {
    shown.push_back(run.shownMs);
    peak.push_back(run.peakMiB);
  }
  medians.shownMs = Median(shown);
  medians.peakMiB = Median(peak);
  return medians;
}

// Returns whether every probe ran.
bool BenchStartUp() {
  std::vector<TProcessRun> program, empty;
  int programFailed = 0;
  int emptyFailed = 0;
  // Taken in turns, so that a change in the machine's load touches both alike.
  for (int i = 0; i < ProcessRuns; ++i) {
    Add(RunStartupProbe(EMPTY_WINDOW_PROBE), empty, emptyFailed);
    Add(RunStartupProbe(STARTUP_PROBE), program, programFailed);
  }
  const TProcessMedians programMedians = Medians(program, programFailed);
  const TProcessMedians emptyMedians = Medians(empty, emptyFailed);

  std::printf("start-up, process start to main window shown and idle, medians of %d:\n",
              ProcessRuns);
  std::printf("  main window with its rows and the About box: %.1f ms, peak memory %.1f MiB\n",
              programMedians.shownMs, programMedians.peakMiB);
  std::printf("  empty QMainWindow of the same size: %.1f ms, peak memory %.1f MiB\n",
              emptyMedians.shownMs, emptyMedians.peakMiB);
  if (emptyMedians.shownMs > 0) {
    std::printf("  ratio: %.2f (goal: at most 1.5)\n",
                programMedians.shownMs / emptyMedians.shownMs);
  }
  if (programFailed + emptyFailed > 0) {
    std::fprintf(stderr, "window_bench: %d start-up probes failed\n", programFailed + emptyFailed);
  }
  return programFailed + emptyFailed == 0;
}

constexpr qint64 LargeFileSize = qint64{1} << 30;
constexpr int StopRuns = 7;
// Escape comes, and the close box is clicked, once a pass is this far.
constexpr int StopAtPercent = 25;

// Bytes of every value in no regular order, as in most files.
QString WriteLargeFile(const QTemporaryDir& dir) {
  const QString path = dir.filePath(QStringLiteral("large.bin"));
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return QString();
  QByteArray chunk(1 << 20, Qt::Uninitialized);
  std::uint32_t state = 1;
  for (qint64 written = 0; written < LargeFileSize; written += chunk.size()) {
    for (char& byte : chunk) {
      state = state * 1664525u + 1013904223u;
      byte = static_cast<char>(state >> 24);
    }
    if (file.write(chunk) != chunk.size()) return QString();
  }
  return path;
}

// What a stopped pass is to leave as it was.
QStringList Shown(TfrmCounter& window) {
  auto* progress = window.findChild<QProgressBar*>(QStringLiteral("pbReadProgress"));
  return {window.findChild<QLabel*>(QStringLiteral("sbMainPanel0"))->text(),
          window.findChild<QLabel*>(QStringLiteral("sbMainPanel1"))->text(),
          QString::number(progress->isVisible()), QString::number(progress->value())};
}

// Runs the command and presses Escape once it is StopAtPercent through:
// the time from the key to the window idle again, or nothing when the
// window then shows anything else than before.
std::optional<double> StopOnce(QApplication& app, TfrmCounter& window, QAction* command) {
  auto* progress = window.findChild<QProgressBar*>(QStringLiteral("pbReadProgress"));
  const QStringList before = Shown(window);
  double pressedMs = -1;
  const QMetaObject::Connection watch =
      QObject::connect(progress, &QProgressBar::valueChanged, [&](int percent) {
        if (pressedMs >= 0 || percent < StopAtPercent) return;
        pressedMs = bench::MonotonicMs();
        using Queued = QWindowSystemInterface::AsynchronousDelivery;
        for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
          QWindowSystemInterface::handleKeyEvent<Queued>(window.windowHandle(), type,
                                                         Qt::Key_Escape, Qt::NoModifier);
        }
      });
  command->trigger();
  // The pass of the event loop that paints what the command put back.
  app.processEvents();
  const double idleMs = bench::MonotonicMs();
  QObject::disconnect(watch);
  if (pressedMs < 0 || Shown(window) != before) return std::nullopt;
  return idleMs - pressedMs;
}

// The same file through the one pass with nothing but the count, as the
// shell's count reads it.
double EngineCountMs(const QString& file) {
  const double start = bench::MonotonicMs();
  frekvia::TPassInput input(frekvia::TEndpoint{file.toStdString()});
  frekvia::TCountSink counting;
  frekvia::IPassReport silent;
  frekvia::RunPass(input, frekvia::TPassSinks{{}, {&counting}}, frekvia::TPassOptions{}, silent);
  return bench::MonotonicMs() - start;
}

double PassMs(QApplication& app, QAction* command) {
  const double start = bench::MonotonicMs();
  command->trigger();
  app.processEvents();
  return bench::MonotonicMs() - start;
}

// Returns whether every stop left the window as it was.
bool BenchStop(QApplication& app, const QTemporaryDir& dir, const QString& large) {
  TBenchServices services;
  services.file = large;
  services.saveFile = dir.filePath(QStringLiteral("copy.bin"));
  TfrmCounter window;
  window.SetServices(services);
  window.show();
  WaitUntilExposed(app, window);
  auto* count = window.findChild<QAction*>(QStringLiteral("acOpen"));
  auto* translate = window.findChild<QAction*>(QStringLiteral("acTranslate"));

  // The first count brings the file into the page cache.
  PassMs(app, count);
  const double countMs = PassMs(app, count);
  const double countAloneMs = EngineCountMs(large);
  const double translateMs = PassMs(app, translate);
  QFile::remove(services.saveFile);

  bool oldContent = true;
  std::vector<double> countStops, translateStops;
  for (int i = 0; i < StopRuns; ++i) {
    for (auto [command, stops] :
         {std::pair(count, &countStops), std::pair(translate, &translateStops)}) {
      const std::optional<double> stopMs = StopOnce(app, window, command);
      oldContent = oldContent && stopMs.has_value();
      if (stopMs) stops->push_back(*stopMs);
    }
  }
  const bool nothingWritten = !QFile::exists(services.saveFile);
  if (countStops.empty() || translateStops.empty()) {
    std::fprintf(stderr, "window_bench: no stop left the window as it was\n");
    return false;
  }

  std::printf(
      "stop, Escape at %d %% of a page-cached 1 GiB file up to the window idle with its "
      "old content, medians of %d (maximum):\n",
      StopAtPercent, StopRuns);
  std::printf(
      "  count: %.1f ms (%.1f ms); the whole count %.1f ms, ratio %.3f (goal: at most "
      "100 ms)\n",
      Median(countStops), *std::max_element(countStops.begin(), countStops.end()), countMs,
      Median(countStops) / countMs);
  std::printf(
      "  translation: %.1f ms (%.1f ms); the whole translation %.1f ms, ratio %.3f "
      "(goal: at most 100 ms)\n",
      Median(translateStops), *std::max_element(translateStops.begin(), translateStops.end()),
      translateMs, Median(translateStops) / translateMs);
  std::printf("  old content every time: %s; no copy left: %s\n", oldContent ? "yes" : "no",
              nothingWritten ? "yes" : "no");
  std::printf(
      "count of the page-cached 1 GiB file: the window with its statistics %.1f ms, the engine's "
      "count alone %.1f ms, ratio %.2f\n",
      countMs, countAloneMs, countMs / countAloneMs);
  return oldContent && nothingWritten;
}

// The closing probe prints the moment of its close request: the time from
// then to the end of the process.
std::optional<double> RunClosingProbe(const QString& file) {
  const QByteArray name = QFile::encodeName(file);
  std::vector<const char*> args{CLOSING_PROBE};
  if (!file.isEmpty()) args.push_back(name.constData());
  const std::optional<TProbeEnd> end = RunProbe(args);
  if (!end) return std::nullopt;
  return end->endedMs - std::stod(end->printed);
}

// Returns whether every probe closed.
bool BenchClose(const QString& file) {
  std::vector<double> busy, idle;
  int failed = 0;
  for (int i = 0; i < ProcessRuns; ++i) {
    for (auto [argument, samples] : {std::pair(QString(), &idle), std::pair(file, &busy)}) {
      if (const std::optional<double> ms = RunClosingProbe(argument)) {
        samples->push_back(*ms);
      } else {
        ++failed;
      }
    }
  }
  if (failed > 0) std::fprintf(stderr, "window_bench: %d closing probes failed\n", failed);
  if (busy.empty() || idle.empty()) return false;
  std::printf("close box up to the end of the process, medians of %d (maximum):\n", ProcessRuns);
  std::printf(
      "  during a count of a page-cached 1 GiB file, at %d %%: %.1f ms (%.1f ms) (goal: "
      "at most 1000 ms)\n",
      StopAtPercent, Median(busy), *std::max_element(busy.begin(), busy.end()));
  std::printf("  of an idle window: %.1f ms (%.1f ms); ratio %.2f\n", Median(idle),
              *std::max_element(idle.begin(), idle.end()), Median(busy) / Median(idle));
  return failed == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
      qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    // Set before the application, so that the probes inherit it too.
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  // The probes run first, while this process has no window of its own yet.
  const bool startedUp = BenchStartUp();
  const QTemporaryDir dir;
  const QString large = WriteLargeFile(dir);
  if (large.isEmpty()) {
    std::fprintf(stderr, "window_bench: cannot write the 1 GiB input file\n");
    return 1;
  }
  const bool closed = BenchClose(large);
  QApplication app(argc, argv);
  const bool refreshed = BenchRefresh(app);
  const bool stopped = BenchStop(app, dir, large);
  return startedUp && closed && refreshed && stopped ? 0 : 1;
}
