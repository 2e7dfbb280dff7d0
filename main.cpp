#include <QApplication>
#include <QIcon>

#include "formCounter.h"
#include "formSimpleAbout.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/images/frekvia.png")));
  TfrmCounter frmCounter;
  // Created hidden, right after the main window, so it reads the version
  // information once; "About..." shows the same box every time.
  TfrmSimpleAbout frmSimpleAbout;
  frmCounter.SetAboutBox(&frmSimpleAbout);
  frmCounter.show();
  return app.exec();
}
