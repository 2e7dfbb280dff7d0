// Starts as the program does (main window, then the hidden About box), and
// quits once the main window is shown and idle.
#include <QApplication>
#include <QIcon>

#include "ShownAndIdle.h"
#include "formCounter.h"
#include "formSimpleAbout.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/images/frekvia.png")));
  TfrmCounter frmCounter;
  TfrmSimpleAbout frmSimpleAbout;
  frmCounter.SetAboutBox(&frmSimpleAbout);
  frmCounter.show();
  return bench::ExecUntilShownAndIdle(app, frmCounter);
}
