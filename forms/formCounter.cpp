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
#include <QKeyEvent>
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
#include <cmath>
#include <exception>
#include <filesystem>
#include <memory>
#include <system_error>
#include <utility>

#include "Cp1252.h"
#include "DesignedFont.h"
#include "ErrorDisplay.h"
#include "QtText.h"
#include "formStatistics.h"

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
const TFileDialog dlgOpen{"dlgOpen", TFileDialog::TMode::Open, false, {}};
const TFileDialog dlgSave{"dlgSave", TFileDialog::TMode::Save, false, {}};
const TFileDialog dlgOpen2{"dlgOpen2", TFileDialog::TMode::Open, true, {}};
const TFileDialog dlgSave2{"dlgSave2", TFileDialog::TMode::Save, true, {}};

// The dialog, opening in the folder that fileName lies in: a translated copy
// usually goes beside the file it was made from.
TFileDialog InFolderOf(TFileDialog dialog, const std::string& fileName) {
  dialog.Folder = FileNameText(std::filesystem::path(fileName).parent_path().native());
  return dialog;
}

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
  return DesignedFont({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"),
                       QStringLiteral("sans-serif")},
                      11, QFont::SansSerif);
}

// Courier New, or a face with its metrics, so that the columns of the row texts line up.
QFont RowsFont() {
  return DesignedFont({QStringLiteral("Courier New"), QStringLiteral("Liberation Mono")}, 12,
                      QFont::TypeWriter);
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
  // A change of the bar scale refreshes the rows, as the view check boxes do.
  acLogarithmic =
      NewAction("acLogarithmic", QStringLiteral("Logarithmic bars"), &TfrmCounter::chkSortedClick);
  acLogarithmic->setCheckable(true);
  acStatistics =
      NewAction("acStatistics", QStringLiteral("Statistics..."), &TfrmCounter::acStatisticsExecute);

  // Usable only once a file has been counted.
  for (QAction* action :
       {acTranslate, acOpenTranslationTable, acSaveTranslationTable, acStatistics}) {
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

  QMenu* View1 = MainMenu1->addMenu(QStringLiteral("View"));
  View1->setObjectName(QStringLiteral("View1"));
  View1->addAction(acLogarithmic);
  View1->addAction(acStatistics);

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
  connect(scrMain->verticalScrollBar(), &QScrollBar::valueChanged, this,
          &TfrmCounter::KeepFocusInView);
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
  sbMainPanel1 = new TPathLabel(sbMain);
  sbMainPanel1->setObjectName(QStringLiteral("sbMainPanel1"));
  sbMainPanel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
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
  // During a command the busy state takes the close box before it gets here.
  QMainWindow::closeEvent(event);
}

void TfrmCounter::CountWhenIdle(const std::string& fileName) {
  QTimer::singleShot(0, this, [this, fileName] { RunCountCommand(fileName); });
}

void TfrmCounter::LoadTableWhenIdle(const std::string& tableName) {
  QTimer::singleShot(0, this, [this, tableName] {
    ReportErrors([this, &tableName] {
      CommitFocusedEntry();
      counter_.LoadTable(tableName, ViewOptions(), ThousandsSeparator());
    });
  });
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
  if (busy_.TakeCloseRequest()) {
    countWhenDone_.reset();
    close();
    return;
  }
  if (countWhenDone_) RunCountCommand(*std::exchange(countWhenDone_, std::nullopt));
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
  // keeps the window alive; it runs once the command has ended.
  if (busy_.Active()) {
    countWhenDone_ = fileName;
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

// Page Up, Page Down, the wheel and the scroll bar move the view; a focused
// field that leaves it hands the focus on to the field in its place on the
// screen, or the nearest one shown, so that the keyboard only ever edits a
// byte the user sees. A field the focus moved to first, such as by Tab, has
// been scrolled into view and keeps it.
void TfrmCounter::KeepFocusInView(int scrollPosition) {
  const int moved = scrollPosition - scrolledTo_;
  scrolledTo_ = scrollPosition;
  auto* focused = qobject_cast<TSpecEdit*>(focusWidget());
  if (!focused) return;
  const int firstShown = (scrollPosition + RowHeight - 1) / RowHeight;
  const int lastShown =
      std::min((scrollPosition + scrMain->viewport()->height()) / RowHeight, RowCount) - 1;
  const int row = focused->RowIndex;
  if (lastShown < firstShown || (row >= firstShown && row <= lastShown)) return;
  const int inPlace = row + static_cast<int>(std::lround(double(moved) / RowHeight));
  TSpecEdit* next = edtTranslation[std::clamp(inPlace, firstShown, lastShown)];
  next->setFocus(Qt::OtherFocusReason);
  // As Tab leaves it: what is typed next replaces the entry.
  next->selectAll();
}

TViewOptions TfrmCounter::ViewOptions() const {
  TViewOptions view;
  view.Sorted = chkSorted->isChecked();
  view.Relative = chkRelative->isChecked();
  view.Logarithmic = acLogarithmic->isChecked();
  return view;
}

void TfrmCounter::acOpenExecute() {
  const QString path = services_->RunFileDialog(this, dlgOpen);
  if (path.isEmpty()) return;
  CountChosenFile(FileName(path));
}

void TfrmCounter::ShowChosenFile(const std::string& fileName) {
  chosenFile_ = fileName;
  sbMainPanel1->SetPath(FileNameText(fileName));
}

void TfrmCounter::ShowPassShown() {
  ShowChosenFile(passShown_.ChosenFile);
  sbMainPanel0->setText(passShown_.Size);
  pbReadProgress->setValue(passShown_.Progress);
  pbReadProgress->setVisible(passShown_.ProgressVisible);
}

void TfrmCounter::RunPass(const std::function<TPassOutcome(const TPassOptions&)>& pass) {
  busy_.Run([&](const TPassOptions& options) {
    TPassOutcome outcome;
    try {
      outcome = pass(options);
    } catch (...) {
      // As if the command had never begun; the engine kept its data.
      ShowPassShown();
      throw;
    }
    if (outcome == TPassOutcome::Stopped) ShowPassShown();
  });
}

void TfrmCounter::CountChosenFile(const std::string& fileName) {
  pbReadProgress->show();
  ShowChosenFile(fileName);
  RunPass([&](const TPassOptions& options) {
    const TPassOutcome outcome =
        counter_.CountFile(fileName, ViewOptions(), ThousandsSeparator(), options);
    if (outcome == TPassOutcome::Stopped) return outcome;
    pbReadProgress->hide();
    passShown_ = {fileName, reportedSize_, false, 100};
    scrMain->verticalScrollBar()->setValue(0);
    for (QAction* action :
         {acTranslate, acOpenTranslationTable, acSaveTranslationTable, acStatistics}) {
      action->setEnabled(true);
    }
    countedFile_ = fileName;
    // An open statistics window follows the count; a closed one stays closed.
    if (frmStatistics && frmStatistics->isVisible()) ShowStatistics();
    return outcome;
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
  menu.addSeparator();
  menu.addAction(acLogarithmic);
  menu.addAction(acStatistics);
  // Asked for on an entry field, the menu also offers the field's own edit
  // actions, which act on that field.
  std::unique_ptr<QMenu> fieldMenu;
  if (auto* field = qobject_cast<TSpecEdit*>(scrMain->widget()->childAt(position))) {
    fieldMenu.reset(field->createStandardContextMenu());
    menu.addSeparator();
    menu.addActions(fieldMenu->actions());
  }
  menu.exec(scrMain->widget()->mapToGlobal(position));
}

void TfrmCounter::acCopyRowsExecute() {
  // The same TSV that `frekvia count` prints, of the rows as they are shown.
  QGuiApplication::clipboard()->setText(
      QString::fromStdString(counter_.ShownRowsText(TRowsFormat::Tsv)));
}

void TfrmCounter::acStatisticsExecute() {
  if (!frmStatistics) frmStatistics = new TfrmStatistics(*services_, this);
  ShowStatistics();
  frmStatistics->raise();
  frmStatistics->activateWindow();
}

void TfrmCounter::ShowStatistics() {
  const TByteStatistics* statistics = counter_.LastStatistics();
  const TEntropyProfile* profile = counter_.LastProfile();
  if (statistics && profile) frmStatistics->Show(*statistics, *profile, countedFile_);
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
  const QString path = services_->RunFileDialog(this, InFolderOf(dlgSave, chosenFile_));
  if (path.isEmpty()) return;
  pbReadProgress->show();
  RunPass([&](const TPassOptions& options) {
    const TPassOutcome outcome =
        counter_.TranslateFile(chosenFile_, FileName(path), ThousandsSeparator(), options);
    if (outcome == TPassOutcome::Stopped) return outcome;
    pbReadProgress->hide();
    passShown_.Size = reportedSize_;
    passShown_.ProgressVisible = false;
    passShown_.Progress = 100;
    return outcome;
  });
}

void TfrmCounter::Beep() {
  services_->Beep();
}

void TfrmCounter::SizeTextChanged(const std::string& text) {
  reportedSize_ = FromCp1252(text);
  sbMainPanel0->setText(reportedSize_);
}

void TfrmCounter::ProgressChanged(int percent) {
  pbReadProgress->setValue(percent);
  busy_.KeepAlive();
}

void TfrmCounter::Waiting() {
  busy_.KeepAlive();
}

void TfrmCounter::RowProduced(int row, const TRow& content) {
  lblByte[row]->setText(FromCp1252(content.ByteLabel));
  ShowShare(pbShare[row], content.BarMax, content.BarPosition);
  lblCount[row]->SetCount(FromCp1252(content.CountText));
  edtTranslation[row]->setText(FromCp1252(content.EntryText));
}

}  // namespace frekvia
