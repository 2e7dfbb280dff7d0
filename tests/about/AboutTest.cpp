// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QResource>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "JpegPicture.h"
#include "ProductInfo.h"
#include "ProductValues.h"
#include "WindowFixture.h"
#include "formSimpleAbout.h"

using frekvia::TfrmSimpleAbout;

namespace {

// The logo as compiled into the test's Qt resources, decompressed if it was stored compressed.
QByteArray Logo() {
  return QResource(":/about/KorvanthLogo.jpg").uncompressedData();
}

// A missing or unreadable fixture aborts the whole run with qFatal instead of failing one test.
QByteArray ReadFixture(const char* name) {
  QFile file(QStringLiteral(FIXTURE_DIR "/") + name);
  if (!file.open(QIODevice::ReadOnly)) qFatal("missing test fixture %s", name);
  return file.readAll();
}

// The logo with the size in its frame header replaced.
QByteArray LogoClaimingSize(quint16 width, quint16 height) {
  // Only the first baseline start-of-frame marker is patched.
  QByteArray data = Logo();
  const qsizetype frame = data.indexOf(QByteArray("\xFF\xC0", 2));
  if (frame < 0) qFatal("logo has no baseline frame header");
  // After the FF C0 marker come a two-byte length and a one-byte precision, so the height sits
  // big-endian at +5 and +6 and the width at +7 and +8. For example, 60000 is 0xEA60 and is
  // written as EA then 60. The scan data still describes the real picture.
  data[frame + 5] = char(height >> 8);
  data[frame + 6] = char(height & 0xFF);
  data[frame + 7] = char(width >> 8);
  data[frame + 8] = char(width & 0xFF);
  return data;
}

// Compares red, green and blue each within the tolerance and ignores alpha, since lossy JPEG
// decoding cannot match colours exactly.
bool Near(QRgb actual, QRgb expected, int tolerance) {
  return qAbs(qRed(actual) - qRed(expected)) <= tolerance &&
         qAbs(qGreen(actual) - qGreen(expected)) <= tolerance &&
         qAbs(qBlue(actual) - qBlue(expected)) <= tolerance;
}

template <typename T>
T* Child(QWidget& parent, const char* name) {
  return frekvia::ChildOf<T>(parent, QString::fromLatin1(name));
}

// Runs the dialog modally and does `act` once it is showing. A dialog that
// fails to close is ended after a while, so that a fault fails the test
// instead of hanging it.
int ExecWhile(TfrmSimpleAbout& dialog, const std::function<void()>& act) {
  // A zero timeout fires only once exec's event loop runs, so act sees the dialog showing modally.
  QTimer::singleShot(0, &dialog, act);
  // After five seconds done(-1) ends the dialog with a result that is neither Accepted nor
  // Rejected, so the comparison fails. The dialog is the timers' context, so a pending timer is
  // dropped once the dialog is destroyed.
  QTimer::singleShot(5000, &dialog, [&dialog] { dialog.done(-1); });
  return dialog.exec();
}

void PressKey(TfrmSimpleAbout& dialog, Qt::Key key) {
  // Sends the key where a real key press would go, the focused widget, and falls back to the
  // dialog when nothing has focus.
  QWidget* target = dialog.focusWidget() ? dialog.focusWidget() : &dialog;
  QTest::keyClick(target, key);
}

}  // namespace

// Each private slot is one test. A slot ending in _data supplies the rows for the slot of the same
// name, which runs once per row.
class AboutTest : public QObject {
  Q_OBJECT

 private slots:
  void DecodesTheLogo();
  void DecodesGrayscale();
  void RefusesDamagedData_data();
  void RefusesDamagedData();
  void LaysOutTheComponents_data();
  void LaysOutTheComponents();
  void LinkBoxFitsTheAddress();
  void IsAFixedDialogWithoutCloseBox();
  void ShowsTheLogoOnBlack();
  void ShowsTheVersionInformation();
  void FallsBackWithoutVersionInformation_data();
  void FallsBackWithoutVersionInformation();
  void ClickOnTheLinkOpensTheWebSite();
  void RefusesToOpenOtherTexts_data();
  void RefusesToOpenOtherTexts();
  void CloseButtonCloses();
  void KeysClose_data();
  void KeysClose();
};

// The logo must decode at its full 512 by 205 size as three-channel RGB. The tolerances of 8 and
// 12 allow for JPEG loss.
void AboutTest::DecodesTheLogo() {
  const QImage logo = frekvia::DecodeJpeg(Logo());
  QCOMPARE(logo.size(), QSize(512, 205));
  QCOMPARE(logo.format(), QImage::Format_RGB888);
  // The navy background and an amber bar, so channels and rows are in place.
  QVERIFY(Near(logo.pixel(4, 4), qRgb(0x0a, 0x12, 0x28), 8));
  QVERIFY(Near(logo.pixel(328, 150), qRgb(0xfb, 0xba, 0x46), 12));
}

// A one-channel JPEG must stay Grayscale8 rather than being widened to RGB. The fixture is dark on
// its left half and light on its right, hence the thresholds of 16 and 240.
void AboutTest::DecodesGrayscale() {
  const QImage halves = frekvia::DecodeJpeg(ReadFixture("gray-halves.jpg"));
  QCOMPARE(halves.size(), QSize(16, 8));
  QCOMPARE(halves.format(), QImage::Format_Grayscale8);
  QVERIFY(qGray(halves.pixel(2, 4)) < 16);
  QVERIFY(qGray(halves.pixel(13, 4)) > 240);
}

// Covers a wrong signature, cuts at three depths of the file, and headers whose stated size is
// zero or 60000 by 60000.
void AboutTest::RefusesDamagedData_data() {
  QTest::addColumn<QByteArray>("data");
  const QByteArray logo = Logo();
  QTest::newRow("empty") << QByteArray();
  QTest::newRow("not a JPEG") << QByteArray("GIF89a this is no JPEG picture at all");
  QTest::newRow("header only") << logo.left(600);
  QTest::newRow("cut in the middle") << logo.left(logo.size() / 2);
  QTest::newRow("last byte missing") << logo.left(logo.size() - 1);
  QTest::newRow("zero height") << LogoClaimingSize(512, 0);
  QTest::newRow("implausibly large") << LogoClaimingSize(60000, 60000);
}

void AboutTest::RefusesDamagedData() {
  QFETCH(QByteArray, data);
  // Each row must end in EJpegError, not in a crash or a returned image.
  QVERIFY_THROWS_EXCEPTION(frekvia::EJpegError, frekvia::DecodeJpeg(data));
}

namespace {

// One widget's expected place in the dialog, found by its object name and checked against its
// parent's object name.
struct TPlacement {
  const char* Name;
  const char* ParentName;
  const char* Text;  // empty: filled in from the version information
  QRect Geometry;    // an empty size: sized to its text
};

// Panel1 is 253 high and Panel2 starts at 253 with a height of 42. Together they give 295, the
// fixed dialog height that IsAFixedDialogWithoutCloseBox checks.
const TPlacement Placements[] = {
    {"Panel1", "frmSimpleAbout", "", {0, 0, 541, 253}},
    {"Panel2", "frmSimpleAbout", "", {0, 253, 541, 42}},
    {"lblName", "TabSheet2", "", {8, 8, 0, 0}},
    {"Label3", "TabSheet2", "Version :", {8, 32, 49, 13}},
    {"lblVersion", "TabSheet2", "", {64, 32, 0, 0}},
    {"Label4", "TabSheet2", "Copyright :", {8, 56, 57, 13}},
    {"lblCopyright", "TabSheet2", "", {64, 56, 0, 0}},
    {"Label5", "TabSheet2", "Description :", {8, 80, 57, 13}},
    {"lblDescription", "TabSheet2", "", {8, 96, 513, 113}},
    {"Label1", "Panel2", "Click on", {8, 8, 0, 0}},
    {"lblWebPage", "Panel2", frekvia::ProductWebAddress, {56, 8, 0, 0}},
    {"Label2", "Panel2", "to go to the world wide web", {168, 8, 0, 0}},
    {"Button1", "Panel2", "Close", {456, 8, 73, 25}},
};

}  // namespace

// One row per placement, named after the widget.
void AboutTest::LaysOutTheComponents_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("parentName");
  QTest::addColumn<QString>("text");
  QTest::addColumn<QRect>("geometry");
  for (const TPlacement& placement : Placements)
    QTest::newRow(placement.Name) << placement.Name << placement.ParentName << placement.Text
                                  << placement.Geometry;
}

// The unversioned executable is used, so the texts filled in from version information are
// fallbacks and are not compared here.
void AboutTest::LaysOutTheComponents() {
  QFETCH(QString, name);
  QFETCH(QString, parentName);
  QFETCH(QString, text);
  QFETCH(QRect, geometry);
  TfrmSimpleAbout dialog(UNVERSIONED_EXE);
  QWidget* widget = Child<QWidget>(dialog, name.toLatin1());
  QCOMPARE(widget->parentWidget()->objectName(), parentName);
  QCOMPARE(widget->pos(), geometry.topLeft());
  if (!geometry.size().isEmpty()) QCOMPARE(widget->size(), geometry.size());
  const auto* label = qobject_cast<QLabel*>(widget);
  if (!text.isEmpty()) {
    const auto* button = qobject_cast<QPushButton*>(widget);
    // Every row that has a text is either a label or Button1, so the button cast is reached only
    // for Button1.
    QCOMPARE(label ? label->text() : button->text(), text);
  }
  // A label that does not wrap must be at least as wide as its size hint, otherwise its text would
  // be clipped.
  if (label && !label->wordWrap())
    QVERIFY2(label->width() >= label->sizeHint().width(), "text cut off");
}

void AboutTest::LinkBoxFitsTheAddress() {
  TfrmSimpleAbout dialog(UNVERSIONED_EXE);
  const QRect link = Child<QWidget>(dialog, "lblWebPage")->geometry();
  QCOMPARE(link.height(), 17);
  QVERIFY(link.width() >= 100);
  // The address box must end before Label2 begins, so the two texts never overlap.
  QVERIFY(link.right() < Child<QWidget>(dialog, "Label2")->x());
}

void AboutTest::IsAFixedDialogWithoutCloseBox() {
  TfrmSimpleAbout dialog(UNVERSIONED_EXE);
  QCOMPARE(dialog.objectName(), "frmSimpleAbout");
  QCOMPARE(dialog.windowTitle(), "About");
  // Equal minimum and maximum sizes keep the dialog from being resized.
  QCOMPARE(dialog.minimumSize(), QSize(541, 295));
  QCOMPARE(dialog.maximumSize(), QSize(541, 295));
  const Qt::WindowFlags flags = dialog.windowFlags();
  // CustomizeWindowHint without the close and system-menu hints removes the title-bar close box.
  // Closing is then left to Button1 and the keys that KeysClose checks.
  QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
  QVERIFY(!flags.testFlag(Qt::WindowCloseButtonHint));
  QVERIFY(!flags.testFlag(Qt::WindowSystemMenuHint));
  QCOMPARE(dialog.font().pixelSize(), 11);
  QVERIFY(Child<QLabel>(dialog, "lblName")->font().bold());
  QVERIFY(Child<QPushButton>(dialog, "Button1")->isDefault());
  // Constructing the dialog must not show it.
  QVERIFY(dialog.isHidden());

  auto* pages = Child<QTabWidget>(dialog, "PageControl1");
  QCOMPARE(pages->count(), 2);
  QCOMPARE(pages->currentWidget()->objectName(), "TabSheet1");
  QCOMPARE(pages->tabText(0), "Korvanth");
  QCOMPARE(pages->widget(1)->objectName(), "TabSheet2");
  QCOMPARE(pages->tabText(1), "Information");
}

void AboutTest::ShowsTheLogoOnBlack() {
  TfrmSimpleAbout dialog(UNVERSIONED_EXE);
  // Shown first, so the checks apply to the dialog as it is displayed.
  dialog.show();
  auto* panel = Child<QWidget>(dialog, "Panel3");
  QCOMPARE(panel->parentWidget()->objectName(), "TabSheet1");
  // Panel3 must fill TabSheet1 exactly, and autofill is needed for its black palette to be painted
  // at all.
  QCOMPARE(panel->geometry(), panel->parentWidget()->rect());
  QCOMPARE(panel->palette().color(QPalette::Window), QColor(Qt::black));
  QVERIFY(panel->autoFillBackground());
  auto* image = Child<QLabel>(dialog, "Image1");
  // The logo sits at 8,8 at its natural size and must lie within the panel's contents.
  QCOMPARE(image->geometry(), QRect(8, 8, 512, 205));
  QCOMPARE(image->pixmap().size(), QSize(512, 205));
  QVERIFY(panel->contentsRect().contains(image->geometry()));
}

void AboutTest::ShowsTheVersionInformation() {
  TfrmSimpleAbout dialog(VERSIONED_EXE);
  QCOMPARE(Child<QLabel>(dialog, "lblName")->text(),
           QString::fromUtf8(frekvia::product::ProductName));
  // The version label takes FileVersion, not ProductVersion.
  QCOMPARE(Child<QLabel>(dialog, "lblVersion")->text(),
           QString::fromUtf8(frekvia::product::FileVersion));
  QCOMPARE(Child<QLabel>(dialog, "lblCopyright")->text(),
           QString::fromUtf8(frekvia::product::LegalCopyright));
  QCOMPARE(Child<QLabel>(dialog, "lblDescription")->text(),
           QString::fromUtf8(frekvia::product::FileDescription));
}

// Three kinds of file without version information: an executable stripped of it, a text file, and
// a path that does not exist.
void AboutTest::FallsBackWithoutVersionInformation_data() {
  QTest::addColumn<QString>("exe");
  QTest::newRow("executable stripped of it") << UNVERSIONED_EXE;
  QTest::newRow("plain text file") << FIXTURE_DIR "/CMakeLists.txt";
  QTest::newRow("missing file") << FIXTURE_DIR "/no such file";
}

void AboutTest::FallsBackWithoutVersionInformation() {
  QFETCH(QString, exe);
  TfrmSimpleAbout dialog(exe);
  auto* name = Child<QLabel>(dialog, "lblName");
  // The name falls back to the path exactly as given.
  QCOMPARE(name->text(), exe);
  QVERIFY(name->width() >= name->sizeHint().width());  // the long path is not cut off
  QCOMPARE(Child<QLabel>(dialog, "lblVersion")->text(), "No version info");
  QCOMPARE(Child<QLabel>(dialog, "lblCopyright")->text(),
           QString::fromUtf8(frekvia::FallbackCopyright));
  QCOMPARE(Child<QLabel>(dialog, "lblDescription")->text(), "");
}

void AboutTest::ClickOnTheLinkOpensTheWebSite() {
  TfrmSimpleAbout dialog(UNVERSIONED_EXE);
  QList<QUrl> opened;
  // The opener is replaced, so no real browser starts and each request is recorded.
  dialog.SetUrlOpener([&opened](const QUrl& url) { opened << url; });
  dialog.show();
  auto* link = Child<QLabel>(dialog, "lblWebPage");
  // A right click must open nothing, and a left click must open the product address exactly once.
  QTest::mouseClick(link, Qt::RightButton);
  QVERIFY(opened.isEmpty());
  QTest::mouseClick(link, Qt::LeftButton);
  QCOMPARE(opened, QList<QUrl>{QUrl(frekvia::ProductWebAddress)});
}

void AboutTest::RefusesToOpenOtherTexts_data() {
  QTest::addColumn<QString>("text");
  QTest::newRow("local file") << "file:///etc/passwd";
  QTest::newRow("script") << "javascript:alert(1)";
  QTest::newRow("mail") << "mailto:someone@korvanth.example";
  QTest::newRow("no scheme") << "korvanth.example";
  QTest::newRow("no host") << "https://";
  QTest::newRow("program path") << "/usr/bin/xterm";
}

// The label's text is replaced and the handler is called directly, so the check applies to
// whatever text the label holds at click time.
void AboutTest::RefusesToOpenOtherTexts() {
  QFETCH(QString, text);
  TfrmSimpleAbout dialog(UNVERSIONED_EXE);
  int openCalls = 0;
  dialog.SetUrlOpener([&openCalls](const QUrl&) { ++openCalls; });
  Child<QLabel>(dialog, "lblWebPage")->setText(text);
  dialog.lblWebPageClick();
  QCOMPARE(openCalls, 0);
}

void AboutTest::CloseButtonCloses() {
  TfrmSimpleAbout dialog(UNVERSIONED_EXE);
  const int result = ExecWhile(dialog, [&dialog] {
    QTest::mouseClick(Child<QPushButton>(dialog, "Button1"), Qt::LeftButton);
  });
  // A click on Close must end exec with Accepted. A dialog that stays open ends with -1 from
  // ExecWhile instead.
  QCOMPARE(result, int(QDialog::Accepted));
  QVERIFY(dialog.isHidden());
}

void AboutTest::KeysClose_data() {
  QTest::addColumn<Qt::Key>("key");
  QTest::newRow("Return") << Qt::Key_Return;
  QTest::newRow("Enter on the keypad") << Qt::Key_Enter;
  // Escape is expected to give Accepted as well, not the Rejected that QDialog gives Escape by
  // default.
  QTest::newRow("Escape") << Qt::Key_Escape;
}

void AboutTest::KeysClose() {
  QFETCH(Qt::Key, key);
  TfrmSimpleAbout dialog(UNVERSIONED_EXE);
  const int result = ExecWhile(dialog, [&dialog, key] { PressKey(dialog, key); });
  QCOMPARE(result, int(QDialog::Accepted));
}

// Creates the application object that the widgets need, then runs every test slot.
QTEST_MAIN(AboutTest)
#include "AboutTest.moc"
