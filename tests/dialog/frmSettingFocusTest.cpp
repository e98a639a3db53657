// Where the keyboard goes: the first control, and the order Tab and Shift+Tab follow.
#include <QStringList>

#include "DialogFixture.h"

namespace {

TEST_F(DialogTest, OpensOnSpeedAndTabsThroughTheControlsOnly) {
  ShowActive();
  EXPECT_EQ(FocusName(), QStringLiteral("hslSpeed"));

  // A full round comes back to the start, so no frame or label is in the chain.
  QStringList forward;
  for (int i = 0; i < 5; ++i) {
    Press(Qt::Key_Tab);
    forward << FocusName();
  }
  EXPECT_EQ(forward, (QStringList{"hslNumber", "cboBmp", "cmdOK", "cmdCancel", "hslSpeed"}));

  QStringList backward;
  for (int i = 0; i < 5; ++i) {
    Press(Qt::Key_Backtab, Qt::ShiftModifier);
    backward << FocusName();
  }
  EXPECT_EQ(backward, (QStringList{"cmdCancel", "cmdOK", "cboBmp", "hslNumber", "hslSpeed"}));
}

}  // namespace
