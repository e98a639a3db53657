// The scroll bars report a change on an arrow or trough click at once, and on a thumb drag
// only when the thumb is let go; the label follows the report, not the thumb.
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>

#include "DialogFixture.h"

namespace {

// Where the style draws one part of a horizontal scroll bar as it stands.
QRect PartRect(const QScrollBar* bar, QStyle::SubControl part) {
  QStyleOptionSlider option;
  option.initFrom(bar);
  option.subControls = QStyle::SC_All;
  option.orientation = Qt::Horizontal;
  option.state |= QStyle::State_Horizontal;
  option.minimum = bar->minimum();
  option.maximum = bar->maximum();
  option.sliderPosition = bar->sliderPosition();
  option.sliderValue = bar->value();
  option.singleStep = bar->singleStep();
  option.pageStep = bar->pageStep();
  return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, part, bar);
}

// A move with the left button held, as a drag delivers it.
void DragTo(QScrollBar* bar, QPoint pos) {
  QMouseEvent move(QEvent::MouseMove, pos, bar->mapToGlobal(pos), Qt::NoButton, Qt::LeftButton,
                   Qt::NoModifier);
  QApplication::sendEvent(bar, &move);
}

TEST_F(DialogTest, DraggingTheThumbReportsOnlyOnRelease) {
  ShowActive();
  auto* bar = Find<QScrollBar>("hslSpeed");
  auto* label = Find<QLabel>("lblSpeed");
  ASSERT_TRUE(bar != nullptr && label != nullptr);
  const QPoint grab = PartRect(bar, QStyle::SC_ScrollBarSlider).center();

  QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, grab);
  for (int dx = 10; dx <= 60; dx += 10) DragTo(bar, grab + QPoint(dx, 0));
  ASSERT_GT(bar->sliderPosition(), 10) << "the drag did not move the thumb";
  EXPECT_EQ(bar->value(), 10);
  EXPECT_EQ(label->text(), QStringLiteral("10"));

  QTest::mouseRelease(bar, Qt::LeftButton, Qt::NoModifier, grab + QPoint(60, 0));
  EXPECT_EQ(bar->value(), bar->sliderPosition());
  EXPECT_EQ(label->text(), QString::number(bar->sliderPosition()));
}

struct ClickCase {
  const char* name;
  QStyle::SubControl part;
  const char* labelAfterPress;
};

// Test names show the row, not its bytes.
void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.name; }

class DialogClickTest : public DialogTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(DialogClickTest, ReportsAtOnce) {
  ShowActive();
  auto* bar = Find<QScrollBar>("hslSpeed");
  auto* label = Find<QLabel>("lblSpeed");
  ASSERT_TRUE(bar != nullptr && label != nullptr);
  const QRect part = PartRect(bar, GetParam().part);
  ASSERT_FALSE(part.isEmpty());

  QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, part.center());
  EXPECT_EQ(label->text(), QString::fromLatin1(GetParam().labelAfterPress));
  QTest::mouseRelease(bar, Qt::LeftButton, Qt::NoModifier, part.center());
  EXPECT_EQ(label->text(), QString::fromLatin1(GetParam().labelAfterPress));
}

const ClickCase kClickCases[] = {
    {"RightArrowStepsOne", QStyle::SC_ScrollBarAddLine, "11"},
    {"LeftArrowStepsOne", QStyle::SC_ScrollBarSubLine, "9"},
    {"RightTroughStepsThree", QStyle::SC_ScrollBarAddPage, "13"},
    {"LeftTroughStepsThree", QStyle::SC_ScrollBarSubPage, "7"},
};

INSTANTIATE_TEST_SUITE_P(Dialog, DialogClickTest, ::testing::ValuesIn(kClickCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
