#pragma once
// A settings dialog over a screen window whose settings are set to a value the dialog never
// writes, so a test sees whether OK wrote them. Controls are found by their design names.

#include <gtest/gtest.h>
#include <QApplication>
#include <QTest>
#include <QWidget>
#include <cstdint>

#include "app/frmScreen.h"
#include "app/frmSetting.h"

struct Settings {
  std::int32_t starNumber;
  std::int32_t speed;
  std::int32_t bmp;
  bool operator==(const Settings&) const = default;
};

inline void PrintTo(const Settings& s, std::ostream* os) {
  *os << "{stars " << s.starNumber << ", speed " << s.speed << ", bmp " << s.bmp << "}";
}

constexpr Settings kUnwritten{-1, -1, -1};

class DialogTest : public ::testing::Test {
 public:  // the case tables act on the fixture from outside
  DialogTest() {
    mOwner.mStarNumber = kUnwritten.starNumber;
    mOwner.mSpeed = kUnwritten.speed;
    mOwner.mBmp = kUnwritten.bmp;
  }

  Settings OwnerSettings() const { return {mOwner.mStarNumber, mOwner.mSpeed, mOwner.mBmp}; }

  // The named control; fails the test when there is none of that kind.
  template <class Control>
  Control* Find(const char* name) {
    auto* control = mDialog.findChild<Control*>(QString::fromLatin1(name));
    EXPECT_NE(control, nullptr) << "no control " << name;
    return control;
  }

  // Shows the dialog and waits until it has the keyboard, as the user would find it.
  void ShowActive() {
    mDialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&mDialog));
  }

  QString FocusName() const {
    const QWidget* focus = QApplication::focusWidget();
    return focus != nullptr ? focus->objectName() : QStringLiteral("<none>");
  }

  // A key as the user types it: to whichever control has the focus.
  void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr) << "nothing has the focus";
    QTest::keyClick(focus, key, modifiers);
  }

  void PressTimes(Qt::Key key, int times) {
    for (int i = 0; i < times; ++i) Press(key);
  }

  // For what happens after a delay, such as a button pressed by its access key.
  bool WaitUntilClosed() {
    return QTest::qWaitFor([this] { return !mDialog.isVisible(); }, 5000);
  }

  frmScreen mOwner;
  frmSetting mDialog{mOwner};  // declared last, so destroyed before its owner
};
