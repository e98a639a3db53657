#include "app/frmScreen.h"

#include <gtest/gtest.h>
#include <QComboBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

#include "ScreenFixture.h"
#include "app/Twips.h"

namespace {

void PressOk(frmSetting& dialog) {
  dialog.findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
}

void ChooseTwentyFiveSunsAtTopSpeed(frmSetting& dialog) {
  dialog.findChild<QScrollBar*>(QStringLiteral("hslNumber"))->setValue(25);
  dialog.findChild<QScrollBar*>(QStringLiteral("hslSpeed"))->setValue(20);
  dialog.findChild<QComboBox*>(QStringLiteral("cboBmp"))->setCurrentIndex(1);
  PressOk(dialog);
}

const std::vector<StartupStep> kFullSequence = {
    StartupStep::Shown,        StartupStep::Defaults,    StartupStep::SettingsClosed,
    StartupStep::Repainted,    StartupStep::StarsNumber, StartupStep::Speed,
    StartupStep::VrScreen,     StartupStep::StarPicture, StartupStep::MaskColor,
    StartupStep::TimerEnabled,
};

struct StartupCase {
  const char* name;
  DialogAnswerer::Answer answer;
  std::int32_t starNumber;
  std::int32_t speed;
  std::int32_t bmp;
  std::size_t tableSize;  // the engine holds at most 20 stars
};

class StartupTest : public ScreenTest, public ::testing::WithParamInterface<StartupCase> {};

TEST_P(StartupTest, ConfiguresTheEngineInItsOrderAndEnablesTheTimerLast) {
  const StartupCase& row = GetParam();
  RecordingScreen screen;
  // Values the defaults must replace before the dialog starts from them.
  screen.mStarNumber = 7;
  screen.mSpeed = 3;
  screen.mBmp = 102;

  DialogAnswerer user(row.answer);
  screen.Load();

  EXPECT_TRUE(user.Seen());
  EXPECT_EQ(screen.Steps(), kFullSequence);
  for (const StepRecord& record : screen.mSteps) {
    const bool last = record.step == StartupStep::TimerEnabled;
    EXPECT_EQ(record.timerEnabled, last) << "at step " << static_cast<int>(record.step);
    const bool configuring = record.step >= StartupStep::StarsNumber;
    EXPECT_EQ(record.engineExists, configuring) << "at step " << static_cast<int>(record.step);
  }
  EXPECT_EQ(screen.mTableAtVrScreen, row.tableSize) << "StarsNumber must come before VrScreen";
  EXPECT_EQ(screen.mStarNumber, row.starNumber);
  EXPECT_EQ(screen.mSpeed, row.speed);
  EXPECT_EQ(screen.mBmp, row.bmp);
  EXPECT_TRUE(ScreenProbe::TimerEnabled(screen));
}

INSTANTIATE_TEST_SUITE_P(
    DialogAnswers, StartupTest,
    ::testing::Values(StartupCase{"OkUntouched", PressOk, 15, 10, 101, 15},
                      StartupCase{"CloseBoxKeepsDefaults", CloseBox, 15, 10, 101, 15},
                      StartupCase{"OkWithTwentyFiveSuns", ChooseTwentyFiveSunsAtTopSpeed, 25, 20,
                                  102, 20}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScreenTest, CoversTheScreenWithTheHintAtItsPlaceTopLeft) {
  RecordingScreen screen;
  DialogAnswerer user(CloseBox);
  screen.Load();

  EXPECT_EQ(screen.geometry(), screen.screen()->geometry());
  EXPECT_TRUE(screen.isFullScreen());
  EXPECT_TRUE(screen.windowFlags().testFlag(Qt::FramelessWindowHint));

  const QLabel* info = screen.Info();
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->text(), QStringLiteral("按 Esc 结束演示"));
  EXPECT_EQ(info->pos(), QPoint(TwipsToPixels(60), TwipsToPixels(60)));
  EXPECT_EQ(info->size(), info->sizeHint()) << "sized to its text";
  EXPECT_EQ(info->palette().color(QPalette::WindowText), QColor(Qt::red));
  EXPECT_FALSE(info->autoFillBackground());
  const QFont font = info->font();
  EXPECT_EQ(font.families().value(0), QStringLiteral("宋体"));
  EXPECT_DOUBLE_EQ(font.pointSizeF(), 15.75);
  EXPECT_TRUE(font.bold());
  EXPECT_TRUE(font.italic());
}

TEST_F(ScreenTest, TheStillImageHoldsTheRedHintAndTheFramesShowStarsOverIt) {
  RecordingScreen screen;
  DialogAnswerer user(CloseBox);
  screen.Load();
  // The window's pictures are in device pixels.
  const qreal ratio = screen.devicePixelRatioF();
  const QRect label = screen.Info()->geometry();
  const QRect hintArea(label.topLeft() * ratio, label.size() * ratio);

  // No tick has come yet: the window shows what the engine took as its background.
  const PixelCensus still = Census(Shown(screen), hintArea);
  EXPECT_GT(still.insideRed, 50);
  EXPECT_EQ(still.outsideRed + still.outsideOther, 0) << "black away from the hint";

  QTest::qWait(400);
  EXPECT_FALSE(screen.Info()->isVisible()) << "the label would paint over the stars";
  const PixelCensus frame = Census(Shown(screen), hintArea);
  EXPECT_GT(frame.outsideOther, 0) << "stars in flight";
  // Stars may cross the hint, but most of it stays visible behind them.
  EXPECT_GT(frame.insideRed, still.insideRed / 2) << "the frame keeps the still image's hint";
}

struct EscCase {
  const char* name;
  Qt::KeyboardModifiers modifiers;
};

class EscTest : public ScreenTest, public ::testing::WithParamInterface<EscCase> {};

TEST_P(EscTest, EndsTheProgramWithStatusZeroAndEveryDrawingObjectFreed) {
  RecordingScreen screen;
  DialogAnswerer user(CloseBox);
  screen.Load();
  ASSERT_TRUE(ScreenProbe::TimerEnabled(screen));

  QTimer::singleShot(150, &screen,
                     [&] { QTest::keyClick(&screen, Qt::Key_Escape, GetParam().modifiers); });
  QTimer watchdog;
  watchdog.setSingleShot(true);
  QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(99); });
  watchdog.start(10000);

  EXPECT_EQ(QApplication::exec(), 0);
  EXPECT_TRUE(screen.Unloaded());
  EXPECT_FALSE(screen.isVisible());
  EXPECT_EQ(ScreenProbe::Engine(screen), nullptr);
  EXPECT_EQ(GetLiveObjectCount(), mLiveAtStart);

  // No tick comes after the unload; one would create a fresh engine.
  QTest::qWait(100);
  EXPECT_EQ(ScreenProbe::Engine(screen), nullptr);
  EXPECT_FALSE(ScreenProbe::TimerEnabled(screen));
}

INSTANTIATE_TEST_SUITE_P(Keys, EscTest,
                         ::testing::Values(EscCase{"Esc", Qt::NoModifier},
                                           EscCase{"ShiftEsc", Qt::ShiftModifier}),
                         [](const auto& info) { return std::string(info.param.name); });

struct InputCase {
  const char* name;
  std::function<void(QWidget&)> act;
};

class OtherInputTest : public ScreenTest, public ::testing::WithParamInterface<InputCase> {};

TEST_P(OtherInputTest, ChangesNothing) {
  RecordingScreen screen;
  DialogAnswerer user(CloseBox);
  screen.Load();
  const cStar* engine = ScreenProbe::Engine(screen);
  QTest::qWait(50);

  GetParam().act(screen);
  QTest::qWait(100);

  EXPECT_FALSE(screen.Unloaded());
  EXPECT_TRUE(screen.isVisible());
  EXPECT_EQ(ScreenProbe::Engine(screen), engine);
  EXPECT_TRUE(ScreenProbe::TimerEnabled(screen));
}

void Key(QWidget& window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QTest::keyClick(&window, key, modifiers);
}

const QPoint kMiddle(300, 200);

INSTANTIATE_TEST_SUITE_P(
    KeysAndClicks, OtherInputTest,
    ::testing::Values(
        InputCase{"Return", [](QWidget& w) { Key(w, Qt::Key_Return); }},
        InputCase{"Space", [](QWidget& w) { Key(w, Qt::Key_Space); }},
        InputCase{"LetterQ", [](QWidget& w) { Key(w, Qt::Key_Q); }},
        InputCase{"AltF4", [](QWidget& w) { Key(w, Qt::Key_F4, Qt::AltModifier); }},
        InputCase{"CtrlC", [](QWidget& w) { Key(w, Qt::Key_C, Qt::ControlModifier); }},
        InputCase{"LeftClick",
                  [](QWidget& w) { QTest::mouseClick(&w, Qt::LeftButton, {}, kMiddle); }},
        InputCase{"RightClick",
                  [](QWidget& w) { QTest::mouseClick(&w, Qt::RightButton, {}, kMiddle); }},
        InputCase{"DoubleClick",
                  [](QWidget& w) { QTest::mouseDClick(&w, Qt::LeftButton, {}, kMiddle); }},
        InputCase{"ClickOnTheHint",
                  [](QWidget& w) { QTest::mouseClick(&w, Qt::LeftButton, {}, QPoint(10, 10)); }}),
    [](const auto& info) { return std::string(info.param.name); });

// Load lets events run twice, and an Esc in either must end the show there: no event loop is
// running yet for the unload to quit.
struct EarlyEscCase {
  const char* name;
  bool beforeLoad;          // posted before Load, so the first event run delivers it
  StartupStep postedAfter;  // otherwise posted once this step is done
  StartupStep lastStep;
  bool dialogShown;
};

class EarlyEscTest : public ScreenTest, public ::testing::WithParamInterface<EarlyEscCase> {
 protected:
  // Quitting while no event loop runs leaves Qt's quit request standing, and every event loop
  // started later, a dialog's included, would end at once. Starting the application's loop
  // clears it; the program itself just ends.
  void TearDown() override {
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    QApplication::exec();
  }
};

void PostEsc(QWidget& window) {
  QCoreApplication::postEvent(&window,
                              new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
}

TEST_P(EarlyEscTest, EndsTheStartUpWithoutAnEngine) {
  const EarlyEscCase& row = GetParam();
  RecordingScreen screen;
  if (row.beforeLoad) PostEsc(screen);
  screen.mOnStep = [&](StartupStep step) {
    if (!row.beforeLoad && step == row.postedAfter) PostEsc(screen);
  };
  DialogAnswerer user(CloseBox);
  screen.Load();

  EXPECT_TRUE(screen.Unloaded());
  EXPECT_EQ(screen.mSteps.back().step, row.lastStep);
  EXPECT_EQ(user.Seen(), row.dialogShown);
  EXPECT_EQ(ScreenProbe::Engine(screen), nullptr);
  EXPECT_FALSE(ScreenProbe::TimerEnabled(screen));
  EXPECT_EQ(GetLiveObjectCount(), mLiveAtStart);
}

INSTANTIATE_TEST_SUITE_P(Moments, EarlyEscTest,
                         ::testing::Values(EarlyEscCase{"BeforeTheDialog", true, StartupStep::Shown,
                                                        StartupStep::Shown, false},
                                           EarlyEscCase{"RightAfterTheDialog", false,
                                                        StartupStep::SettingsClosed,
                                                        StartupStep::Repainted, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
