#pragma once
// The start-up form: the borderless, screen-sized black window the animation runs on.
// It holds the three start-up settings, which the settings dialog writes, and the one engine.
//
// Load runs the start-up sequence: size to the screen, show, let painting run, the defaults,
// the settings dialog, painting again, the engine configured (StarsNumber, Speed, VrScreen,
// StarPicture, MaskColor), and last the frame timer. Each tick draws one frame. Esc, and only
// Esc, unloads the window: the engine is released and the program ends with status 0.
//
// Qt's virtuals (keyPressEvent, paintEvent, ...) keep Qt's names; everything of ours follows
// the program's own naming.

#include <QWidget>
#include <cstdint>
#include <memory>

class QLabel;
class QtWindowBridge;
class PacedTimer;
class cStar;

// The steps of Load, in their order, as StartupStepDone reports them.
enum class StartupStep {
  Shown,
  Defaults,
  SettingsClosed,
  Repainted,
  StarsNumber,
  Speed,
  VrScreen,
  StarPicture,
  MaskColor,
  TimerEnabled,
};

class frmScreen : public QWidget {
  Q_OBJECT

 public:
  explicit frmScreen(QWidget* parent = nullptr);
  ~frmScreen() override;

  // The start-up sequence. It stops early, leaving no engine, if the window is unloaded while
  // it lets events run.
  void Load();
  // Whether the window has been unloaded; the program is then over.
  bool Unloaded() const { return mUnloaded; }

  std::int32_t mStarNumber = 15;
  std::int32_t mSpeed = 10;
  std::int32_t mBmp = 101;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

  // Called after each step of Load; tests observe the order here.
  virtual void StartupStepDone(StartupStep step);

 private:
  // Tests see the engine and the frame timer through testing/ScreenProbe.h.
  friend struct ScreenProbe;

  void CreateInfoLabel();
  void ShowFramesOnly();
  void SizeToScreen();
  void ConfigureEngine();
  void TmrStarsTimer();
  void FormUnload();
  cStar& Star();  // the engine, created on first use

  QLabel* lblInfo = nullptr;
  PacedTimer* tmrStars = nullptr;
  std::shared_ptr<QtWindowBridge> mScreen;
  std::unique_ptr<cStar> mStar;
  bool mUnloaded = false;
};
