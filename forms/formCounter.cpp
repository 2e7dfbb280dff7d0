// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

#include "formCounter.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QDialog>
#include <QDropEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QProgressBar>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>
#include <filesystem>
#include <system_error>

#include "Cp1252.h"
#include "ErrorDisplay.h"
#include "QtText.h"

namespace frekvia {

namespace {

constexpr QSize OuterSize(814, 540);
constexpr int RowHeight = 18;
constexpr int RowsWidth = 684;  // right edge of the entry column
constexpr QSize ToolButtonSize(118, 36);
constexpr QSize ToolCheckBoxSize(65, 36);
constexpr int ToolSeparatorWidth = 8;

// The button face of the desktop the rows were laid out on.
constexpr QColor LightButtonFace(0xF0, 0xF0, 0xF0);

// The window's file dialogs.
constexpr TFileDialog dlgOpen{"dlgOpen", TFileDialog::TMode::Open, false};
constexpr TFileDialog dlgSave{"dlgSave", TFileDialog::TMode::Save, false};
constexpr TFileDialog dlgOpen2{"dlgOpen2", TFileDialog::TMode::Open, true};
constexpr TFileDialog dlgSave2{"dlgSave2", TFileDialog::TMode::Save, true};

// imlMain: the tool bar images; each picture is followed by its greyed form,
// which a disabled command shows.
constexpr std::array<const char*, 8> imlMain = {
    ":/images/open-file.png",  ":/images/open-file-disabled.png",
    ":/images/open-table.png", ":/images/open-table-disabled.png",
    ":/images/save-table.png", ":/images/save-table-disabled.png",
    ":/images/translate.png",  ":/images/translate-disabled.png",
};

QIcon ActionImage(int imageIndex) {
  QIcon icon(QString::fromLatin1(imlMain[imageIndex]));
  icon.addFile(QString::fromLatin1(imlMain[imageIndex + 1]), QSize(), QIcon::Disabled);
  return icon;
}

// MS Sans Serif, or Arial's metric twin, whose widths come closest to it and
// keep the tool bar captions whole; then whatever sans serif the system has.
QFont WindowFont() {
  QFont font;
  font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"),
                    QStringLiteral("sans-serif")});
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(11);
  return font;
}

// Courier New, or a face with its metrics, so that the columns of the row texts line up.
QFont RowsFont() {
  QFont font;
  font.setFamilies({QStringLiteral("Courier New"), QStringLiteral("Liberation Mono")});
  font.setStyleHint(QFont::TypeWriter);
  font.setFixedPitch(true);
  font.setPixelSize(12);
  return font;
}

// Read anew for every command, so that a change of the regional settings is followed.
std::string ThousandsSeparator() {
  const std::u32string separator = QLocale::system().groupSeparator().toStdU32String();
  return Utf32ToCp1252(separator).value_or(std::string("\xA0"));
}

// The rows are laid out as black text on the button face. Under a dark
// palette that would be black on dark grey, so there they get a light palette
// of their own, entry fields included.
QPalette RowsPalette(const QPalette& window) {
  const bool darkButtonFace = window.color(QPalette::Button).lightness() < 128;
  QPalette rows = darkButtonFace ? QPalette(LightButtonFace) : window;
  // The row controls are never disabled, so their greyed colours stay as they are.
  for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
    rows.setColor(group, QPalette::WindowText, Qt::black);
    rows.setColor(group, QPalette::Text, Qt::black);
  }
  return rows;
}

template <class TLabel>
TLabel* RowLabel(TLabel* label, const QString& name, Qt::Alignment alignment) {
  label->setObjectName(name);
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(alignment | Qt::AlignVCenter);
  return label;
}

void ShowShare(QProgressBar* bar, int barMax, int position) {
  // A progress bar paints itself at once on a new value, which made a refresh
  // paint the window once per bar; held, it only asks for a paint, as the
  // texts do, and all rows are painted together once the refresh is done.
  bar->setUpdatesEnabled(false);
  // A range of 0..0 would make the bar show a busy animation instead of an empty bar.
  bar->setMaximum(std::max(barMax, 1));
  bar->setValue(position);
  bar->setUpdatesEnabled(true);
}

}  // namespace

TSpecEdit::TSpecEdit(int rowIndex, QWidget* parent) : QLineEdit(parent), RowIndex(rowIndex) {
  // A file dropped on a field is counted, as anywhere else on the window.
  setAcceptDrops(false);
}

void TSpecEdit::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  // Another window or a menu taking over is no move to another control.
  if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason) {
    emit Exited(this);
  }
}

TCountLabel::TCountLabel(const QRect& geometry, QWidget* parent)
    : QLabel(parent), right_(geometry.x() + geometry.width()), minimumWidth_(geometry.width()) {
  setGeometry(geometry);
}

void TCountLabel::SetCount(const QString& text) {
  setText(text);
  // The widest count a 64-bit size allows is 25 characters, more than the
  // laid-out width holds; the bar it then covers lies under it.
  const int needed =
      contentsMargins().left() + contentsMargins().right() + fontMetrics().horizontalAdvance(text);
  const int width = std::max(minimumWidth_, needed);
  if (width != this->width()) setGeometry(right_ - width, y(), width, height());
}

TfrmCounter::TfrmCounter(QWidget* parent) : QMainWindow(parent), counter_(*this) {
  setObjectName(QStringLiteral("frmCounter"));
  setWindowTitle(QStringLiteral("Frekvia"));
  setFont(WindowFont());
  setContextMenuPolicy(Qt::NoContextMenu);
  setAcceptDrops(true);
  CreateActions();
  CreateMenu();
  CreateToolBar();
  CreateClientArea();
  CreateStatusBar();
  FormCreate();
  PlaceOnScreen();
}

void TfrmCounter::SetAboutBox(QDialog* about) {
  about_ = about;
}

void TfrmCounter::SetServices(IWindowServices& services) {
  services_ = &services;
}

QAction* TfrmCounter::NewAction(const char* name, const QString& caption,
                                void (TfrmCounter::*handler)()) {
  auto* action = new QAction(caption, this);
  action->setObjectName(QString::fromLatin1(name));
  // The tool buttons show the caption as it is, dots included.
  action->setIconText(caption);
  connect(action, &QAction::triggered, this, [this, handler] { RunCommand(handler); });
  return action;
}

void TfrmCounter::CreateActions() {
  acOpen = NewAction("acOpen", QStringLiteral("Open file..."), &TfrmCounter::acOpenExecute);
  acOpen->setIcon(ActionImage(0));

  acTranslate =
      NewAction("acTranslate", QStringLiteral("Translate..."), &TfrmCounter::acTranslateExecute);
  acTranslate->setIcon(ActionImage(6));
  SetHint(acTranslate,
          QStringLiteral("Replace byte by another bytes (see last column in the table below)"));

  acOpenTranslationTable =
      NewAction("acOpenTranslationTable", QStringLiteral("Open Translation Table"),
                &TfrmCounter::acOpenTranslationTableExecute);
  acOpenTranslationTable->setIcon(ActionImage(2));
  SetHint(acOpenTranslationTable, QStringLiteral("Opens a translation table"));

  acSaveTranslationTable =
      NewAction("acSaveTranslationTable", QStringLiteral("Save Translation Table"),
                &TfrmCounter::acSaveTranslationTableExecute);
  acSaveTranslationTable->setIcon(ActionImage(4));
  SetHint(acSaveTranslationTable,
          QStringLiteral("The bytes you define for replacement can be stored in a file. use this "
                         "button to do so."));

  acAbout = NewAction("acAbout", QStringLiteral("About..."), &TfrmCounter::acAboutExecute);
  acExit = NewAction("acExit", QStringLiteral("Quit"), &TfrmCounter::acExitExecute);
  acCopyRows =
      NewAction("acCopyRows", QStringLiteral("Copy rows"), &TfrmCounter::acCopyRowsExecute);

  // Usable only once a file has been counted.
  for (QAction* action : {acTranslate, acOpenTranslationTable, acSaveTranslationTable}) {
    action->setEnabled(false);
  }
}

void TfrmCounter::SetHint(QAction* action, const QString& hint) {
  // Kept with the action; event() and eventFilter() keep hints from being shown.
  action->setToolTip(hint);
  action->setStatusTip(hint);
}

void TfrmCounter::CreateMenu() {
  QMenuBar* MainMenu1 = menuBar();
  MainMenu1->setObjectName(QStringLiteral("MainMenu1"));

  QMenu* File1 = MainMenu1->addMenu(QStringLiteral("File"));
  File1->setObjectName(QStringLiteral("File1"));
  File1->addAction(acOpen);
  File1->addSeparator()->setObjectName(QStringLiteral("N1"));
  File1->addAction(acOpenTranslationTable);
  File1->addAction(acSaveTranslationTable);
  File1->addSeparator()->setObjectName(QStringLiteral("N2"));
  File1->addAction(acTranslate);
  File1->addSeparator()->setObjectName(QStringLiteral("N3"));
  File1->addAction(acExit);

  QMenu* Help1 = MainMenu1->addMenu(QStringLiteral("Help"));
  Help1->setObjectName(QStringLiteral("Help1"));
  Help1->addAction(acAbout);
}

void TfrmCounter::AddToolButton(const char* name, QAction* action) {
  auto* button = new QToolButton(ToolBar1);
  button->setObjectName(QString::fromLatin1(name));
  button->setDefaultAction(action);
  button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  button->setAutoRaise(true);
  button->setFixedSize(ToolButtonSize);
  button->setFocusPolicy(Qt::NoFocus);
  button->installEventFilter(this);
  ToolBar1->addWidget(button);
}

void TfrmCounter::AddToolSeparator(const char* name) {
  auto* separator = new QFrame(ToolBar1);
  separator->setObjectName(QString::fromLatin1(name));
  separator->setFrameStyle(QFrame::VLine | QFrame::Sunken);
  separator->setFixedSize(ToolSeparatorWidth, ToolButtonSize.height());
  ToolBar1->addWidget(separator);
}

QCheckBox* TfrmCounter::AddToolCheckBox(const char* name, const QString& caption) {
  auto* box = new QCheckBox(caption, ToolBar1);
  box->setObjectName(QString::fromLatin1(name));
  box->setChecked(true);
  box->setFixedSize(ToolCheckBoxSize);
  connect(box, &QCheckBox::clicked, this, [this] { RunCommand(&TfrmCounter::chkSortedClick); });
  ToolBar1->addWidget(box);
  return box;
}

void TfrmCounter::CreateToolBar() {
  ToolBar1 = new QToolBar(this);
  ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
  ToolBar1->setMovable(false);
  ToolBar1->setFloatable(false);
  ToolBar1->setIconSize(QSize(16, 16));
  // The tools sit side by side, two pixels from the edges: 36 high buttons in a 40 high bar.
  ToolBar1->setContentsMargins(0, 2, 0, 2);
  ToolBar1->layout()->setContentsMargins(0, 0, 0, 0);
  ToolBar1->layout()->setSpacing(0);
  addToolBar(Qt::TopToolBarArea, ToolBar1);

  AddToolButton("ToolButton1", acOpen);
  AddToolSeparator("ToolButton2");
  chkSorted = AddToolCheckBox("chkSorted", QStringLiteral("Sorted"));
  AddToolSeparator("ToolButton3");
  chkRelative = AddToolCheckBox("chkRelative", QStringLiteral("Relative"));
  AddToolSeparator("ToolButton4");
  AddToolButton("ToolButton5", acOpenTranslationTable);
  AddToolButton("ToolButton6", acSaveTranslationTable);
  AddToolSeparator("ToolButton8");
  AddToolButton("ToolButton7", acTranslate);
}

void TfrmCounter::CreateClientArea() {
  auto* client = new QWidget(this);
  auto* layout = new QVBoxLayout(client);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  pbReadProgress = new QProgressBar(client);
  pbReadProgress->setObjectName(QStringLiteral("pbReadProgress"));
  pbReadProgress->setRange(0, 100);
  pbReadProgress->setValue(0);
  pbReadProgress->setTextVisible(false);
  pbReadProgress->setFixedHeight(16);
  layout->addWidget(pbReadProgress);

  scrMain = new QScrollArea(client);
  scrMain->setObjectName(QStringLiteral("scrMain"));
  scrMain->setFocusPolicy(Qt::NoFocus);
  scrMain->setFont(RowsFont());
  ApplyRowsPalette();
  auto* rows = new QWidget;
  rows->setObjectName(QStringLiteral("scrMainRows"));
  rows->resize(RowsWidth, RowHeight * RowCount);
  scrMain->setWidget(rows);
  // Labels and bars pass a context menu request on to the rows area.
  rows->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(rows, &QWidget::customContextMenuRequested, this, &TfrmCounter::ShowRowsMenu);
  layout->addWidget(scrMain);

  setCentralWidget(client);
}

void TfrmCounter::CreateStatusBar() {
  sbMain = new QStatusBar(this);
  sbMain->setObjectName(QStringLiteral("sbMain"));

  sbMainPanel0 = new QLabel(sbMain);
  sbMainPanel0->setObjectName(QStringLiteral("sbMainPanel0"));
  sbMainPanel0->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  sbMainPanel0->setTextFormat(Qt::PlainText);
  sbMainPanel0->setAlignment(Qt::AlignCenter);
  sbMainPanel0->setFixedWidth(100);
  sbMain->addWidget(sbMainPanel0);

  // 800 wide, but clipped by a narrower window instead of widening it.
  sbMainPanel1 = new QLabel(sbMain);
  sbMainPanel1->setObjectName(QStringLiteral("sbMainPanel1"));
  sbMainPanel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  sbMainPanel1->setTextFormat(Qt::PlainText);
  sbMainPanel1->setMaximumWidth(800);
  sbMainPanel1->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  sbMain->addWidget(sbMainPanel1, 1);

  setStatusBar(sbMain);
}

// The translation table starts as the identity with the counter state itself.
void TfrmCounter::FormCreate() {
  QWidget* rows = scrMain->widget();
  for (int i = 0; i < RowCount; ++i) {
    const int y = RowHeight * i;
    const QString number = QString::number(i);

    lblByte[i] = RowLabel(new QLabel(rows), QStringLiteral("lblByte") + number, Qt::AlignLeft);
    lblByte[i]->setGeometry(8, y, 120, RowHeight);

    pbShare[i] = new QProgressBar(rows);
    pbShare[i]->setObjectName(QStringLiteral("pbShare") + number);
    pbShare[i]->setGeometry(128, y, 400, RowHeight);
    pbShare[i]->setTextVisible(false);
    pbShare[i]->setMinimum(0);
    pbShare[i]->setValue(0);

    bvlShare[i] = new QFrame(rows);
    bvlShare[i]->setObjectName(QStringLiteral("bvlShare") + number);
    bvlShare[i]->setGeometry(128, y, 400, RowHeight);
    bvlShare[i]->setFrameStyle(QFrame::Box | QFrame::Sunken);
    bvlShare[i]->stackUnder(pbShare[i]);

    lblCount[i] = RowLabel(new TCountLabel(QRect(528, y, 100, RowHeight), rows),
                           QStringLiteral("lblCount") + number, Qt::AlignRight);

    edtTranslation[i] = new TSpecEdit(i, rows);
    edtTranslation[i]->setObjectName(QStringLiteral("edtTranslation") + number);
    edtTranslation[i]->setGeometry(644, y, 40, RowHeight);
    connect(edtTranslation[i], &TSpecEdit::Exited, this,
            [this](TSpecEdit* edit) { ReportErrors([this, edit] { TransEditExit(edit); }); });
    connect(edtTranslation[i], &QLineEdit::returnPressed, this, [this, edit = edtTranslation[i]] {
      ReportErrors([this, edit] { TransEditExit(edit); });
    });
  }
}

void TfrmCounter::ApplyRowsPalette() {
  // Where the window's palette already shows the rows as laid out, they
  // inherit it: a palette of their own would be resolved again by each of
  // the 1280 row controls as it is created.
  const QPalette rows = RowsPalette(palette());
  scrMain->setPalette(rows == palette() ? QPalette() : rows);
}

void TfrmCounter::PlaceOnScreen() {
  resize(OuterSize);
  if (QScreen* screen = this->screen()) {
    QRect frame(QPoint(), OuterSize);
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
  }
}

bool TfrmCounter::event(QEvent* event) {
  // The window does not show hints, also not in the status bar.
  if (event->type() == QEvent::StatusTip) return true;
  return QMainWindow::event(event);
}

bool TfrmCounter::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::ToolTip) return true;
  return QMainWindow::eventFilter(watched, event);
}

void TfrmCounter::changeEvent(QEvent* event) {
  // The desktop may switch between a light and a dark theme while the program runs.
  if (event->type() == QEvent::PaletteChange) ApplyRowsPalette();
  QMainWindow::changeEvent(event);
}

std::string TfrmCounter::DroppableFile(const QDropEvent& event) const {
  // A drop arriving while a command keeps the window alive would start a
  // second command inside the first.
  if (busy_.Active()) return {};
  // Copying is the only action offered back: a move would make the file
  // manager delete the file once it is counted.
  if (!(event.possibleActions() & Qt::CopyAction)) return {};
  const QList<QUrl> urls = event.mimeData()->urls();
  if (urls.size() != 1 || !urls.front().isLocalFile()) return {};
  // The address escapes the name's bytes, which need not be text; decoded
  // to a QString they could name another file.
  const std::string fileName =
      QByteArray::fromPercentEncoding(urls.front().path(QUrl::FullyEncoded).toLatin1())
          .toStdString();
  std::error_code unknown;
  return std::filesystem::is_directory(fileName, unknown) ? std::string() : fileName;
}

void TfrmCounter::AnswerDrag(QDragMoveEvent* event) {
  if (DroppableFile(*event).empty()) {
    event->ignore();
    return;
  }
  event->setDropAction(Qt::CopyAction);
  event->accept();
}

void TfrmCounter::dragEnterEvent(QDragEnterEvent* event) {
  AnswerDrag(event);
}

void TfrmCounter::dragMoveEvent(QDragMoveEvent* event) {
  AnswerDrag(event);
}

void TfrmCounter::dropEvent(QDropEvent* event) {
  const std::string fileName = DroppableFile(*event);
  if (fileName.empty()) {
    event->ignore();
    return;
  }
  event->setDropAction(Qt::CopyAction);
  event->accept();
  // Counted after the drop has been answered, so that the file manager does
  // not wait for the count.
  CountWhenIdle(fileName);
}

void TfrmCounter::closeEvent(QCloseEvent* event) {
  // The close box during a command stops it; the window closes once the
  // command has ended, so that what it leaves is complete.
  if (busy_.Active()) {
    event->ignore();
    busy_.RequestClose();
    return;
  }
  QMainWindow::closeEvent(event);
}

void TfrmCounter::CountWhenIdle(const std::string& fileName) {
  QTimer::singleShot(0, this, [this, fileName] { RunCountCommand(fileName); });
}

void TfrmCounter::ReportErrors(const std::function<void()>& body) {
  try {
    body();
  } catch (const std::exception& error) {
    // The user has closed the window meanwhile and no longer waits for the answer.
    if (!busy_.CloseRequested()) {
      services_->ShowError(this, ErrorMessageText(error), ErrorReasonText(error));
    }
  }
  if (busy_.TakeCloseRequest()) close();
}

void TfrmCounter::RunCommand(void (TfrmCounter::*handler)()) {
  // Only what is no user input reaches a busy window, such as an assistive
  // tool pressing a button; it waits for no command.
  if (busy_.Active()) return;
  ReportErrors([this, handler] {
    // Menu items and tool buttons do not take the focus, so what the user
    // typed last would otherwise be overwritten or ignored by the command.
    CommitFocusedEntry();
    (this->*handler)();
  });
}

void TfrmCounter::RunCountCommand(const std::string& fileName) {
  // Queued before a long command began, it comes due while that command
  // keeps the window alive; it waits for the command to end.
  if (busy_.Active()) {
    CountWhenIdle(fileName);
    return;
  }
  ReportErrors([this, &fileName] {
    CommitFocusedEntry();
    CountChosenFile(fileName);
  });
}

void TfrmCounter::CommitFocusedEntry() {
  if (auto* edit = qobject_cast<TSpecEdit*>(focusWidget())) TransEditExit(edit);
}

TViewOptions TfrmCounter::ViewOptions() const {
  TViewOptions view;
  view.Sorted = chkSorted->isChecked();
  view.Relative = chkRelative->isChecked();
  return view;
}

void TfrmCounter::acOpenExecute() {
  const QString path = services_->RunFileDialog(this, dlgOpen);
  if (path.isEmpty()) return;
  CountChosenFile(FileName(path));
}

void TfrmCounter::ShowChosenFile(const std::string& fileName) {
  chosenFile_ = fileName;
  sbMainPanel1->setText(FileNameText(fileName));
}

TfrmCounter::TShownBeforePass TfrmCounter::ShownBeforePass() const {
  return {sbMainPanel0->text(), pbReadProgress->isVisible(), pbReadProgress->value()};
}

void TfrmCounter::ShowAgain(const TShownBeforePass& shown) {
  sbMainPanel0->setText(shown.Size);
  pbReadProgress->setValue(shown.Progress);
  pbReadProgress->setVisible(shown.ProgressVisible);
}

void TfrmCounter::CountChosenFile(const std::string& fileName) {
  const std::string chosenBefore = chosenFile_;
  const TShownBeforePass shownBefore = ShownBeforePass();
  pbReadProgress->show();
  ShowChosenFile(fileName);
  busy_.Run([&](const TPassOptions& options) {
    if (counter_.CountFile(fileName, ViewOptions(), ThousandsSeparator(), options) ==
        TPassOutcome::Stopped) {
      // As if the count had never begun; the engine kept its data.
      ShowChosenFile(chosenBefore);
      ShowAgain(shownBefore);
      return;
    }
    pbReadProgress->hide();
    scrMain->verticalScrollBar()->setValue(0);
    for (QAction* action : {acTranslate, acOpenTranslationTable, acSaveTranslationTable}) {
      action->setEnabled(true);
    }
  });
}

void TfrmCounter::chkSortedClick() {
  counter_.ShowDistribution(ViewOptions(), ThousandsSeparator());
}

void TfrmCounter::acExitExecute() {
  close();
}

void TfrmCounter::ShowRowsMenu(const QPoint& position) {
  // Before the first refresh the rows are empty, and so is what they would copy.
  acCopyRows->setEnabled(counter_.RowsShown());
  QMenu menu(this);
  menu.addAction(acCopyRows);
  menu.exec(scrMain->widget()->mapToGlobal(position));
}

void TfrmCounter::acCopyRowsExecute() {
  // The same TSV that `frekvia count` prints, of the rows as they are shown.
  QGuiApplication::clipboard()->setText(
      QString::fromStdString(counter_.ShownRowsText(TRowsFormat::Tsv)));
}

void TfrmCounter::acAboutExecute() {
  if (about_) about_->exec();
}

void TfrmCounter::TransEditExit(TSpecEdit* sender) {
  // A field is committed once per change, so untouched fields never beep.
  if (!sender->isModified()) return;
  const std::uint8_t b = counter_.ByteOfRow(sender->RowIndex);
  sender->setText(FromCp1252(counter_.CommitTypedEntry(b, sender->text().toStdU32String())));
}

void TfrmCounter::acOpenTranslationTableExecute() {
  const QString path = services_->RunFileDialog(this, dlgOpen2);
  if (path.isEmpty()) return;
  counter_.LoadTable(FileName(path), ViewOptions(), ThousandsSeparator());
}

void TfrmCounter::acSaveTranslationTableExecute() {
  const QString path = services_->RunFileDialog(this, dlgSave2);
  if (path.isEmpty()) return;
  counter_.SaveTable(FileName(path));
}

void TfrmCounter::acTranslateExecute() {
  const QString path = services_->RunFileDialog(this, dlgSave);
  if (path.isEmpty()) return;
  const TShownBeforePass shownBefore = ShownBeforePass();
  pbReadProgress->show();
  busy_.Run([&](const TPassOptions& options) {
    if (counter_.TranslateFile(chosenFile_, FileName(path), ThousandsSeparator(), options) ==
        TPassOutcome::Stopped) {
      // The engine left the destination and FileSize as they were.
      ShowAgain(shownBefore);
      return;
    }
    pbReadProgress->hide();
  });
}

void TfrmCounter::Beep() {
  services_->Beep();
}

void TfrmCounter::SizeTextChanged(const std::string& text) {
  sbMainPanel0->setText(FromCp1252(text));
}

void TfrmCounter::ProgressChanged(int percent) {
  pbReadProgress->setValue(percent);
  busy_.KeepAlive();
}

void TfrmCounter::RowProduced(int row, const TRow& content) {
  lblByte[row]->setText(FromCp1252(content.ByteLabel));
  ShowShare(pbShare[row], content.BarMax, content.BarPosition);
  lblCount[row]->SetCount(FromCp1252(content.CountText));
  edtTranslation[row]->setText(FromCp1252(content.EntryText));
}

}  // namespace frekvia
