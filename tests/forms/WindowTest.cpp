// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window driven as the user drives it, on real files in a temporary folder.
#include <fcntl.h>
#include <qpa/qplatformdrag.h>
#include <qpa/qwindowsysteminterface.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFrame>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>
#include <QUrl>
#include <QWheelEvent>
#include <QtTest>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstring>
#include <functional>
#include <memory>

#include "EngineError.h"
#include "ErrorDisplay.h"
#include "PathLabel.h"
#include "QtText.h"
#include "RecordingServices.h"
#include "WindowFixture.h"
#include "formCounter.h"

using frekvia::AnswerModals;
using frekvia::DesktopServices;
using frekvia::ErrorBoxText;
using frekvia::FileName;
using frekvia::FileNameText;
using frekvia::TCountLabel;
using frekvia::TfrmCounter;
using frekvia::TMainWindowTest;
using frekvia::TPathLabel;
using frekvia::TRecordingServices;
using frekvia::TSpecEdit;
using frekvia::WriteAll;

namespace {

// What a message box showed; it stays default-constructed when no QMessageBox opened during the
// trigger, so a test comparing its fields then fails.
struct TMessageBoxSeen {
  QString title;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QString informativeText;
  bool informativeAsPlainText = false;  // never read as markup
};

// Runs trigger and closes the message box it opens, telling what the box showed.
TMessageBoxSeen CloseMessageBoxOf(const std::function<void()>& trigger) {
  // Stays as constructed unless a QMessageBox becomes the active modal widget while the trigger
  // runs.
  TMessageBoxSeen seen;
  AnswerModals(
      [&](QWidget* modal) {
        // Any other modal window is ignored here and stays open; the poll in AnswerModals keeps
        // offering it every 10 ms.
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (!box) return;
        const auto* informative =
            box->findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel"));
        seen = {box->windowTitle(), box->text(), box->icon(), box->informativeText(),
                informative && informative->textFormat() == Qt::PlainText};
        // Clicking Ok ends the box's modal loop, so the trigger can return, and the box's state is
        // already copied into seen.
        box->button(QMessageBox::Ok)->click();
      },
      trigger);
  return seen;
}

// A file that cannot be opened reads as the marker "<missing>", which no expected content here
// equals, so a missing output fails a comparison instead of matching an empty file.
QByteArray ReadAll(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return "<missing>";
  return file.readAll();
}

// Relative luminance and contrast ratio as the accessibility guidelines define them.
double Luminance(QColor color) {
  // Turns an sRGB channel in 0..1 into linear light: 0.02 gives 0.02 / 12.92, about 0.00155, while
  // 1.0 gives 1.
  auto linear = [](double channel) {
    return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
  };
  // The weights add up to 1, so white has luminance 1 and black 0.
  return 0.2126 * linear(color.redF()) + 0.7152 * linear(color.greenF()) +
         0.0722 * linear(color.blueF());
}

// Symmetric in its arguments, ranging from 1 for equal colours to 21 for black on white: (1 +
// 0.05) / (0 + 0.05).
double Contrast(QColor a, QColor b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The contrast of the text in an area against the colour most of the area shows.
double TextContrast(const QImage& image, const QRect& area) {
  // Counts each pixel colour of the area; QRect's top, bottom, left and right are all inside the
  // area, hence the <= bounds.
  QHash<QRgb, int> seen;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) ++seen[image.pixel(x, y)];
  }
  // The most frequent colour is taken as the background; on a tie the colour QHash visits first
  // wins.
  QRgb background = 0;
  int most = 0;
  for (auto it = seen.cbegin(); it != seen.cend(); ++it) {
    if (it.value() > most) std::tie(background, most) = std::pair(it.key(), it.value());
  }
  // Starts at 1, a colour's ratio with itself, so an area of one colour gives 1; the strongest
  // colour against the background stands for the text, since anti-aliased edge pixels only score
  // lower.
  double strongest = 1;
  for (auto it = seen.cbegin(); it != seen.cend(); ++it) {
    strongest = std::max(strongest, Contrast(QColor(background), QColor(it.key())));
  }
  return strongest;
}

// The caller owns the returned data; DragAndDrop holds it in a unique_ptr across the drag and the
// drop.
QMimeData* UrlDrag(const QList<QUrl>& urls) {
  auto* data = new QMimeData;
  data->setUrls(urls);
  return data;
}

// Input as the window system queues it: handled when the event loop takes
// window-system events, not when it is sent.
void QueueClick(QWidget* target) {
  // Events go to the top-level QWindow, so the local point is the target's centre mapped into the
  // top-level widget, not into the target's own coordinates.
  QWindow* window = target->window()->windowHandle();
  const QPoint local = target->mapTo(target->window(), target->rect().center());
  const QPoint global = target->mapToGlobal(target->rect().center());
  using Queued = QWindowSystemInterface::AsynchronousDelivery;
  // Press, then release at the centre; with AsynchronousDelivery both are only queued, so they
  // reach the widget the next time a running event loop processes window-system events, for
  // instance inside a long command.
  QWindowSystemInterface::handleMouseEvent<Queued>(window, local, global, Qt::LeftButton,
                                                   Qt::LeftButton, QEvent::MouseButtonPress);
  QWindowSystemInterface::handleMouseEvent<Queued>(window, local, global, Qt::NoButton,
                                                   Qt::LeftButton, QEvent::MouseButtonRelease);
}

// A key typed into the window, as the window system queues it.
void QueueKey(QWidget* target, Qt::Key key, const QString& text = QString()) {
  // As with QueueClick, the key goes to the top-level window and lands on whatever has the focus
  // when the queue is processed.
  QWindow* window = target->window()->windowHandle();
  using Queued = QWindowSystemInterface::AsynchronousDelivery;
  // Press and release without modifiers; text is what the key types and stays empty for keys such
  // as Escape or Return.
  QWindowSystemInterface::handleKeyEvent<Queued>(window, QEvent::KeyPress, key, Qt::NoModifier,
                                                 text);
  QWindowSystemInterface::handleKeyEvent<Queued>(window, QEvent::KeyRelease, key, Qt::NoModifier,
                                                 text);
}

// Records the progress bar's position at each of its paints.
class TPaintRecorder : public QObject {
 public:
  // One entry per paint, in the order the paints happened.
  QList<int> positions;

 protected:
  // Installed only on the read progress bar, which is why the static_cast holds; returning false
  // lets every paint go ahead.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) positions << static_cast<QProgressBar*>(watched)->value();
    return false;
  }
};

// Builds a row's byte label: for 65 and 'A', "%1" with width 3 gives " 65" and the hex argument
// "41", and toUpper runs before the character is filled in, so " 65 - $41 - 'A'" keeps a
// lower-case character as it is.
QString ByteLabel(int b, char shown) {
  return QStringLiteral("%1 - $%2 - '%3'")
      .arg(b, 3)
      .arg(b, 2, 16, QLatin1Char('0'))
      .toUpper()
      .arg(QLatin1Char(shown));
}

}  // namespace

// init() gives each test a fresh folder, window and aba.txt; cleanup() fails the test while any
// error box is still recorded, so tests that expect errors clear services_->errors themselves.
class WindowTest : public TMainWindowTest {
  Q_OBJECT

 private:
  QString aba_;  // a file holding the bytes 65, 66, 65

  // Row controls are named by prefix and row number: "lblCount" and 7 give "lblCount7".
  template <class T>
  T* Row(const char* array, int row) {
    return Child<T>(QString::fromLatin1(array) + QString::number(row));
  }
  QAction* Action(const char* name) { return Child<QAction>(QString::fromLatin1(name)); }
  QCheckBox* Check(const char* name) { return Child<QCheckBox>(QString::fromLatin1(name)); }
  // Panel 0 shows the counted file's size in bytes and panel 1 its path, as the tests below
  // compare.
  QLabel* Panel(int index) { return Child<QLabel>(QStringLiteral("sbMainPanel%1").arg(index)); }
  QProgressBar* ReadProgress() { return Child<QProgressBar>(QStringLiteral("pbReadProgress")); }
  // The path the named file dialog answers with.
  QString& Answer(const char* dialog) { return services_->answers[QString::fromLatin1(dialog)]; }

  // A drag from a file manager over a point of the window, then the drop
  // there; tells whether the window accepted each and with which action.
  struct TDragSeen {
    // Whether the window accepted the drag move over the point.
    bool dragAccepted = false;
    // The action the window chose for the drag; IgnoreAction when it refused.
    Qt::DropAction dragAction = Qt::IgnoreAction;
    bool dropAccepted = false;
  };
  TDragSeen DragAndDrop(const QList<QUrl>& urls, QWidget* over,
                        Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction,
                        Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // One mime data object serves both the drag and the drop and is deleted when this returns.
    std::unique_ptr<QMimeData> data(UrlDrag(urls));
    QWindow* window = window_->windowHandle();
    // The point is in the main window's coordinates, the ones its window handle receives.
    const QPoint point = over->mapTo(window_.get(), over->rect().center());
    TDragSeen seen;
    // handleDrag delivers the drag move with the offered actions and modifiers as the window
    // system would and returns the window's answer at once.
    const QPlatformDragQtResponse drag = QWindowSystemInterface::handleDrag(
        window, data.get(), point, offered, Qt::LeftButton, modifiers);
    seen.dragAccepted = drag.isAccepted();
    seen.dragAction = drag.acceptedAction();
    // The drop follows at the same point with no button held, as after the user lets go.
    seen.dropAccepted = QWindowSystemInterface::handleDrop(window, data.get(), point, offered,
                                                           Qt::NoButton, modifiers)
                            .isAccepted();
    return seen;
  }

  // Types into a field that keeps the focus.
  TSpecEdit* TypeInto(int row, const QString& text) {
    // selectAll makes the typed text replace the whole entry; the field keeps the focus, so the
    // entry is not yet committed when this returns.
    TSpecEdit* edit = Row<TSpecEdit>("edtTranslation", row);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
    return edit;
  }
  // Everything a command could change that the user sees.
  QStringList Snapshot() {
    // Panel texts and the read progress bar's visibility and position, then the three command
    // states, five values for each of the 256 rows and the files in the test folder; two equal
    // snapshots mean none of these changed.
    QStringList seen{Panel(0)->text(), Panel(1)->text(),
                     QString::number(ReadProgress()->isVisible()),
                     QString::number(ReadProgress()->value())};
    for (const char* name : {"acTranslate", "acOpenTranslationTable", "acSaveTranslationTable"}) {
      seen << QString::number(Action(name)->isEnabled());
    }
    for (int row = 0; row < 256; ++row) {
      seen << Row<QLabel>("lblByte", row)->text()
           << QString::number(Row<QProgressBar>("pbShare", row)->maximum())
           << QString::number(Row<QProgressBar>("pbShare", row)->value())
           << Row<QLabel>("lblCount", row)->text() << Row<TSpecEdit>("edtTranslation", row)->text();
    }
    // Lists the files in the test folder, so a command that leaves a new or partial file behind
    // makes the snapshots differ.
    seen << QDir(dir_->path()).entryList(QDir::Files);
    return seen;
  }
  // The texts of the menu that request opens, in order; the action named
  // trigger, if any, is chosen, else the menu is closed.
  QStringList MenuShownBy(const std::function<void()>& request, const QString& trigger = {}) {
    QStringList seen;
    // The zero timer fires once an event loop runs, which is the menu's own modal loop while
    // request shows it; with no popup open at that moment nothing is recorded.
    QTimer::singleShot(0, [&] {
      auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (!popup) return;
      QAction* chosen = nullptr;
      for (QAction* action : popup->actions()) {
        // Separators have empty text, so they appear in the list as empty strings.
        seen << action->text();
        if (!trigger.isEmpty() && action->text() == trigger) chosen = action;
      }
      // The menu is closed before the chosen action is triggered, so the action runs with the
      // popup gone and request can return.
      popup->close();
      if (chosen) chosen->trigger();
    });
    request();
    return seen;
  }
  // A file whose blocks each take 10 ms to count or translate, so that a
  // timer comes while a command on it runs: the window's progress bar is
  // slowed down for the rest of the test. Empty when it cannot be written.
  QString SlowFile() {
    const QString large = Path(QStringLiteral("large.bin"));
    // 1,572,864 bytes of 'A' followed by two 'B's, so A leads the sorted rows; escapeStopsACommand
    // expects this count of A.
    QByteArray bytes(48 * 32768, 'A');
    bytes.append("BB");
    if (!WriteAll(large, bytes)) return QString();
    // The connection has no context object, so it lasts as long as the progress bar and slows
    // every later change of its value in the GUI thread.
    connect(ReadProgress(), &QProgressBar::valueChanged, [] { QThread::msleep(10); });
    return large;
  }

 private slots:
  // aba.txt holds 3 bytes, A twice and B once: the counts most tests below check.
  void init() {
    QVERIFY(SetUp());
    aba_ = Path(QStringLiteral("aba.txt"));
    QVERIFY(WriteAll(aba_, "ABA"));
  }

  void cleanup() {
    // Fails the test and lists the text of every error box still recorded.
    QVERIFY2(ErrorsShown().isEmpty(), qPrintable(ErrorsShown()));
    TearDown();
    // rowsReadableUnderEveryPalette sets an application palette; resetting it keeps that palette
    // out of the tests that follow.
    QApplication::setPalette(QPalette());
  }

  // Before any count the read progress bar shows at 0, both panels are empty, both view check
  // boxes are checked and only Open, About and Exit can be used.
  void startState() {
    QCOMPARE(window_->windowTitle(), QStringLiteral("Frekvia"));
    QVERIFY(ReadProgress()->isVisible());
    QCOMPARE(ReadProgress()->value(), 0);
    QVERIFY(Panel(0)->text().isEmpty());
    QVERIFY(Panel(1)->text().isEmpty());
    QVERIFY(Check("chkSorted")->isChecked());
    QVERIFY(Check("chkRelative")->isChecked());
    for (const char* name : {"acOpen", "acAbout", "acExit"}) QVERIFY(Action(name)->isEnabled());
    for (const char* name : {"acTranslate", "acOpenTranslationTable", "acSaveTranslationTable"}) {
      QVERIFY(!Action(name)->isEnabled());
    }
    for (int row = 0; row < 256; ++row) {
      QVERIFY(Row<QLabel>("lblByte", row)->text().isEmpty());
      QCOMPARE(Row<QProgressBar>("pbShare", row)->value(), 0);
      QVERIFY(Row<QLabel>("lblCount", row)->text().isEmpty());
      QVERIFY(Row<TSpecEdit>("edtTranslation", row)->text().isEmpty());
      // Each entry field's RowIndex equals the number in its name.
      QCOMPARE(Row<TSpecEdit>("edtTranslation", row)->RowIndex, row);
    }
  }

  void rowLayout_data() {
    QTest::addColumn<int>("row");
    QTest::newRow("top") << 0;
    QTest::newRow("17") << 17;
    QTest::newRow("bottom") << 255;
  }
  // Rows are 18 pixels apart, so row 17 starts at y 306 and row 255 at 4590; across, the byte
  // label spans 8 to 128, bar and bevel share 128 to 528, the count spans 528 to 628 and the entry
  // field starts 16 pixels further on, at 644.
  void rowLayout() {
    QFETCH(int, row);
    const int y = 18 * row;
    QCOMPARE(Row<QLabel>("lblByte", row)->geometry(), QRect(8, y, 120, 18));
    QCOMPARE(Row<QProgressBar>("pbShare", row)->geometry(), QRect(128, y, 400, 18));
    QCOMPARE(Row<QFrame>("bvlShare", row)->geometry(), QRect(128, y, 400, 18));
    QCOMPARE(Row<QLabel>("lblCount", row)->geometry(), QRect(528, y, 100, 18));
    QVERIFY(Row<QLabel>("lblCount", row)->alignment() & Qt::AlignRight);
    QCOMPARE(Row<TSpecEdit>("edtTranslation", row)->geometry(), QRect(644, y, 40, 18));
  }

  // Fourteen characters fit the laid-out width; counts of 100,000,000,000 and
  // more need the room left of it.
  void countLabelGrowsToTheLeft_data() {
    QTest::addColumn<QString>("count");
    QTest::newRow("fits") << "61,061,273,600";
    // Fifteen characters, the shortest count that needs more than the laid-out width.
    QTest::newRow("150 GiB") << "161,061,273,600";
    // The largest signed 64-bit value, 2^63 - 1, with its separators.
    QTest::newRow("largest 64-bit size") << "9,223,372,036,854,775,807";
  }
  void countLabelGrowsToTheLeft() {
    QFETCH(QString, count);
    const int row = 7;
    // SetCount widens the label to its text; the text's width is measured with the label's own
    // font.
    auto* label = Row<TCountLabel>("lblCount", row);
    label->SetCount(count);
    const int textWidth = label->fontMetrics().horizontalAdvance(count);
    QVERIFY2(
        label->contentsRect().width() >= textWidth,
        qPrintable(QStringLiteral("%1 < %2").arg(label->contentsRect().width()).arg(textWidth)));
    // The label grows only to the left: its right edge stays at 628, and its row's y and height
    // are kept.
    QCOMPARE(label->x() + label->width(), 628);
    QCOMPARE(label->y(), 18 * row);
    QCOMPARE(label->height(), 18);
    // Painted over the bar, which it now reaches into.
    const QObjectList stacking = label->parentWidget()->children();
    // Siblings are painted in the order of the parent's children, so the label must come after the
    // bar to be painted over it.
    QVERIFY(stacking.indexOf(label) > stacking.indexOf(Row<QProgressBar>("pbShare", row)));
    // A short count puts the label back on its laid-out rectangle.
    label->SetCount(QStringLiteral("0"));
    QCOMPARE(label->geometry(), QRect(528, 18 * row, 100, 18));
  }

  void onlyEntryFieldsTakeTheFocusAmongTheRows() {
    auto* scroll = Child<QScrollArea>(QStringLiteral("scrMain"));
    // 256 rows of 18 pixels give a content height of 4608.
    QCOMPARE(scroll->widget()->height(), 256 * 18);
    QCOMPARE(scroll->focusPolicy(), Qt::NoFocus);
    const QList<QWidget*> controls = scroll->widget()->findChildren<QWidget*>();
    // Five controls per row (byte label, bar, bevel, count and entry field) make 1280; only the
    // entry fields take the focus, so Tab moves from field to field.
    QCOMPARE(controls.size(), 5 * 256);
    for (QWidget* control : controls) {
      QCOMPARE(control->focusPolicy() != Qt::NoFocus, qobject_cast<TSpecEdit*>(control) != nullptr);
    }
  }

  void toolBarAndMenu() {
    auto* toolBar = Child<QToolBar>(QStringLiteral("ToolBar1"));
    QStringList order;
    // Each tool bar action maps to its widget, so the list holds the widgets' object names in the
    // order shown, including the spacer frame and the check boxes.
    for (QAction* tool : toolBar->actions()) order << toolBar->widgetForAction(tool)->objectName();
    QCOMPARE(order, QStringList({"ToolButton1", "ToolButton2", "chkSorted", "ToolButton3",
                                 "chkRelative", "ToolButton4", "ToolButton5", "ToolButton6",
                                 "ToolButton8", "ToolButton7"}));
    // The four command buttons each show their action, take its caption and share one size and
    // style.
    const struct {
      const char* button;
      const char* action;
      const char* caption;
    } buttons[] = {{"ToolButton1", "acOpen", "Open file..."},
                   {"ToolButton5", "acOpenTranslationTable", "Open Translation Table"},
                   {"ToolButton6", "acSaveTranslationTable", "Save Translation Table"},
                   {"ToolButton7", "acTranslate", "Translate..."}};
    for (const auto& expected : buttons) {
      auto* button = Child<QToolButton>(QString::fromLatin1(expected.button));
      QCOMPARE(button->defaultAction(), Action(expected.action));
      QCOMPARE(button->text(), QString::fromLatin1(expected.caption));
      QCOMPARE(button->size(), QSize(118, 36));
      QCOMPARE(button->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
      QVERIFY(!button->icon().isNull());
    }
    // ToolButton2 is a frame 8 pixels wide that spaces the first buttons apart.
    QCOMPARE(Child<QFrame>(QStringLiteral("ToolButton2"))->width(), 8);
    QCOMPARE(Check("chkSorted")->size(), QSize(65, 36));

    QStringList file;
    for (QAction* item : Child<QMenu>(QStringLiteral("File1"))->actions()) {
      // Separators have no text, so they are listed by object name (N1, N2, N3).
      file << (item->isSeparator() ? item->objectName() : item->text());
    }
    QCOMPARE(file, QStringList({"Open file...", "N1", "Open Translation Table",
                                "Save Translation Table", "N2", "Translate...", "N3", "Quit"}));
    QCOMPARE(Child<QMenu>(QStringLiteral("Help1"))->actions(), QList<QAction*>{Action("acAbout")});
    // No action in the window has a shortcut or a mnemonic ampersand.
    for (QAction* action : window_->findChildren<QAction*>()) {
      QVERIFY(action->shortcut().isEmpty());
      QVERIFY(!action->text().contains(QLatin1Char('&')));
    }
    // The status tip exists, yet hintsAreNotShown requires the status bar to stay empty when it is
    // sent.
    QCOMPARE(Action("acOpenTranslationTable")->statusTip(),
             QStringLiteral("Opens a translation table"));
  }

  void hintsAreNotShown() {
    auto* button = Child<QToolButton>(QStringLiteral("ToolButton7"));
    // A tooltip request sent straight to the Translate button must not open a tooltip.
    QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), button->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(button, &help);
    QVERIFY(!QToolTip::isVisible());
    // A status tip event sent to the File menu must leave the status bar without a message.
    QStatusTipEvent tip(Action("acTranslate")->statusTip());
    QApplication::sendEvent(Child<QMenu>(QStringLiteral("File1")), &tip);
    QVERIFY(Child<QStatusBar>(QStringLiteral("sbMain"))->currentMessage().isEmpty());
  }

  void aboutShowsTheAboutBox() {
    // SetAboutBox puts this plain dialog in place of the window's About box.
    QDialog about(window_.get());
    window_->SetAboutBox(&about);
    bool shown = false;
    // The zero timer fires inside the dialog's modal loop; shown stays false when the command
    // returns without having shown the dialog.
    QTimer::singleShot(0, &about, [&] {
      shown = about.isVisible();
      about.reject();
    });
    Action("acAbout")->trigger();
    QVERIFY(shown);
  }

  // Sorted, A with two bytes takes row 0 and B row 1; by value they sit on rows 65 and 66.
  // Relative bars end at the largest share, 2 of 3 = 6667 ten-thousandths; absolute ones end at
  // 10000.
  void countAba_data() {
    QTest::addColumn<bool>("sorted");
    QTest::addColumn<bool>("relative");
    QTest::addColumn<int>("rowOfA");
    QTest::addColumn<int>("rowOfB");
    QTest::addColumn<int>("barMax");
    QTest::newRow("sorted, relative") << true << true << 0 << 1 << 6667;
    QTest::newRow("sorted, absolute") << true << false << 0 << 1 << 10000;
    QTest::newRow("by value, relative") << false << true << 65 << 66 << 6667;
    QTest::newRow("by value, absolute") << false << false << 65 << 66 << 10000;
  }
  void countAba() {
    QFETCH(bool, sorted);
    QFETCH(bool, relative);
    QFETCH(int, rowOfA);
    QFETCH(int, rowOfB);
    QFETCH(int, barMax);
    // Taken first, to show later that redisplays reuse the row controls and create none.
    const int widgets = window_->findChildren<QWidget*>().size();
    // What differs from the expected rows, one line each.
    auto rowsDiffer = [&] {
      QStringList differ;
      auto expect = [&](int row, const char* what, const QString& shown, const QString& expected) {
        if (shown != expected) {
          differ << QStringLiteral("row %1 %2: %3, not %4")
                        .arg(row)
                        .arg(QString::fromLatin1(what), shown, expected);
        }
      };
      for (int row = 0; row < 256; ++row) {
        const auto* bar = Row<QProgressBar>("pbShare", row);
        // Every bar has the same maximum; a row's value against it is its share: A's 2 of 3 bytes
        // give 6667, B's 1 of 3 give 3333, and every other row gives 0.
        expect(row, "bar maximum", QString::number(bar->maximum()), QString::number(barMax));
        const QString count = Row<QLabel>("lblCount", row)->text();
        const QString position = QString::number(bar->value());
        if (row == rowOfA) {
          expect(row, "label", Row<QLabel>("lblByte", row)->text(), ByteLabel(65, 'A'));
          expect(row, "count", count, QStringLiteral("2"));
          expect(row, "bar", position, QStringLiteral("6667"));
          // An untouched entry shows the byte's own value, so A's row reads 'A'.
          expect(row, "entry", Row<TSpecEdit>("edtTranslation", row)->text(),
                 QStringLiteral("'A'"));
        } else if (row == rowOfB) {
          expect(row, "label", Row<QLabel>("lblByte", row)->text(), ByteLabel(66, 'B'));
          expect(row, "count", count, QStringLiteral("1"));
          expect(row, "bar", position, QStringLiteral("3333"));
        } else {
          expect(row, "count", count, QStringLiteral("0"));
          expect(row, "bar", position, QStringLiteral("0"));
        }
      }
      return differ.join(QLatin1Char('\n'));
    };

    // Chosen before the count, and switched after a count with both checked.
    Check("chkSorted")->setChecked(sorted);
    Check("chkRelative")->setChecked(relative);
    // Counting with the view chosen beforehand must give the same rows as switching the view after
    // a count.
    Count(aba_);
    QCOMPARE(Panel(0)->text(), QStringLiteral("3"));
    QCOMPARE(Panel(1)->text(), aba_);
    // After a count the read progress bar is hidden and Translate is enabled.
    QVERIFY(!ReadProgress()->isVisible());
    QVERIFY(Action("acTranslate")->isEnabled());
    QVERIFY2(rowsDiffer().isEmpty(), qPrintable(rowsDiffer()));

    // Second pass: count with both boxes checked, then click them to reach the same view.
    Check("chkSorted")->setChecked(true);
    Check("chkRelative")->setChecked(true);
    Count(aba_);
    if (!sorted) Check("chkSorted")->click();
    if (!relative) Check("chkRelative")->click();
    QVERIFY2(rowsDiffer().isEmpty(), qPrintable(rowsDiffer()));
    // Switching the view refilled the existing rows without adding widgets.
    QCOMPARE(window_->findChildren<QWidget*>().size(), widgets);
  }

  void openScrollsToTheTop() {
    QScrollBar* scroll = Child<QScrollArea>(QStringLiteral("scrMain"))->verticalScrollBar();
    // 2000 pixels is well below the top of the 4608-pixel content.
    scroll->setValue(2000);
    QVERIFY(scroll->value() > 0);
    Count(aba_);
    QCOMPARE(scroll->value(), 0);
  }

  // Sorted, row 0 holds A, so the entry typed there belongs to byte 65 and follows it to row 65
  // once the rows are shown by value.
  void sortedRowsEditTheBytesTheyShow() {
    Count(aba_);
    TSpecEdit* top = TypeInto(0, QStringLiteral("'x'"));
    // Tab commits the entry and moves the focus to the next row's field.
    QTest::keyClick(top, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), Row<TSpecEdit>("edtTranslation", 1));
    QCOMPARE(top->text(), QStringLiteral("'x'"));

    Check("chkSorted")->click();
    QCOMPARE(Row<TSpecEdit>("edtTranslation", 65)->text(), QStringLiteral("'x'"));
    // B's entry keeps its own value.
    QCOMPARE(Row<TSpecEdit>("edtTranslation", 66)->text(), QStringLiteral("'B'"));
    // Byte 0 has no printable form, so its entry shows the number 0.
    QCOMPARE(Row<TSpecEdit>("edtTranslation", 0)->text(), QStringLiteral("0"));
    QCOMPARE(services_->beeps, 0);
  }

  void leavingAFieldCommitsIt_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("beeps");
    // A value above 255 is refused with one beep, and the field then shows 0; "$41" is read as
    // hexadecimal 65 and shown as 'A'.
    QTest::newRow("out of range, Tab") << "300" << int(Qt::Key_Tab) << "0" << 1;
    QTest::newRow("hexadecimal, Tab") << "$41" << int(Qt::Key_Tab) << "'A'" << 0;
    QTest::newRow("out of range, Return") << "300" << int(Qt::Key_Return) << "0" << 1;
    QTest::newRow("hexadecimal, Return") << "$42" << int(Qt::Key_Return) << "'B'" << 0;
  }
  void leavingAFieldCommitsIt() {
    QFETCH(QString, typed);
    QFETCH(int, key);
    QFETCH(QString, shown);
    QFETCH(int, beeps);
    Count(aba_);
    TSpecEdit* edit = TypeInto(1, typed);
    // Tab and Return both leave the field and commit what was typed.
    QTest::keyClick(edit, Qt::Key(key));
    QCOMPARE(edit->text(), shown);
    QCOMPARE(services_->beeps, beeps);
    // Committed once: leaving it again neither beeps nor changes it.
    Row<TSpecEdit>("edtTranslation", 5)->setFocus();
    QCOMPARE(services_->beeps, beeps);
  }

  void commandsCommitTheFieldBeingEdited() {
    Count(aba_);
    // Row 0 is A's row; the entry is still being edited when the command runs.
    TSpecEdit* top = TypeInto(0, QStringLiteral("'a'"));
    Answer("dlgSave2") = Path(QStringLiteral("t.TLT"));
    Action("acSaveTranslationTable")->trigger();
    // The saved table has 256 bytes indexed by byte value, so A's translation is at offset 65.
    QCOMPARE(ReadAll(Answer("dlgSave2")).at(65), 'a');
    QCOMPARE(top->text(), QStringLiteral("'a'"));

    TypeInto(1, QStringLiteral("'b'"));
    Answer("dlgSave") = Path(QStringLiteral("out.txt"));
    Action("acTranslate")->trigger();
    // With A mapped to 'a' and B to 'b', translating ABA writes aba.
    QCOMPARE(ReadAll(Answer("dlgSave")), QByteArray("aba"));

    // A check box that toggles without taking the focus: the entry goes to
    // the byte its row showed when it was typed.
    TypeInto(0, QStringLiteral("'z'"));
    Check("chkSorted")->click();
    QCOMPARE(Row<TSpecEdit>("edtTranslation", 65)->text(), QStringLiteral("'z'"));
    // By value, row 66 is B's row; clicking Relative redisplays the rows, so the entry must be
    // committed to B first.
    TypeInto(66, QStringLiteral("'y'"));
    Check("chkRelative")->click();
    QCOMPARE(Row<TSpecEdit>("edtTranslation", 66)->text(), QStringLiteral("'y'"));
    QCOMPARE(services_->beeps, 0);
  }

  // Entering and leaving a field by Tab without typing, before any count, must neither commit
  // anything nor beep.
  void untouchedFieldsAreNotCommitted() {
    Row<TSpecEdit>("edtTranslation", 0)->setFocus();
    QTest::keyClick(Row<TSpecEdit>("edtTranslation", 0), Qt::Key_Tab);
    Check("chkRelative")->click();
    QCOMPARE(services_->beeps, 0);
    Answer("dlgSave2") = Path(QStringLiteral("identity.TLT"));
    Count(aba_);
    Action("acSaveTranslationTable")->trigger();
    // The identity table maps every byte b to b; untouched entries save it whole.
    QByteArray identity(256, 0);
    for (int b = 0; b < 256; ++b) identity[b] = char(b);
    QCOMPARE(ReadAll(Answer("dlgSave2")), identity);
  }

  // Held with Alt, Ctrl or Meta, a key is a menu's or the desktop's: it
  // types nothing, and only the field's editing commands act on it.
  void keysHeldWithAModifierOnlyEdit_data() {
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<QString>("typed");      // the field before it is left
    QTest::addColumn<QString>("committed");  // and after
    // Each row keeps A's own value unless one of the field's editing commands changes it.
    const QString untouched = QStringLiteral("'A'");
    QTest::newRow("Alt+F, Alt+H") << QKeySequence(Qt::ALT | Qt::Key_F, Qt::ALT | Qt::Key_H)
                                  << untouched << untouched;
    QTest::newRow("Ctrl+Alt+7") << QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_7) << untouched
                                << untouched;
    QTest::newRow("Meta+X") << QKeySequence(Qt::META | Qt::Key_X) << untouched << untouched;
    // The clipboard holds "66", set below; pasting replaces the selected entry, and leaving
    // commits decimal 66, shown as 'B'.
    QTest::newRow("Ctrl+V pastes") << QKeySequence(Qt::CTRL | Qt::Key_V) << "66"
                                   << "'B'";
    // Backspace clears the selected entry and Ctrl+Z brings 'A' back, so nothing is left to
    // commit.
    QTest::newRow("Ctrl+Z undoes")
        << QKeySequence(QKeyCombination(Qt::Key_Backspace), Qt::CTRL | Qt::Key_Z) << untouched
        << untouched;
  }
  void keysHeldWithAModifierOnlyEdit() {
    QFETCH(QKeySequence, keys);
    QFETCH(QString, typed);
    QFETCH(QString, committed);
    Count(aba_);
    // Set before the keys so that Ctrl+V has text to paste.
    QGuiApplication::clipboard()->setText(QStringLiteral("66"));
    TSpecEdit* top = Row<TSpecEdit>("edtTranslation", 0);
    top->setFocus();
    // With the whole entry selected, Backspace and paste replace all of it.
    top->selectAll();
    QTest::keySequence(top, keys);
    QCOMPARE(top->text(), typed);
    QTest::keyClick(top, Qt::Key_Tab);
    QCOMPARE(top->text(), committed);
    QCOMPARE(services_->beeps, 0);
  }

  // Whatever moves the view, the focused field is one the user sees, and
  // what is typed goes there.
  void focusStaysInView_data() {
    QTest::addColumn<QString>("move");
    // True for moves that go upward, which start from the bottom of the rows.
    QTest::addColumn<bool>("fromTheEnd");
    QTest::newRow("Page Down") << "Page Down" << false;
    QTest::newRow("Page Up") << "Page Up" << true;
    QTest::newRow("wheel") << "wheel" << false;
    QTest::newRow("scroll bar") << "scroll bar" << true;
    QTest::newRow("Tab past the last row shown") << "Tab" << false;
  }
  void focusStaysInView() {
    QFETCH(QString, move);
    QFETCH(bool, fromTheEnd);
    Count(aba_);
    auto* scroll = Child<QScrollArea>(QStringLiteral("scrMain"));
    QScrollBar* bar = scroll->verticalScrollBar();
    // Whole rows that fit the viewport: a viewport 540 pixels high shows 30.
    const int rowsShown = scroll->viewport()->height() / 18;
    bar->setValue(fromTheEnd ? bar->maximum() : 0);
    // Tab starts on the last whole row shown, so the field it moves to lies below the view; moves
    // from the end start on row 255 and the rest on row 0.
    const int start = fromTheEnd ? 255 : move == QLatin1String("Tab") ? rowsShown - 1 : 0;
    TSpecEdit* from = Row<TSpecEdit>("edtTranslation", start);
    from->setFocus();
    // Every move must scroll the view, checked against this value below.
    const int before = bar->value();
    if (move == QLatin1String("Page Down")) {
      QTest::keyClick(from, Qt::Key_PageDown);
    } else if (move == QLatin1String("Page Up")) {
      QTest::keyClick(from, Qt::Key_PageUp);
    } else if (move == QLatin1String("wheel")) {
      // As the window system hands it over: it goes on from the field to the view.
      const QPoint point = from->rect().center();
      // An angle delta of -120 is one wheel notch toward the user, which scrolls down.
      QWindowSystemInterface::handleWheelEvent(window_->windowHandle(),
                                               from->mapTo(window_.get(), point),
                                               from->mapToGlobal(point), QPoint(), QPoint(0, -120));
      // Delivers the queued wheel event now instead of at the next event loop pass.
      QWindowSystemInterface::flushWindowSystemEvents();
    } else if (move == QLatin1String("scroll bar")) {
      // Moving the scroll bar straight to the top leaves row 255's field out of view, so the focus
      // has to follow the view.
      bar->setValue(0);
    } else {
      QTest::keyClick(from, Qt::Key_Tab);
    }
    QVERIFY(bar->value() != before);
    auto* focused = qobject_cast<TSpecEdit*>(QApplication::focusWidget());
    QVERIFY(focused);
    // The focused field's rectangle in viewport coordinates must lie wholly inside the viewport.
    const QRect shown(focused->mapTo(scroll->viewport(), QPoint()), focused->size());
    QVERIFY2(scroll->viewport()->rect().contains(shown),
             qPrintable(QStringLiteral("row %1 at %2").arg(focused->RowIndex).arg(shown.y())));
    // Tab moves to the next row, which the view must scroll into sight.
    if (move == QLatin1String("Tab")) QCOMPARE(focused->RowIndex, start + 1);
    // Typing and Return on the focused field must stick there without a beep, and that field is
    // never the one the test started on.
    QTest::keyClicks(focused, QStringLiteral("'q'"));
    QTest::keyClick(focused, Qt::Key_Return);
    QCOMPARE(focused->text(), QStringLiteral("'q'"));
    QCOMPARE(from == focused, false);
    QCOMPARE(services_->beeps, 0);
  }

  // Before any count, switching to by value fills every row with a zero count and an empty bar.
  void viewChangeBeforeAnyCountShowsAllRows() {
    Check("chkSorted")->click();
    for (int row = 0; row < 256; ++row) {
      QCOMPARE(Row<QLabel>("lblCount", row)->text(), QStringLiteral("0"));
      QCOMPARE(Row<QProgressBar>("pbShare", row)->value(), 0);
    }
    // Byte 0's label shows a name instead of a quoted character.
    QCOMPARE(Row<QLabel>("lblByte", 0)->text(), QStringLiteral("  0 - $00 - NUL"));
    QCOMPARE(Row<TSpecEdit>("edtTranslation", 65)->text(), QStringLiteral("'A'"));
  }

  void cancelledDialogsChangeNothing_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("dialog");
    QTest::newRow("Open file") << "acOpen"
                               << "dlgOpen";
    QTest::newRow("Translate") << "acTranslate"
                               << "dlgSave";
    QTest::newRow("Open Translation Table") << "acOpenTranslationTable"
                                            << "dlgOpen2";
    QTest::newRow("Save Translation Table") << "acSaveTranslationTable"
                                            << "dlgSave2";
  }
  void cancelledDialogsChangeNothing() {
    QFETCH(QString, action);
    QFETCH(QString, dialog);
    Count(aba_);
    // Cleared answers make every dialog end without a path, as when cancelled; clearing dialogsRun
    // leaves only the dialogs this command runs.
    services_->answers.clear();
    services_->dialogsRun.clear();
    const QStringList before = Snapshot();
    Child<QAction>(action)->trigger();
    // Exactly one dialog ran, the one that belongs to the command.
    QCOMPARE(services_->dialogsRun, QStringList{dialog});
    QCOMPARE(Snapshot(), before);
  }

  // The dialogs as the desktop runs them, each configured for its command.
  void desktopFileDialogs_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<bool>("saves");
    QTest::addColumn<bool>("tableFiles");
    QTest::addColumn<bool>("inCountedFolder");  // else where the last dialog was left
    // Only Translate's dialog is checked for its folder, the counted file's; the others are not
    // checked for one.
    QTest::newRow("Open file") << "acOpen"
                               << "dlgOpen" << false << false << false;
    QTest::newRow("Translate") << "acTranslate"
                               << "dlgSave" << true << false << true;
    QTest::newRow("Open Translation Table") << "acOpenTranslationTable"
                                            << "dlgOpen2" << false << true << false;
    QTest::newRow("Save Translation Table") << "acSaveTranslationTable"
                                            << "dlgSave2" << true << true << false;
  }
  void desktopFileDialogs() {
    QFETCH(QString, action);
    QFETCH(QString, dialog);
    QFETCH(bool, saves);
    QFETCH(bool, tableFiles);
    QFETCH(bool, inCountedFolder);
    Count(aba_);
    // DesktopServices puts real file dialogs in place of the recording services for the rest of
    // the test.
    window_->SetServices(DesktopServices());
    const QStringList before = Snapshot();
    struct {
      QString name;
      QFileDialog::AcceptMode acceptMode = QFileDialog::AcceptOpen;
      // Defaults that no expected value matches, so a file dialog that never opened fails the
      // comparisons below.
      QFileDialog::FileMode fileMode = QFileDialog::Directory;
      QStringList filters;
      QString suffix;
      QString folder;
    } seen;
    AnswerModals(
        [&](QWidget* modal) {
          auto* shown = qobject_cast<QFileDialog*>(modal);
          if (!shown) return;
          seen = {shown->objectName(),  shown->acceptMode(),    shown->fileMode(),
                  shown->nameFilters(), shown->defaultSuffix(), shown->directory().absolutePath()};
          // Rejecting cancels the command, which must then change nothing.
          shown->reject();
        },
        [&] { Child<QAction>(action)->trigger(); });
    QCOMPARE(seen.name, dialog);
    QCOMPARE(seen.acceptMode, saves ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    QCOMPARE(seen.fileMode, saves ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    const QStringList tableFilters{QStringLiteral("Translation tables (*.TLT *.tlt)"),
                                   QStringLiteral("All files (*)")};
    // Only the table dialogs offer the table filter, and then exactly these two filters; their
    // default suffix TLT is added to a name typed without one.
    QCOMPARE(seen.filters.contains(tableFilters.front()), tableFiles);
    if (tableFiles) QCOMPARE(seen.filters, tableFilters);
    QCOMPARE(seen.suffix, tableFiles ? QStringLiteral("TLT") : QString());
    if (inCountedFolder) QCOMPARE(seen.folder, QDir(dir_->path()).absolutePath());
    // Cancelled.
    QCOMPARE(Snapshot(), before);
  }

  // Saving under a name that does not exist yet asks first; "No" goes back to the dialog.
  void desktopSaveDialogAsksBeforeCreating() {
    Count(aba_);
    window_->SetServices(DesktopServices());
    const QString target = Path(QStringLiteral("copy.txt"));
    QStringList questions;
    AnswerModals(
        [&](QWidget* modal) {
          if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            // The dialog leaves its name field as it is while the field has
            // the focus, which it gets once the dialog's window is active.
            if (QWidget* focused = dialog->focusWidget()) focused->clearFocus();
            dialog->selectFile(target);
            // Through QDialog, where accepting is public; it still runs the file dialog's own.
            static_cast<QDialog*>(dialog)->accept();
          } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            questions << box->text();
            // The first question is answered No, which returns to the dialog; the handler accepts
            // it again and the second question gets Yes, so the same question is asked twice.
            box->button(questions.size() == 1 ? QMessageBox::No : QMessageBox::Yes)->click();
          }
        },
        [&] { Action("acTranslate")->trigger(); });
    const QString asked =
        QStringLiteral("%1 does not exist.\nDo you want to create it?").arg(target);
    QCOMPARE(questions, (QStringList{asked, asked}));
    // Translating with untouched entries copies the bytes unchanged.
    QCOMPARE(ReadAll(target), QByteArray("ABA"));
  }

  // A path too long for panel 1 loses its middle there, so that both its
  // start and the file's name stay in sight; the tooltip holds it whole.
  void panelOneShortensALongPathInTheMiddle_data() {
    QTest::addColumn<int>("folders");  // of 100 characters each below the test's
    QTest::newRow("fits") << 0;
    QTest::newRow("too long") << 3;
  }
  void panelOneShortensALongPathInTheMiddle() {
    QFETCH(int, folders);
    QString folder = dir_->path();
    // Three folders of 100 characters add 303 characters to the path.
    for (int i = 0; i < folders; ++i) folder += QLatin1Char('/') + QString(100, QLatin1Char('d'));
    QVERIFY(QDir().mkpath(folder));
    const QString file = folder + QStringLiteral("/aba.txt");
    QVERIFY(WriteAll(file, "ABA"));
    Count(file);
    auto* panel = Child<TPathLabel>(QStringLiteral("sbMainPanel1"));
    // The text and the tooltip keep the whole path; ShownText is what is painted and must fit the
    // contents width.
    QCOMPARE(panel->text(), file);
    QCOMPARE(panel->toolTip(), file);
    const QString shown = panel->ShownText();
    QVERIFY(panel->fontMetrics().horizontalAdvance(shown) <= panel->contentsRect().width());
    if (folders == 0) {
      QCOMPARE(shown, file);
    } else {
      QVERIFY2(shown.contains(QChar(0x2026)), qPrintable(shown));
      // A shortened path keeps the folder's start and, at its end, the file name.
      QVERIFY2(shown.startsWith(dir_->path()), qPrintable(shown));
      QVERIFY2(shown.endsWith(QStringLiteral("/aba.txt")), qPrintable(shown));
    }
  }

  // A command that fails leaves the window, the engine's data and the files
  // as they were: the error box is its only trace.
  void failedCommandChangesNothing_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("file");
    QTest::newRow("count of a missing file") << "acOpen"
                                             << "missing.bin";
    // An empty file name makes the open dialog answer with the test folder itself.
    QTest::newRow("count of a folder") << "acOpen"
                                       << "";
    // locked.bin is held under an exclusive flock for as long as the command runs.
    QTest::newRow("count of a file locked by a writer") << "acOpen"
                                                        << "locked.bin";
    // Opening a FIFO that has no writer waits; a queued Escape stops it after 200 ms, and no error
    // box is expected.
    QTest::newRow("count of a FIFO without writer, stopped") << "acOpen"
                                                             << "fifo";
    QTest::newRow("translation onto the counted file") << "acTranslate"
                                                       << "aba.txt";
    // The file size limit is one byte while the command runs, so writing copy.bin fails.
    QTest::newRow("translation onto a full disk") << "acTranslate"
                                                  << "copy.bin";
  }
  void failedCommandChangesNothing() {
    QFETCH(QString, action);
    QFETCH(QString, file);
    Count(aba_);
    const QString locked = Path(QStringLiteral("locked.bin"));
    QVERIFY(WriteAll(locked, "locked"));
    // The descriptor keeps an exclusive lock on locked.bin until close(holder) after the command.
    const int holder = open(FileName(locked).c_str(), O_RDWR | O_CLOEXEC);
    QCOMPARE(flock(holder, LOCK_EX), 0);
    // A named pipe with no writer, for the FIFO row.
    QCOMPARE(mkfifo(FileName(Path(QStringLiteral("fifo"))).c_str(), 0600), 0);
    // Taken after the extra files are made, so they belong to the state before the command.
    const QStringList before = Snapshot();
    // Only one of the two answers is used, depending on the row's action.
    Answer("dlgOpen") = file.isEmpty() ? dir_->path() : Path(file);
    Answer("dlgSave") = Path(file);
    if (file == QLatin1String("fifo")) {
      // Queued 200 ms into the command, so the event loop the command runs while it waits reads
      // the Escape.
      QTimer::singleShot(200, window_.get(), [&] { QueueKey(window_.get(), Qt::Key_Escape); });
    }
    // The current limits, restored right after the command.
    rlimit unlimited{};
    getrlimit(RLIMIT_FSIZE, &unlimited);
    if (file == QLatin1String("copy.bin")) {
      // By default, exceeding RLIMIT_FSIZE raises SIGXFSZ, which ends the process; ignored, the
      // signal gives way to a write that fails with an error the command can report.
      std::signal(SIGXFSZ, SIG_IGN);
      // Soft limit one byte, hard limit kept, so that setrlimit can restore the old soft limit.
      const rlimit oneByte{1, unlimited.rlim_max};
      setrlimit(RLIMIT_FSIZE, &oneByte);
    }

    Child<QAction>(action)->trigger();
    // Limit and lock are released before any check, so a failing check cannot leave them in place
    // for later tests.
    setrlimit(RLIMIT_FSIZE, &unlimited);
    close(holder);

    // One error box for each failure except the stopped FIFO.
    QCOMPARE(services_->errors.size(), file == QLatin1String("fifo") ? 0 : 1);
    services_->errors.clear();
    QCOMPARE(Snapshot(), before);
    // The engine kept its data too: the next refresh and "Translate..." are aba's.
    Check("chkSorted")->click();
    // By value, A's row 65 still counts 2.
    QCOMPARE(Row<QLabel>("lblCount", 65)->text(), QStringLiteral("2"));
    Answer("dlgSave") = Path(QStringLiteral("copy.txt"));
    Action("acTranslate")->trigger();
    // Translate still reads aba.txt and writes its bytes unchanged.
    QCOMPARE(ReadAll(Path(QStringLiteral("copy.txt"))), QByteArray("ABA"));
  }

  void translateOntoTheCountedFileShowsTheError() {
    Count(aba_);
    Answer("dlgSave") = aba_;
    // realErrorBox makes the services show an actual message box, which CloseMessageBoxOf reads
    // and closes.
    services_->realErrorBox = true;
    const TMessageBoxSeen box = CloseMessageBoxOf([&] { Action("acTranslate")->trigger(); });
    // The engine's message with a full stop added, as errorBoxText checks for such texts.
    QCOMPARE(box.text,
             QString::fromStdString(frekvia::CannotCreateMessage(aba_.toStdString())) + u'.');
    QCOMPARE(box.title, QStringLiteral("window_tests"));
    QCOMPARE(box.icon, QMessageBox::Critical);
    // The reason goes into the informative text, which must be shown as plain text.
    QCOMPARE(box.informativeText, QString::fromUtf8(frekvia::SourceFileReason));
    QVERIFY(box.informativeAsPlainText);
    QVERIFY(!ReadProgress()->isVisible());
    // Translating onto the counted file left it unchanged.
    QCOMPARE(ReadAll(aba_), QByteArray("ABA"));
    // The window goes on.
    Check("chkSorted")->click();
    QCOMPARE(Row<QLabel>("lblCount", 65)->text(), QStringLiteral("2"));
  }

  void savedTableLoadsBack() {
    Count(aba_);
    // Row 0 is A's and row 1 is B's; Return commits each entry.
    QTest::keyClick(TypeInto(0, QStringLiteral("'q'")), Qt::Key_Return);
    QTest::keyClick(TypeInto(1, QStringLiteral("7")), Qt::Key_Return);
    Answer("dlgSave2") = Path(QStringLiteral("table.TLT"));
    Action("acSaveTranslationTable")->trigger();
    const QByteArray table = ReadAll(Answer("dlgSave2"));
    // A table holds one byte per byte value: A maps to 'q', B to byte 7, and C keeps its own
    // value.
    QCOMPARE(table.size(), 256);
    QCOMPARE(table.at(65), 'q');
    QCOMPARE(table.at(66), '\x07');
    QCOMPARE(table.at(67), 'C');

    // These entries are overwritten by loading the saved table; byte 7 is shown as the number 7.
    QTest::keyClick(TypeInto(0, QStringLiteral("'r'")), Qt::Key_Return);
    QTest::keyClick(TypeInto(1, QStringLiteral("'s'")), Qt::Key_Return);
    Answer("dlgOpen2") = Answer("dlgSave2");
    Action("acOpenTranslationTable")->trigger();
    QCOMPARE(Row<TSpecEdit>("edtTranslation", 0)->text(), QStringLiteral("'q'"));
    QCOMPARE(Row<TSpecEdit>("edtTranslation", 1)->text(), QStringLiteral("7"));
  }

  void shortTableIsReportedAndChangesNoField() {
    Count(aba_);
    Answer("dlgOpen2") = Path(QStringLiteral("short.TLT"));
    // Ten bytes where a table needs 256.
    QVERIFY(WriteAll(Answer("dlgOpen2"), QByteArray(10, 'z')));
    const QStringList before = Snapshot();
    Action("acOpenTranslationTable")->trigger();
    // The short table gives the stream read error, with a reason naming the file and how many
    // bytes it has.
    QCOMPARE(services_->errors, QStringList{QString::fromStdString(frekvia::StreamReadMessage())});
    QCOMPARE(services_->reasons,
             QStringList{Answer("dlgOpen2") + QStringLiteral(" has 10 of its 256 bytes")});
    // Cleared so that cleanup passes.
    services_->errors.clear();
    services_->reasons.clear();
    QCOMPARE(Snapshot(), before);
  }

  void emptyFileCountsWithoutError() {
    const QString empty = Path(QStringLiteral("empty.bin"));
    // Counting aba.txt first shows that an empty file replaces an earlier count.
    QVERIFY(WriteAll(empty, QByteArray()));
    Count(aba_);
    Count(empty);
    // Panel 0 stays empty for an empty file rather than showing 0.
    QVERIFY(Panel(0)->text().isEmpty());
    QVERIFY(!ReadProgress()->isVisible());
    for (int row = 0; row < 256; ++row) {
      QCOMPARE(Row<QLabel>("lblCount", row)->text(), QStringLiteral("0"));
      // With no bytes counted, each bar falls back to the absolute maximum of 10000 although
      // Relative is checked.
      QCOMPARE(Row<QProgressBar>("pbShare", row)->maximum(), 10000);
      QCOMPARE(Row<QProgressBar>("pbShare", row)->value(), 0);
    }
  }

  // A file named on the command line or dropped on the window leaves the
  // window exactly as "Open file..." does.
  void otherWaysCountAsOpenFileDoes_data() {
    QTest::addColumn<bool>("dropped");
    QTest::newRow("command line") << false;
    QTest::newRow("dropped on an entry field") << true;
  }
  void otherWaysCountAsOpenFileDoes() {
    QFETCH(bool, dropped);
    Count(aba_);
    // The state after a count through the open dialog, compared with the fresh window's state
    // below.
    const QStringList viaDialog = Snapshot();

    // A new window on the same services and folder, scrolled away from the top before the other
    // way counts.
    QVERIFY(StartWindow());
    QScrollBar* scroll = Child<QScrollArea>(QStringLiteral("scrMain"))->verticalScrollBar();
    scroll->setValue(900);
    if (dropped) {
      // Dropped over row 50's entry field, which must pass the drop on instead of taking it as
      // text.
      const TDragSeen seen =
          DragAndDrop({QUrl::fromLocalFile(aba_)}, Row<TSpecEdit>("edtTranslation", 50));
      QVERIFY(seen.dragAccepted);
      QVERIFY(seen.dropAccepted);
    } else {
      // CountWhenIdle only queues the count; QTRY_COMPARE runs the event loop until the count is
      // done.
      window_->CountWhenIdle(FileName(aba_));
    }
    QTRY_COMPARE(Panel(0)->text(), QStringLiteral("3"));
    QCOMPARE(Snapshot(), viaDialog);
    // As with the dialog, a count scrolls the rows back to the top.
    QCOMPARE(scroll->value(), 0);
  }

  // A table named on the command line is loaded as "Open Translation Table"
  // loads it, before the file named with it is counted; one that cannot be
  // read is reported, and the file is counted all the same.
  void tableOnTheCommandLineLoadsAsOpenTranslationTableDoes_data() {
    QTest::addColumn<bool>("readable");
    QTest::newRow("table") << true;
    QTest::newRow("missing table") << false;
  }
  void tableOnTheCommandLineLoadsAsOpenTranslationTableDoes() {
    QFETCH(bool, readable);
    QByteArray bytes(256, 0);
    // Reverses the bytes: b maps to 255 - b.
    for (int b = 0; b < 256; ++b) bytes[b] = char(255 - b);
    const QString table = Path(QStringLiteral("reverse.TLT"));
    // In the missing row the table file is never written, so loading it fails.
    if (readable) QVERIFY(WriteAll(table, bytes));
    Count(aba_);
    Answer("dlgOpen2") = table;
    Action("acOpenTranslationTable")->trigger();
    // The error from loading through the dialog, expected again from the command line; cleared so
    // that cleanup passes.
    const QString loadError = ErrorsShown();
    services_->errors.clear();
    const QStringList viaDialogs = Snapshot();

    QVERIFY(StartWindow());
    // The table is queued before the file, so the count runs with the loaded table.
    window_->LoadTableWhenIdle(FileName(table));
    window_->CountWhenIdle(FileName(aba_));
    QTRY_COMPARE(Panel(0)->text(), QStringLiteral("3"));
    QCOMPARE(Snapshot(), viaDialogs);
    QCOMPARE(ErrorsShown(), loadError);
    // An error appears only for the missing table.
    QCOMPARE(loadError.isEmpty(), readable);
    services_->errors.clear();
  }

  // The system's names are bytes, not text: one that is no UTF-8 is counted
  // and translated under its own bytes.
  void fileNamedWithBytesThatAreNoText_data() {
    QTest::addColumn<bool>("dropped");
    QTest::newRow("command line") << false;
    QTest::newRow("dropped") << true;
  }
  void fileNamedWithBytesThatAreNoText() {
    QFETCH(bool, dropped);
    // Built as bytes, so the name never passes through QString before it reaches the system.
    const std::string name = FileName(dir_->path()) + "/\xff\xfe.bin";
    const int fd = ::open(name.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
    QVERIFY(fd >= 0);
    QCOMPARE(::write(fd, "ABA", 3), 3);
    ::close(fd);
    if (dropped) {
      // The path's bytes are percent-encoded with slashes kept, so the URL carries the exact name;
      // StrictMode refuses a malformed address.
      const QUrl url = QUrl::fromEncoded(
          "file://" + QByteArray::fromStdString(name).toPercentEncoding("/"), QUrl::StrictMode);
      QVERIFY(url.isValid());
      QVERIFY(DragAndDrop({url}, window_.get()).dropAccepted);
    } else {
      window_->CountWhenIdle(name);
    }
    QTRY_COMPARE(Panel(0)->text(), QStringLiteral("3"));
    // Panel 1 shows the name as FileNameText renders its bytes.
    QCOMPARE(Panel(1)->text(), FileNameText(name));
    QCOMPARE(Row<QLabel>("lblCount", 0)->text(), QStringLiteral("2"));
    Answer("dlgSave") = Path(QStringLiteral("copy.txt"));
    Action("acTranslate")->trigger();
    // Translate reads the file under its own bytes and copies them unchanged.
    QCOMPARE(ReadAll(Answer("dlgSave")), QByteArray("ABA"));
  }

  void dropCommitsTheFieldBeingEdited() {
    Count(aba_);
    TypeInto(0, QStringLiteral("'x'"));
    // The drop over the count label starts a new count, which must commit the pending entry first.
    QVERIFY(DragAndDrop({QUrl::fromLocalFile(aba_)}, Row<QLabel>("lblCount", 3)).dropAccepted);
    // QTRY_COMPARE waits for the queued count; A's row still holds 'x'.
    QTRY_COMPARE(Row<TSpecEdit>("edtTranslation", 0)->text(), QStringLiteral("'x'"));
    QCOMPARE(services_->beeps, 0);
  }

  // The file manager is told "copy" even when the user asks it to move (Shift),
  // so that it never deletes the counted file.
  void dropIsAlwaysACopy() {
    const TDragSeen seen = DragAndDrop({QUrl::fromLocalFile(aba_)}, ReadProgress(),
                                       Qt::MoveAction | Qt::CopyAction, Qt::ShiftModifier);
    // Shift asks for a move, yet the window answers with a copy.
    QCOMPARE(seen.dragAction, Qt::CopyAction);
    // The drop queues a count, which QTRY_COMPARE waits for.
    QTRY_COMPARE(Panel(1)->text(), aba_);
    QCOMPARE(ReadAll(aba_), QByteArray("ABA"));
  }

  void refusedDrops_data() {
    // "aba" and "folder" stand for the test's file and folder.
    QTest::addColumn<QStringList>("addresses");
    QTest::addColumn<int>("offered");
    const auto copy = int(Qt::CopyAction | Qt::MoveAction);
    // Two URLs, a folder, a web address, no URL at all and an offer of move only: each must be
    // refused at the drag and at the drop.
    QTest::newRow("two files") << QStringList{"aba", "aba"} << copy;
    QTest::newRow("folder") << QStringList{"folder"} << copy;
    QTest::newRow("web address") << QStringList{"https://example.org/aba.txt"} << copy;
    QTest::newRow("no address") << QStringList{} << copy;
    QTest::newRow("move only") << QStringList{"aba"} << int(Qt::MoveAction);
  }
  void refusedDrops() {
    QFETCH(QStringList, addresses);
    QFETCH(int, offered);
    QList<QUrl> urls;
    for (const QString& address : addresses) {
      if (address == QLatin1String("aba")) {
        urls << QUrl::fromLocalFile(aba_);
      } else if (address == QLatin1String("folder")) {
        urls << QUrl::fromLocalFile(dir_->path());
      } else {
        urls << QUrl(address);
      }
    }
    Count(aba_);
    const QStringList before = Snapshot();
    const TDragSeen seen = DragAndDrop(urls, window_.get(), Qt::DropActions(offered));
    QVERIFY(!seen.dragAccepted);
    QVERIFY(!seen.dropAccepted);
    // Gives a queued count, if any, time to run before the state is compared.
    QTest::qWait(20);
    QCOMPARE(Snapshot(), before);
  }

  void missingFileOnTheCommandLineShowsTheErrorBox() {
    const QString missing = Path(QStringLiteral("missing.bin"));
    services_->realErrorBox = true;
    // The count is queued as from the command line and waited for inside the trigger, so that its
    // box is caught and closed.
    const TMessageBoxSeen box = CloseMessageBoxOf([&] {
      window_->CountWhenIdle(FileName(missing));
      // Checked below, once the box is closed.
      static_cast<void>(QTest::qWaitFor([&] { return QApplication::activeModalWidget(); }));
    });
    // A failed first count leaves panel 1 empty, the progress bar visible as at the start, and
    // Translate disabled.
    QCOMPARE(Panel(1)->text(), QString());
    QCOMPARE(box.text,
             QString::fromStdString(frekvia::CannotOpenMessage(missing.toStdString())) + u'.');
    QCOMPARE(box.icon, QMessageBox::Critical);
    QVERIFY(ReadProgress()->isVisible());
    QVERIFY(!Action("acTranslate")->isEnabled());
    // The window goes on.
    Count(aba_);
    QCOMPARE(Panel(0)->text(), QStringLiteral("3"));
  }

  // The rows are black on the button face; under a dark palette, which the
  // desktop may also switch to while the program runs, they get a light one.
  void rowsReadableUnderEveryPalette_data() {
    QTest::addColumn<QColor>("buttonFace");
    QTest::addColumn<bool>("switchedWhileRunning");
    // A light grey, a dark grey and a dark blue button face.
    QTest::newRow("light") << QColor(0xEF, 0xEF, 0xEF) << false;
    QTest::newRow("dark") << QColor(0x35, 0x35, 0x35) << false;
    QTest::newRow("dark after the start") << QColor(0x35, 0x35, 0x35) << true;
    QTest::newRow("dark blue") << QColor(0x10, 0x20, 0x60) << false;
  }
  void rowsReadableUnderEveryPalette() {
    QFETCH(QColor, buttonFace);
    QFETCH(bool, switchedWhileRunning);
    // The window started below is built under this palette; in the switched row the window from
    // init() started under the default palette and gets the change while running.
    QApplication::setPalette(QPalette(buttonFace));
    if (!switchedWhileRunning) QVERIFY(StartWindow());
    Count(aba_);
    const QImage image = window_->grab().toImage();
    // A control's rectangle in window coordinates, shrunk by inset to leave out frames and
    // borders.
    const auto areaOf = [&](QWidget* control, int inset) {
      return QRect(control->mapTo(window_.get(), QPoint()), control->size())
          .adjusted(inset, inset, -inset, -inset);
    };
    for (QWidget* text :
         std::initializer_list<QWidget*>{Row<QLabel>("lblByte", 0), Row<QLabel>("lblCount", 0),
                                         Row<TSpecEdit>("edtTranslation", 0), Panel(0)}) {
      const double contrast = TextContrast(image, areaOf(text, 2));
      // 4.5 to 1 is the guidelines' minimum contrast for text of normal size.
      QVERIFY2(contrast >= 4.5,
               qPrintable(QStringLiteral("%1: contrast %2").arg(text->objectName()).arg(contrast)));
    }
  }

  // A long count lets the window repaint and run its timers between blocks
  // under the busy cursor; a click that comes meanwhile is dropped.
  void longCountStaysAliveAndDropsInput() {
    const QString large = SlowFile();
    QVERIFY(!large.isEmpty());
    QCheckBox* sorted = Check("chkSorted");
    bool clicked = false;
    // Any click that reaches the check box is recorded.
    connect(sorted, &QCheckBox::clicked, [&] { clicked = true; });
    TPaintRecorder paints;
    // Records the bar's position at each paint during the count.
    ReadProgress()->installEventFilter(&paints);
    int progressAtTimer = -1;
    bool dragAcceptedWhileCounting = true;
    Qt::CursorShape cursorWhileCounting = Qt::ArrowCursor;
    // Fires 100 ms into the count, which runs the event loop between blocks: it reads the progress
    // and the cursor, queues a click on Sorted and tries a drag.
    QTimer::singleShot(100, window_.get(), [&] {
      progressAtTimer = ReadProgress()->value();
      if (const QCursor* cursor = QApplication::overrideCursor()) {
        cursorWhileCounting = cursor->shape();
      }
      QueueClick(sorted);
      dragAcceptedWhileCounting =
          DragAndDrop({QUrl::fromLocalFile(aba_)}, window_.get()).dragAccepted;
    });

    Count(large);

    // A position strictly between 0 and 100 shows that the timer came during the count.
    QVERIFY2(progressAtTimer > 0 && progressAtTimer < 100,
             qPrintable(QString::number(progressAtTimer)));
    // At least one paint at a position in between shows the bar repainted during the count.
    QVERIFY(std::any_of(paints.positions.cbegin(), paints.positions.cend(),
                        [](int position) { return position > 0 && position < 100; }));
    QCOMPARE(cursorWhileCounting, Qt::WaitCursor);
    // The busy cursor is gone once the count ends.
    QCOMPARE(QApplication::overrideCursor(), nullptr);
    QVERIFY(!dragAcceptedWhileCounting);
    QCOMPARE(Panel(1)->text(), large);
    QCOMPARE(Row<QLabel>("lblByte", 0)->text(), ByteLabel(65, 'A'));
    // Gives a click that was only held back time to arrive; Sorted still checked and no click seen
    // mean that the click was dropped.
    QTest::qWait(100);
    QVERIFY(sorted->isChecked());
    QVERIFY(!clicked);
  }

  // What is clicked and typed during a command never lands: not in the entry
  // field clicked into, nor as a dialog once the command has ended.
  void inputDuringACommandChangesNothing_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("dialog");
    QTest::newRow("count") << "acOpen"
                           << "dlgOpen";
    QTest::newRow("translation") << "acTranslate"
                                 << "dlgSave";
  }
  void inputDuringACommandChangesNothing() {
    QFETCH(QString, action);
    QFETCH(QString, dialog);
    const QString large = SlowFile();
    QVERIFY(!large.isEmpty());
    // The slow file is counted so that Translate also runs on it long enough for the input to come
    // during the command.
    Count(large);
    Answer("dlgSave") = Path(QStringLiteral("copy.bin"));
    // Run once without input: the window as the command leaves it.
    Child<QAction>(action)->trigger();
    // The state the command leaves without any input, the measure for the run below.
    const QStringList untouched = Snapshot();
    services_->dialogsRun.clear();

    int progressAtInput = -1;
    QTimer::singleShot(100, window_.get(), [&] {
      progressAtInput = ReadProgress()->value();
      // A click into row 5's field, a typed Z with Return, and clicks on the Open and Translate
      // buttons, all queued for the loop the command runs.
      QueueClick(Row<TSpecEdit>("edtTranslation", 5));
      QueueKey(window_.get(), Qt::Key_Z, QStringLiteral("Z"));
      QueueKey(window_.get(), Qt::Key_Return);
      for (const char* button : {"ToolButton1", "ToolButton7"}) {
        QueueClick(Child<QToolButton>(QString::fromLatin1(button)));
      }
    });
    Child<QAction>(action)->trigger();
    // Lets input that was only held back arrive after the command.
    QTest::qWait(100);

    QVERIFY2(progressAtInput > 0 && progressAtInput < 100,
             qPrintable(QString::number(progressAtInput)));
    QCOMPARE(Snapshot(), untouched);
    // Only the command's own dialog ran; the button clicks opened none.
    QCOMPARE(services_->dialogsRun, QStringList{dialog});
    QCOMPARE(services_->beeps, 0);
    QVERIFY(QApplication::focusWidget() != Row<TSpecEdit>("edtTranslation", 5));
  }

  // Escape stops a command, which then leaves the window, the engine's data
  // and the files exactly as they were before it began.
  void escapeStopsACommand_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("existing");
    QTest::newRow("count") << "acOpen" << false;
    QTest::newRow("translation to a new name") << "acTranslate" << false;
    QTest::newRow("translation over a file") << "acTranslate" << true;
  }
  void escapeStopsACommand() {
    QFETCH(QString, action);
    QFETCH(bool, existing);
    const QString large = SlowFile();
    QVERIFY(!large.isEmpty());
    // A stopped count must keep aba.txt's count; a stopped translation runs on the slow file.
    if (action == QLatin1String("acOpen")) {
      Count(aba_);
    } else {
      Count(large);
    }
    Answer("dlgOpen") = large;
    Answer("dlgSave") = Path(QStringLiteral("copy.bin"));
    if (existing) QVERIFY(WriteAll(Answer("dlgSave"), "old"));
    const QStringList before = Snapshot();
    int progressAtEscape = -1;
    QList<int> progress;
    // Records every position, so the run can be checked for never reaching 100.
    connect(ReadProgress(), &QProgressBar::valueChanged, [&](int value) { progress << value; });
    QTimer::singleShot(100, window_.get(), [&] {
      progressAtEscape = ReadProgress()->value();
      QueueKey(window_.get(), Qt::Key_Escape);
    });

    Child<QAction>(action)->trigger();

    QVERIFY2(progressAtEscape > 0 && progressAtEscape < 100,
             qPrintable(QString::number(progressAtEscape)));
    // The last change puts back the position from before.
    progress.removeLast();
    // The stopped command never reached the end of its progress.
    QVERIFY(!progress.contains(100));
    QCOMPARE(Snapshot(), before);
    // The existing file keeps its old content.
    if (existing) QCOMPARE(ReadAll(Answer("dlgSave")), QByteArray("old"));
    QCOMPARE(QApplication::overrideCursor(), nullptr);
    // The window goes on: the engine kept its data as well.
    Check("chkSorted")->click();
    // By value, row 65 holds A's count: 2 for aba.txt after the stopped count, 1,572,864 for the
    // slow file after the stopped translation.
    QCOMPARE(Row<QLabel>("lblCount", 65)->text(),
             action == QLatin1String("acOpen") ? QStringLiteral("2") : QStringLiteral("1,572,864"));
  }

  // The close box during a command stops it and ends the program once the
  // command has ended, also when the command then fails; the error is not shown.
  void closeBoxDuringACommandEndsTheEventLoop_data() {
    QTest::addColumn<bool>("failing");
    QTest::newRow("count, stopped") << false;
    QTest::newRow("translation, stopped as its folder goes") << true;
  }
  void closeBoxDuringACommandEndsTheEventLoop() {
    QFETCH(bool, failing);
    const QString out = Path(QStringLiteral("out"));
    QVERIFY(QDir().mkdir(out));
    if (failing) {
      // More than a block, so that the progress moves from 0 to 100.
      const QString source = Path(QStringLiteral("source.bin"));
      // 40000 bytes of 'x'.
      QVERIFY(WriteAll(source, QByteArray(40000, 'x')));
      Count(source);
      // The close comes with the last whole block, while the folder goes:
      // the copy never gets its name.
      connect(ReadProgress(), &QProgressBar::valueChanged, [&](int value) {
        // Only the change back to 0 acts: the output folder is removed and the close event is
        // handled at once, inside the command.
        if (value != 0) return;
        QDir().rmdir(out);
        using Now = QWindowSystemInterface::SynchronousDelivery;
        QWindowSystemInterface::handleCloseEvent<Now>(window_->windowHandle());
      });
      Answer("dlgSave") = out + QStringLiteral("/copy.txt");
      // Triggered from the event loop that exec starts below, so that the close has that loop to
      // end.
      QTimer::singleShot(0, window_.get(), [&] { Action("acTranslate")->trigger(); });
    } else {
      const QString large = SlowFile();
      QVERIFY(!large.isEmpty());
      QVERIFY(!large.isEmpty());
      // Queued, so the count runs inside exec below, and the close is queued 100 ms into it.
      window_->CountWhenIdle(FileName(large));
      QTimer::singleShot(100, window_.get(), [&] {
        using Queued = QWindowSystemInterface::AsynchronousDelivery;
        QWindowSystemInterface::handleCloseEvent<Queued>(window_->windowHandle());
      });
    }
    // Ends the loop with 99 after 10 seconds, so a window that never ends it fails the comparison
    // instead of hanging.
    QTimer lost;
    lost.setSingleShot(true);
    connect(&lost, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    lost.start(10000);

    // 0 only when the window ended the event loop itself.
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(!window_->isVisible());
    // The copy never got its name in the removed folder.
    QVERIFY(!QFile::exists(out + QStringLiteral("/copy.txt")));
    // The stopped count leaves panel 1 as it was before: empty.
    if (!failing) QVERIFY(Panel(1)->text().isEmpty());
  }

  // The rows area's menu copies the rows as shown, from anywhere in the area.
  void copyRowsPutsTheShownRowsOnTheClipboard() {
    Count(aba_);
    // Sends a mouse context menu request to the widget's centre and returns the texts of the menu
    // it opened.
    auto menuOf = [&](QWidget* widget) {
      return MenuShownBy([widget] {
        const QPoint point = widget->rect().center();
        QContextMenuEvent request(QContextMenuEvent::Mouse, point, widget->mapToGlobal(point));
        QApplication::sendEvent(widget, &request);
      });
    };
    // The empty string is the separator.
    const QStringList rowsMenu{QStringLiteral("Copy rows"), QString(),
                               QStringLiteral("Logarithmic bars"), QStringLiteral("Statistics...")};
    QCOMPARE(menuOf(Row<QLabel>("lblCount", 3)), rowsMenu);
    QCOMPARE(menuOf(Row<QProgressBar>("pbShare", 0)), rowsMenu);
    // The entry field's menu holds the rows' first action among its own.
    QVERIFY(menuOf(Row<TSpecEdit>("edtTranslation", 0)).contains(rowsMenu.front()));

    Action("acCopyRows")->trigger();
    const QStringList lines = QGuiApplication::clipboard()->text().split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 258);  // a header, 256 rows and the empty rest after the last line end
    QCOMPARE(lines[0], QStringLiteral("value\thex\tname\tcount\tshare"));
    // A's share of 2 in 3 is written as 66.6667, and B's 1 in 3 as 33.3333.
    QCOMPARE(lines[1], QStringLiteral("65\t41\t'A'\t2\t66.6667"));
    QCOMPARE(lines[2], QStringLiteral("66\t42\t'B'\t1\t33.3333"));
    for (int row = 0; row < 256; ++row) {
      // Each line's value column matches the number before the first '-' in its row's label, so
      // the rows are copied in the order shown.
      const QString shownByte = Row<QLabel>("lblByte", row)->text().section(QLatin1Char('-'), 0, 0);
      QCOMPARE(lines[row + 1].section(QLatin1Char('\t'), 0, 0), shownByte.trimmed());
    }

    // A count that fails leaves the rows, and so what they copy, as they were.
    const QString shown = QGuiApplication::clipboard()->text();
    // Cleared, so an unchanged text afterwards can only come from a new copy.
    QGuiApplication::clipboard()->clear();
    // Counting a missing file fails with an error box, cleared below for cleanup.
    Count(Path(QStringLiteral("missing.bin")));
    services_->errors.clear();
    Action("acCopyRows")->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), shown);
  }

  // The Menu key and Shift+F10 in an entry field open the rows area's menu,
  // which also holds the field's own edit actions, acting on that field.
  void rowsMenuFromTheKeyboard_data() {
    QTest::addColumn<QKeySequence>("key");
    QTest::newRow("Menu key") << QKeySequence(Qt::Key_Menu);
    QTest::newRow("Shift+F10") << QKeySequence(Qt::SHIFT | Qt::Key_F10);
  }
  void rowsMenuFromTheKeyboard() {
    QFETCH(QKeySequence, key);
    Count(aba_);
    TSpecEdit* field = Row<TSpecEdit>("edtTranslation", 2);
    field->setFocus();
    field->selectAll();
    QStringList fieldActions;
    {
      // Created only to read the field's own action texts, and deleted at the end of the block.
      const std::unique_ptr<QMenu> own(field->createStandardContextMenu());
      for (QAction* action : own->actions()) fieldActions << action->text();
    }
    // The field's own Paste text as Qt shows it; empty when the menu has none.
    const QString paste = fieldActions.filter(QStringLiteral("Paste")).value(0);
    QVERIFY(!paste.isEmpty());
    // Choosing Paste replaces the selected entry with "$43"; the field keeps the focus, so the
    // text stays uncommitted, as typed.
    QGuiApplication::clipboard()->setText(QStringLiteral("$43"));

    const QStringList shown = MenuShownBy([&] { QTest::keySequence(field, key); }, paste);

    QVERIFY(shown.contains(QStringLiteral("Copy rows")));
    for (const QString& action : fieldActions) QVERIFY2(shown.contains(action), qPrintable(action));
    QCOMPARE(field->text(), QStringLiteral("$43"));
    // The menu leaves the focus in the field.
    QCOMPARE(window_->focusWidget(), field);
  }

  // A count queued before a long one started (a second drop, the command
  // line) waits for it to end instead of running inside it.
  void countQueuedDuringALongCountRunsAfterIt() {
    const QString large = SlowFile();
    QVERIFY(!large.isEmpty());
    // Queued 100 ms into the long count.
    QTimer::singleShot(100, window_.get(), [&] { window_->CountWhenIdle(FileName(aba_)); });

    Count(large);

    // It ran once the long count had ended, from the end of its busy state.
    QCOMPARE(Panel(1)->text(), aba_);
    QCOMPARE(Panel(0)->text(), QStringLiteral("3"));
    // Row 0 shows A from aba.txt, the count that ran last.
    QCOMPARE(Row<QLabel>("lblByte", 0)->text(), ByteLabel(65, 'A'));
  }

  void errorBoxText_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    // A full stop is added after a last character that sorts after '.', such as a letter or '/',
    // and non-ASCII text gets one as well; a text ending in '.', or in ')' or '-', which sort
    // before it, gets none, and empty text stays empty.
    QTest::newRow("letter") << "Stream-Read-Fehler"
                            << "Stream-Read-Fehler.";
    QTest::newRow("full stop") << "Fertig."
                               << "Fertig.";
    QTest::newRow("sorts before the full stop") << "Fehler (1)"
                                                << "Fehler (1)";
    QTest::newRow("hyphen") << "Fehler -"
                            << "Fehler -";
    QTest::newRow("slash") << "Datei /"
                           << "Datei /.";
    QTest::newRow("non-ASCII") << "Größe"
                               << "Größe.";
    QTest::newRow("empty") << ""
                           << "";
  }
  void errorBoxText() {
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(ErrorBoxText(message), shown);
  }
};

QTEST_MAIN(WindowTest)
#include "WindowTest.moc"
