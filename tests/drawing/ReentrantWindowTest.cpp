// Windows whose BeginRead reaches back into the layer, deleting or drawing into what the
// transfer under way reads or writes. The transfer must never touch storage that was freed,
// whatever it then returns, and every object must still be released.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "DrawingTestSupport.h"
#include "testing/MemoryWindow.h"

namespace {

// The destination of the transfer: a memory context with its bitmap, or a second window.
struct Destination {
  HDC dc = 0;
  HBITMAP bitmap = 0;
  HGDIOBJ displaced = 0;
  std::unique_ptr<MemoryWindow> window;
};

struct CallbackRow {
  std::string name;
  int destWidth;
  int destHeight;
  bool destIsWindow;
  bool stretch;
  // Runs inside the source window's BeginRead.
  std::function<void(Destination&)> callback;
  // What the destination context shows at (1, 0) afterwards, where it still reaches pixels.
  std::optional<COLORREF> after;
};
void PrintTo(const CallbackRow& row, std::ostream* out) { *out << row.name; }

void DeleteMemoryDestination(Destination& dest) {
  DeleteDC(std::exchange(dest.dc, 0));
  DeleteObject(std::exchange(dest.bitmap, 0));
}

// Larger than the storage pool keeps, so freed pixels go back to the allocator at once.
constexpr int kPastThePool = 8193;

const CallbackRow kRows[] = {
    {"DeletesTheDestinationContextAndItsLargeBitmap", kPastThePool, 8192, false, false,
     DeleteMemoryDestination, std::nullopt},
    {"DeletesTheDestinationOfAScaledCopy", kPastThePool, 8192, false, true,
     DeleteMemoryDestination, std::nullopt},
    {"DeletesASmallDestination", 16, 16, false, false, DeleteMemoryDestination, std::nullopt},
    {"DestroysTheDestinationWindow", 2048, 2048, true, false,
     [](Destination& dest) { dest.window.reset(); }, std::nullopt},
    // The copy lands after the callback's write.
    {"DrawsIntoTheDestination", 16, 16, false, false,
     [](Destination& dest) { SetPixel(dest.dc, 1, 0, RGB(1, 2, 3)); }, RGB(0, 255, 0)},
    // The call writes the bitmap the context held when it began; the new one stays blue.
    {"SelectsAnotherBitmapIntoTheDestination", 64, 64, false, false,
     [](Destination& dest) {
       const HBITMAP other = CreateBitmap(8, 8, 1, 32, nullptr);
       const std::vector<std::uint32_t> blue(8 * 8, kBlue);
       WriteBitmapPixels(other, blue.data(), 8);
       SelectObject(dest.dc, other);
       DeleteObject(dest.bitmap);
       dest.bitmap = other;
     },
     RGB(0, 0, 255)},
};

class ReentrantWindow : public ::testing::TestWithParam<CallbackRow> {};

TEST_P(ReentrantWindow, TransferNeverWritesFreedStorage) {
  const CallbackRow& row = GetParam();
  LiveCountCheck live;
  MemoryWindow source(64, 64);
  source.MutablePixels() = {kRed, kGreen, kBlue};
  const HDC sourceDC = GetWindowDC(source.hwnd());
  ASSERT_NE(sourceDC, 0u);

  Destination dest;
  if (row.destIsWindow) {
    dest.window = std::make_unique<MemoryWindow>(row.destWidth, row.destHeight);
    dest.dc = GetWindowDC(dest.window->hwnd());
  } else {
    dest.dc = CreateCompatibleDC(0);
    dest.bitmap = CreateBitmap(row.destWidth, row.destHeight, 1, 32, nullptr);
    ASSERT_NE(dest.bitmap, 0u);
    dest.displaced = SelectObject(dest.dc, dest.bitmap);
  }
  bool called = false;
  source.OnBeginRead([&] {
    if (!std::exchange(called, true)) row.callback(dest);
  });

  if (row.stretch) {
    StretchBlt(dest.dc, 0, 0, 128, 128, sourceDC, 0, 0, 64, 64, SRCCOPY);
  } else {
    BitBlt(dest.dc, 0, 0, 64, 64, sourceDC, 0, 0, SRCCOPY);
  }
  if (row.after) {
    EXPECT_EQ(GetPixel(dest.dc, 1, 0), *row.after);
  }

  if (row.destIsWindow) {
    EXPECT_EQ(ReleaseDC(0, dest.dc), 1);
  } else if (dest.dc != 0) {
    SelectObject(dest.dc, dest.displaced);
    DeleteDC(dest.dc);
    DeleteObject(dest.bitmap);
  }
  ReleaseDC(source.hwnd(), sourceDC);
}

INSTANTIATE_TEST_SUITE_P(Callbacks, ReentrantWindow, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return info.param.name; });

}  // namespace
