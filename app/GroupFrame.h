#pragma once
// A group frame: an etched border around the widget's whole rectangle, its caption on the top
// line. The top line runs through the middle of the caption's line of text and breaks behind
// the caption, so the caption's top is the frame's top, whatever the style.
//
// Qt's group box leaves its frame to the style, and styles differ on where it goes: Fusion
// puts the caption above a box that starts a whole line of text lower. Child positions are
// relative to the frame's top-left corner, as for any widget. The frame takes no focus and
// sets no font: the caption is drawn in the widget's font and the palette's window text.

#include <QString>
#include <QWidget>

class GroupFrame : public QWidget {
  Q_OBJECT

 public:
  GroupFrame(const QString& title, QWidget* parent);

  const QString& Title() const { return mTitle; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString mTitle;
};
