// The program: the screen window's start-up sequence, then the event loop until Esc.

#include <QApplication>
#include <QIcon>

#include "app/ApplicationFont.h"
#include "app/frmScreen.h"
#include "platform/SessionEnvironment.h"
#include "resources/ResourcePaths.h"

int main(int argc, char** argv) {
  PrepareSessionEnvironment();
  QApplication app(argc, argv);
  QApplication::setWindowIcon(QIcon(IconResourcePath()));
  PreferSimplifiedChineseFallback();

  frmScreen screen;
  screen.Load();
  // Esc while Load let events run has already unloaded the window; there is no show to run.
  if (screen.Unloaded()) return 0;
  return QApplication::exec();
}
