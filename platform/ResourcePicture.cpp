#include "platform/ResourcePicture.h"

#include <QImage>

#include "drawing/DrawingLayer.h"
#include "resources/ResourcePaths.h"
#include "runtime/RuntimeError.h"

std::shared_ptr<StdPicture> LoadResPicture(int number) {
  // A path under ":/" is looked up in the embedded resources only, never on disk.
  const QImage image = QImage(BitmapResourcePath(number)).convertToFormat(QImage::Format_RGB32);
  if (image.isNull()) RaiseRuntimeError(RuntimeErrorCode::ResourceNotFound);

  const HBITMAP bitmap = CreateBitmap(image.width(), image.height(), 1, 24, nullptr);
  // Format_RGB32 rows are whole 32-bit words, so the pitch in pixels is exact.
  const int pitchPixels = static_cast<int>(image.bytesPerLine() / 4);
  if (WriteBitmapPixels(bitmap, reinterpret_cast<const std::uint32_t*>(image.constBits()),
                        pitchPixels) == 0) {
    DeleteObject(bitmap);
    RaiseRuntimeError(RuntimeErrorCode::ResourceNotFound);
  }
  return std::make_shared<StdPicture>(bitmap);
}
