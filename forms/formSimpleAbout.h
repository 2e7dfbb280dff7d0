// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

// The About box: the maker's logo, the program's name, version, copyright and
// description from its own version information, and a link to the maker's web
// site.
#pragma once

#include <QCoreApplication>
#include <QDialog>
#include <QString>
#include <QUrl>
#include <functional>

class QFrame;
class QLabel;
class QPushButton;
class QTabWidget;
class QWidget;

namespace frekvia {

class TfrmSimpleAbout : public QDialog {
  Q_OBJECT

 public:
  // Hands an address to the user's web browser.
  using TUrlOpener = std::function<void(const QUrl&)>;

  // exeName is the executable whose version information is shown; the dialog
  // reads it once, here.
  explicit TfrmSimpleAbout(const QString& exeName = QCoreApplication::applicationFilePath(),
                           QWidget* parent = nullptr);

  void SetUrlOpener(TUrlOpener opener);

  void Button1Click();
  void lblWebPageClick();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void FormCreate(const QString& exeName);
  void BuildLogoPage();
  void BuildInformationPage();
  void BuildLinkPanel();
  void ShowLogo();

  TUrlOpener openUrl_;
  bool logoShown_ = false;

  QFrame* Panel1;
  QTabWidget* PageControl1;
  QWidget* TabSheet1;
  QFrame* Panel3;
  QLabel* Image1;
  QWidget* TabSheet2;
  QLabel* lblName;
  QLabel* Label3;
  QLabel* lblVersion;
  QLabel* Label4;
  QLabel* lblCopyright;
  QLabel* Label5;
  QLabel* lblDescription;
  QFrame* Panel2;
  QLabel* Label1;
  QLabel* lblWebPage;
  QLabel* Label2;
  QPushButton* Button1;
};

}  // namespace frekvia
