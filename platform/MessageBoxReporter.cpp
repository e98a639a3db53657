#include "platform/MessageBoxReporter.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>

#include "runtime/RuntimeError.h"

namespace {

bool HasDisplay() {
  // A message box needs widgets on a real display; the offscreen and minimal platforms
  // have nobody to read it.
  if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) return false;
  const QString platform = QGuiApplication::platformName();
  return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

void ShowMessageBox(const RuntimeError& error) {
  if (!HasDisplay()) return;
  QMessageBox::critical(nullptr, QStringLiteral("starwarp"), QString::fromUtf8(error.what()));
}

}  // namespace

void InstallMessageBoxReporter() { SetRuntimeErrorReporter(&ShowMessageBox); }
