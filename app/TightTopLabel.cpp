#include "app/TightTopLabel.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QStyle>
#include <algorithm>
#include <cmath>

TightTopLabel::TightTopLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {}

qreal TightTopLabel::EmptyAbove() const {
  const QFontMetricsF metrics(font(), this);
  return std::max(0.0,
                  metrics.tightBoundingRect(text()).top() - metrics.boundingRect(text()).top());
}

QSize TightTopLabel::sizeHint() const {
  const QFontMetricsF metrics(font(), this);
  return {QLabel::sizeHint().width(), static_cast<int>(std::ceil(metrics.height() - EmptyAbove()))};
}

void TightTopLabel::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  const qreal raise = EmptyAbove();
  painter.translate(0.0, -raise);
  const QRect line(0, 0, width(), height() + static_cast<int>(std::ceil(raise)));
  style()->drawItemText(&painter, line, static_cast<int>(alignment()), palette(), isEnabled(),
                        text(), foregroundRole());
}
