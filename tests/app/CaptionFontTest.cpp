// Every caption the program shows must be drawn from fonts that have its characters. QFontInfo
// names only the primary font; the glyph runs of a laid-out caption name the font each
// character was actually drawn from, fallbacks included.

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QRawFont>
#include <QTextLayout>
#include <vector>

#include "app/GroupFrame.h"
#include "app/frmScreen.h"
#include "app/frmSetting.h"
#include "platform/ApplicationFont.h"

namespace {

struct Caption {
  QString where;
  QString text;
  QFont font;
};

// The text a button shows: "&&" is a literal ampersand, a single '&' marks the access key.
QString WithoutMnemonic(const QString& text) {
  QString shown;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == u'&' && i + 1 < text.size()) ++i;
    shown += text[i];
  }
  return shown;
}

QString Where(const QWidget& widget, const char* what) {
  return widget.window()->metaObject()->className() + QStringLiteral(" ") + widget.objectName() +
         QStringLiteral(" ") + QLatin1String(what);
}

// The window's title, which a window manager draws in a font of its own; the window's font
// stands in for it.
std::vector<Caption> CaptionsOf(QWidget& window) {
  std::vector<Caption> captions;
  if (!window.windowTitle().isEmpty()) {
    captions.push_back({Where(window, "title"), window.windowTitle(), window.font()});
  }
  for (const QLabel* label : window.findChildren<QLabel*>()) {
    captions.push_back({Where(*label, "caption"), label->text(), label->font()});
  }
  for (const GroupFrame* frame : window.findChildren<GroupFrame*>()) {
    captions.push_back({Where(*frame, "title"), frame->Title(), frame->font()});
  }
  for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
    captions.push_back(
        {Where(*button, "caption"), WithoutMnemonic(button->text()), button->font()});
  }
  for (const QComboBox* list : window.findChildren<QComboBox*>()) {
    for (int i = 0; i < list->count(); ++i) {
      captions.push_back({Where(*list, "item"), list->itemText(i), list->font()});
    }
  }
  return captions;
}

// The families each character of `caption` was drawn from, failing the test for any
// character drawn from a font without it.
QStringList CheckDrawnFromFontsThatHaveIt(const Caption& caption) {
  QTextLayout layout(caption.text, caption.font);
  layout.beginLayout();
  layout.createLine();
  layout.endLayout();

  QStringList families;
  for (qsizetype i = 0; i < caption.text.size(); ++i) {
    const QChar character = caption.text[i];
    const QList<QGlyphRun> runs = layout.glyphRuns(static_cast<int>(i), 1);
    if (runs.isEmpty()) {
      EXPECT_TRUE(character.isSpace()) << caption.where.toStdString() << ": '"
                                       << QString(character).toStdString() << "' not drawn";
      continue;
    }
    for (const QGlyphRun& run : runs) {
      const QRawFont font = run.rawFont();
      for (const quint32 glyph : run.glyphIndexes()) {
        EXPECT_NE(glyph, 0u) << caption.where.toStdString() << ": '"
                             << QString(character).toStdString() << "' is a missing glyph in "
                             << font.familyName().toStdString();
      }
      EXPECT_TRUE(font.supportsCharacter(character))
          << caption.where.toStdString() << ": '" << QString(character).toStdString()
          << "' drawn from " << font.familyName().toStdString() << ", which lacks it";
      families << font.familyName();
    }
  }
  return families;
}

TEST(CaptionFontTest, EveryCaptionOfEveryWindowIsDrawnFromAFontThatHasIt) {
  frmScreen screen;
  frmSetting dialog(screen);
  std::vector<Caption> captions = CaptionsOf(screen);
  const std::vector<Caption> dialogCaptions = CaptionsOf(dialog);
  captions.insert(captions.end(), dialogCaptions.begin(), dialogCaptions.end());

  ASSERT_GE(captions.size(), 2u);
  for (const Caption& caption : captions) {
    ASSERT_FALSE(caption.text.isEmpty()) << caption.where.toStdString();
    CheckDrawnFromFontsThatHaveIt(caption);
  }
}

// No font answers to the hint's first family; the Song-style faces after it must, rather
// than whatever fontconfig would fall back to.
TEST(CaptionFontTest, TheHintIsDrawnFromTheSongStyleFacesItAsksFor) {
  frmScreen screen;
  const auto* info = screen.findChild<QLabel*>(QStringLiteral("lblInfo"));
  ASSERT_NE(info, nullptr);
  const QStringList asked = info->font().families();
  const QStringList drawn =
      CheckDrawnFromFontsThatHaveIt({QStringLiteral("lblInfo"), info->text(), info->font()});
  ASSERT_FALSE(drawn.isEmpty());
  for (const QString& family : drawn) {
    EXPECT_TRUE(asked.contains(family)) << family.toStdString() << " is not one it asks for";
  }
}

// The dialog's captions use the default font; their Han characters must take the Simplified
// Chinese shapes whatever the locale, so the default font falls back to that face first.
TEST(CaptionFontTest, DialogCaptionsTakeTheSimplifiedChineseFaceWhateverTheLocale) {
  const QFont before = QApplication::font();
  PreferSimplifiedChineseFallback();
  frmScreen screen;
  frmSetting dialog(screen);
  const QStringList drawn = CheckDrawnFromFontsThatHaveIt(
      {QStringLiteral("frmSetting title"), dialog.windowTitle(), dialog.font()});
  QApplication::setFont(before);
  ASSERT_FALSE(drawn.isEmpty());
  for (const QString& family : drawn) EXPECT_EQ(family.toStdString(), "Noto Sans CJK SC");
}

}  // namespace
