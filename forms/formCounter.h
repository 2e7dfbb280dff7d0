// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window: the 256 distribution rows, the tool bar, the menu and the
// commands that drive the counting engine.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <string>

#include "BusyState.h"
#include "Counter.h"
#include "CounterData.h"
#include "PathLabel.h"
#include "RowControls.h"
#include "WindowServices.h"

class QAction;
class QCheckBox;
class QDragEnterEvent;
class QDragMoveEvent;
class QCloseEvent;
class QDropEvent;
class QDialog;
class QFrame;
class QProgressBar;
class QScrollArea;
class QStatusBar;
class QToolBar;
class QContextMenuEvent;
class QKeyEvent;

namespace frekvia {

class TfrmStatistics;

class TfrmCounter : public QMainWindow, private ICounterNotify {
  Q_OBJECT
 public:
  static constexpr int RowCount = 256;

  explicit TfrmCounter(QWidget* parent = nullptr);

  // The box that "About..." shows; the window does not own it.
  void SetAboutBox(QDialog* about);

  // Counts the file as "Open file..." does after its dialog, once the event
  // loop is back: a file named on the command line or dropped on the window.
  // The name is the system's bytes, which need not be text.
  void CountWhenIdle(const std::string& fileName);
  // Loads the table file as "Open Translation Table" does after its dialog,
  // once the event loop is back: a table named on the command line.
  void LoadTableWhenIdle(const std::string& tableName);

  // The file dialogs, the error box and the beep go through services, which
  // must outlive the window; until then they are the desktop's own.
  void SetServices(IWindowServices& services);

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  // Designed components.
  QToolBar* ToolBar1;
  QCheckBox* chkSorted;
  QCheckBox* chkRelative;
  QProgressBar* pbReadProgress;
  QScrollArea* scrMain;
  QStatusBar* sbMain;
  QLabel* sbMainPanel0;      // file size
  TPathLabel* sbMainPanel1;  // full path of the file last chosen to count
  QAction* acOpen;
  QAction* acTranslate;
  QAction* acOpenTranslationTable;
  QAction* acSaveTranslationTable;
  QAction* acAbout;
  QAction* acExit;
  QAction* acLogarithmic;
  QAction* acStatistics;
  // The rows area's context menu; the entry fields keep their own.
  QAction* acCopyRows;

  // Row controls, row 0 on top.
  std::array<QLabel*, RowCount> lblByte{};
  std::array<QProgressBar*, RowCount> pbShare{};
  std::array<QFrame*, RowCount> bvlShare{};
  std::array<TCountLabel*, RowCount> lblCount{};
  std::array<TSpecEdit*, RowCount> edtTranslation{};

  TCounter counter_;
  QDialog* about_ = nullptr;
  IWindowServices* services_ = &DesktopServices();
  // The file that panel 1 shows, as the system's bytes: "Translate..." reads it.
  std::string chosenFile_;
  TBusyState busy_{this};
  // The rows area's vertical scroll position that the focus last followed.
  int scrolledTo_ = 0;
  // The file of the last completed count, which the statistics are of.
  std::string countedFile_;
  // Made at its first showing; it closes with the main window.
  TfrmStatistics* frmStatistics = nullptr;

  QAction* NewAction(const char* name, const QString& caption, void (TfrmCounter::*handler)());
  static void SetHint(QAction* action, const QString& hint);
  void AddToolButton(const char* name, QAction* action);
  void AddToolSeparator(const char* name);
  QCheckBox* AddToolCheckBox(const char* name, const QString& caption);
  void CreateActions();
  void CreateMenu();
  void CreateToolBar();
  void CreateClientArea();
  void CreateStatusBar();
  void FormCreate();
  void PlaceOnScreen();
  void ApplyRowsPalette();

  // Runs a command's handler: commits the field being edited, then the
  // handler; an error it throws is shown and ends it.
  void RunCommand(void (TfrmCounter::*handler)());
  void ReportErrors(const std::function<void()>& body);
  void CommitFocusedEntry();
  void RunCountCommand(const std::string& fileName);
  void CountChosenFile(const std::string& fileName);
  void ShowChosenFile(const std::string& fileName);
  // Runs a command's pass with the window busy. pass tells whether it was
  // Done; stopped or failed, what it showed on the way is taken back: the
  // status panels and the progress bar show again what the last completed
  // pass left, and the error, if any, is the only trace.
  void RunPass(const std::function<TPassOutcome(const TPassOptions&)>& pass);
  // What the last completed pass left on the status bar and the progress
  // bar, from its own reports; at start, the bar shown empty.
  struct TPassShown {
    std::string ChosenFile;  // panel 1
    QString Size;            // panel 0
    bool ProgressVisible = true;
    int Progress = 0;
  };
  void ShowPassShown();
  TPassShown passShown_;
  QString reportedSize_;  // the size text of the running pass
  // A count asked for while a command ran, for when it has ended.
  std::optional<std::string> countWhenDone_;

  // The one local file a drag carries, as the system's bytes, or an empty
  // string when it is no such drag.
  std::string DroppableFile(const QDropEvent& event) const;
  void AnswerDrag(QDragMoveEvent* event);
  TViewOptions ViewOptions() const;
  void KeepFocusInView(int scrollPosition);

  // Command handlers.
  void acOpenExecute();
  void chkSortedClick();
  void acExitExecute();
  void acAboutExecute();
  void acCopyRowsExecute();
  void acStatisticsExecute();
  void ShowStatistics();
  void ShowRowsMenu(const QPoint& position);
  void TransEditExit(TSpecEdit* sender);
  void acOpenTranslationTableExecute();
  void acSaveTranslationTableExecute();
  void acTranslateExecute();

  // ICounterNotify; ProgressChanged comes after every block of a
  // count or translation.
  void SizeTextChanged(const std::string& text) override;
  void ProgressChanged(int percent) override;
  void Waiting() override;
  void Beep() override;
  void RowProduced(int row, const TRow& content) override;
};

}  // namespace frekvia
