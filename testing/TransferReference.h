#pragma once
// A plain per-pixel model of BitBlt and StretchBlt to check the layer against.

#include "testing/PixelImage.h"

struct ContextColours {
  COLORREF bk = 0x00FFFFFFu;
  COLORREF text = 0;
};

struct Side {
  Image image;       // monochrome images hold only kBlack and kWhite32
  int bitsPerPixel;  // 1, 24 or 32
  ContextColours colours;
};

struct Block {
  int x;
  int y;
  int width;
  int height;
};

// What dest becomes when src's block `from` is transferred onto dest's block `to` with rop:
// each destination pixel takes the source pixel under its centre, when both lie inside their
// images.
Image ReferenceTransfer(const Side& dest, const Block& to, const Side& src, const Block& from,
                        DWORD rop);
