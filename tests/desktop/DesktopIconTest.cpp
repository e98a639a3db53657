// The icons the desktop shows are the program's own: at 16 and 32 pixels exactly the
// sixteen-colour images of the icon the program carries, and a larger one of the same drawing.

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QImageReader>

#include "resources/ResourcePaths.h"

namespace {

QImage DesktopIcon(int side) {
  const QDir icons(QStringLiteral(STARWARP_DESKTOP_DIR "/icons"));
  return QImage(icons.filePath(QStringLiteral("starwarp-%1.png").arg(side)))
      .convertToFormat(QImage::Format_ARGB32);
}

struct IconCase {
  const char* name;
  int side;
  int iconImage;  // index in the program's icon
};

void PrintTo(const IconCase& row, std::ostream* out) { *out << row.name; }

class DesktopIconSize : public testing::TestWithParam<IconCase> {};

TEST_P(DesktopIconSize, IsTheProgramIconsOwnImage) {
  QImageReader reader(IconResourcePath());
  ASSERT_TRUE(reader.jumpToImage(GetParam().iconImage));
  const QImage own = reader.read().convertToFormat(QImage::Format_ARGB32);
  ASSERT_EQ(own.size(), QSize(GetParam().side, GetParam().side));
  const QImage desktop = DesktopIcon(GetParam().side);
  ASSERT_EQ(desktop.size(), own.size());
  for (int y = 0; y < own.height(); ++y) {
    for (int x = 0; x < own.width(); ++x) {
      const QRgb a = own.pixel(x, y);
      const QRgb b = desktop.pixel(x, y);
      // Where both are transparent the colour behind carries no meaning.
      if (qAlpha(a) == 0 && qAlpha(b) == 0) continue;
      ASSERT_EQ(a, b) << "at " << x << "," << y;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, DesktopIconSize,
                         testing::Values(IconCase{"Small", 16, 2}, IconCase{"Large", 32, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// The large icon is a smooth rendering: square, at least 48 pixels, transparent around the
// drawing and with soft edges, not an enlarged copy of a small image.
TEST(DesktopIcon, LargeIconIsSmoothAndTransparentAround) {
  const QImage large = DesktopIcon(128);
  ASSERT_EQ(large.size(), QSize(128, 128));
  EXPECT_EQ(qAlpha(large.pixel(127, 127)), 0) << "transparent corner";
  int partlyCovered = 0;
  for (int y = 0; y < large.height(); ++y) {
    for (int x = 0; x < large.width(); ++x) {
      const int alpha = qAlpha(large.pixel(x, y));
      if (alpha > 0 && alpha < 255) ++partlyCovered;
    }
  }
  EXPECT_GT(partlyCovered, 100) << "antialiased edges";
}

}  // namespace
