// The embedded application icon: three images, 32 x 32 in two colours, 32 x 32 in sixteen and
// 16 x 16 in sixteen, as its directory and each image's own header declare them, and as Qt's
// icon reader, which the program's window icon goes through, decodes them.

#include <gtest/gtest.h>

#include <QImage>
#include <QImageReader>
#include <QSet>

#include "ResourceBytes.h"
#include "resources/ResourcePaths.h"

namespace {

constexpr int kDirectoryBytes = 6;
constexpr int kEntryBytes = 16;

struct IconCase {
  const char* name;
  int index;
  int side;
  int bitsPerPixel;
  int colours;
};

void PrintTo(const IconCase& row, std::ostream* out) { *out << row.name; }

class EmbeddedIconImage : public testing::TestWithParam<IconCase> {
 protected:
  static QByteArray File() { return ReadResource(IconResourcePath()); }
  int EntryOffset() const { return kDirectoryBytes + kEntryBytes * GetParam().index; }
};

TEST(EmbeddedIcon, DirectoryHoldsThreeIcons) {
  const QByteArray file = ReadResource(IconResourcePath());
  ASSERT_GE(file.size(), kDirectoryBytes + 3 * kEntryBytes);
  EXPECT_EQ(U16At(file, 0), 0) << "reserved";
  EXPECT_EQ(U16At(file, 2), 1) << "type: icon";
  EXPECT_EQ(U16At(file, 4), 3) << "images";
}

TEST_P(EmbeddedIconImage, DirectoryEntryDeclaresSizeAndDepth) {
  const QByteArray file = File();
  const int entry = EntryOffset();
  ASSERT_GE(file.size(), entry + kEntryBytes);
  EXPECT_EQ(static_cast<quint8>(file[entry]), GetParam().side) << "width";
  EXPECT_EQ(static_cast<quint8>(file[entry + 1]), GetParam().side) << "height";
  EXPECT_EQ(static_cast<quint8>(file[entry + 2]), GetParam().colours) << "colour count";
  EXPECT_EQ(U16At(file, entry + 4), 1) << "planes";
  EXPECT_EQ(U16At(file, entry + 6), GetParam().bitsPerPixel) << "bits per pixel";
  const quint32 bytes = U32At(file, entry + 8);
  const quint32 offset = U32At(file, entry + 12);
  EXPECT_LE(static_cast<qint64>(offset) + bytes, file.size()) << "the image lies inside the file";
}

// The image's own bitmap header must agree with the directory: readers trust either one.
TEST_P(EmbeddedIconImage, BitmapHeaderAgreesWithDirectory) {
  const QByteArray file = File();
  const int image = static_cast<int>(U32At(file, EntryOffset() + 12));
  ASSERT_GT(image, 0);
  EXPECT_EQ(U32At(file, image), 40u) << "info header size";
  EXPECT_EQ(I32At(file, image + 4), GetParam().side) << "width";
  EXPECT_EQ(I32At(file, image + 8), 2 * GetParam().side) << "height of colour and mask rows";
  EXPECT_EQ(U16At(file, image + 12), 1) << "planes";
  EXPECT_EQ(U16At(file, image + 14), GetParam().bitsPerPixel) << "bits per pixel";
  EXPECT_EQ(U32At(file, image + 16), 0u) << "compression";
  const int rowBits = GetParam().side * GetParam().bitsPerPixel;
  const int colourRows = (rowBits + 31) / 32 * 4 * GetParam().side;
  const int maskRows = (GetParam().side + 31) / 32 * 4 * GetParam().side;
  EXPECT_EQ(U32At(file, EntryOffset() + 8),
            static_cast<quint32>(40 + 4 * GetParam().colours + colourRows + maskRows))
      << "bytes in the image";
}

// Qt decodes the image with its mask: some pixels transparent, some opaque, and no more
// opaque colours than the image's palette holds.
TEST_P(EmbeddedIconImage, QtReadsItWithMaskAndPalette) {
  QImageReader reader(IconResourcePath());
  ASSERT_EQ(reader.imageCount(), 3);
  ASSERT_TRUE(reader.jumpToImage(GetParam().index));
  const QImage image = reader.read().convertToFormat(QImage::Format_ARGB32);
  ASSERT_EQ(image.size(), QSize(GetParam().side, GetParam().side))
      << reader.errorString().toStdString();
  QSet<QRgb> opaque;
  int transparent = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QRgb colour = image.pixel(x, y);
      if (qAlpha(colour) == 0) {
        ++transparent;
      } else {
        EXPECT_EQ(qAlpha(colour), 255) << "at " << x << "," << y;
        opaque.insert(colour);
      }
    }
  }
  EXPECT_GT(transparent, 0);
  EXPECT_GT(opaque.size(), 1);
  EXPECT_LE(opaque.size(), GetParam().colours);
}

INSTANTIATE_TEST_SUITE_P(Images, EmbeddedIconImage,
                         testing::Values(IconCase{"Large2Colours", 0, 32, 1, 2},
                                         IconCase{"Large16Colours", 1, 32, 4, 16},
                                         IconCase{"Small16Colours", 2, 16, 4, 16}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
