#pragma once
// A screen window whose start-up steps are recorded, a stand-in user who answers the settings
// dialog as soon as it is up, and the pixel classes the window's pictures are checked by.

#include <gtest/gtest.h>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QTimer>
#include <functional>
#include <vector>

#include "StoreImage.h"
#include "app/frmScreen.h"
#include "app/frmSetting.h"
#include "drawing/DrawingLayer.h"
#include "engine/cStar.h"
#include "testing/ScreenProbe.h"
#include "testing/StarTable.h"

// What frmScreen reports from each step of Load, with what was true at that moment.
struct StepRecord {
  StartupStep step;
  bool timerEnabled;
  bool engineExists;
};

class RecordingScreen : public frmScreen {
 public:
  std::vector<StepRecord> mSteps;
  std::size_t mTableAtVrScreen = 0;
  std::function<void(StartupStep)> mOnStep;  // runs after the step is recorded

  std::vector<StartupStep> Steps() const {
    std::vector<StartupStep> steps;
    for (const StepRecord& record : mSteps) steps.push_back(record.step);
    return steps;
  }

  QLabel* Info() const { return findChild<QLabel*>(QStringLiteral("lblInfo")); }

 protected:
  void StartupStepDone(StartupStep step) override {
    mSteps.push_back(
        {step, ScreenProbe::TimerEnabled(*this), ScreenProbe::Engine(*this) != nullptr});
    if (step == StartupStep::VrScreen) {
      mTableAtVrScreen = StarTable(*ScreenProbe::Engine(*this)).size();
    }
    if (mOnStep) mOnStep(step);
  }
};

// Polls for the modal settings dialog and hands it to `answer` once, as a user would answer
// it; the dialog is up only inside Load, so the answer runs in the dialog's own event loop.
class DialogAnswerer {
 public:
  using Answer = std::function<void(frmSetting&)>;

  explicit DialogAnswerer(Answer answer) : mAnswer(std::move(answer)) {
    QObject::connect(&mPoll, &QTimer::timeout, [this] {
      auto* dialog = qobject_cast<frmSetting*>(QApplication::activeModalWidget());
      if (dialog == nullptr) return;
      mPoll.stop();
      mSeen = true;
      mAnswer(*dialog);
    });
    mPoll.start(5);
  }

  bool Seen() const { return mSeen; }

 private:
  Answer mAnswer;
  QTimer mPoll;
  bool mSeen = false;
};

inline void CloseBox(frmSetting& dialog) { dialog.close(); }

// Pixel classes of the window: black, the hint's red (its anti-aliased edge included) and
// anything else, which on this window can only be a star.
enum class PixelClass { Black, HintRed, Other };

inline PixelClass Classify(QRgb pixel) {
  if ((pixel & 0xffffffu) == 0) return PixelClass::Black;
  if (qRed(pixel) >= 96 && qGreen(pixel) < 64 && qBlue(pixel) < 64) return PixelClass::HintRed;
  return PixelClass::Other;
}

// How many pixels of each class lie inside and outside `area`.
struct PixelCensus {
  int insideRed = 0;
  int insideOther = 0;
  int outsideRed = 0;
  int outsideOther = 0;
};

inline PixelCensus Census(const QImage& image, const QRect& area) {
  PixelCensus census;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const PixelClass kind = Classify(image.pixel(x, y));
      const bool inside = area.contains(x, y);
      if (kind == PixelClass::HintRed) ++(inside ? census.insideRed : census.outsideRed);
      if (kind == PixelClass::Other) ++(inside ? census.insideOther : census.outsideOther);
    }
  }
  return census;
}

// What the window shows on screen: its backing store, into which the frames are written.
inline QImage Shown(QWidget& window) { return StoreImage(window); }

// Every test starts from the live-object count it finds and must leave it there.
class ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override { mLiveAtStart = GetLiveObjectCount(); }

  int mLiveAtStart = 0;
};
