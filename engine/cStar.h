#pragma once
// The star field engine: keeps one record per star, takes a still image of the target window
// as the background, and on each PaintStar composes one frame off screen and copies it to the
// window in a single transfer.
//
// Calling order: StarsNumber and Speed, then VrScreen, then StarPicture before the first
// PaintStar, then MaskColor. Setters take vNewValue; nothing can be read back (tests and
// benchmarks see the star table through testing/StarTable.h).
//
// Run-time errors (RaiseRuntimeError): a 32-bit result that overflows (a star's Tick, its
// rounded position, its sprite bounds) raises Overflow; a frame that walks past the table sized
// at attach time (StarsNumber raised after VrScreen) raises SubscriptOutOfRange. A frame cut
// short by an error still releases its surfaces.

#include <cstdint>
#include <memory>
#include <vector>

#include "bitmap/modApiFunc.h"
#include "drawing/DrawingWindow.h"
#include "drawing/Picture.h"
#include "runtime/RandomSource.h"

// One star; ten 4-byte fields in this order.
struct tStar {
  std::int32_t X0;
  std::int32_t Y0;
  float Slope;
  float Intercept;
  std::int32_t Direction;  // -1 flies left, +1 right
  float Accel;             // -0.5 or +0.5, the sign of Direction
  std::int32_t X;
  std::int32_t Y;
  std::int32_t SizeStep;  // 6 to 20 once drawn; 4 after a reset
  std::int32_t Tick;      // frames drawn since the last reset
};
static_assert(sizeof(tStar) == 40);

class cStar {
 public:
  // Speed 10, MaskColor 0, StarsNumber 5; acquires nothing. random must outlive the engine.
  explicit cStar(RandomSource& random = DefaultRandomSource());
  // Teardown: frees the background and its context, gives the window context back, then drops
  // the picture and the window. An engine never attached has nothing to release.
  ~cStar();
  cStar(const cStar&) = delete;
  cStar& operator=(const cStar&) = delete;

  // Attaches to the window: its context, a background copied from what it shows now, and a
  // table of StarsNumber stars, each at a fresh random start. Attaching again first releases
  // everything the earlier attach acquired. A null window attaches to nothing: PaintStar then
  // draws nothing.
  void VrScreen(std::shared_ptr<DrawingWindow> vNewValue);
  // Keeps the picture and its size; its bitmap is read on every star draw. Null means no
  // picture: stars are then drawn from a 0 handle, which draws nothing.
  void StarPicture(std::shared_ptr<StdPicture> vNewValue);
  void MaskColor(COLORREF vNewValue);        // the picture's see-through colour, unchanged
  void Speed(std::int32_t vNewValue);        // clamped to 2..30
  void StarsNumber(std::int32_t vNewValue);  // clamped to 5..20; must not grow after VrScreen
  // One frame: background, every star moved and drawn in index order, one copy to the window.
  // Before VrScreen it does nothing.
  void PaintStar();


 private:
  // Tests and benchmarks reach the star table through testing/StarTable.h.
  friend struct StarTableAccess;

  void ResetStar(std::int32_t Index);
  void MoveAndDrawStar(HDC hFrameDC, std::int32_t Index);
  void PaintOneStar(HDC hDC, std::int32_t X, std::int32_t Y, std::int32_t SizeStep);
  bool InArea(const tStar& star) const;
  tStar& StarAt(std::int32_t Index);  // raises SubscriptOutOfRange outside the table
  HWND WindowHandle() const;
  void Detach();

  RandomSource& mRandom;
  std::shared_ptr<DrawingWindow> mVrScreen;
  std::shared_ptr<StdPicture> mStarPicture;
  COLORREF mMaskColor = 0;
  std::int32_t mSpeed = 10;
  std::int32_t mStarsNumber = 5;
  std::vector<tStar> mStars;
  HDC mhScreenDC = 0;
  HDC mhBackDC = 0;
  HBITMAP mhBackBmp = 0;
  HGDIOBJ mhOldBmp = 0;
  RECT mRect{};
  std::int32_t mWidth = 0;
  std::int32_t mHeight = 0;
  std::int32_t mPicWidth = 0;
  std::int32_t mPicHeight = 0;
};
