// The same frame as a Qt program would draw it without our drawing layer: QPainter on a
// Format_RGB32 image, the background drawn whole, every star's picture scaled afresh, keyed
// on black through a colour mask and drawn, and the frame copied to a second image that stands
// for the window. The star places and sizes are the engine's own, recorded beforehand.

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <vector>

#include "bench/FrameSizes.h"
#include "bench/SharedScenes.h"

namespace {

// A deep copy, so the scene's buffers may go while the image lives.
QImage ImageOf(const std::vector<std::uint32_t>& pixels, int width, int height) {
  return QImage(reinterpret_cast<const uchar*>(pixels.data()), width, height,
                width * static_cast<int>(sizeof(std::uint32_t)), QImage::Format_RGB32)
      .copy();
}

void DrawStar(QPainter& painter, const QImage& picture, const SpritePlacement& sprite) {
  QImage star = picture.scaled(sprite.width, sprite.height, Qt::IgnoreAspectRatio,
                               Qt::FastTransformation);
  star.setAlphaChannel(star.createMaskFromColor(qRgb(0, 0, 0), Qt::MaskOutColor));
  painter.drawImage(sprite.left, sprite.top, star);
}

void BM_QPainterPeer(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0));
  const int height = static_cast<int>(state.range(1));
  const StarScene& scene = SharedScene(width, height);
  const std::vector<FrameSprites>& flights = SharedFlights(width, height);
  const QImage background = ImageOf(scene.Background(), width, height);
  const QImage picture =
      ImageOf(scene.PicturePixels(), scene.PictureWidth(), scene.PictureHeight());
  QImage frame(width, height, QImage::Format_RGB32);
  QImage window(width, height, QImage::Format_RGB32);

  std::size_t next = 0;
  for (auto _ : state) {
    {
      QPainter painter(&frame);
      painter.drawImage(0, 0, background);
      for (const SpritePlacement& sprite : flights[next]) DrawStar(painter, picture, sprite);
    }
    {
      QPainter painter(&window);
      painter.drawImage(0, 0, frame);
    }
    benchmark::DoNotOptimize(window.constBits());
    benchmark::ClobberMemory();
    next = (next + 1) % flights.size();
  }
  state.SetBytesProcessed(FrameBytes(state) * state.iterations());
}
BENCHMARK(BM_QPainterPeer)->Apply(FrameSizes);

}  // namespace
