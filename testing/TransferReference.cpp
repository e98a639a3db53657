#include "testing/TransferReference.h"

#include <algorithm>

namespace {

bool IsMono(const Side& side) { return side.bitsPerPixel == 1; }

std::uint32_t Convert(std::uint32_t s, const Side& dest, const Side& src) {
  if (IsMono(src) == IsMono(dest)) return s;
  if (IsMono(dest)) return (s & 0xffffffu) == (Word(src.colours.bk) & 0xffffffu) ? kWhite32 : kBlack;
  return s == kWhite32 ? Word(dest.colours.bk) : Word(dest.colours.text);
}

std::uint32_t Apply(DWORD rop, std::uint32_t d, std::uint32_t s) {
  switch (rop) {
    case SRCCOPY:
      return s;
    case SRCAND:
      return d & s;
    case SRCPAINT:
      return d | s;
    case NOTSRCCOPY:
      return ~s | 0xff000000u;
    default:
      return d;
  }
}

}  // namespace

Image ReferenceTransfer(const Side& dest, const Block& to, const Side& src, const Block& from,
                        DWORD rop) {
  Image out = dest.image;
  // Only offsets whose destination pixel lies inside dest can change anything.
  const long long iFirst = std::max(0LL, -static_cast<long long>(to.y));
  const long long iEnd = std::min<long long>(to.height, static_cast<long long>(out.height) - to.y);
  const long long jFirst = std::max(0LL, -static_cast<long long>(to.x));
  const long long jEnd = std::min<long long>(to.width, static_cast<long long>(out.width) - to.x);
  for (long long i = iFirst; i < iEnd; ++i) {
    for (long long j = jFirst; j < jEnd; ++j) {
      const long long dx = to.x + j;
      const long long dy = to.y + i;
      const long long sx = from.x + (2 * j + 1) * from.width / (2LL * to.width);
      const long long sy = from.y + (2 * i + 1) * from.height / (2LL * to.height);
      if (dx < 0 || dy < 0 || dx >= out.width || dy >= out.height) continue;
      if (sx < 0 || sy < 0 || sx >= src.image.width || sy >= src.image.height) continue;
      std::uint32_t& d = out.At(static_cast<int>(dx), static_cast<int>(dy));
      d = Apply(rop, d,
                Convert(src.image.At(static_cast<int>(sx), static_cast<int>(sy)), dest, src));
    }
  }
  return out;
}
