// The embedded pictures as the engine relies on them: their size and 24-bit format, and a
// surround of exact black, the mask colour, so that nothing around a figure shows.

#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>

#include "ResourceBytes.h"
#include "resources/ResourcePaths.h"

namespace {

// A figure pixel this dark would show as a dark fringe where the mask was meant to cut.
constexpr int kNearBlackCeiling = 32;
const QRgb kEmber = qRgb(1, 0, 0);
const QRgb kBlack = qRgb(0, 0, 0);

int Brightest(QRgb colour) { return std::max({qRed(colour), qGreen(colour), qBlue(colour)}); }

bool IsFigure(QRgb colour) { return Brightest(colour) >= kNearBlackCeiling; }

QImage LoadPicture(int number) {
  return QImage(BitmapResourcePath(number)).convertToFormat(QImage::Format_RGB32);
}

struct PictureCase {
  const char* name;
  int number;
  int side;
  int embers;
};

void PrintTo(const PictureCase& row, std::ostream* out) { *out << row.name; }

class EmbeddedPicture : public testing::TestWithParam<PictureCase> {};

TEST_P(EmbeddedPicture, HeaderDescribesUncompressed24BitPicture) {
  const QByteArray file = ReadResource(BitmapResourcePath(GetParam().number));
  ASSERT_GE(file.size(), 54);
  EXPECT_EQ(file.left(2), QByteArray("BM"));
  EXPECT_EQ(U32At(file, 14), 40u) << "info header size";
  EXPECT_EQ(I32At(file, 18), GetParam().side) << "width";
  EXPECT_EQ(std::abs(I32At(file, 22)), GetParam().side) << "height";
  EXPECT_EQ(U16At(file, 26), 1) << "planes";
  EXPECT_EQ(U16At(file, 28), 24) << "bits per pixel";
  EXPECT_EQ(U32At(file, 30), 0u) << "compression";
  const int rowBytes = (GetParam().side * 3 + 3) / 4 * 4;
  EXPECT_GE(file.size(), static_cast<qsizetype>(U32At(file, 10)) + rowBytes * GetParam().side);
}

// Every pixel is either exact black, an ember, or plainly part of the figure: an antialiased
// edge fading into near-black would fail here.
TEST_P(EmbeddedPicture, EveryPixelIsBlackEmberOrClearlyFigure) {
  const QImage picture = LoadPicture(GetParam().number);
  ASSERT_EQ(picture.size(), QSize(GetParam().side, GetParam().side));
  int figurePixels = 0;
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      const QRgb colour = picture.pixel(x, y);
      if (colour == kBlack || colour == kEmber) continue;
      EXPECT_TRUE(IsFigure(colour))
          << "near-black pixel at " << x << "," << y << ": 0x" << std::hex << colour;
      ++figurePixels;
    }
  }
  EXPECT_GT(figurePixels, picture.width() * picture.height() / 5) << "the figure is there";
}

// Embers are colour (1, 0, 0) and lie out in the surround: all eight neighbours exact black.
TEST_P(EmbeddedPicture, EmbersLieAloneInTheSurround) {
  const QImage picture = LoadPicture(GetParam().number);
  int embers = 0;
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      if (picture.pixel(x, y) != kEmber) continue;
      ++embers;
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          const QPoint around(x + dx, y + dy);
          if ((dx != 0 || dy != 0) && picture.valid(around)) {
            EXPECT_EQ(picture.pixel(around), kBlack) << "beside the ember at " << x << "," << y;
          }
        }
      }
    }
  }
  EXPECT_EQ(embers, GetParam().embers);
}

INSTANTIATE_TEST_SUITE_P(Pictures, EmbeddedPicture,
                         testing::Values(PictureCase{"BlueFigure101", 101, 38, 0},
                                         PictureCase{"FlamingSun102", 102, 51, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BlueFigure101, IsBlueWithBlackAllRound) {
  const QImage picture = LoadPicture(101);
  ASSERT_FALSE(picture.isNull());
  const int last = picture.width() - 1;
  for (int i = 0; i <= last; ++i) {
    EXPECT_EQ(picture.pixel(i, 0), kBlack) << "top edge at " << i;
    EXPECT_EQ(picture.pixel(i, last), kBlack) << "bottom edge at " << i;
    EXPECT_EQ(picture.pixel(0, i), kBlack) << "left edge at " << i;
    EXPECT_EQ(picture.pixel(last, i), kBlack) << "right edge at " << i;
  }
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      const QRgb colour = picture.pixel(x, y);
      if (!IsFigure(colour)) continue;
      EXPECT_GT(qBlue(colour), qRed(colour)) << "at " << x << "," << y;
      EXPECT_GT(qBlue(colour), qGreen(colour)) << "at " << x << "," << y;
    }
  }
}

// The sun is yellow at its heart, and the dark red tips of its outer flames run off the top,
// left and bottom edges.
TEST(FlamingSun102, YellowHeartAndDarkFlamesOffThreeEdges) {
  const QImage picture = LoadPicture(102);
  ASSERT_EQ(picture.size(), QSize(51, 51));
  const QRgb heart = picture.pixel(26, 25);
  EXPECT_GE(qRed(heart), 220);
  EXPECT_GE(qGreen(heart), 200);
  EXPECT_LT(qBlue(heart), qGreen(heart) - 20);

  struct Edge {
    const char* name;
    QPoint start;
    QPoint step;
  };
  const Edge edges[] = {
      {"top", {0, 0}, {1, 0}}, {"left", {0, 0}, {0, 1}}, {"bottom", {0, 50}, {1, 0}}};
  for (const Edge& edge : edges) {
    int flamePixels = 0;
    for (QPoint p = edge.start; picture.valid(p); p += edge.step) {
      const QRgb colour = picture.pixel(p);
      if (!IsFigure(colour)) continue;
      ++flamePixels;
      EXPECT_GT(qRed(colour), 2 * qGreen(colour))
          << edge.name << " edge: a red flame at " << p.x() << "," << p.y();
      EXPECT_LE(qRed(colour), 200)
          << edge.name << " edge: a dark flame at " << p.x() << "," << p.y();
    }
    EXPECT_GT(flamePixels, 0) << "flames reach the " << edge.name << " edge";
  }
}

}  // namespace
