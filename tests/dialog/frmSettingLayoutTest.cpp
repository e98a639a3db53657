// The dialog as laid out: where each control sits, its caption, the window it makes.
#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QTextLayout>
#include <QWindow>

#include "DialogFixture.h"
#include "app/GroupFrame.h"
#include "app/Twips.h"

namespace {

enum class Sizing { Fixed, ToText };

struct LayoutCase {
  const char* name;
  const char* parent;  // the dialog itself when empty
  int leftTwips;
  int topTwips;
  int widthTwips;  // unused for controls sized to their text
  int heightTwips;
  Sizing sizing;
  const char* caption;  // empty for controls without one
};

// Test names show the row, not its bytes.
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

const LayoutCase kLayoutCases[] = {
    {"fam(0)", "", 105, 60, 3810, 870, Sizing::Fixed, "移动速度 (2-20) "},
    {"lbl(0)", "fam(0)", 195, 255, 0, 0, Sizing::ToText, "慢"},
    {"lbl(1)", "fam(0)", 3210, 255, 0, 0, Sizing::ToText, "快"},
    {"hslSpeed", "fam(0)", 150, 465, 3270, 255, Sizing::Fixed, ""},
    {"lblSpeed", "fam(0)", 3480, 495, 0, 0, Sizing::ToText, "10"},
    {"fam(1)", "", 105, 960, 2505, 735, Sizing::Fixed, "数目 (5-30) "},
    {"hslNumber", "fam(1)", 150, 315, 1965, 255, Sizing::Fixed, ""},
    {"lblNumber", "fam(1)", 2190, 345, 0, 0, Sizing::ToText, "15"},
    {"fam(2)", "", 2700, 960, 1215, 735, Sizing::Fixed, "选图片"},
    {"cboBmp", "fam(2)", 150, 285, 915, 300, Sizing::Fixed, ""},
    {"cmdOK", "", 4005, 150, 1000, 350, Sizing::Fixed, "确定(&O)"},
    {"cmdCancel", "", 4005, 555, 1000, 350, Sizing::Fixed, "取消"},
};

QString CaptionOf(const QWidget* control) {
  if (const auto* frame = qobject_cast<const GroupFrame*>(control)) return frame->Title();
  if (const auto* label = qobject_cast<const QLabel*>(control)) return label->text();
  if (const auto* button = qobject_cast<const QAbstractButton*>(control)) return button->text();
  return {};
}

class DialogLayoutTest : public DialogTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(DialogLayoutTest, SitsWhereDesigned) {
  const LayoutCase& c = GetParam();
  QWidget* control = Find<QWidget>(c.name);
  ASSERT_NE(control, nullptr);
  const QString parentName = QString::fromUtf8(c.parent);
  EXPECT_EQ(control->parentWidget()->objectName(), parentName.isEmpty() ? QString() : parentName);
  if (parentName.isEmpty()) {
    EXPECT_EQ(control->parentWidget(), &mDialog);
  }

  EXPECT_EQ(control->pos(), QPoint(TwipsToPixels(c.leftTwips), TwipsToPixels(c.topTwips)));
  if (c.sizing == Sizing::Fixed) {
    EXPECT_EQ(control->size(), QSize(TwipsToPixels(c.widthTwips), TwipsToPixels(c.heightTwips)));
  } else {
    EXPECT_EQ(control->size(), control->sizeHint());
  }
  EXPECT_EQ(CaptionOf(control), QString::fromUtf8(c.caption));
}

INSTANTIATE_TEST_SUITE_P(Dialog, DialogLayoutTest, ::testing::ValuesIn(kLayoutCases),
                         [](const auto& info) {
                           std::string name;
                           for (const char* p = info.param.name; *p != '\0'; ++p) {
                             if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                           }
                           return name;
                         });

TEST_F(DialogTest, IsAFixedModalDialogOverItsOwner) {
  EXPECT_EQ(mDialog.windowTitle(), QStringLiteral("设置"));
  const QSize client(TwipsToPixels(5100), TwipsToPixels(1815));
  EXPECT_EQ(mDialog.minimumSize(), client);
  EXPECT_EQ(mDialog.maximumSize(), client);
  const Qt::WindowFlags flags = mDialog.windowFlags();
  EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
  EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
  EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
  EXPECT_EQ(mDialog.windowModality(), Qt::WindowModal);

  mOwner.setGeometry(100, 50, 800, 600);
  mOwner.show();
  ShowActive();
  // A transient of the screen window: window managers keep it out of the taskbar.
  EXPECT_EQ(mDialog.windowHandle()->transientParent(), mOwner.windowHandle());
  const QPoint offCentre = mDialog.geometry().center() - mOwner.geometry().center();
  EXPECT_LE(offCentre.manhattanLength(), 2) << offCentre.x() << "," << offCentre.y();
}

// Wherever a desktop offers minimise anyway, a minimised dialog comes back by itself, still
// modal and still the dialog the user was filling in.
TEST_F(DialogTest, MinimisedDialogComesStraightBack) {
  ShowActive();
  mDialog.setWindowState(Qt::WindowMinimized);
  EXPECT_TRUE(QTest::qWaitFor([this] { return !mDialog.isMinimized(); }, 2000));
  EXPECT_TRUE(mDialog.isVisible());
}

TEST_F(DialogTest, ListOffersBothPicturesWithoutTyping) {
  auto* list = Find<QComboBox>("cboBmp");
  ASSERT_NE(list, nullptr);
  EXPECT_FALSE(list->isEditable());
  ASSERT_EQ(list->count(), 2);
  EXPECT_EQ(list->itemText(0), QStringLiteral("101"));
  EXPECT_EQ(list->itemText(1), QStringLiteral("102"));
  EXPECT_EQ(list->currentText(), QStringLiteral("101"));
}

// No control sets a font, and the default one, with the platform's fallback, has a glyph
// for every character of every caption: no missing-glyph boxes.
TEST_F(DialogTest, CaptionsRenderInTheDefaultFont) {
  for (const QWidget* control : mDialog.findChildren<QWidget*>()) {
    EXPECT_FALSE(control->testAttribute(Qt::WA_SetFont)) << control->objectName().toStdString();
    const QString caption = CaptionOf(control);
    if (caption.isEmpty()) continue;
    QTextLayout layout(caption, control->font());
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    for (const QGlyphRun& run : layout.glyphRuns()) {
      for (quint32 glyph : run.glyphIndexes()) {
        EXPECT_NE(glyph, 0u) << "missing glyph in " << caption.toStdString() << " ("
                             << run.rawFont().familyName().toStdString() << ")";
      }
    }
  }
}

}  // namespace
