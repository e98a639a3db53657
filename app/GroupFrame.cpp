#include "app/GroupFrame.h"

#include <qdrawutil.h>
#include <QPainter>
#include <QRegion>
#include <QStyle>

namespace {

// Where the caption's text starts, and the space the top line leaves on either side of it,
// in pixels at 96 dots per inch.
constexpr int kCaptionLeft = 8;
constexpr int kCaptionGap = 2;

}  // namespace

GroupFrame::GroupFrame(const QString& title, QWidget* parent) : QWidget(parent), mTitle(title) {
  setAccessibleName(title);
}

void GroupFrame::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  // The box drawItemText lays the caption out in, so none of it is clipped.
  const QRect caption(QPoint(kCaptionLeft, 0), fontMetrics().size(Qt::TextSingleLine, mTitle));
  const int lineY = caption.height() / 2;

  QRegion border(rect());
  if (!mTitle.isEmpty()) border -= caption.adjusted(-kCaptionGap, 0, kCaptionGap, 0);
  painter.setClipRegion(border);
  // Sunken lines of width 1 give the etched groove: a shadow line with a light one inside it.
  qDrawShadeRect(&painter, QRect(0, lineY, width(), height() - lineY), palette(), true, 1, 0);
  painter.setClipping(false);

  style()->drawItemText(&painter, caption, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                        palette(), isEnabled(), mTitle, QPalette::WindowText);
}
