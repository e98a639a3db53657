#include "app/FocusScrollBar.h"

#include <QPainter>
#include <QPen>
#include <QStyle>
#include <QStyleOptionSlider>

namespace {

// How far the mark stays inside the thumb's edges, in pixels at 96 dots per inch.
constexpr int kMarkInset = 3;

}  // namespace

FocusScrollBar::FocusScrollBar(Qt::Orientation orientation, QWidget* parent)
    : QScrollBar(orientation, parent) {}

void FocusScrollBar::paintEvent(QPaintEvent* event) {
  QScrollBar::paintEvent(event);
  if (!hasFocus()) return;

  QStyleOptionSlider option;
  initStyleOption(&option);
  const QRect thumb =
      style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this);
  const QRect mark = thumb.adjusted(kMarkInset, kMarkInset, -kMarkInset, -kMarkInset);
  if (mark.isEmpty()) return;

  QPainter painter(this);
  // Dots and gaps of one pixel each; the pen's centre on pixel centres keeps them sharp.
  QPen pen(palette().color(QPalette::ButtonText), 1.0, Qt::CustomDashLine, Qt::FlatCap);
  pen.setDashPattern({1.0, 1.0});
  painter.setPen(pen);
  painter.drawRect(QRectF(mark).adjusted(0.5, 0.5, -0.5, -0.5));
}
