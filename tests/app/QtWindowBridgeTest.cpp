#include "platform/QtWindowBridge.h"

#include <gtest/gtest.h>
#include <QPaintEvent>
#include <QPainter>
#include <QTest>
#include <algorithm>
#include <memory>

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

// A 16 x 12 black window with a 4 x 4 red child at (2, 2), presented as the screen window is:
// from the first frame on it shows only the frame.
class FrameWindow : public QWidget {
 public:
  FrameWindow()
      : mBridge(*this, [this] {
          ++mFirstFrames;
          mChild->hide();
          setAutoFillBackground(false);
          setAttribute(Qt::WA_OpaquePaintEvent);
        }) {
    setPalette(Filled(Qt::black));
    setAutoFillBackground(true);
    setFixedSize(16, 12);
    mChild = new QWidget(this);
    mChild->setPalette(Filled(Qt::red));
    mChild->setAutoFillBackground(true);
    mChild->setGeometry(2, 2, 4, 4);
  }

  QtWindowBridge mBridge;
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

// What the window shows on screen: its backing store as painting left it.
QImage Shown(QWidget& window) {
  return window.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

bool AllOf(const QImage& image, std::uint32_t colour) {
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixel(x, y) != colour) return false;
    }
  }
  return true;
}

// Whether the bridge has a frame to paint, asked as a paint event would.
bool PaintsAFrame(const QtWindowBridge& bridge) {
  QImage canvas(16, 12, QImage::Format_RGB32);
  QPainter painter(&canvas);
  return bridge.PaintFrame(painter, QRegion(0, 0, 16, 12));
}

class QtWindowBridgeTest : public ::testing::Test {
 protected:
  void SetUp() override {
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

TEST_F(QtWindowBridgeTest, ReadsWhatTheWindowShowsChildrenIncludedInDevicePixels) {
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
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(view.bits) % 64, 0u);
  EXPECT_EQ(At(view, 2, 2), kRed);
  EXPECT_EQ(At(view, 5, 5), kRed);
  EXPECT_EQ(At(view, 6, 6), kBlack);
  EXPECT_EQ(At(view, 15, 11), kBlack);
  EXPECT_FALSE(PaintsAFrame(mWindow.mBridge)) << "a read is no frame";
}

// Reads before the first frame capture the window afresh, each into the storage of the one
// before: the window's still image never takes a second surface.
TEST_F(QtWindowBridgeTest, CapturesMatchAGrabOfTheWindowAndReuseOneSurface) {
  const PixelView first = mWindow.mBridge.BeginRead();
  ASSERT_NE(first.bits, nullptr);
  const QImage grabbed = Shown(mWindow);
  for (int y = 0; y < 12; ++y) {
    for (int x = 0; x < 16; ++x) {
      EXPECT_EQ(At(first, x, y), grabbed.pixel(x, y)) << x << "," << y;
    }
  }

  mWindow.mChild->setPalette(Filled(Qt::green));
  const PixelView again = mWindow.mBridge.BeginWrite();
  EXPECT_EQ(again.bits, first.bits);
  EXPECT_EQ(At(again, 3, 3), kGreen) << "the window as it shows now";
  EXPECT_EQ(At(again, 0, 0), kBlack);
}

TEST_F(QtWindowBridgeTest, EachWriteIsShownWholeAtOneRepaintAndTheFrameIsAllTheWindowShows) {
  PaintsWhileIdle();

  const PixelView first = mWindow.mBridge.BeginWrite();
  ASSERT_NE(first.bits, nullptr);
  EXPECT_EQ(At(first, 3, 3), kRed) << "the write starts from what the window shows";
  Fill(first, kGreen);
  const int paintsBefore = mWindow.mPaints;
  mWindow.mBridge.EndWrite();
  EXPECT_EQ(mWindow.mPaints, paintsBefore) << "painting waits for the event loop";
  EXPECT_EQ(PaintsWhileIdle(), 1);
  EXPECT_EQ(mWindow.mFirstFrames, 1);
  EXPECT_TRUE(AllOf(Shown(mWindow), kGreen)) << "the frame is all the window shows";

  // Two frames before the event loop runs: one repaint, showing the later one whole.
  Fill(mWindow.mBridge.BeginWrite(), kRed);
  mWindow.mBridge.EndWrite();
  const PixelView last = mWindow.mBridge.BeginWrite();
  EXPECT_EQ(At(last, 0, 0), kRed) << "a write holds the frame written before it";
  Fill(last, kWhite);
  mWindow.mBridge.EndWrite();
  EXPECT_EQ(PaintsWhileIdle(), 1);
  EXPECT_TRUE(AllOf(Shown(mWindow), kWhite));
  EXPECT_EQ(mWindow.mFirstFrames, 1) << "told of the first frame only";
  EXPECT_EQ(At(mWindow.mBridge.BeginRead(), 3, 3), kWhite) << "reads see the frame now";
}

TEST_F(QtWindowBridgeTest, PaintingARegionCopiesOnlyThatPartOfTheFrame) {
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
}

TEST_F(QtWindowBridgeTest, AfterTheFirstFrameAWriteRepaintsOnlyWhatItChanged) {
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
  EXPECT_EQ(Shown(mWindow).pixel(4, 3), kRed);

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

}  // namespace
