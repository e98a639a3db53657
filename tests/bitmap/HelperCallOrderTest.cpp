// The drawing calls each helper makes, in order, against a layer that only writes them down:
// which contexts and bitmaps are made and released, and when, is part of what the helpers
// promise (five contexts, four bitmaps and nine transfers per transparent copy, each bitmap
// deselected before it is deleted, the source left selected when its context goes).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bitmap/modBitmap.h"
#include "tests/bitmap/RecordingDrawingLayer.h"

namespace {

using Calls = std::vector<std::string>;

Calls TransparentCopyCalls(const std::string& background) {
  return {
      "CreateCompatibleDC(dest)=dc1",
      "SelectObject(dc1,src)=stock",
      "GetObjectA(src,24)",
      "CreateCompatibleDC(dest)=dc2",
      "CreateCompatibleDC(dest)=dc3",
      "CreateCompatibleDC(dest)=dc4",
      "CreateCompatibleDC(dest)=dc5",
      "CreateBitmap(7x5,1,1)=bm1",
      "CreateBitmap(7x5,1,1)=bm2",
      "CreateCompatibleBitmap(dest,7x5)=bm3",
      "CreateCompatibleBitmap(dc1,7x5)=bm4",
      "SelectObject(dc2,bm1)=stock",
      "SelectObject(dc3,bm2)=stock",
      "SelectObject(dc4,bm3)=stock",
      "SelectObject(dc5,bm4)=stock",
      "GetMapMode(dest)",
      "SetMapMode(dc1,1)",
      "BitBlt(dc5,0,0,7x5,dc1,1,2,SRCCOPY)",
      "SetBkColor(dc1,ff00ff)=ffffff",
      "BitBlt(dc3,0,0,7x5,dc1,1,2,SRCCOPY)",
      "SetBkColor(dc1,ffffff)=ff00ff",
      "BitBlt(dc2,0,0,7x5,dc3,0,0,NOTSRCCOPY)",
      "BitBlt(dc4,0,0,7x5," + background + ",3,4,SRCCOPY)",
      "BitBlt(dc4,0,0,7x5,dc3,0,0,SRCAND)",
      "BitBlt(dc1,1,2,7x5,dc2,0,0,SRCAND)",
      "BitBlt(dc4,0,0,7x5,dc1,1,2,SRCPAINT)",
      "BitBlt(dest,3,4,7x5,dc4,0,0,SRCCOPY)",
      "BitBlt(dc1,1,2,7x5,dc5,0,0,SRCCOPY)",
      "SelectObject(dc2,stock)=bm1",
      "DeleteObject(bm1)",
      "SelectObject(dc3,stock)=bm2",
      "DeleteObject(bm2)",
      "SelectObject(dc4,stock)=bm3",
      "DeleteObject(bm3)",
      "SelectObject(dc5,stock)=bm4",
      "DeleteObject(bm4)",
      "DeleteDC(dc4)",
      "DeleteDC(dc2)",
      "DeleteDC(dc3)",
      "DeleteDC(dc5)",
      "DeleteDC(dc1)",
  };
}

TEST(HelperCallOrder, TransparentCopyReadsBackgroundFromDestination) {
  ResetRecording(7, 5, 32);
  BltTransparent(RecordedDest(), RecordedSource(), RGB(255, 0, 255), 3, 4, 0, 0, 1, 2, 0);
  EXPECT_EQ(RecordedCalls(), TransparentCopyCalls("dest"));
}

TEST(HelperCallOrder, TransparentCopyReadsBackgroundFromBack) {
  ResetRecording(7, 5, 32);
  BltTransparent(RecordedDest(), RecordedSource(), RGB(255, 0, 255), 3, 4, 7, 5, 1, 2,
                 RecordedBack());
  EXPECT_EQ(RecordedCalls(), TransparentCopyCalls("back"));
}

TEST(HelperCallOrder, ScaledCopy) {
  ResetRecording(38, 5, 24);
  StretchBitmap(RecordedDest(), RecordedSource(), 0.3f, 1.0f);
  const Calls expected = {
      "CreateCompatibleDC(dest)=dc1",
      "CreateCompatibleDC(dest)=dc2",
      "GetObjectA(src,24)",
      "CreateBitmapIndirect(11x5,1,24,34)=bm1",
      "SelectObject(dc1,src)=stock",
      "SelectObject(dc2,bm1)=stock",
      "StretchBlt(dc2,0,0,11x5,dc1,0,0,38x5,SRCCOPY)",
      "DeleteDC(dc1)",
      "DeleteDC(dc2)",
  };
  EXPECT_EQ(RecordedCalls(), expected);
}

}  // namespace
