#include "MainWindows.h"

#include <QApplication>
#include <QIcon>

TMainWindows::TMainWindows() {
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/images/frekvia.png")));
  frmCounter.SetAboutBox(&frmSimpleAbout);
  frmCounter.show();
}
