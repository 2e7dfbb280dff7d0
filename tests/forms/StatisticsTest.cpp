// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

// The View menu: logarithmic bars in the main window, and the statistics
// window with its figures, its entropy plot and the plot's pictures.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QtTest>

#include "ByteStatistics.h"
#include "EntropyPlot.h"
#include "WindowFixture.h"
#include "formStatistics.h"

using frekvia::AnswerModals;
using frekvia::ChildOf;
using frekvia::DesktopServices;
using frekvia::TByteStatistics;
using frekvia::TEntropyPlot;
using frekvia::TEntropyProfile;
using frekvia::TfrmStatistics;
using frekvia::TMainWindowTest;
using frekvia::WriteAll;

namespace {

// Every figure defined, each with its own digits, so that a figure in
// another figure's place shows.
TByteStatistics SampleStatistics() {
  TByteStatistics statistics;
  statistics.Size = 1048576;
  // Shown to six decimals, 7.9998251 becomes "7.999825".
  statistics.Entropy = 7.9998251;
  statistics.CompressionPercent = 0.0021864;
  statistics.ChiSquare = 253.4149;
  statistics.ChiSquareP = 0.521349;
  statistics.Mean = 127.49512;
  // Rounded to six decimals, 3.1412345678 shows as "3.141235".
  statistics.MonteCarloPi = 3.1412345678;
  statistics.MonteCarloErrorPercent = 0.0113;
  // Negative and small, it shows as "-0.000123".
  statistics.SerialCorrelation = -0.00012345;
  return statistics;
}

// Three blocks; the middle one, 80 % of the input, holds the plot's centre.
TEntropyProfile SampleProfile() {
  // Each block is an offset, a length and bits per byte. The middle block runs from offset 100 to
  // 899, which is what hovering over the plot's centre reports.
  return {100, {{0, 100, 1.0}, {100, 800, 6.5}, {900, 100, 2.25}}};
}

// The eight figures besides the size; an empty count must show each of them as "undefined".
const char* const FigureLabels[] = {
    "lblEntropy", "lblCompression",  "lblChiSquare",       "lblChiSquareP",
    "lblMean",    "lblMonteCarloPi", "lblMonteCarloError", "lblSerialCorrelation"};

}  // namespace

// Runs against the main window that TMainWindowTest sets up, with recording services in place of
// the desktop.
class StatisticsTest : public TMainWindowTest {
  Q_OBJECT

 private:
  // Finds a main-window action by its object name.
  QAction* Action(const char* name) { return Child<QAction>(QString::fromLatin1(name)); }
  QProgressBar* Share(int row) { return Child<QProgressBar>(QStringLiteral("pbShare%1").arg(row)); }
  QString WriteFile(const char* name, const QByteArray& bytes) {
    const QString path = Path(QString::fromLatin1(name));
    return WriteAll(path, bytes) ? path : QString();
  }
  // The main window's statistics windows; there is never more than one.
  QList<TfrmStatistics*> StatisticsWindows() {
    // Found by object name among the main window's children, so only windows parented to it count.
    return window_->findChildren<TfrmStatistics*>(QStringLiteral("frmStatistics"));
  }
  static QString Figure(const TfrmStatistics& window, const char* name) {
    return ChildOf<QLabel>(window, QString::fromLatin1(name))->text();
  }
  // A statistics window on its own, showing the samples.
  std::unique_ptr<TfrmStatistics> SampleWindow() {
    // Owned by the returned pointer, not by the main window, so it is not among
    // StatisticsWindows().
    auto window = std::make_unique<TfrmStatistics>(*services_);
    window->Show(SampleStatistics(), SampleProfile(), "sample.bin");
    return window;
  }

 private slots:
  void init() { QVERIFY(SetUp()); }
  // Any error the services recorded and the test did not clear fails the test. Tests that expect
  // an error therefore clear the list.
  void cleanup() {
    QVERIFY2(ErrorsShown().isEmpty(), qPrintable(ErrorsShown()));
    TearDown();
  }

  void viewMenu() {
    QStringList menus;
    for (QAction* menu : window_->menuBar()->actions()) menus << menu->text();
    QCOMPARE(menus, QStringList({"File", "View", "Help"}));
    QCOMPARE(Child<QMenu>(QStringLiteral("View1"))->actions(),
             (QList<QAction*>{Action("acLogarithmic"), Action("acStatistics")}));
    QCOMPARE(Action("acLogarithmic")->text(), QStringLiteral("Logarithmic bars"));
    QCOMPARE(Action("acStatistics")->text(), QStringLiteral("Statistics..."));
    QVERIFY(Action("acLogarithmic")->isCheckable());
    QVERIFY(!Action("acLogarithmic")->isChecked());
    QVERIFY(Action("acLogarithmic")->isEnabled());
    // Statistics stays disabled until a count succeeds.
    QVERIFY(!Action("acStatistics")->isEnabled());

    // A failed count has counted nothing.
    Count(Path(QStringLiteral("missing.bin")));
    // The missing file gives one error, cleared so that cleanup passes.
    QCOMPARE(services_->errors.size(), 1);
    services_->errors.clear();
    QVERIFY(!Action("acStatistics")->isEnabled());
    // An empty file is still a successful count and enables Statistics.
    Count(WriteFile("empty.bin", QByteArray()));
    QVERIFY(Action("acStatistics")->isEnabled());
  }

  // Expected positions worked out by hand: Round(10000 * ln(1 + n) / ln(1 + size)).
  void logarithmicBars_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("relative");
    QTest::addColumn<int>("barMax");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("second");
    QTest::addColumn<int>("linearSecond");
    const QByteArray aba("ABA");
    QByteArray onceIn100000(99999, 'A');
    onceIn100000.append('B');
    // ABA counts 2 and 1 of 3 bytes. Top = Round(10000 * ln 3 / ln 4) = 7925, second = Round(10000
    // * ln 2 / ln 4) = 5000, and linearly 10000 / 3 = 3333. Relative scales to the top bar, so its
    // maximum is 7925.
    QTest::newRow("ABA") << aba << false << 10000 << 7925 << 5000 << 3333;
    QTest::newRow("ABA, relative") << aba << true << 7925 << 7925 << 5000 << 3333;
    // Linear, a tenth of a unit: no bar at all.
    QTest::newRow("once in 100,000") << onceIn100000 << false << 10000 << 10000 << 602 << 0;
    QTest::newRow("once in 100,000, relative")
        << onceIn100000 << true << 10000 << 10000 << 602 << 0;
  }
  void logarithmicBars() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, relative);
    QFETCH(int, barMax);
    QFETCH(int, top);
    QFETCH(int, second);
    QFETCH(int, linearSecond);
    const QString file = WriteFile("counted.bin", bytes);
    QVERIFY(!file.isEmpty());
    Child<QCheckBox>(QStringLiteral("chkRelative"))->setChecked(relative);
    // Lists every row whose bar is off: row 0 must show top, row 1 expectedSecond and every other
    // row 0, each against expectedMax.
    auto barsDiffer = [&](int expectedMax, int expectedSecond) {
      QStringList differ;
      for (int row = 0; row < 256; ++row) {
        const int expected = row == 0 ? top : row == 1 ? expectedSecond : 0;
        if (Share(row)->value() != expected || Share(row)->maximum() != expectedMax) {
          differ << QStringLiteral("row %1: %2 of %3, not %4 of %5")
                        .arg(row)
                        .arg(Share(row)->value())
                        .arg(Share(row)->maximum())
                        .arg(expected)
                        .arg(expectedMax);
        }
      }
      return differ.join(QLatin1Char('\n'));
    };

    // Chosen before the count.
    Action("acLogarithmic")->setChecked(true);
    Count(file);
    QVERIFY2(barsDiffer(barMax, second).isEmpty(), qPrintable(barsDiffer(barMax, second)));

    // Switched after it: the rows follow at once.
    Action("acLogarithmic")->trigger();
    QVERIFY(!Action("acLogarithmic")->isChecked());
    // Linear relative bars scale to the top row's value; otherwise the maximum is 10000.
    const int linearMax = relative ? Share(0)->value() : 10000;
    QCOMPARE(Share(1)->value(), linearSecond);
    QCOMPARE(Share(1)->maximum(), linearMax);
    Action("acLogarithmic")->trigger();
    QVERIFY2(barsDiffer(barMax, second).isEmpty(), qPrintable(barsDiffer(barMax, second)));
  }

  void statisticsWindowOpensOnceAndFollowsTheCount() {
    const QString aba = WriteFile("aba.txt", "ABA");
    const QString empty = WriteFile("empty.bin", QByteArray());
    Count(aba);
    // Its figures are the count's: opening it reads nothing.
    QVERIFY(QFile::rename(aba, aba + QStringLiteral(".away")));
    Action("acStatistics")->trigger();
    QVERIFY(QFile::rename(aba + QStringLiteral(".away"), aba));
    QCOMPARE(StatisticsWindows().size(), 1);
    TfrmStatistics* statistics = StatisticsWindows().front();
    QVERIFY(statistics->isVisible());
    QVERIFY(statistics->isWindow());
    // The window is neither modal nor blocked behind a modal, so the main window stays usable.
    QVERIFY(!statistics->isModal());
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(statistics->windowTitle().contains(aba));
    QCOMPARE(Figure(*statistics, "lblSize"), QStringLiteral("3 bytes"));

    // The main window goes on counting while it is open, and it follows.
    Count(empty);
    QVERIFY(statistics->windowTitle().contains(empty));
    QCOMPARE(Figure(*statistics, "lblSize"), QStringLiteral("0 bytes"));
    for (const char* figure : FigureLabels) {
      QCOMPARE(Figure(*statistics, figure), QStringLiteral("undefined"));
    }
    // The empty count gives an empty entropy profile.
    QVERIFY(
        ChildOf<TEntropyPlot>(*statistics, QStringLiteral("pltEntropy"))->Profile().Blocks.empty());

    // Asked again, the same window comes up.
    Action("acStatistics")->trigger();
    QCOMPARE(StatisticsWindows(), QList<TfrmStatistics*>{statistics});

    // Closed, it stays closed through a count, and shows that count when asked.
    statistics->close();
    Count(aba);
    QVERIFY(!statistics->isVisible());
    Action("acStatistics")->trigger();
    QCOMPARE(StatisticsWindows(), QList<TfrmStatistics*>{statistics});
    QVERIFY(statistics->isVisible());
    QCOMPARE(Figure(*statistics, "lblSize"), QStringLiteral("3 bytes"));
  }

  void statisticsWindowFromTheRowsMenu() {
    Count(WriteFile("aba.txt", "ABA"));
    QWidget* rows = Child<QWidget>(QStringLiteral("scrMainRows"));
    // Queued so that it runs inside the context menu's own event loop, since sendEvent below does
    // not return while the menu is open. It picks "Statistics..." and confirms it with Return.
    QTimer::singleShot(0, [] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      // With no popup open nothing is chosen, and the window count below fails.
      if (!menu) return;
      for (QAction* item : menu->actions()) {
        if (item->text() == QStringLiteral("Statistics...")) menu->setActiveAction(item);
      }
      QTest::keyClick(menu, Qt::Key_Return);
    });
    // A mouse context-menu request at (5, 5) in the row area, with its global position mapped from
    // there.
    QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(5, 5),
                              rows->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(rows, &request);
    QCOMPARE(StatisticsWindows().size(), 1);
    QVERIFY(StatisticsWindows().front()->isVisible());
  }

  void figures_data() {
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("shown");
    QTest::newRow("size") << "lblSize"
                          << "1,048,576 bytes";
    QTest::newRow("entropy") << "lblEntropy"
                             << "7.999825 bits per byte (8.0 = random)";
    QTest::newRow("compression") << "lblCompression"
                                 << "0.002186 % smaller (0.0 = random)";
    QTest::newRow("chi-square") << "lblChiSquare"
                                << "253.414900 for 255 degrees of freedom (255 = random)";
    QTest::newRow("chi-square probability")
        << "lblChiSquareP"
        << "0.521349 of random inputs exceed it (0.1 to 0.9 = random)";
    QTest::newRow("mean") << "lblMean"
                          << "127.495120 (127.5 = random)";
    QTest::newRow("Monte Carlo pi") << "lblMonteCarloPi"
                                    << "3.141235 (3.141593 = random)";
    QTest::newRow("Monte Carlo error") << "lblMonteCarloError"
                                       << "0.011300 % from pi (0.0 = random)";
    QTest::newRow("serial correlation") << "lblSerialCorrelation"
                                        << "-0.000123 (0.0 = uncorrelated)";
  }
  void figures() {
    QFETCH(QString, label);
    QFETCH(QString, shown);
    const QLocale before;
    // The locale is English (United States) only while the window is built and then restored.
    // Texts such as "1,048,576 bytes" therefore show that the figures were formatted by Show().
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const std::unique_ptr<TfrmStatistics> window = SampleWindow();
    QLocale::setDefault(before);
    QCOMPARE(ChildOf<QLabel>(*window, label)->text(), shown);
  }

  void undefinedFigures() {
    TByteStatistics statistics = SampleStatistics();
    // Resetting these figures leaves them without a value.
    statistics.SerialCorrelation.reset();
    statistics.MonteCarloPi.reset();
    statistics.MonteCarloErrorPercent.reset();
    TfrmStatistics window(*services_);
    window.Show(statistics, SampleProfile(), "sample.bin");
    QCOMPARE(Figure(window, "lblSerialCorrelation"), QStringLiteral("undefined"));
    QCOMPARE(Figure(window, "lblMonteCarloPi"), QStringLiteral("undefined"));
    QCOMPARE(Figure(window, "lblMonteCarloError"), QStringLiteral("undefined"));
    // A missing figure leaves the others as they were.
    QCOMPARE(Figure(window, "lblMean"), QStringLiteral("127.495120 (127.5 = random)"));
  }

  void hoveringShowsTheBlock() {
    const std::unique_ptr<TfrmStatistics> window = SampleWindow();
    // Mouse moves are sent through the window handle, which needs the window to be exposed.
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    auto* plot = ChildOf<TEntropyPlot>(*window, QStringLiteral("pltEntropy"));
    auto* point = ChildOf<QLabel>(*window, QStringLiteral("lblPlotPoint"));
    // As the window system moves the pointer.
    auto moveTo = [&](QWidget* widget, const QPoint& position) {
      QTest::mouseMove(window->windowHandle(), widget->mapTo(window.get(), position));
    };
    // The centre lies in the middle block, which covers 800 of the 1000 bytes.
    moveTo(plot, plot->rect().center());
    // QTRY_ retries because the moves arrive as events.
    QTRY_COMPARE(point->text(), QStringLiteral("Offset 100 to 899: 6.500 bits per byte"));
    // Left of the scale there is no block.
    moveTo(plot, QPoint(2, plot->height() / 2));
    QTRY_VERIFY(point->text().isEmpty());
    moveTo(plot, plot->rect().center());
    QTRY_VERIFY(!point->text().isEmpty());
    // Leaving the plot for another control.
    auto* save = ChildOf<QPushButton>(*window, QStringLiteral("btnSavePlot"));
    moveTo(save, save->rect().center());
    QTRY_VERIFY(point->text().isEmpty());
    // Along the width the blocks come in their order, each of them.
    QList<int> seen;
    // Scans one horizontal line and records a block index whenever it changes. BlockAt gives a
    // negative value off the blocks, and the result must be 0, 1, 2, with none missing or out of
    // order.
    for (int x = 0; x < plot->width(); ++x) {
      const int block = plot->BlockAt(QPoint(x, plot->height() / 2));
      if (block >= 0 && (seen.isEmpty() || seen.back() != block)) seen << block;
    }
    QCOMPARE(seen, (QList<int>{0, 1, 2}));
  }

  void savePlot_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("format");
    QTest::newRow("SVG") << "plot.svg" << QByteArray("SVG");
    QTest::newRow("PNG") << "plot.png" << QByteArray("PNG");
    // The format follows the suffix whatever its case.
    QTest::newRow("PNG in capitals") << "PLOT.PNG" << QByteArray("PNG");
  }
  void savePlot() {
    QFETCH(QString, name);
    QFETCH(QByteArray, format);
    const std::unique_ptr<TfrmStatistics> window = SampleWindow();
    const QString path = Path(name);
    // The recording services answer the save dialog with this path.
    services_->answers[QStringLiteral("dlgSavePlot")] = path;
    ChildOf<QPushButton>(*window, QStringLiteral("btnSavePlot"))->click();
    QCOMPARE(services_->dialogsRun, QStringList{QStringLiteral("dlgSavePlot")});
    const QImage picture(path, format.constData());
    QVERIFY(!picture.isNull());
    // An SVG's size is given in lengths, which readers resolve at their own resolution.
    if (format == "PNG") QCOMPARE(picture.size(), QSize(800, 360));
    // The curve is in the picture: the middle block's level, in blue.
    int curve = 0;
    // Counts blue pixels down the middle column, where the middle block's level of 6.5 is drawn.
    for (int y = 0; y < picture.height(); ++y) {
      const QColor colour = picture.pixelColor(picture.width() / 2, y);
      if (colour.blue() > 150 && colour.red() < 100) ++curve;
    }
    QVERIFY(curve > 0);
  }

  // Far more blocks than pixels: each column of the picture still spans
  // the range of the blocks it stands for.
  void longProfileShowsEveryColumnsRange() {
    TEntropyProfile profile{16, {}};
    // Odd blocks sit at 7.0 and even ones at 1.0. There are 100000 of them, far more than the
    // picture is wide, so every column spans neighbouring blocks of both levels.
    for (std::int64_t i = 0; i < 100000; ++i)
      profile.Blocks.push_back({16 * i, 16, i % 2 ? 7.0 : 1.0});
    TEntropyPlot plot;
    plot.SetProfile(profile);
    QImage picture;
    // Picture renders the plot straight to PNG bytes, with no dialog.
    QVERIFY(picture.loadFromData(plot.Picture(frekvia::TPictureFormat::Png), "PNG"));
    int curve = 0;
    for (int y = 0; y < picture.height(); ++y) {
      const QColor colour = picture.pixelColor(picture.width() / 2, y);
      if (colour.blue() > 150 && colour.red() < 100) ++curve;
    }
    // 6 of the 8.5 bits per byte that the plot's height shows, less its margins.
    QVERIFY2(curve > picture.height() / 2, qPrintable(QString::number(curve)));
  }

  void savePlotCancelledOrFailing() {
    const std::unique_ptr<TfrmStatistics> window = SampleWindow();
    auto* save = ChildOf<QPushButton>(*window, QStringLiteral("btnSavePlot"));
    // No answer is set for the dialog, so it returns an empty path, as when the user cancels, and
    // nothing is written.
    save->click();
    QVERIFY(QDir(dir_->path()).isEmpty());

    // The directory "missing" does not exist, so saving fails.
    const QString unwritable = Path(QStringLiteral("missing/plot.svg"));
    services_->answers[QStringLiteral("dlgSavePlot")] = unwritable;
    save->click();
    QCOMPARE(services_->errors.size(), 1);
    // The error names the path the user chose.
    QVERIFY2(services_->errors.front().contains(unwritable), qPrintable(services_->errors.front()));
    services_->errors.clear();
    QVERIFY(QDir(dir_->path()).isEmpty());
  }

  // The desktop's dialog offers both pictures; a name typed without a suffix
  // gets the chosen picture's.
  void desktopPlotDialog() {
    // The real desktop services, so a real QFileDialog comes up.
    TfrmStatistics window(DesktopServices());
    window.Show(SampleStatistics(), SampleProfile(), "sample.bin");
    QStringList filters;
    QStringList suffixes;
    // The first function handles each modal as it appears; the second clicks Save, which opens the
    // dialog.
    AnswerModals(
        [&](QWidget* modal) {
          auto* dialog = qobject_cast<QFileDialog*>(modal);
          if (!dialog) return;
          filters = dialog->nameFilters();
          suffixes << dialog->defaultSuffix();
          // Found by that object name. Choosing the next type must change the default suffix.
          auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
          // Switches only once, so suffixes gets the first filter's suffix and then the second's.
          if (types && suffixes.size() == 1) {
            QTest::keyClick(types, Qt::Key_Down);
            suffixes << dialog->defaultSuffix();
          }
          // Rejecting cancels, so nothing is saved.
          dialog->reject();
        },
        [&] { ChildOf<QPushButton>(window, QStringLiteral("btnSavePlot"))->click(); });
    QCOMPARE(filters, QStringList({"SVG pictures (*.svg)", "PNG pictures (*.png)"}));
    QCOMPARE(suffixes, QStringList({"svg", "png"}));
  }
};

// QTEST_MAIN builds a full QApplication, which the windows need.
QTEST_MAIN(StatisticsTest)
#include "StatisticsTest.moc"
