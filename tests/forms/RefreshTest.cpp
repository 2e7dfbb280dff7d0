// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

// How a refresh reaches the screen: the rows are written first and painted
// once afterwards, while the progress bar of a count still moves as it goes.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "WindowFixture.h"
#include "formCounter.h"

using frekvia::ReversingBytes;
using frekvia::TfrmCounter;
using frekvia::TMainWindowTest;
using frekvia::WriteAll;

namespace {

// Counts the paint events that the watched widgets receive.
class TPaintCounter : public QObject {
 public:
  int paints = 0;

  void Watch(QWidget* widget) { widget->installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
};

}  // namespace

class RefreshTest : public TMainWindowTest {
  Q_OBJECT

 private:
  QWidget* RowArea() { return Child<QWidget>(QStringLiteral("scrMainRows")); }
  QProgressBar* Share(int row) { return Child<QProgressBar>(QStringLiteral("pbShare%1").arg(row)); }
  QString Text(const char* array, int row) {
    return Child<QLabel>(QString::fromLatin1(array) + QString::number(row))->text();
  }
  QString WriteFile(const QString& name, const QByteArray& bytes) {
    const QString path = Path(name);
    return WriteAll(path, bytes) ? path : QString();
  }
  QString WriteReversingFile() {
    return WriteFile(QStringLiteral("reversing.bin"), ReversingBytes());
  }

 private slots:
  void init() { QVERIFY(SetUp()); }

  void cleanup() {
    QVERIFY2(ErrorsShown().isEmpty(), qPrintable(ErrorsShown()));
    TearDown();
  }

  // Each bar used to paint the window itself as its value was set: 27 paints
  // of the row area for one refresh of a window of this height.
  void aRefreshPaintsTheRowsOnceWhenItIsDone_data() {
    QTest::addColumn<bool>("toSorted");
    QTest::newRow("to sorted") << true;
    QTest::newRow("to by value") << false;
  }
  void aRefreshPaintsTheRowsOnceWhenItIsDone() {
    QFETCH(bool, toSorted);
    Count(WriteReversingFile());
    QCoreApplication::processEvents();
    auto* sorted = Child<QCheckBox>(QStringLiteral("chkSorted"));
    if (sorted->isChecked() == toSorted) sorted->click();
    QCoreApplication::processEvents();

    TPaintCounter rowArea;
    rowArea.Watch(RowArea());
    TPaintCounter bars;
    for (int row = 0; row < TfrmCounter::RowCount; ++row) bars.Watch(Share(row));
    sorted->click();
    QCOMPARE(rowArea.paints, 0);
    QCOMPARE(bars.paints, 0);
    QCoreApplication::processEvents();
    QCOMPARE(rowArea.paints, 1);
    QVERIFY(bars.paints > 0);

    // What is painted is the new view, bars included.
    const int topByte = toSorted ? 255 : 0;
    QCOMPARE(Text("lblCount", 0), QString::number(topByte + 1));
    QCOMPARE(Share(0)->value(), qRound(10000.0 * (topByte + 1) / 32896));
    QCOMPARE(Share(0)->maximum(), qRound(10000.0 * 256 / 32896));
    QCOMPARE(Text("lblCount", 255), QString::number(256 - topByte));
  }

  // What the screen shows of the rows after the one paint is what the rows
  // hold, after a count and after a change of the view alike.
  void theScreenShowsTheRefreshedRows() {
    QWidget* viewport = RowArea()->parentWidget();
    auto expectScreenShowsRows = [&] {
      QCoreApplication::processEvents();
      const QPoint at = viewport->mapTo(window_.get(), QPoint());
      const QImage onScreen =
          window_->screen()
              ->grabWindow(window_->winId(), at.x(), at.y(), viewport->width(), viewport->height())
              .toImage()
              .convertToFormat(QImage::Format_RGB32);
      const QImage rendered = viewport->grab().toImage().convertToFormat(QImage::Format_RGB32);
      QCOMPARE(onScreen, rendered);
    };
    Count(WriteReversingFile());
    expectScreenShowsRows();
    QCOMPARE(Text("lblCount", 0), QStringLiteral("256"));
    Child<QCheckBox>(QStringLiteral("chkSorted"))->click();
    expectScreenShowsRows();
    QCOMPARE(Text("lblCount", 0), QStringLiteral("1"));
    Child<QCheckBox>(QStringLiteral("chkRelative"))->click();
    expectScreenShowsRows();
    QCOMPARE(Share(0)->maximum(), 10000);
  }

  // Counting does not hold the progress bar: it is painted while the blocks
  // are read, before the command returns.
  void theProgressBarMovesDuringACount() {
    const QString path = WriteFile(QStringLiteral("blocks.bin"), QByteArray(8 * 32768, 'x'));
    auto* progress = Child<QProgressBar>(QStringLiteral("pbReadProgress"));
    QCoreApplication::processEvents();
    TPaintCounter paints;
    paints.Watch(progress);
    QList<int> values;
    connect(progress, &QProgressBar::valueChanged, this, [&] { values << progress->value(); });
    Count(path);
    QVERIFY2(paints.paints >= 2, qPrintable(QString::number(paints.paints)));
    QCOMPARE(values.last(), 100);
  }
};

QTEST_MAIN(RefreshTest)
#include "RefreshTest.moc"
