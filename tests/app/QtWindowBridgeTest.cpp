#include "platform/QtWindowBridge.h"

#include <gtest/gtest.h>
#include <QBackingStore>
#include <QPaintEvent>
#include <QPainter>
#include <QTest>
#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "StoreImage.h"
#include "drawing/DrawingLayer.h"

namespace {

constexpr std::uint32_t kBlack = 0xff000000u;
constexpr std::uint32_t kRed = 0xffff0000u;
constexpr std::uint32_t kGreen = 0xff00ff00u;
constexpr std::uint32_t kWhite = 0xffffffffu;

QPalette Filled(const QColor& colour) {
  QPalette palette;
  palette.setColor(QPalette::Window, colour);
  return palette;
}

// The bridge, with every flush it makes written down.
class RecordingBridge : public QtWindowBridge {
 public:
  using QtWindowBridge::QtWindowBridge;

  int mFlushes = 0;
  QRegion mFlushed;  // every region flushed so far
  std::set<const uchar*> mFlushedImages;  // every store image flushed

 protected:
  void Flush(QBackingStore& store, const QRegion& region) override {
    ++mFlushes;
    mFlushed += region;
    if (const QImage* image = StoreDevice(store)) {
      mFlushedImages.insert(image->constBits());
    }
    QtWindowBridge::Flush(store, region);
  }
};

// A 16 x 12 black window with a 4 x 4 red child at (2, 2), presented as the screen window is:
// from the first frame on it shows only the frame. A translucent one has a store that clears
// what each paint covers, so the bridge keeps an image of its own for it.
class FrameWindow : public QWidget {
 public:
  explicit FrameWindow(bool translucent = false)
      : mBridge(*this, [this] {
          ++mFirstFrames;
          mChild->hide();
          setAutoFillBackground(false);
          setAttribute(Qt::WA_OpaquePaintEvent);
        }) {
    if (translucent) setAttribute(Qt::WA_TranslucentBackground);
    setPalette(Filled(Qt::black));
    setAutoFillBackground(true);
    setFixedSize(16, 12);
    mChild = new QWidget(this);
    mChild->setPalette(Filled(Qt::red));
    mChild->setAutoFillBackground(true);
    mChild->setGeometry(2, 2, 4, 4);
  }

  RecordingBridge mBridge;
  QWidget* mChild = nullptr;
  int mFirstFrames = 0;
  int mPaints = 0;
  QRegion mPainted;  // every region painted so far

 protected:
  void paintEvent(QPaintEvent* event) override {
    ++mPaints;
    mPainted += event->region();
    QPainter painter(this);
    mBridge.PaintFrame(painter, event->region());
  }
};

void Fill(const PixelView& view, std::uint32_t colour) {
  for (int y = 0; y < view.height; ++y) {
    std::fill_n(view.bits + y * view.pitchPixels, view.width, colour);
  }
}

std::uint32_t At(const PixelView& view, int x, int y) {
  return view.bits[y * view.pitchPixels + x];
}

// What the window paints when asked to paint itself elsewhere.
QImage Grabbed(QWidget& window) {
  return window.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

bool AllOf(const QImage& image, std::uint32_t colour) {
  if (image.isNull()) return false;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixel(x, y) != colour) return false;
    }
  }
  return true;
}

// Whether the bridge has a frame to paint, asked as a paint event would.
bool PaintsAFrame(QtWindowBridge& bridge) {
  QImage canvas(16, 12, QImage::Format_RGB32);
  QPainter painter(&canvas);
  return bridge.PaintFrame(painter, QRegion(0, 0, 16, 12));
}

class BridgeFixture {
 protected:
  explicit BridgeFixture(bool translucent) : mWindow(translucent) {}

  void ShowWindow() {
    mWindow.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&mWindow));
  }

  // Lets the event loop run until nothing more is pending, and returns the paints it made.
  int PaintsWhileIdle() {
    const int before = mWindow.mPaints;
    QTest::qWait(50);
    return mWindow.mPaints - before;
  }

  FrameWindow mWindow;
};

// Where the window's pixels live: the backing store, or the bridge's own image.
struct Presentation {
  const char* name;
  bool translucent;
};

class QtWindowBridgeTest : public BridgeFixture, public ::testing::TestWithParam<Presentation> {
 protected:
  QtWindowBridgeTest() : BridgeFixture(GetParam().translucent) {}
  void SetUp() override { ShowWindow(); }

  bool InStore() const { return !GetParam().translucent; }
};

TEST_P(QtWindowBridgeTest, ReadsWhatTheWindowShowsChildrenIncludedInDevicePixels) {
  const RECT rect = mWindow.mBridge.ScreenRect();
  const QPoint origin = mWindow.mapToGlobal(QPoint(0, 0));
  EXPECT_EQ(rect.left, origin.x());
  EXPECT_EQ(rect.top, origin.y());
  EXPECT_EQ(rect.right - rect.left, 16);
  EXPECT_EQ(rect.bottom - rect.top, 12);

  const PixelView view = mWindow.mBridge.BeginRead();
  ASSERT_NE(view.bits, nullptr);
  EXPECT_EQ(view.width, 16);
  EXPECT_EQ(view.height, 12);
  EXPECT_EQ(view.pitchPixels, 16) << "rows end to end, so a full-frame copy is one block";
  if (InStore()) {
    EXPECT_EQ(reinterpret_cast<const uchar*>(view.bits), StoreBits(mWindow))
        << "the store's own pixels: no image of the window's size besides it";
  } else {
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(view.bits) % 64, 0u);
  }
  EXPECT_EQ(At(view, 2, 2), kRed);
  EXPECT_EQ(At(view, 5, 5), kRed);
  EXPECT_EQ(At(view, 6, 6), kBlack);
  EXPECT_EQ(At(view, 15, 11), kBlack);
  EXPECT_FALSE(PaintsAFrame(mWindow.mBridge)) << "a read is no frame";
}

// Reads before the first frame capture the window afresh, each into the pixels of the one
// before: the window's still image never takes a second surface.
TEST_P(QtWindowBridgeTest, CapturesMatchAGrabOfTheWindowAndReuseOneSurface) {
  const PixelView first = mWindow.mBridge.BeginRead();
  ASSERT_NE(first.bits, nullptr);
  // A translucent window's grab starts from transparent pixels, not black.
  const QImage grabbed = InStore() ? Grabbed(mWindow) : QImage();
  for (int y = 0; y < 12; ++y) {
    for (int x = 0; x < 16; ++x) {
      const bool child = x >= 2 && x < 6 && y >= 2 && y < 6;
      EXPECT_EQ(At(first, x, y), child ? kRed : kBlack) << x << "," << y;
      if (InStore()) {
        EXPECT_EQ(At(first, x, y), grabbed.pixel(x, y)) << x << "," << y;
      }
    }
  }

  mWindow.mChild->setPalette(Filled(Qt::green));
  const PixelView again = mWindow.mBridge.BeginWrite();
  EXPECT_EQ(again.bits, first.bits);
  EXPECT_EQ(At(again, 3, 3), kGreen) << "the window as it shows now";
  EXPECT_EQ(At(again, 0, 0), kBlack);
  mWindow.mBridge.EndWrite();
}

// Painting anywhere but the window's own store, as a grab does, shows the frame.
TEST_P(QtWindowBridgeTest, PaintingARegionCopiesOnlyThatPartOfTheFrame) {
  QImage canvas(16, 12, QImage::Format_RGB32);
  canvas.fill(kWhite);
  {
    QPainter painter(&canvas);
    EXPECT_FALSE(mWindow.mBridge.PaintFrame(painter, QRegion(0, 0, 16, 12))) << "no frame yet";
  }
  Fill(mWindow.mBridge.BeginWrite(), kGreen);
  mWindow.mBridge.EndWrite();

  const QRegion region = QRegion(1, 1, 2, 3) + QRegion(10, 5, 4, 2) + QRegion(14, 10, 9, 9);
  {
    QPainter painter(&canvas);
    EXPECT_TRUE(mWindow.mBridge.PaintFrame(painter, region));
  }
  for (int y = 0; y < 12; ++y) {
    for (int x = 0; x < 16; ++x) {
      EXPECT_EQ(canvas.pixel(x, y), region.contains(QPoint(x, y)) ? kGreen : kWhite)
          << x << "," << y;
    }
  }
  EXPECT_TRUE(AllOf(Grabbed(mWindow), kGreen));
}

// Frames as the program draws them: a background copied into a fresh frame, a block on it, the
// frame copied whole onto the window, with Qt repainting part of the window now and then.
// Whichever image the store hands out (a Wayland store swaps buffers) and wherever the frame
// lives, the window shows each frame exactly once the event loop has run, and once the
// window's pixels have had a frame only the blocks are copied.
TEST_P(QtWindowBridgeTest, FramesThroughTheLayerAreShownExactlyAndCopyOnlyTheBlocks) {
  const int liveAtStart = GetLiveObjectCount();
  const HDC window = GetWindowDC(mWindow.mBridge.hwnd());
  const HDC back = CreateCompatibleDC(window);
  const HBITMAP backBitmap = CreateCompatibleBitmap(window, 16, 12);
  const HGDIOBJ oldBack = SelectObject(back, backBitmap);
  std::vector<std::uint32_t> background(16 * 12);
  for (std::size_t i = 0; i < background.size(); ++i) {
    background[i] = 0xff000000u | static_cast<std::uint32_t>(i * 0x030507u & 0xffffffu);
  }
  ASSERT_TRUE(WriteBitmapPixels(backBitmap, background.data(), 16));
  const HDC block = CreateCompatibleDC(window);
  const HBITMAP blockBitmap = CreateCompatibleBitmap(window, 3, 3);
  const HGDIOBJ oldBlock = SelectObject(block, blockBitmap);
  const std::vector<std::uint32_t> red(9, kRed);
  ASSERT_TRUE(WriteBitmapPixels(blockBitmap, red.data(), 3));

  constexpr int kFrames = 24;
  int blockCopies = 0;
  for (int frame = 0; frame < kFrames; ++frame) {
    SCOPED_TRACE("frame " + std::to_string(frame));
    const int x = frame * 5 % 14, y = frame * 3 % 10;
    const HDC frameDc = CreateCompatibleDC(back);
    const HBITMAP frameBitmap = CreateCompatibleBitmap(back, 16, 12);
    const HGDIOBJ oldFrame = SelectObject(frameDc, frameBitmap);
    BitBlt(frameDc, 0, 0, 16, 12, back, 0, 0, SRCCOPY);
    BitBlt(frameDc, x, y, 3, 3, block, 0, 0, SRCCOPY);
    mWindow.mBridge.mFlushed = QRegion();
    ASSERT_TRUE(BitBlt(window, 0, 0, 16, 12, frameDc, 0, 0, SRCCOPY));
    SelectObject(frameDc, oldFrame);
    DeleteObject(frameBitmap);
    DeleteDC(frameDc);
    mWindow.mPainted = QRegion();
    QCoreApplication::processEvents();

    QImage expected(16, 12, QImage::Format_RGB32);
    for (int py = 0; py < 12; ++py) {
      for (int px = 0; px < 16; ++px) {
        const bool inBlock = px >= x && px < x + 3 && py >= y && py < y + 3;
        expected.setPixel(px, py, inBlock ? kRed : background[py * 16 + px]);
      }
    }
    ASSERT_EQ(ShownImage(mWindow), expected);
    // The store's flush, or the repaint of the bridge's own image.
    const QRegion shown = mWindow.mBridge.mFlushed + mWindow.mPainted;
    if (!(QRegion(0, 0, 16, 12) - shown).isEmpty()) ++blockCopies;
    if (frame % 8 == 5) {
      mWindow.update(0, 0, 8, 6);
      QCoreApplication::processEvents();
      ASSERT_EQ(ShownImage(mWindow), expected) << "Qt's repaint keeps the frame";
    }
  }
  // Whole copies: the first frame, each image's first, and the next after a repaint of Qt's
  // landed in an image other than the last frame's (at most five images, three repaints).
  EXPECT_GE(blockCopies, kFrames - 9) << mWindow.mBridge.mFlushedImages.size() << " images";

  SelectObject(block, oldBlock);
  DeleteObject(blockBitmap);
  DeleteDC(block);
  SelectObject(back, oldBack);
  DeleteObject(backBitmap);
  DeleteDC(back);
  ReleaseDC(mWindow.mBridge.hwnd(), window);
  EXPECT_EQ(GetLiveObjectCount(), liveAtStart);
}

INSTANTIATE_TEST_SUITE_P(Presentations, QtWindowBridgeTest,
                         ::testing::Values(Presentation{"InTheBackingStore", false},
                                           Presentation{"InAnImageOfItsOwn", true}),
                         [](const auto& info) { return std::string(info.param.name); });

class StoreBridgeTest : public BridgeFixture, public ::testing::Test {
 protected:
  StoreBridgeTest() : BridgeFixture(false) {}
  void SetUp() override { ShowWindow(); }

  // Each write is one flush, and no repaint: Qt's repaints after it leave the store alone.
  void WriteAndExpectOneFlush(std::uint32_t colour) {
    Fill(mWindow.mBridge.BeginWrite(), colour);
    const int flushesBefore = mWindow.mBridge.mFlushes;
    mWindow.mBridge.mFlushed = QRegion();
    mWindow.mBridge.EndWrite();
    EXPECT_EQ(mWindow.mBridge.mFlushes, flushesBefore + 1);
    EXPECT_EQ(mWindow.mBridge.mFlushed, QRegion(0, 0, 16, 12)) << "shown whole";
    EXPECT_TRUE(AllOf(StoreImage(mWindow), colour));
  }
};

TEST_F(StoreBridgeTest, EachWriteIsFlushedWholeAtOnceAndQtsRepaintsKeepTheFrame) {
  PaintsWhileIdle();
  const PixelView first = mWindow.mBridge.BeginWrite();
  ASSERT_NE(first.bits, nullptr);
  EXPECT_EQ(At(first, 3, 3), kRed) << "the write starts from what the window shows";
  mWindow.mBridge.EndWrite();

  WriteAndExpectOneFlush(kGreen);
  EXPECT_EQ(mWindow.mFirstFrames, 1);
  PaintsWhileIdle();
  EXPECT_TRUE(AllOf(StoreImage(mWindow), kGreen)) << "the child's hiding repaints nothing";

  WriteAndExpectOneFlush(kRed);
  const PixelView last = mWindow.mBridge.BeginWrite();
  EXPECT_EQ(At(last, 0, 0), kRed) << "a write holds the frame written before it";
  mWindow.mBridge.EndWrite();
  WriteAndExpectOneFlush(kWhite);
  EXPECT_EQ(mWindow.mFirstFrames, 1) << "told of the first frame only";

  // Qt repaints the whole window, as for an expose or a move: the frame stays.
  const int flushes = mWindow.mBridge.mFlushes;
  mWindow.update();
  EXPECT_GE(PaintsWhileIdle(), 1);
  EXPECT_TRUE(AllOf(StoreImage(mWindow), kWhite));
  EXPECT_EQ(mWindow.mBridge.mFlushes, flushes) << "Qt flushes its repaints itself";
  EXPECT_EQ(At(mWindow.mBridge.BeginRead(), 3, 3), kWhite) << "reads see the frame";
}

TEST_F(StoreBridgeTest, AfterTheFirstFrameAWriteFlushesOnlyWhatItChanged) {
  Fill(mWindow.mBridge.BeginWrite(), kGreen);
  mWindow.mBridge.EndWrite();
  PaintsWhileIdle();

  const PixelView view = mWindow.mBridge.BeginWrite();
  view.bits[3 * view.pitchPixels + 4] = kRed;
  const RECT changed[] = {{4, 3, 5, 4}, {10, 8, 12, 10}};
  mWindow.mBridge.mFlushed = QRegion();
  const int flushes = mWindow.mBridge.mFlushes;
  mWindow.mBridge.EndWrite(changed);
  EXPECT_EQ(mWindow.mBridge.mFlushes, flushes + 1) << "one flush for the frame";
  EXPECT_TRUE(mWindow.mBridge.mFlushed.contains(QRect(4, 3, 1, 1)));
  EXPECT_TRUE(mWindow.mBridge.mFlushed.contains(QRect(10, 8, 2, 2)));
  EXPECT_FALSE(mWindow.mBridge.mFlushed.contains(QPoint(0, 0))) << "unchanged pixels stay";
  EXPECT_EQ(StoreImage(mWindow).pixel(4, 3), kRed);
  EXPECT_EQ(PaintsWhileIdle(), 0) << "no repaint either";

  mWindow.mBridge.BeginWrite();
  mWindow.mBridge.EndWrite(std::span<const RECT>());
  EXPECT_EQ(mWindow.mBridge.mFlushes, flushes + 1) << "a write that changed nothing shows nothing";

  // A write that does not say what it changed may have changed anything.
  mWindow.mBridge.mFlushed = QRegion();
  mWindow.mBridge.BeginWrite();
  mWindow.mBridge.EndWrite();
  EXPECT_EQ(mWindow.mBridge.mFlushed, QRegion(0, 0, 16, 12));
}

// Frames drawn as the program draws them, a full-window copy from a bitmap: the layer copies
// only what differs from what it knows the window holds. A store that lost its pixels must
// make it copy the whole frame again.
TEST_F(StoreBridgeTest, AStoreThatLostTheFrameShowsBlackAndTheNextCopyIsWhole) {
  const int liveAtStart = GetLiveObjectCount();
  const HDC window = GetWindowDC(mWindow.mBridge.hwnd());
  const HDC memory = CreateCompatibleDC(window);
  const HBITMAP green = CreateCompatibleBitmap(window, 16, 12);
  const HGDIOBJ old = SelectObject(memory, green);
  const std::vector<std::uint32_t> pixels(16 * 12, kGreen);
  ASSERT_TRUE(WriteBitmapPixels(green, pixels.data(), 16));

  ASSERT_TRUE(BitBlt(window, 0, 0, 16, 12, memory, 0, 0, SRCCOPY));
  EXPECT_TRUE(AllOf(StoreImage(mWindow), kGreen));
  const int flushes = mWindow.mBridge.mFlushes;
  ASSERT_TRUE(BitBlt(window, 0, 0, 16, 12, memory, 0, 0, SRCCOPY));
  EXPECT_EQ(mWindow.mBridge.mFlushes, flushes) << "the store still holds the frame: no copy";

  // Sized anew and back, as a window manager may: each size is a store image of its own.
  mWindow.setFixedSize(20, 14);
  PaintsWhileIdle();
  EXPECT_TRUE(AllOf(StoreImage(mWindow), kBlack)) << "no pixels of another size's frame";
  mWindow.setFixedSize(16, 12);
  PaintsWhileIdle();

  mWindow.mBridge.mFlushed = QRegion();
  ASSERT_TRUE(BitBlt(window, 0, 0, 16, 12, memory, 0, 0, SRCCOPY));
  EXPECT_EQ(mWindow.mBridge.mFlushed, QRegion(0, 0, 16, 12)) << "copied whole";
  EXPECT_TRUE(AllOf(StoreImage(mWindow), kGreen));

  SelectObject(memory, old);
  DeleteObject(green);
  DeleteDC(memory);
  ReleaseDC(mWindow.mBridge.hwnd(), window);
  EXPECT_EQ(GetLiveObjectCount(), liveAtStart);
}

// The bridge's own image is shown by the widget's paintEvent, at one repaint a write.
class OwnImageBridgeTest : public BridgeFixture, public ::testing::Test {
 protected:
  OwnImageBridgeTest() : BridgeFixture(true) {}
  void SetUp() override { ShowWindow(); }
};

TEST_F(OwnImageBridgeTest, EachWriteIsShownWholeAtOneRepaintAndTheFrameIsAllTheWindowShows) {
  PaintsWhileIdle();

  const PixelView first = mWindow.mBridge.BeginWrite();
  ASSERT_NE(first.bits, nullptr);
  EXPECT_NE(reinterpret_cast<const uchar*>(first.bits), StoreBits(mWindow));
  EXPECT_EQ(At(first, 3, 3), kRed) << "the write starts from what the window shows";
  Fill(first, kGreen);
  const int paintsBefore = mWindow.mPaints;
  mWindow.mBridge.EndWrite();
  EXPECT_EQ(mWindow.mPaints, paintsBefore) << "painting waits for the event loop";
  EXPECT_EQ(PaintsWhileIdle(), 1);
  EXPECT_EQ(mWindow.mFirstFrames, 1);
  EXPECT_EQ(mWindow.mBridge.mFlushes, 0) << "Qt flushes what the widget painted";
  EXPECT_TRUE(AllOf(StoreImage(mWindow), kGreen)) << "the frame is all the window shows";

  // Two frames before the event loop runs: one repaint, showing the later one whole.
  Fill(mWindow.mBridge.BeginWrite(), kRed);
  mWindow.mBridge.EndWrite();
  const PixelView last = mWindow.mBridge.BeginWrite();
  EXPECT_EQ(At(last, 0, 0), kRed) << "a write holds the frame written before it";
  Fill(last, kWhite);
  mWindow.mBridge.EndWrite();
  EXPECT_EQ(PaintsWhileIdle(), 1);
  EXPECT_TRUE(AllOf(StoreImage(mWindow), kWhite));
  EXPECT_EQ(mWindow.mFirstFrames, 1) << "told of the first frame only";
  EXPECT_EQ(At(mWindow.mBridge.BeginRead(), 3, 3), kWhite) << "reads see the frame now";
}

TEST_F(OwnImageBridgeTest, AfterTheFirstFrameAWriteRepaintsOnlyWhatItChanged) {
  Fill(mWindow.mBridge.BeginWrite(), kGreen);
  mWindow.mBridge.EndWrite();
  PaintsWhileIdle();

  const PixelView view = mWindow.mBridge.BeginWrite();
  view.bits[3 * view.pitchPixels + 4] = kRed;
  const RECT changed[] = {{4, 3, 5, 4}, {10, 8, 12, 10}};
  mWindow.mBridge.EndWrite(changed);
  mWindow.mPainted = QRegion();
  EXPECT_EQ(PaintsWhileIdle(), 1);
  EXPECT_TRUE(mWindow.mPainted.contains(QRect(4, 3, 1, 1)));
  EXPECT_TRUE(mWindow.mPainted.contains(QRect(10, 8, 2, 2)));
  EXPECT_FALSE(mWindow.mPainted.contains(QPoint(0, 0))) << "unchanged pixels are not repainted";
  EXPECT_EQ(StoreImage(mWindow).pixel(4, 3), kRed);

  // A write that does not say what it changed may have changed anything.
  mWindow.mBridge.BeginWrite();
  mWindow.mBridge.EndWrite();
  mWindow.mPainted = QRegion();
  PaintsWhileIdle();
  EXPECT_EQ(mWindow.mPainted, QRegion(0, 0, 16, 12));
}

TEST(QtWindowBridgeGoneTest, AWindowThatIsGoneReadsAndWritesNothing) {
  auto window = std::make_unique<QWidget>();
  window->resize(8, 8);
  QtWindowBridge bridge(*window);
  window.reset();

  const RECT rect = bridge.ScreenRect();
  EXPECT_EQ(rect.right - rect.left, 0);
  EXPECT_EQ(rect.bottom - rect.top, 0);
  EXPECT_EQ(bridge.BeginRead().bits, nullptr);
  EXPECT_EQ(bridge.BeginWrite().bits, nullptr);
  bridge.EndWrite();
  EXPECT_FALSE(PaintsAFrame(bridge));
}

// A window gone while a write was open on its store: the store went with it and is left alone.
TEST(QtWindowBridgeGoneTest, AWindowGoneDuringAWriteEndsItQuietly) {
  auto window = std::make_unique<QWidget>();
  window->resize(8, 8);
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  QtWindowBridge bridge(*window);
  ASSERT_NE(bridge.BeginWrite().bits, nullptr);
  window.reset();
  bridge.EndWrite();
  EXPECT_EQ(bridge.BeginWrite().bits, nullptr);
}

}  // namespace
