#pragma once
// The modal settings dialog shown once before the show: speed, number of stars and picture.
// OK writes mStarNumber, mSpeed and mBmp of the owner; Cancel and the close box leave them.

#include <QDialog>

class frmScreen;

class frmSetting : public QDialog {
  Q_OBJECT

 public:
  explicit frmSetting(frmScreen& owner);
};
