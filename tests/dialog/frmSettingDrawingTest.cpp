// The dialog as drawn, in device pixels at the scale the test process runs at (CTest runs
// these cases at scale 1 and 2): frame lines through their captions, 慢 and 快 clear of the
// speed bar and of the frame, and the focused scroll bar marked.
//
// A control's own painting is rendered without its background or children over transparent
// pixels, so every pixel it inks is known: nothing else covers or fakes it.
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>
#include <ostream>

#include "DialogFixture.h"
#include "app/GroupFrame.h"

namespace {

QImage OwnPaint(QWidget* widget) {
  const qreal ratio = widget->devicePixelRatioF();
  QImage image(widget->size() * ratio, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(ratio);
  image.fill(Qt::transparent);
  widget->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
  return image;
}

bool Inked(const QImage& image, int x, int y) { return qAlpha(image.pixel(x, y)) != 0; }

// The bounding box of the inked pixels; null when there are none.
QRect InkRect(const QImage& image) {
  QRect ink;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (Inked(image, x, y)) ink |= QRect(x, y, 1, 1);
    }
  }
  return ink;
}

// Where a control lies in the dialog, in device pixels.
QRect DeviceRect(const QWidget* control, const QWidget* dialog) {
  const qreal ratio = control->devicePixelRatioF();
  return {control->mapTo(dialog, QPoint()) * ratio, control->size() * ratio};
}

struct Span {
  int first = -1;
  int last = -1;
  bool empty() const { return first < 0; }
};

std::ostream& operator<<(std::ostream& os, const Span& s) {
  return os << "[" << s.first << ", " << s.last << "]";
}

// The first rows from the top inked all across the frame's right quarter, where no caption
// reaches: the top line.
Span TopLineRows(const QImage& frame) {
  Span rows;
  for (int y = 0; y < frame.height(); ++y) {
    bool across = true;
    for (int x = frame.width() * 3 / 4; x < frame.width() && across; ++x) {
      across = Inked(frame, x, y);
    }
    if (across) {
      if (rows.empty()) rows.first = y;
      rows.last = y;
    } else if (!rows.empty()) {
      break;
    }
  }
  return rows;
}

// Between the line's first stretch from the left and its last one, which reaches the right
// edge: where the line breaks for the caption.
Span BreakColumns(const QImage& frame, int row) {
  Span columns;
  int x = 0;
  while (x < frame.width() && !Inked(frame, x, row)) ++x;
  while (x < frame.width() && Inked(frame, x, row)) ++x;
  int end = frame.width() - 1;
  while (end >= x && Inked(frame, end, row)) --end;
  if (x <= end) columns = {x, end};
  return columns;
}

// The rows of the upper half with ink in the given columns.
Span InkRows(const QImage& frame, Span columns) {
  Span rows;
  for (int y = 0; y < frame.height() / 2; ++y) {
    for (int x = columns.first; x <= columns.last; ++x) {
      if (Inked(frame, x, y)) {
        if (rows.empty()) rows.first = y;
        rows.last = y;
        break;
      }
    }
  }
  return rows;
}

// The ink of a text drawn where nothing clips it, for the size a label's drawing should have.
QSize UnclippedInkSize(const QString& text, const QFont& font, qreal ratio) {
  const QFontMetrics metrics(font);
  const QSize room = metrics.size(Qt::TextSingleLine, text) * 3;
  QImage image(room * ratio, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(ratio);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setFont(font);
  painter.drawText(QPoint(room.width() / 3, room.height() / 2), text);
  painter.end();
  return InkRect(image).size();
}

class DialogDrawingTest : public DialogTest {
 protected:
  void SetUp() override {
    // The scale CTest asks for must be the one drawn at, or the scale 2 run tests scale 1.
    const double scale = qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")).toDouble();
    ASSERT_EQ(mDialog.devicePixelRatioF(), scale);
  }
};

// The border lies on the frame's rectangle; its top line breaks behind the caption and runs
// through the caption's rows of ink.
TEST_F(DialogDrawingTest, EachFrameLineRunsThroughItsCaption) {
  for (const char* name : {"fam(0)", "fam(1)", "fam(2)"}) {
    SCOPED_TRACE(name);
    auto* frame = Find<GroupFrame>(name);
    ASSERT_NE(frame, nullptr);
    const QImage drawn = OwnPaint(frame);

    const QRect ink = InkRect(drawn);
    EXPECT_EQ(ink.left(), 0);
    EXPECT_EQ(ink.right(), drawn.width() - 1);
    EXPECT_EQ(ink.bottom(), drawn.height() - 1);

    const Span line = TopLineRows(drawn);
    ASSERT_FALSE(line.empty()) << "no top line";
    const Span gap = BreakColumns(drawn, line.first);
    ASSERT_FALSE(gap.empty()) << "the top line does not break for the caption";
    const Span caption = InkRows(drawn, gap);
    ASSERT_FALSE(caption.empty()) << "no caption in the break";
    EXPECT_EQ(caption.first, ink.top()) << "the caption is the frame's top";
    EXPECT_GE(line.first, caption.first) << "line " << line << ", caption " << caption;
    EXPECT_LE(line.last, caption.last) << "line " << line << ", caption " << caption;
  }
}

// All of each label's ink is drawn, none of it under the speed bar or on the frame's lines.
TEST_F(DialogDrawingTest, SlowAndFastAreClearOfTheSpeedBarAndTheFrame) {
  auto* frame = Find<GroupFrame>("fam(0)");
  auto* bar = Find<QScrollBar>("hslSpeed");
  ASSERT_TRUE(frame != nullptr && bar != nullptr);
  const QImage frameDrawn = OwnPaint(frame);
  const QRect frameRect = DeviceRect(frame, &mDialog);
  const QRect barRect = DeviceRect(bar, &mDialog);

  for (const char* name : {"lbl(0)", "lbl(1)"}) {
    SCOPED_TRACE(name);
    auto* label = Find<QLabel>(name);
    ASSERT_NE(label, nullptr);
    const QRect ownInk = InkRect(OwnPaint(label));
    ASSERT_FALSE(ownInk.isNull()) << "nothing drawn";
    EXPECT_EQ(ownInk.size(),
              UnclippedInkSize(label->text(), label->font(), label->devicePixelRatioF()))
        << "part of the text is cut off";

    const QRect ink = ownInk.translated(DeviceRect(label, &mDialog).topLeft());
    EXPECT_FALSE(ink.intersects(barRect))
        << "ink rows " << ink.top() << "-" << ink.bottom() << ", bar from row " << barRect.top();
    int onFrame = 0;
    for (int y = ink.top(); y <= ink.bottom(); ++y) {
      for (int x = ink.left(); x <= ink.right(); ++x) {
        if (Inked(frameDrawn, x - frameRect.left(), y - frameRect.top())) ++onFrame;
      }
    }
    EXPECT_EQ(onFrame, 0) << "pixels of the frame's drawing within the label's ink";
  }
}

// The mark comes with the focus and goes with it.
TEST_F(DialogDrawingTest, AScrollBarShowsItHasTheFocus) {
  ShowActive();
  auto* list = Find<QComboBox>("cboBmp");
  ASSERT_NE(list, nullptr);
  for (const char* name : {"hslSpeed", "hslNumber"}) {
    SCOPED_TRACE(name);
    auto* bar = Find<QScrollBar>(name);
    ASSERT_NE(bar, nullptr);
    list->setFocus(Qt::TabFocusReason);
    ASSERT_FALSE(bar->hasFocus());
    const QImage unfocused = bar->grab().toImage();

    bar->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(bar->hasFocus());
    EXPECT_NE(bar->grab().toImage(), unfocused);

    list->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(bar->grab().toImage(), unfocused);
  }
}

}  // namespace
