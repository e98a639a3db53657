#include "app/frmSetting.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QWindow>

#include "app/FocusScrollBar.h"
#include "app/GroupFrame.h"
#include "app/TightTopLabel.h"
#include "app/Twips.h"
#include "app/frmScreen.h"
#include "platform/TaskbarHint.h"
#include "platform/WindowActivation.h"

namespace {

// A fixed dialog: title bar with a close box only, no minimise or maximise button.
constexpr Qt::WindowFlags kDialogFlags =
    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
    Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint;

// The client area of the given size, centred on owner's; Qt's own centring allows for a window
// frame it can only guess, and is off by that guess with or without a window manager.
QRect CentredOn(const QRect& owner, const QSize& size) {
  QRect client(QPoint(0, 0), size);
  client.moveCenter(owner.center());
  return client;
}

QRect TwipsRect(int leftTwips, int topTwips, int widthTwips, int heightTwips) {
  return {TwipsToPixels(leftTwips), TwipsToPixels(topTwips), TwipsToPixels(widthTwips),
          TwipsToPixels(heightTwips)};
}

// A frame or a button: both take their caption in the constructor.
template <class Control>
Control* MakeCaptioned(QWidget* parent, const char* name, const QString& caption,
                       const QRect& geometry) {
  auto* control = new Control(caption, parent);
  control->setObjectName(QString::fromLatin1(name));
  control->setGeometry(geometry);
  return control;
}

// The label keeps its top-left corner and takes the size of its text, now and after each
// change of text (see ShowNumber).
template <class Label = QLabel>
Label* MakeLabel(QWidget* parent, const char* name, const QString& caption, int leftTwips,
                 int topTwips) {
  auto* label = new Label(caption, parent);
  label->setObjectName(QString::fromLatin1(name));
  // Text from the top, not centred: the label's top is where its text begins.
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label->move(TwipsToPixels(leftTwips), TwipsToPixels(topTwips));
  label->adjustSize();
  return label;
}

void ShowNumber(QLabel* label, int value) {
  label->setText(QString::number(value));
  label->adjustSize();
}

struct ScrollRange {
  int minimum;
  int maximum;
  int largeChange;
  int value;
};

// Without tracking the value, and so the change notification, moves when the thumb is
// released, or at once on an arrow, trough or key step, never while the thumb is dragged.
QScrollBar* MakeScrollBar(QWidget* parent, const char* name, const ScrollRange& range,
                          const QRect& geometry) {
  auto* bar = new FocusScrollBar(Qt::Horizontal, parent);
  bar->setObjectName(QString::fromLatin1(name));
  bar->setRange(range.minimum, range.maximum);
  bar->setSingleStep(1);
  bar->setPageStep(range.largeChange);
  bar->setValue(range.value);
  bar->setTracking(false);
  // Qt's scroll bars take no focus by default; these are in the tab order.
  bar->setFocusPolicy(Qt::StrongFocus);
  bar->setGeometry(geometry);
  return bar;
}

// Qt's horizontal scroll bars take the vertical bar's inverted controls for Left and Right
// too, so Right would move the thumb left. Every other key keeps Qt's handling, which already
// matches a scroll bar's: Down and Page Down towards the maximum, Home and End to the ends.
bool StepHorizontally(QScrollBar& bar, const QKeyEvent& key) {
  if ((key.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
  switch (key.key()) {
    case Qt::Key_Left:
      bar.triggerAction(QAbstractSlider::SliderSingleStepSub);
      return true;
    case Qt::Key_Right:
      bar.triggerAction(QAbstractSlider::SliderSingleStepAdd);
      return true;
    default:
      return false;
  }
}

}  // namespace

frmSetting::frmSetting(frmScreen& owner) : QDialog(&owner, kDialogFlags), mOwner(owner) {
  setWindowTitle(QStringLiteral("设置"));
  setWindowModality(Qt::WindowModal);
  setFixedSize(TwipsToPixels(5100), TwipsToPixels(1815));

  CreateFrames();
  CreateSpeedControls();
  CreateNumberControls();
  CreatePictureControls();
  CreateButtons();
  SetTabOrder();
  mHslSpeed->installEventFilter(this);
  mHslNumber->installEventFilter(this);
  mHslSpeed->setFocus();
  FormLoad();
  SetSkipTaskbarHint(*this);
}

void frmSetting::CreateFrames() {
  mFam[0] = MakeCaptioned<GroupFrame>(this, "fam(0)", QStringLiteral("移动速度 (2-20) "),
                                      TwipsRect(105, 60, 3810, 870));
  mFam[1] = MakeCaptioned<GroupFrame>(this, "fam(1)", QStringLiteral("数目 (5-30) "),
                                      TwipsRect(105, 960, 2505, 735));
  mFam[2] = MakeCaptioned<GroupFrame>(this, "fam(2)", QStringLiteral("选图片"),
                                      TwipsRect(2700, 960, 1215, 735));
}

void frmSetting::CreateSpeedControls() {
  // 慢 and 快 have only a Han character's height between the caption and the speed bar.
  mLbl[0] = MakeLabel<TightTopLabel>(mFam[0], "lbl(0)", QStringLiteral("慢"), 195, 255);
  mLbl[1] = MakeLabel<TightTopLabel>(mFam[0], "lbl(1)", QStringLiteral("快"), 3210, 255);
  mHslSpeed = MakeScrollBar(mFam[0], "hslSpeed", {2, 20, 3, 10}, TwipsRect(150, 465, 3270, 255));
  mLblSpeed = MakeLabel(mFam[0], "lblSpeed", QStringLiteral("10"), 3480, 495);
  connect(mHslSpeed, &QScrollBar::valueChanged, this, &frmSetting::HslSpeedChange);
}

void frmSetting::CreateNumberControls() {
  mHslNumber = MakeScrollBar(mFam[1], "hslNumber", {5, 30, 3, 15}, TwipsRect(150, 315, 1965, 255));
  mLblNumber = MakeLabel(mFam[1], "lblNumber", QStringLiteral("15"), 2190, 345);
  connect(mHslNumber, &QScrollBar::valueChanged, this, &frmSetting::HslNumberChange);
}

void frmSetting::CreatePictureControls() {
  mCboBmp = new QComboBox(mFam[2]);
  mCboBmp->setObjectName(QStringLiteral("cboBmp"));
  mCboBmp->setEditable(false);
  mCboBmp->addItems({QStringLiteral("101"), QStringLiteral("102")});
  mCboBmp->setGeometry(TwipsRect(150, 285, 915, 300));
}

void frmSetting::CreateButtons() {
  mCmdOK = MakeCaptioned<QPushButton>(this, "cmdOK", QStringLiteral("确定(&O)"),
                                      TwipsRect(4005, 150, 1000, 350));
  mCmdCancel = MakeCaptioned<QPushButton>(this, "cmdCancel", QStringLiteral("取消"),
                                          TwipsRect(4005, 555, 1000, 350));
  // Every button of a dialog is an auto-default one, so Enter presses the button that has the
  // focus and OK otherwise.
  mCmdOK->setDefault(true);
  connect(mCmdOK, &QPushButton::clicked, this, &frmSetting::CmdOKClick);
  connect(mCmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void frmSetting::SetTabOrder() {
  setTabOrder(mHslSpeed, mHslNumber);
  setTabOrder(mHslNumber, mCboBmp);
  setTabOrder(mCboBmp, mCmdOK);
  setTabOrder(mCmdOK, mCmdCancel);
}

void frmSetting::FormLoad() { mCboBmp->setCurrentIndex(0); }

void frmSetting::HslSpeedChange(int value) { ShowNumber(mLblSpeed, value); }

void frmSetting::HslNumberChange(int value) { ShowNumber(mLblNumber, value); }

// The labels, not the scroll bars, are the source: each follows every change of its bar.
void frmSetting::CmdOKClick() {
  mOwner.mStarNumber = mLblNumber->text().toInt();
  mOwner.mSpeed = mLblSpeed->text().toInt();
  mOwner.mBmp = mCboBmp->currentText().toInt();
  accept();
}

// Placed on every show, before the window is mapped: the owner may have moved since the dialog
// was made.
void frmSetting::showEvent(QShowEvent* event) {
  setGeometry(CentredOn(mOwner.geometry(), size()));
  // The window's own signal, not the widget's change event: on Wayland Qt reports a minimised
  // window as normal again at once, since xdg-shell never tells a client it is minimised.
  if (QWindow* window = windowHandle()) {
    connect(window, &QWindow::windowStateChanged, this, &frmSetting::WindowStateChanged,
            Qt::UniqueConnection);
  }
  QDialog::showEvent(event);
}

// Some window managers offer minimise and maximise for every dialog whatever its hints say
// (openbox does), and Qt's own title bar on Wayland does too. A modal dialog that nobody can
// bring back would leave the program stuck, so a minimised dialog comes straight back. X11 maps
// it again; xdg-shell has no request that undoes a minimise, so there the dialog is hidden,
// which ends this round of the modal loop, and exec shows it afresh.
int frmSetting::exec() {
  int result = 0;
  do {
    mShowAgain = false;
    result = QDialog::exec();
  } while (mShowAgain);
  return result;
}

void frmSetting::WindowStateChanged(Qt::WindowState state) {
  if (state == Qt::WindowMinimized) {
    // Not from inside the state change: the window system is still delivering it.
    QTimer::singleShot(0, this, [this] {
      if (RestoresMinimised()) {
        setWindowState(windowState() & ~Qt::WindowMinimized);
        activateWindow();
      } else {
        ShowAfresh();
      }
    });
  } else if ((state == Qt::WindowMaximized || state == Qt::WindowFullScreen) &&
             !RestoresMinimised()) {
    // Qt's title bar on Wayland has just asked for this fixed-size window to be maximised. The
    // compositor answers with the maximised size, and the next frame at the dialog's own size
    // then breaks the protocol, which ends the connection and the program. So at once, before
    // that answer is taken, the window is given up and the dialog shown afresh at its size.
    ShowAfresh();
  }
}

void frmSetting::ShowAfresh() {
  if (!isVisible()) return;
  mShowAgain = true;
  hide();
  // Cleared, or the dialog would come back in the state it left.
  setWindowState(Qt::WindowNoState);
}

// No button is the cancel button: Esc does nothing here, where QDialog would reject. It is
// taken, not ignored, so it cannot reach the owner.
void frmSetting::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Cancel)) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

bool frmSetting::eventFilter(QObject* watched, QEvent* event) {
  auto* bar = qobject_cast<QScrollBar*>(watched);
  if (bar != nullptr && event->type() == QEvent::KeyPress &&
      StepHorizontally(*bar, *static_cast<QKeyEvent*>(event))) {
    return true;
  }
  return QDialog::eventFilter(watched, event);
}
