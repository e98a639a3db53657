#include "IcoFile.h"

#include <QDataStream>
#include <QIODevice>
#include <cstdint>

namespace {

constexpr int kDirectoryBytes = 6;
constexpr int kEntryBytes = 16;
constexpr int kInfoHeaderBytes = 40;

// Rows of a bitmap are padded to whole 32-bit words.
int RowBytes(int width, int bitsPerPixel) { return (width * bitsPerPixel + 31) / 32 * 4; }

int BitsPerPixel(const QImage& image) {
  switch (image.colorCount()) {
    case 2 + 1:
      return 1;
    case 16 + 1:
      return 4;
    default:
      return 0;
  }
}

bool Encodable(const QImage& image) {
  return image.format() == QImage::Format_Indexed8 && BitsPerPixel(image) != 0 &&
         image.width() == image.height() && image.width() >= 1 && image.width() <= 256;
}

// Packs one row, most significant bits first. The transparent entry is stored as index 0,
// black: the mask removes the pixel and black leaves the screen below it unchanged.
QByteArray ColourRow(const QImage& image, int y, int bitsPerPixel) {
  QByteArray row(RowBytes(image.width(), bitsPerPixel), '\0');
  const int transparent = image.colorCount() - 1;
  const int perByte = 8 / bitsPerPixel;
  for (int x = 0; x < image.width(); ++x) {
    int index = image.pixelIndex(x, y);
    if (index == transparent) index = 0;
    const int shift = 8 - bitsPerPixel * (x % perByte + 1);
    row[x / perByte] = static_cast<char>(row[x / perByte] | (index << shift));
  }
  return row;
}

// Set bits mark the transparent pixels.
QByteArray MaskRow(const QImage& image, int y) {
  QByteArray row(RowBytes(image.width(), 1), '\0');
  const int transparent = image.colorCount() - 1;
  for (int x = 0; x < image.width(); ++x) {
    if (image.pixelIndex(x, y) == transparent) {
      row[x / 8] = static_cast<char>(row[x / 8] | (0x80 >> (x % 8)));
    }
  }
  return row;
}

int PixelBytes(const QImage& image) {
  return image.height() *
         (RowBytes(image.width(), BitsPerPixel(image)) + RowBytes(image.width(), 1));
}

int ImageBytes(const QImage& image) {
  const int palette = image.colorCount() - 1;
  return kInfoHeaderBytes + 4 * palette + PixelBytes(image);
}

void WriteRow(QDataStream& out, const QByteArray& row) {
  out.writeRawData(row.constData(), static_cast<int>(row.size()));
}

void WriteEntry(QDataStream& out, const QImage& image, std::uint32_t offset) {
  // A side of 256 is written as 0.
  out << static_cast<quint8>(image.width() & 0xFF) << static_cast<quint8>(image.height() & 0xFF)
      << static_cast<quint8>(image.colorCount() - 1) << quint8{0} << quint16{1}
      << static_cast<quint16>(BitsPerPixel(image)) << static_cast<quint32>(ImageBytes(image))
      << offset;
}

void WriteImage(QDataStream& out, const QImage& image) {
  const int bits = BitsPerPixel(image);
  const int palette = image.colorCount() - 1;
  // The height counts the colour rows and the mask rows together.
  out << quint32{kInfoHeaderBytes} << static_cast<qint32>(image.width())
      << static_cast<qint32>(2 * image.height()) << quint16{1} << static_cast<quint16>(bits)
      << quint32{0} << static_cast<quint32>(PixelBytes(image)) << qint32{0} << qint32{0}
      << static_cast<quint32>(palette) << quint32{0};
  for (int i = 0; i < palette; ++i) {
    const QRgb colour = image.color(i);
    out << static_cast<quint8>(qBlue(colour)) << static_cast<quint8>(qGreen(colour))
        << static_cast<quint8>(qRed(colour)) << quint8{0};
  }
  // Both bitmaps run bottom-up, the colour rows first.
  for (int y = image.height() - 1; y >= 0; --y) WriteRow(out, ColourRow(image, y, bits));
  for (int y = image.height() - 1; y >= 0; --y) WriteRow(out, MaskRow(image, y));
}

}  // namespace

QByteArray EncodeIco(const QList<QImage>& images) {
  for (const QImage& image : images) {
    if (!Encodable(image)) return {};
  }
  QByteArray file;
  QDataStream out(&file, QIODevice::WriteOnly);
  out.setByteOrder(QDataStream::LittleEndian);
  out << quint16{0} << quint16{1} << static_cast<quint16>(images.size());
  auto offset = static_cast<std::uint32_t>(kDirectoryBytes + kEntryBytes * images.size());
  for (const QImage& image : images) {
    WriteEntry(out, image, offset);
    offset += static_cast<std::uint32_t>(ImageBytes(image));
  }
  for (const QImage& image : images) WriteImage(out, image);
  return file;
}
