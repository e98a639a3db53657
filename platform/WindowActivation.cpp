#include "platform/WindowActivation.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

namespace {

bool OnWayland() { return QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }

}  // namespace

void SettleShownWindow(QWidget& window, int timeoutMs) {
  if (!OnWayland()) return;
  const QWindow* handle = window.windowHandle();
  if (handle == nullptr) return;
  const QDeadlineTimer deadline(timeoutMs);
  while (!(handle->isExposed() && handle->isActive()) && !deadline.hasExpired()) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
  }
  window.repaint();
}

void TakeKeyboardBack(QWidget& window) {
  window.raise();
  window.activateWindow();
}

bool RestoresMinimised() { return !OnWayland(); }
