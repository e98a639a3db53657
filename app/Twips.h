#pragma once
// Form layouts are given in twips, 1/1440 inch: 15 twips a pixel at 96 dots per inch.
// Converted at the screen's logical DPI, rounded to the nearest pixel.

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

inline double LogicalDpi() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen != nullptr ? screen->logicalDotsPerInchX() : 96.0;
}

inline int TwipsToPixels(int twips, double dpi = LogicalDpi()) {
  return static_cast<int>(std::lround(twips * dpi / 1440.0));
}
