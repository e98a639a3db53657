// The program: the screen window's start-up sequence, then the event loop until Esc.

#include <QApplication>
#include <QIcon>
#include <optional>

#include "app/frmScreen.h"
#include "platform/ApplicationFont.h"
#include "platform/MessageBoxReporter.h"
#include "platform/PlatformStartGuard.h"
#include "platform/SessionEnvironment.h"
#include "resources/ResourcePaths.h"

int main(int argc, char** argv) {
  PrepareSessionEnvironment();
  // Qt opens the display while it constructs the application, and aborts where it cannot.
  std::optional<PlatformStartGuard> starting(std::in_place);
  QApplication app(argc, argv);
  starting.reset();
  InstallMessageBoxReporter();
  QApplication::setWindowIcon(QIcon(IconResourcePath()));
  PreferSimplifiedChineseFallback();

  frmScreen screen;
  screen.Load();
  // Esc while Load let events run has already unloaded the window; there is no show to run.
  if (screen.Unloaded()) return 0;
  return QApplication::exec();
}
