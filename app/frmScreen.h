#pragma once
// The start-up form: the borderless, screen-sized black window the animation runs on.
// It holds the three start-up settings, which the settings dialog writes, and the one engine.
//
// Qt's virtuals (keyPressEvent, paintEvent, ...) keep Qt's names; everything of ours follows
// the program's own naming.

#include <QWidget>
#include <cstdint>

class frmScreen : public QWidget {
  Q_OBJECT

 public:
  explicit frmScreen(QWidget* parent = nullptr);
  ~frmScreen() override;

  std::int32_t mStarNumber = 15;
  std::int32_t mSpeed = 10;
  std::int32_t mBmp = 101;
};
