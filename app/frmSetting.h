#pragma once
// The modal settings dialog shown once before the show: speed, number of stars and picture.
// OK writes mStarNumber, mSpeed and mBmp of the owner; Cancel and the close box leave them.
//
// The owner is the dialog's parent: the dialog is centred on it, modal over it and kept out of
// the taskbar as its transient. Controls carry their design names as object names, so tests
// and tools can find them. Qt's virtuals keep Qt's names.

#include <QDialog>
#include <array>

class QComboBox;
class QLabel;
class QPushButton;
class QScrollBar;
class GroupFrame;
class frmScreen;

class frmSetting : public QDialog {
  Q_OBJECT

 public:
  explicit frmSetting(frmScreen& owner);

  // The modal loop, entered again whenever the dialog had to be shown afresh after a minimise or
  // maximise it cannot take (see WindowStateChanged).
  int exec() override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CreateFrames();
  void CreateSpeedControls();
  void CreateNumberControls();
  void CreatePictureControls();
  void CreateButtons();
  void SetTabOrder();
  void FormLoad();

  void HslSpeedChange(int value);
  void HslNumberChange(int value);
  void CmdOKClick();
  void WindowStateChanged(Qt::WindowState state);
  void ShowAfresh();

  frmScreen& mOwner;
  bool mShowAgain = false;
  std::array<GroupFrame*, 3> mFam{};
  std::array<QLabel*, 2> mLbl{};
  QScrollBar* mHslSpeed = nullptr;
  QLabel* mLblSpeed = nullptr;
  QScrollBar* mHslNumber = nullptr;
  QLabel* mLblNumber = nullptr;
  QComboBox* mCboBmp = nullptr;
  QPushButton* mCmdOK = nullptr;
  QPushButton* mCmdCancel = nullptr;
};
