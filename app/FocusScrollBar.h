#pragma once
// A scroll bar that shows when it has the keyboard focus: a dotted focus rectangle inside its
// thumb, drawn over whatever the style drew.
//
// Qt's scroll bars take no focus by default, and styles such as Fusion mark none on them; the
// dialog's bars are in the tab order, and the user must see which one the arrow keys move.
// The mark is drawn in the palette's button text, the colour meant to stand out on a button
// face such as the thumb, one pixel wide at 96 dots per inch, so it scales with the rest.

#include <QScrollBar>

class FocusScrollBar : public QScrollBar {
  Q_OBJECT

 public:
  FocusScrollBar(Qt::Orientation orientation, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;
};
