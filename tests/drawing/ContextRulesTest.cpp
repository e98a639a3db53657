// Memory contexts and bitmaps: defaults, selection rules, formats and the BITMAP record.

#include <cstring>

#include "DrawingTestSupport.h"
#include "testing/MemoryWindow.h"

namespace {

BITMAP RecordOf(HGDIOBJ bitmap) {
  BITMAP record{};
  // Expecting 24 checks the whole record: four 4-byte fields, two 2-byte ones and a 4-byte bmBits.
  // If the call fails, the caller still gets a zeroed record and its own comparisons fail too.
  EXPECT_EQ(GetObjectA(bitmap, sizeof record, &record), 24);
  return record;
}

TEST(MemoryContext, StartsWithStockMonochromePixelAndDefaultColours) {
  LiveCountCheck live;
  const HDC dc = CreateCompatibleDC(0);
  EXPECT_EQ(GetBkColor(dc), 0x00FFFFFFu);
  EXPECT_EQ(GetTextColor(dc), 0u);
  EXPECT_EQ(GetMapMode(dc), MM_TEXT);

  const HBITMAP mine = CreateBitmap(3, 3, 1, 32, nullptr);
  // Selecting hands back what was selected before, which is how the test gets hold of the stock
  // bitmap.
  const HGDIOBJ stock = SelectObject(dc, mine);
  const BITMAP record = RecordOf(stock);
  EXPECT_EQ(record.bmWidth, 1);
  EXPECT_EQ(record.bmHeight, 1);
  EXPECT_EQ(record.bmBitsPixel, 1);
  EXPECT_EQ(DeleteObject(stock), 0) << "stock objects are nobody's to free";
  // Getting `mine` back shows that the refused delete left the stock bitmap usable, and
  // deselecting `mine` lets the next line free it.
  EXPECT_EQ(SelectObject(dc, stock), mine);
  EXPECT_TRUE(DeleteObject(mine));
  EXPECT_TRUE(DeleteDC(dc));
}

TEST(MemoryContext, ColoursAndMapModeReturnThePreviousValue) {
  LiveCountCheck live;
  const HDC dc = CreateCompatibleDC(0);
  EXPECT_EQ(SetBkColor(dc, RGB(1, 2, 3)), 0x00FFFFFFu);
  // Each setter returns the value it replaces, so this call also proves that the previous one was
  // stored.
  EXPECT_EQ(SetBkColor(dc, 0), RGB(1, 2, 3));
  EXPECT_EQ(SetTextColor(dc, RGB(9, 8, 7)), 0u);
  EXPECT_EQ(GetTextColor(dc), RGB(9, 8, 7));
  EXPECT_EQ(SetMapMode(dc, MM_TEXT), MM_TEXT);
  EXPECT_EQ(SetMapMode(dc, 2), 0) << "only one logical unit per pixel exists";
  // A refused mode must leave the old one in force, not just return 0.
  EXPECT_EQ(GetMapMode(dc), MM_TEXT);
  DeleteDC(dc);
}

TEST(Selection, BitmapLivesInOneContextAtATime) {
  LiveCountCheck live;
  const HDC first = CreateCompatibleDC(0);
  const HDC second = CreateCompatibleDC(0);
  const HBITMAP bitmap = CreateBitmap(2, 2, 1, 1, nullptr);
  const HGDIOBJ stock = SelectObject(first, bitmap);
  EXPECT_NE(stock, 0u);
  EXPECT_EQ(SelectObject(second, bitmap), 0u) << "already selected elsewhere";
  EXPECT_EQ(SelectObject(first, bitmap), bitmap) << "selecting again changes nothing";
  EXPECT_EQ(DeleteObject(bitmap), 0) << "a selected bitmap cannot be freed";

  // Freed only after it has been deselected by putting the displaced bitmap back.
  EXPECT_EQ(SelectObject(first, stock), bitmap);
  // The handle displaced from `second` equals the one displaced from `first`, so fresh contexts
  // share one stock bitmap. It also shows that the refused selection above left `second` as it
  // was.
  EXPECT_EQ(SelectObject(second, bitmap), stock);
  EXPECT_EQ(SelectObject(second, stock), bitmap);
  EXPECT_TRUE(DeleteObject(bitmap));
  DeleteDC(first);
  DeleteDC(second);
}

TEST(Selection, DeleteDcLeavesSelectedBitmapAliveAndFree) {
  LiveCountCheck live;
  const HDC dc = CreateCompatibleDC(0);
  const HBITMAP bitmap = CreateBitmap(2, 2, 1, 24, nullptr);
  SelectObject(dc, bitmap);
  // Counted while both context and bitmap exist, so a drop of exactly one means that the context
  // went and the bitmap stayed.
  const int before = GetLiveObjectCount();
  EXPECT_TRUE(DeleteDC(dc));
  EXPECT_EQ(GetLiveObjectCount(), before - 1);
  EXPECT_EQ(RecordOf(bitmap).bmWidth, 2);
  const HDC other = CreateCompatibleDC(0);
  EXPECT_NE(SelectObject(other, bitmap), 0u) << "deselected with its context";
  // The bitmap is still selected here; deleting the context deselects it, which the delete that
  // follows depends on.
  DeleteDC(other);
  EXPECT_TRUE(DeleteObject(bitmap));
}

// One row of the format table; `name` becomes the suffix of the generated test's name.
struct CompatibleCase {
  const char* name;
  int selectedBits;  // 0: the fresh context's stock bitmap
  int expectedBits;
};

class CompatibleBitmap : public ::testing::TestWithParam<CompatibleCase> {};

TEST_P(CompatibleBitmap, TakesTheFormatOfTheSelectedBitmap) {
  LiveCountCheck live;
  const HDC dc = CreateCompatibleDC(0);
  HBITMAP selected = 0;
  if (GetParam().selectedBits != 0) {
    selected = CreateBitmap(1, 1, 1, static_cast<UINT>(GetParam().selectedBits), nullptr);
  }
  // In the row with 0 bits nothing is selected, so the context keeps its one-bit stock bitmap and
  // the bitmap made from it must be one bit deep.
  const HGDIOBJ stock = selected != 0 ? SelectObject(dc, selected) : 0;
  const HBITMAP made = CreateCompatibleBitmap(dc, 5, 3);
  const BITMAP record = RecordOf(made);
  EXPECT_EQ(record.bmBitsPixel, GetParam().expectedBits);
  EXPECT_EQ(record.bmWidth, 5);
  EXPECT_EQ(record.bmHeight, 3);
  DeleteObject(made);
  // The stock bitmap goes back first, because a bitmap that is still selected cannot be deleted.
  if (selected != 0) {
    SelectObject(dc, stock);
    DeleteObject(selected);
  }
  DeleteDC(dc);
}

INSTANTIATE_TEST_SUITE_P(Rows, CompatibleBitmap,
                         ::testing::Values(CompatibleCase{"FreshContextGivesMono", 0, 1},
                                           CompatibleCase{"Mono", 1, 1},
                                           CompatibleCase{"TwentyFour", 24, 24},
                                           CompatibleCase{"ThirtyTwo", 32, 32}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CompatibleBitmap, WindowContextGivesColourAndItsMemoryContextStartsMono) {
  LiveCountCheck live;
  MemoryWindow window(4, 4);
  const HDC windowDc = GetWindowDC(window.hwnd());
  const HBITMAP colour = CreateCompatibleBitmap(windowDc, 2, 2);
  EXPECT_EQ(RecordOf(colour).bmBitsPixel, 32);
  const HDC memory = CreateCompatibleDC(windowDc);
  // The format comes from the bitmap selected into the context, not from the window that the
  // context was made from. A colour surface therefore has to be created from `windowDc`, as
  // `colour` was.
  const HBITMAP mono = CreateCompatibleBitmap(memory, 2, 2);
  EXPECT_EQ(RecordOf(mono).bmBitsPixel, 1);
  const HGDIOBJ stock = SelectObject(memory, colour);
  EXPECT_NE(stock, 0u) << "a compatible context is a memory context";
  EXPECT_EQ(SelectObject(windowDc, mono), 0u) << "nothing is selected into a window context";
  SelectObject(memory, stock);
  DeleteObject(colour);
  // Needs no deselecting, since the window context refused it.
  DeleteObject(mono);
  DeleteDC(memory);
  ReleaseDC(window.hwnd(), windowDc);
}

// One row of the scan line table; `widthBytes` is the expected length of a line in bytes, padding
// included.
struct RecordCase {
  const char* name;
  int width;
  int bitsPerPixel;
  int widthBytes;
};

class BitmapRecord : public ::testing::TestWithParam<RecordCase> {};

// Scan lines are rounded up to whole 16-bit words, as the platform reports device bitmaps.
TEST_P(BitmapRecord, ReportsSizeFormatAndWordRoundedScanLines) {
  LiveCountCheck live;
  const RecordCase& c = GetParam();
  const HBITMAP bitmap = CreateBitmap(c.width, 7, 1, static_cast<UINT>(c.bitsPerPixel), nullptr);
  BITMAP record;
  // Filled with a non-zero pattern so that a field the call leaves unwritten cannot pass as the 0
  // expected of bmType and bmBits.
  std::memset(&record, 0xab, sizeof record);
  ASSERT_EQ(GetObjectA(bitmap, sizeof record, &record), 24);
  EXPECT_EQ(record.bmType, 0);
  EXPECT_EQ(record.bmWidth, c.width);
  EXPECT_EQ(record.bmHeight, 7);
  EXPECT_EQ(record.bmWidthBytes, c.widthBytes);
  EXPECT_EQ(record.bmPlanes, 1);
  EXPECT_EQ(record.bmBitsPixel, c.bitsPerPixel);
  EXPECT_EQ(record.bmBits, 0u);
  // One byte less than the record needs, the largest size that must be refused.
  EXPECT_EQ(GetObjectA(bitmap, 23, &record), 0) << "a short buffer gets nothing";

  // The record describes the bitmap well enough to make another like it.
  const HBITMAP twin = CreateBitmapIndirect(&record);
  EXPECT_EQ(RecordOf(twin).bmWidthBytes, c.widthBytes);
  DeleteObject(twin);
  DeleteObject(bitmap);
}

// Rows sit on both sides of a word boundary: 16 mono pixels fill one word (2 bytes), while 17 need
// two (4 bytes). Eleven 24-bit pixels take 33 bytes, rounded up to 34.
INSTANTIATE_TEST_SUITE_P(Rows, BitmapRecord,
                         ::testing::Values(RecordCase{"MonoOnePixel", 1, 1, 2},
                                           RecordCase{"MonoSixteen", 16, 1, 2},
                                           RecordCase{"MonoSeventeen", 17, 1, 4},
                                           RecordCase{"TwentyFourOne", 1, 24, 4},
                                           RecordCase{"TwentyFourEleven", 11, 24, 34},
                                           RecordCase{"ThirtyTwoThree", 3, 32, 12}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CreateBitmap, ReadsInitialRowsInPlatformLayout) {
  LiveCountCheck live;
  // Mono 10x2: scan lines of 2 bytes, most significant bit first.
  const unsigned char monoRows[] = {0b10100000, 0b01000000, 0b00000000, 0b11000000};
  const HBITMAP mono = CreateBitmap(10, 2, 1, 1, monoRows);
  Image monoImage = Image::Filled(10, 2, 0);
  ASSERT_TRUE(ReadBitmapPixels(mono, monoImage.words.data(), 10));
  Image monoExpected = Image::Filled(10, 2, kBlack);
  monoExpected.At(0, 0) = monoExpected.At(2, 0) = monoExpected.At(9, 0) = kWhite32;
  monoExpected.At(8, 1) = monoExpected.At(9, 1) = kWhite32;
  EXPECT_EQ(monoImage, monoExpected);

  // 24 bits 1x2: B, G, R bytes, each scan line padded to 4 bytes.
  const unsigned char colourRows[] = {0x11, 0x22, 0x33, 0xee, 0x44, 0x55, 0x66, 0xee};
  const HBITMAP colour = CreateBitmap(1, 2, 1, 24, colourRows);
  // Starts as zeros, which neither expected pixel equals, so a word the read skips is noticed.
  Image colourImage = Image::Filled(1, 2, 0);
  ASSERT_TRUE(ReadBitmapPixels(colour, colourImage.words.data(), 1));
  // Bytes 11 22 33 are blue, green and red, giving 0xff332211. The 0xee bytes are padding; if they
  // were not skipped, the second pixel would start with one.
  EXPECT_EQ(colourImage, (Image{1, 2, {0xff332211u, 0xff665544u}}));
  DeleteObject(mono);
  DeleteObject(colour);
}

}  // namespace
