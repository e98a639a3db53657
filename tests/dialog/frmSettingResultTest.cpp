// What the user does in the dialog and what reaches the screen window's settings.
#include <QCloseEvent>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <memory>

#include "DialogFixture.h"
#include "drawing/DrawingLayer.h"
#include "engine/cStar.h"
#include "testing/MemoryWindow.h"
#include "testing/StarTable.h"

namespace {

enum class Outcome { Accepted, Rejected, StillOpen };

struct ResultCase;

class DialogResultTest : public DialogTest, public ::testing::WithParamInterface<ResultCase> {
 public:
  void ClickOK() { QTest::mouseClick(Find<QPushButton>("cmdOK"), Qt::LeftButton); }
  void ClickCancel() { QTest::mouseClick(Find<QPushButton>("cmdCancel"), Qt::LeftButton); }
  // What the window manager sends when the close box is clicked.
  void CloseBox() {
    QCloseEvent close;
    QApplication::sendEvent(mDialog.windowHandle(), &close);
  }
  Outcome Seen() const {
    if (mDialog.isVisible()) return Outcome::StillOpen;
    return mDialog.result() == QDialog::Accepted ? Outcome::Accepted : Outcome::Rejected;
  }
};

struct ResultCase {
  const char* name;
  std::function<void(DialogResultTest&)> act;
  Outcome outcome;
  Settings written;
};

// Test names show the row, not its bytes.
void PrintTo(const ResultCase& c, std::ostream* os) { *os << c.name; }

using D = DialogResultTest;

// The focus starts on hslSpeed; Tab moves it along hslNumber, cboBmp, cmdOK, cmdCancel.
const ResultCase kResultCases[] = {
    {"OkUntouchedGivesTheDefaults", [](D& t) { t.ClickOK(); }, Outcome::Accepted, {15, 10, 101}},
    {"ArrowAndPageKeysMoveBothBars",
     [](D& t) {
       t.Press(Qt::Key_Right);
       t.Press(Qt::Key_Tab);
       t.Press(Qt::Key_PageDown);
       t.ClickOK();
     },
     Outcome::Accepted,
     {18, 11, 101}},
    {"LowEndsOfBothBars",
     [](D& t) {
       t.Press(Qt::Key_Home);
       t.Press(Qt::Key_Tab);
       t.PressTimes(Qt::Key_Left, 12);
       t.ClickOK();
     },
     Outcome::Accepted,
     {5, 2, 101}},
    {"HighEndsOfBothBars",
     [](D& t) {
       t.Press(Qt::Key_End);
       t.Press(Qt::Key_Tab);
       t.PressTimes(Qt::Key_PageDown, 6);
       t.ClickOK();
     },
     Outcome::Accepted,
     {30, 20, 101}},
    {"TwentyFiveStarsPassThroughUnclamped",
     [](D& t) {
       t.Press(Qt::Key_Tab);
       t.Press(Qt::Key_End);
       t.PressTimes(Qt::Key_Left, 5);
       t.ClickOK();
     },
     Outcome::Accepted,
     {25, 10, 101}},
    {"PictureOneOhTwoIsPassedOn",
     [](D& t) {
       t.PressTimes(Qt::Key_Tab, 2);
       t.Press(Qt::Key_Down);
       t.ClickOK();
     },
     Outcome::Accepted,
     {15, 10, 102}},
    {"EnterOnAScrollBarPressesOk",
     [](D& t) {
       t.Press(Qt::Key_Left);
       t.Press(Qt::Key_Return);
     },
     Outcome::Accepted,
     {15, 9, 101}},
    {"KeypadEnterOnAScrollBarPressesOk",
     [](D& t) { t.Press(Qt::Key_Enter, Qt::KeypadModifier); },
     Outcome::Accepted,
     {15, 10, 101}},
    {"EnterOnTheListPressesOk",
     [](D& t) {
       t.PressTimes(Qt::Key_Tab, 2);
       t.Press(Qt::Key_Down);
       t.Press(Qt::Key_Return);
     },
     Outcome::Accepted,
     {15, 10, 102}},
    {"EnterOnOkPressesOk",
     [](D& t) {
       t.PressTimes(Qt::Key_Tab, 3);
       t.Press(Qt::Key_Return);
     },
     Outcome::Accepted,
     {15, 10, 101}},
    {"EnterOnCancelPressesCancel",
     [](D& t) {
       t.Press(Qt::Key_Right);
       t.PressTimes(Qt::Key_Tab, 4);
       t.Press(Qt::Key_Return);
     },
     Outcome::Rejected, kUnwritten},
    {"EnterAfterLeavingCancelPressesOkAgain",
     [](D& t) {
       t.PressTimes(Qt::Key_Tab, 5);
       t.Press(Qt::Key_Return);
     },
     Outcome::Accepted,
     {15, 10, 101}},
    {"AltOPressesOkFromAnyControl",
     [](D& t) {
       t.PressTimes(Qt::Key_Tab, 4);
       t.Press(Qt::Key_O, Qt::AltModifier);
       t.WaitUntilClosed();
     },
     Outcome::Accepted,
     {15, 10, 101}},
    {"CancelAfterChangesWritesNothing",
     [](D& t) {
       t.Press(Qt::Key_End);
       t.ClickCancel();
     },
     Outcome::Rejected, kUnwritten},
    {"CloseBoxActsAsCancel",
     [](D& t) {
       t.Press(Qt::Key_End);
       t.CloseBox();
     },
     Outcome::Rejected, kUnwritten},
    {"EscOnAScrollBarDoesNothing", [](D& t) { t.Press(Qt::Key_Escape); }, Outcome::StillOpen,
     kUnwritten},
    {"EscOnTheListDoesNothing",
     [](D& t) {
       t.PressTimes(Qt::Key_Tab, 2);
       t.Press(Qt::Key_Escape);
     },
     Outcome::StillOpen, kUnwritten},
    {"EscOnCancelDoesNothing",
     [](D& t) {
       t.PressTimes(Qt::Key_Tab, 4);
       t.Press(Qt::Key_Escape);
     },
     Outcome::StillOpen, kUnwritten},
};

TEST_P(DialogResultTest, ReachesTheOwner) {
  ShowActive();
  GetParam().act(*this);
  EXPECT_EQ(Seen(), GetParam().outcome);
  EXPECT_EQ(OwnerSettings(), GetParam().written);
}

INSTANTIATE_TEST_SUITE_P(Dialog, DialogResultTest, ::testing::ValuesIn(kResultCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The way the screen window runs it: exec returns once OK has been pressed.
TEST_F(DialogTest, ExecReturnsAcceptedWithTheChoiceWritten) {
  QTimer::singleShot(0, &mDialog, [this] {
    QTest::keyClick(Find<QWidget>("hslNumber"), Qt::Key_Right);
    QTest::mouseClick(Find<QPushButton>("cmdOK"), Qt::LeftButton);
  });
  EXPECT_EQ(mDialog.exec(), QDialog::Accepted);
  EXPECT_EQ(OwnerSettings(), (Settings{16, 10, 101}));
}

// The dialog passes 21 to 30 on as chosen; the engine is what holds the table to 20.
TEST_F(DialogTest, TwentyFiveStarsReachTheEngineAsTwenty) {
  ShowActive();
  Press(Qt::Key_Tab);
  Press(Qt::Key_End);
  PressTimes(Qt::Key_Left, 5);
  QTest::mouseClick(Find<QPushButton>("cmdOK"), Qt::LeftButton);
  ASSERT_EQ(mOwner.mStarNumber, 25);

  const int liveBefore = GetLiveObjectCount();
  {
    cStar engine;
    engine.StarsNumber(mOwner.mStarNumber);
    engine.VrScreen(std::make_shared<MemoryWindow>(64, 48));
    EXPECT_EQ(StarTable(engine).size(), 20u);
  }
  EXPECT_EQ(GetLiveObjectCount(), liveBefore);
}

}  // namespace
