#include "app/frmScreen.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>

#include "app/Twips.h"
#include "app/frmSetting.h"
#include "engine/cStar.h"
#include "platform/PacedTimer.h"
#include "platform/QtWindowBridge.h"
#include "platform/ResourcePicture.h"
#include "platform/TaskbarHint.h"
#include "platform/WindowActivation.h"

namespace {

// No Linux font answers to the Song face the caption asks for. The two Song-style faces that
// follow it cover simplified Chinese; without them fontconfig falls back to a Japanese sans.
QFont InfoFont() {
  QFont font;
  font.setFamilies({QStringLiteral("宋体"), QStringLiteral("Noto Serif CJK SC"),
                    QStringLiteral("AR PL UMing CN")});
  font.setPointSizeF(15.75);
  font.setBold(true);
  font.setItalic(true);
  return font;
}

}  // namespace

frmScreen::frmScreen(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint),
      tmrStars(new PacedTimer(this)),
      mScreen(std::make_shared<QtWindowBridge>(*this, [this] { ShowFramesOnly(); })) {
  QPalette black = palette();
  black.setColor(QPalette::Window, Qt::black);
  setPalette(black);
  // Black until the first frame; from then on the frame covers the window.
  setAutoFillBackground(true);
  // The size the form was laid out at; Load replaces it with the screen's.
  resize(TwipsToPixels(7200), TwipsToPixels(5595));

  CreateInfoLabel();
  tmrStars->Interval(1);
  connect(tmrStars, &PacedTimer::Tick, this, &frmScreen::TmrStarsTimer);
  SetSkipTaskbarHint(*this);
}

frmScreen::~frmScreen() = default;

void frmScreen::CreateInfoLabel() {
  lblInfo = new QLabel(QStringLiteral("按 Esc 结束演示"), this);
  lblInfo->setObjectName(QStringLiteral("lblInfo"));
  lblInfo->setFont(InfoFont());
  QPalette red = lblInfo->palette();
  red.setColor(QPalette::WindowText, Qt::red);
  lblInfo->setPalette(red);
  lblInfo->setAutoFillBackground(false);
  lblInfo->move(TwipsToPixels(60), TwipsToPixels(60));
  lblInfo->adjustSize();
}

// From the first frame on the frame is all the window shows: it holds the hint as the still
// image took it, so the label would only paint over stars, and a background fill would paint
// over the frame, which lives in the backing store Qt repaints into.
void frmScreen::ShowFramesOnly() {
  lblInfo->hide();
  setAutoFillBackground(false);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void frmScreen::StartupStepDone(StartupStep /*step*/) {}

// Without a window manager a full-screen request alone does not resize the window, so the
// geometry comes first.
void frmScreen::SizeToScreen() {
  const QScreen* target = screen() != nullptr ? screen() : QGuiApplication::primaryScreen();
  if (target != nullptr) setGeometry(target->geometry());
}

// Events run twice here, and Esc may arrive in either: the sequence then ends with the
// window, since no event loop is running yet that quitting could end.
void frmScreen::Load() {
  SizeToScreen();
  showFullScreen();
  QCoreApplication::processEvents();
  SettleShownWindow(*this);
  StartupStepDone(StartupStep::Shown);
  if (mUnloaded) return;

  mStarNumber = 15;
  mSpeed = 10;
  mBmp = 101;
  StartupStepDone(StartupStep::Defaults);

  {
    frmSetting dialog(*this);
    dialog.exec();
  }
  // Esc must work at once, with no click to bring the keyboard back from the dialog.
  TakeKeyboardBack(*this);
  StartupStepDone(StartupStep::SettingsClosed);
  QCoreApplication::processEvents();
  StartupStepDone(StartupStep::Repainted);
  if (mUnloaded) return;

  ConfigureEngine();
  // Only now: no tick may reach an engine without its window, table or picture.
  tmrStars->Enabled(true);
  StartupStepDone(StartupStep::TimerEnabled);
}

// The engine relies on this order: the table is sized by VrScreen from the StarsNumber then
// in force, and every star draw needs the picture.
void frmScreen::ConfigureEngine() {
  Star().StarsNumber(mStarNumber);
  StartupStepDone(StartupStep::StarsNumber);
  Star().Speed(mSpeed);
  StartupStepDone(StartupStep::Speed);
  Star().VrScreen(mScreen);
  StartupStepDone(StartupStep::VrScreen);
  Star().StarPicture(LoadResPicture(mBmp));
  StartupStepDone(StartupStep::StarPicture);
  Star().MaskColor(0);
  StartupStepDone(StartupStep::MaskColor);
}

cStar& frmScreen::Star() {
  if (mStar == nullptr) mStar = std::make_unique<cStar>();
  return *mStar;
}

void frmScreen::TmrStarsTimer() { Star().PaintStar(); }

void frmScreen::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    close();
    return;
  }
  event->ignore();
}

void frmScreen::closeEvent(QCloseEvent* event) {
  FormUnload();
  event->accept();
}

// The timer stops first, so no tick can come after the engine and create a fresh one.
void frmScreen::FormUnload() {
  tmrStars->Enabled(false);
  mStar.reset();
  mUnloaded = true;
  QCoreApplication::exit(0);
}

void frmScreen::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  mScreen->PaintFrame(painter, event->region());
}
