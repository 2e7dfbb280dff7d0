#include <QApplication>
#include <QIcon>

#include "CommandLine.h"
#include "formCounter.h"
#include "formSimpleAbout.h"

int main(int argc, char** argv) {
  if (const std::optional<int> status = AnswerBeforeDisplay(argc, argv)) return *status;
  QApplication app(argc, argv);
  const TCommandLine line = ParseCommandLine(QApplication::arguments());
  if (line.Request != TCommandLine::TRequest::Run) return AnswerInTerminal(line);

  QApplication::setWindowIcon(QIcon(QStringLiteral(":/images/frekvia.png")));
  TfrmCounter frmCounter;
  // Created hidden, right after the main window, so it reads the version
  // information once; "About..." shows the same box every time.
  TfrmSimpleAbout frmSimpleAbout;
  frmCounter.SetAboutBox(&frmSimpleAbout);
  frmCounter.show();
  if (line.File) frmCounter.CountWhenIdle(*line.File);
  return app.exec();
}
