#pragma once
// A label with no empty space above its text: the ink of the highest character starts at the
// label's top edge, and the label is that much shorter than a plain one.
//
// The line of a CJK face reaches well above its characters, so a plain label sized to such a
// text is taller than a layout made for a compact face allows; placed in its layout box, its
// characters would run into whatever starts below the box. The text is laid out and drawn as
// QLabel draws it (font, palette, alignment), only raised by that empty space; everything
// below the ink's top, the descent included, stays inside the label.
// Plain text only: the text is drawn as a string, not as rich text.

#include <QLabel>

class TightTopLabel : public QLabel {
  Q_OBJECT

 public:
  TightTopLabel(const QString& text, QWidget* parent);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  // From the top of the text's line to the top of its ink, in pixels at 96 dots per inch.
  qreal EmptyAbove() const;
};
