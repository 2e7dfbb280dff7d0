// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

#include "WindowServices.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QUrl>

#include "ErrorDisplay.h"
#include "TableShelf.h"

namespace frekvia {

namespace {

const QString TableFilter = QStringLiteral("Translation tables (*.TLT *.tlt);;All files (*)");
// Appended by the dialog to a name typed without a suffix: "names" is saved as "names.TLT".
const QString TableSuffix = QStringLiteral("TLT");
const QString SvgFilter = QStringLiteral("SVG pictures (*.svg)");
const QString PngFilter = QStringLiteral("PNG pictures (*.png)");

// The shelf of ready tables in the side bar, so that it is found without
// knowing where it is.
void AddTableShelf(QFileDialog& dialog) {
  // Starts from the side bar the dialog already has, so the shelf is added to the usual places; a
  // folder already listed or not present as a directory is skipped.
  QList<QUrl> places = dialog.sidebarUrls();
  for (const QString& folder : TableShelfFolders(QCoreApplication::applicationDirPath())) {
    const QUrl place = QUrl::fromLocalFile(folder);
    if (QFileInfo(folder).isDir() && !places.contains(place)) places << place;
  }
  dialog.setSidebarUrls(places);
}

void Configure(QFileDialog& dialog, const TFileDialog& description) {
  dialog.setObjectName(QString::fromLatin1(description.Name));
  if (description.Mode == TFileDialog::TMode::Open) {
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
  } else {
    // Replacing an existing file is confirmed by the dialog itself.
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
  }
  // An empty Folder leaves the dialog's own starting directory.
  if (!description.Folder.isEmpty()) dialog.setDirectory(description.Folder);
  if (description.TableFiles) {
    dialog.setNameFilter(TableFilter);
    dialog.setDefaultSuffix(TableSuffix);
  }
  if (description.PlotFiles) {
    dialog.setNameFilters({SvgFilter, PngFilter});
    dialog.setDefaultSuffix(QStringLiteral("svg"));
    // The connection's context is the dialog itself, so the captured reference is used only while
    // the dialog lives; choosing the PNG filter switches the suffix to png, any other back to svg.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& f) {
      dialog.setDefaultSuffix(f == PngFilter ? QStringLiteral("png") : QStringLiteral("svg"));
    });
  }
  // Only the open dialog for tables gets the shelf; a save dialog for tables keeps the plain side
  // bar.
  if (description.TableFiles && description.Mode == TFileDialog::TMode::Open) {
    AddTableShelf(dialog);
  }
}

bool ConfirmCreate(QWidget* parent, const QString& title, const QString& path) {
  const QString question = QStringLiteral("%1 does not exist.\nDo you want to create it?")
                               .arg(QDir::toNativeSeparators(path));
  return QMessageBox::question(parent, title, question) == QMessageBox::Yes;
}

QString RunOpenDialog(QFileDialog& dialog) {
  // Rejected or closed, the dialog yields an empty string, which callers take as cancel; value(0)
  // also gives an empty string should no file be selected.
  if (dialog.exec() != QDialog::Accepted) return QString();
  return dialog.selectedFiles().value(0);
}

// A save dialog asks before it names a file that does not exist yet; "No"
// returns to the dialog.
QString RunSaveDialog(QFileDialog& dialog) {
  // Each pass shows the dialog again: answering No to the question loops back, and cancelling ends
  // the loop with an empty string.
  while (dialog.exec() == QDialog::Accepted) {
    const QString path = dialog.selectedFiles().value(0);
    if (QFileInfo::exists(path) || ConfirmCreate(&dialog, dialog.windowTitle(), path)) return path;
  }
  return QString();
}

class TDesktopServices : public IWindowServices {
 public:
  QString RunFileDialog(QWidget* parent, const TFileDialog& description) override {
    QFileDialog dialog(parent);
    Configure(dialog, description);
    return description.Mode == TFileDialog::TMode::Open ? RunOpenDialog(dialog)
                                                        : RunSaveDialog(dialog);
  }

  void ShowError(QWidget* parent, const QString& message, const QString& reason) override {
    ShowErrorBox(parent, message, reason);
  }

  void Beep() override { QApplication::beep(); }
};

}  // namespace

IWindowServices& DesktopServices() {
  // Built on the first call and shared by every later one.
  static TDesktopServices desktop;
  return desktop;
}

}  // namespace frekvia
