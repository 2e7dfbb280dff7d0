// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

#include "formSimpleAbout.h"

#include <QDesktopServices>
#include <QFont>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPalette>
#include <QPushButton>
#include <QResource>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>

#include "DesignedFont.h"
#include "FilesTool.h"
#include "JpegPicture.h"
#include "ProductInfo.h"
#include "QtText.h"

namespace frekvia {

namespace {

// ShowLogo reads this Qt resource and decodes its uncompressed bytes as a JPEG.
constexpr char LogoResource[] = ":/about/KorvanthLogo.jpg";

bool IsWebAddress(const QUrl& url) {
  return url.isValid() &&
         (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")) &&
         !url.host().isEmpty();
}

// The fixed-size captions were laid out for "MS Sans Serif"; where it is
// missing, the narrow Liberation face keeps them from being cut off.
QFont DialogFont() {
  return DesignedFont({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans Narrow"),
                       QStringLiteral("sans-serif")},
                      11, QFont::SansSerif);
}

// A raised frame at a fixed rectangle; the dialog uses one for the tab area and one for the link
// strip below it.
QFrame* MakePanel(QWidget* parent, const char* name, const QRect& geometry) {
  auto* panel = new QFrame(parent);
  panel->setObjectName(name);
  panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
  panel->setGeometry(geometry);
  return panel;
}

// A label that grows with its text, like the labels whose text is filled in later.
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, const QPoint& position) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->move(position);
  label->adjustSize();
  return label;
}

// Unlike MakeLabel, the label keeps the given rectangle whatever its text, so longer text is cut
// off.
QLabel* MakeFixedLabel(QWidget* parent, const char* name, const QString& text,
                       const QRect& geometry) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->setGeometry(geometry);
  return label;
}

QLabel* MakeSunkenText(QWidget* parent, const char* name, const QString& text,
                       const QRect& geometry) {
  QLabel* label = MakeFixedLabel(parent, name, text, geometry);
  label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  return label;
}

// The label's size follows each new text, so values filled in at start-up are never clipped to the
// placeholder's width.
void SetAutoSizedText(QLabel* label, const QString& text) {
  label->setText(text);
  label->adjustSize();
}

}  // namespace

// openUrl_ starts as the desktop's handler, and SetUrlOpener can replace it. The flags ask for a
// title bar and, through CustomizeWindowHint, none of the other default title-bar hints, so
// "Close" and Escape are the ways out.
TfrmSimpleAbout::TfrmSimpleAbout(const QString& exeName, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      openUrl_([](const QUrl& url) { QDesktopServices::openUrl(url); }) {
  setObjectName("frmSimpleAbout");
  setWindowTitle(QStringLiteral("About"));
  setFont(DialogFont());
  // The heights add up: the upper panel takes 253 and the link panel the remaining 42, which is
  // 295.
  setFixedSize(541, 295);
  // Moves the dialog so that its centre sits on the centre of the screen's available area; without
  // a screen it keeps its place.
  if (const QScreen* display = screen())
    move(display->availableGeometry().center() - rect().center());

  Panel1 = MakePanel(this, "Panel1", QRect(0, 0, 541, 253));
  PageControl1 = new QTabWidget(Panel1);
  PageControl1->setObjectName("PageControl1");
  // contentsRect leaves out the panel's frame, so the tabs sit inside the raised border.
  PageControl1->setGeometry(Panel1->contentsRect());
  BuildLogoPage();
  BuildInformationPage();
  PageControl1->setCurrentWidget(TabSheet1);
  BuildLinkPanel();

  // Runs last because it writes into the labels built above.
  FormCreate(exeName);
}

// The logo is decoded when the box is first shown rather than at start-up,
// which it would otherwise slow down for a picture that is seldom looked at.
void TfrmSimpleAbout::showEvent(QShowEvent* event) {
  // logoShown_ makes the decoding happen on the first showing only; later showings keep the pixmap
  // already set.
  if (!logoShown_) {
    logoShown_ = true;
    ShowLogo();
  }
  QDialog::showEvent(event);
}

void TfrmSimpleAbout::BuildLogoPage() {
  TabSheet1 = new QWidget;
  TabSheet1->setObjectName("TabSheet1");
  PageControl1->addTab(TabSheet1, QStringLiteral("Korvanth"));

  Panel3 = new QFrame(TabSheet1);
  Panel3->setObjectName("Panel3");
  Panel3->setFrameStyle(QFrame::Panel | QFrame::Raised);
  // Without auto-fill the palette's Window colour would not be painted, and the panel would not
  // turn black.
  Panel3->setAutoFillBackground(true);
  QPalette black = Panel3->palette();
  black.setColor(QPalette::Window, Qt::black);
  Panel3->setPalette(black);
  // A margin-free layout stretches Panel3 over the whole tab page, so the black covers it edge to
  // edge.
  auto* fill = new QVBoxLayout(TabSheet1);
  fill->setContentsMargins(0, 0, 0, 0);
  fill->addWidget(Panel3);

  Image1 = new QLabel(Panel3);
  Image1->setObjectName("Image1");
  // Only placed here; ShowLogo sizes it to the decoded picture.
  Image1->move(8, 8);
}

void TfrmSimpleAbout::BuildInformationPage() {
  TabSheet2 = new QWidget;
  TabSheet2->setObjectName("TabSheet2");
  PageControl1->addTab(TabSheet2, QStringLiteral("Information"));

  lblName = MakeLabel(TabSheet2, "lblName", QStringLiteral("No product name found"), {8, 8});
  QFont bold = lblName->font();
  bold.setBold(true);
  lblName->setFont(bold);
  // Sized again because the bold face is wider than the regular one MakeLabel measured with.
  lblName->adjustSize();
  Label3 = MakeFixedLabel(TabSheet2, "Label3", QStringLiteral("Version :"), {8, 32, 49, 13});
  lblVersion =
      MakeLabel(TabSheet2, "lblVersion", QStringLiteral("No version info found"), {64, 32});
  Label4 = MakeFixedLabel(TabSheet2, "Label4", QStringLiteral("Copyright :"), {8, 56, 57, 13});
  lblCopyright =
      MakeLabel(TabSheet2, "lblCopyright", QStringLiteral("No copyright info found"), {64, 56});
  Label5 = MakeFixedLabel(TabSheet2, "Label5", QStringLiteral("Description :"), {8, 80, 57, 13});
  lblDescription = MakeSunkenText(TabSheet2, "lblDescription", QStringLiteral("lblDescription"),
                                  {8, 96, 513, 113});
  // The description wraps inside its fixed sunken box, starting at the top left, instead of
  // growing like the other value labels.
  lblDescription->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  lblDescription->setWordWrap(true);
}

void TfrmSimpleAbout::BuildLinkPanel() {
  Panel2 = MakePanel(this, "Panel2", QRect(0, 253, 541, 42));
  Label1 = MakeLabel(Panel2, "Label1", QStringLiteral("Click on"), {8, 8});
  lblWebPage =
      MakeSunkenText(Panel2, "lblWebPage", QString::fromUtf8(ProductWebAddress), {56, 8, 100, 17});
  // An address longer than the box widens it rather than being cut off.
  lblWebPage->resize(qMax(lblWebPage->width(), lblWebPage->sizeHint().width()), 17);
  lblWebPage->setCursor(Qt::PointingHandCursor);
  // A QLabel has no click signal, so eventFilter turns mouse releases on this label into
  // lblWebPageClick.
  lblWebPage->installEventFilter(this);
  Label2 = MakeLabel(Panel2, "Label2", QStringLiteral("to go to the world wide web"), {168, 8});
  Button1 = new QPushButton(QStringLiteral("Close"), Panel2);
  Button1->setObjectName("Button1");
  Button1->setGeometry(456, 8, 73, 25);
  // As the default button, Enter closes the box as well.
  Button1->setDefault(true);
  connect(Button1, &QPushButton::clicked, this, &TfrmSimpleAbout::Button1Click);
}

// A damaged logo leaves the black panel empty; the rest of the dialog works.
void TfrmSimpleAbout::ShowLogo() {
  const QResource logo(QString::fromLatin1(LogoResource));
  try {
    // DecodeJpeg signals a bad picture with EJpegError, which is caught below; any other exception
    // passes on.
    const QImage picture = DecodeJpeg(logo.uncompressedData());
    Image1->setPixmap(QPixmap::fromImage(picture));
    Image1->resize(picture.size());
  } catch (const EJpegError&) {
    // Image1 stays empty on the black panel.
  }
}

void TfrmSimpleAbout::SetUrlOpener(TUrlOpener opener) {
  openUrl_ = std::move(opener);
}

void TfrmSimpleAbout::FormCreate(const QString& exeName) {
  // The four strings are read from the version info of FileName(exeName) and converted with
  // FromCp1252; without version info the name label shows exeName as it was given.
  const TVersionInfo info = ReadVersionInfo(FileName(exeName));
  if (info.Found) {
    SetAutoSizedText(lblName, FromCp1252(info["ProductName"]));
    SetAutoSizedText(lblVersion, FromCp1252(info["FileVersion"]));
    SetAutoSizedText(lblCopyright, FromCp1252(info["LegalCopyright"]));
    lblDescription->setText(FromCp1252(info["FileDescription"]));
  } else {
    SetAutoSizedText(lblName, exeName);
    SetAutoSizedText(lblVersion, QStringLiteral("No version info"));
    SetAutoSizedText(lblCopyright, QString::fromUtf8(FallbackCopyright));
    // Cleared so that the placeholder text "lblDescription" never shows.
    lblDescription->clear();
  }
}

void TfrmSimpleAbout::Button1Click() {
  accept();
}

// The address is handed to the desktop's browser only when it is a web
// address; any other text in the label is never opened.
void TfrmSimpleAbout::lblWebPageClick() {
  // StrictMode makes malformed text give an invalid URL instead of a repaired one, which
  // IsWebAddress then refuses.
  const QUrl address(lblWebPage->text(), QUrl::StrictMode);
  if (IsWebAddress(address)) openUrl_(address);
}

bool TfrmSimpleAbout::eventFilter(QObject* watched, QEvent* event) {
  // Only a left-button release that ends inside the label counts as a click, so pressing and
  // dragging off cancels it; every release on the label is consumed whatever the button.
  if (watched == lblWebPage && event->type() == QEvent::MouseButtonRelease) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() == Qt::LeftButton &&
        lblWebPage->rect().contains(mouse->position().toPoint()))
      lblWebPageClick();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

// Escape closes the box as "Close" does: it has nothing to cancel.
void TfrmSimpleAbout::keyPressEvent(QKeyEvent* event) {
  // QKeySequence::Cancel is the platform's cancel key, Escape on common desktops.
  if (event->matches(QKeySequence::Cancel)) {
    event->accept();
    Button1Click();
    return;
  }
  QDialog::keyPressEvent(event);
}

}  // namespace frekvia
