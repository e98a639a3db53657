#include "engine/cStar.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

#include "bitmap/modBitmap.h"
#include "engine/SizeStep.h"
#include "engine/SpriteBlock.h"
#include "runtime/CheckedMath.h"
#include "runtime/RuntimeError.h"

namespace {

constexpr std::int32_t kMinSpeed = 2;
constexpr std::int32_t kMaxSpeed = 30;
constexpr std::int32_t kMinStars = 5;
constexpr std::int32_t kMaxStars = 20;
// A start keeps this far from every edge: the draw covers extent - 2 * kStartMargin + 1 places.
constexpr std::int32_t kStartMargin = 100;

// The frame buffer of one PaintStar: made at the start of the frame and freed when it ends,
// also when a run-time error cuts the frame short.
class FrameSurface {
 public:
  FrameSurface(HDC reference, std::int32_t width, std::int32_t height)
      : mhDC(CreateCompatibleDC(reference)),
        mhBmp(CreateCompatibleBitmap(reference, width, height)),
        mhOld(SelectObject(mhDC, mhBmp)) {}
  ~FrameSurface() {
    SelectObject(mhDC, mhOld);
    DeleteObject(mhBmp);
    DeleteDC(mhDC);
  }
  FrameSurface(const FrameSurface&) = delete;
  FrameSurface& operator=(const FrameSurface&) = delete;

  HDC Context() const { return mhDC; }

 private:
  HDC mhDC;
  HBITMAP mhBmp;
  HGDIOBJ mhOld;
};

// A bitmap that lives for one star draw.
class ScopedBitmap {
 public:
  explicit ScopedBitmap(HBITMAP handle) : mHandle(handle) {}
  ~ScopedBitmap() { DeleteObject(mHandle); }
  ScopedBitmap(const ScopedBitmap&) = delete;
  ScopedBitmap& operator=(const ScopedBitmap&) = delete;

  HBITMAP Handle() const { return mHandle; }

 private:
  HBITMAP mHandle;
};

// floor(r * (extent - 199) + 100) in double precision: 100 to extent - 100.
std::int32_t StartCoordinate(float r, std::int32_t extent) {
  const std::int32_t places = CheckedSub(extent, 2 * kStartMargin - 1);
  return FloorToInt32(static_cast<double>(r) * places + kStartMargin);
}

// The line through the start and the window centre, and the way away from the centre. On the
// vertical centre line that line would be vertical; the star takes the horizontal one instead.
void AimStar(tStar& star, std::int32_t width, std::int32_t height) {
  const std::int32_t twiceX0 = CheckedMul(2, star.X0);
  if (twiceX0 == width) {
    star.Slope = 0.0f;
  } else {
    const double rise = CheckedSub(CheckedMul(2, star.Y0), height);
    const double run = CheckedSub(twiceX0, width);
    star.Slope = static_cast<float>(rise / run);
  }
  // The stored single slope, not the exact quotient, so the line meets the centre as drawn.
  star.Intercept = static_cast<float>((height - static_cast<double>(star.Slope) * width) / 2.0);
  const bool fliesLeft = twiceX0 < width;
  star.Direction = fliesLeft ? -1 : 1;
  star.Accel = fliesLeft ? -0.5f : 0.5f;
}

// The star's place after Tick frames: x accelerates away from the centre along its line.
void MoveStar(tStar& star, std::int32_t speed) {
  const float t = static_cast<float>(speed / 5.0 * star.Tick);
  const double tSquared = static_cast<double>(t) * t;
  const float offset =
      static_cast<float>(tSquared * star.Accel / 2.0 + static_cast<double>(t) * star.Direction);
  star.X = RoundToInt32(static_cast<double>(offset) + star.X0);
  star.Y = RoundToInt32(static_cast<double>(star.Slope) * star.X + star.Intercept);
}

float DistanceTravelled(const tStar& star) {
  const double dx = CheckedSub(star.X0, star.X);
  const double dy = CheckedSub(star.Y0, star.Y);
  return static_cast<float>(std::sqrt(dx * dx + dy * dy));
}

}  // namespace

cStar::cStar(RandomSource& random) : mRandom(random) {}

cStar::~cStar() {
  Detach();
  mStarPicture.reset();
  mVrScreen.reset();
}

void cStar::VrScreen(std::shared_ptr<DrawingWindow> vNewValue) {
  Detach();
  mVrScreen = std::move(vNewValue);
  const HWND hwnd = WindowHandle();
  mhScreenDC = GetWindowDC(hwnd);
  GetWindowRect(hwnd, &mRect);
  mWidth = CheckedSub(mRect.right, mRect.left);
  mHeight = CheckedSub(mRect.bottom, mRect.top);

  mhBackDC = CreateCompatibleDC(mhScreenDC);
  mhBackBmp = CreateCompatibleBitmap(mhScreenDC, mWidth, mHeight);
  mhOldBmp = SelectObject(mhBackDC, mhBackBmp);
  BitBlt(mhBackDC, 0, 0, mWidth, mHeight, mhScreenDC, 0, 0, SRCCOPY);

  mStars.assign(static_cast<std::size_t>(mStarsNumber), tStar{});
  for (std::int32_t index = 0; index < mStarsNumber; ++index) ResetStar(index);
}

void cStar::StarPicture(std::shared_ptr<StdPicture> vNewValue) {
  mStarPicture = std::move(vNewValue);
  const BitmapSize size = GetBitmapSize(mStarPicture ? mStarPicture->Handle() : 0);
  mPicWidth = size.width;
  mPicHeight = size.height;
}

void cStar::MaskColor(COLORREF vNewValue) { mMaskColor = vNewValue; }

void cStar::Speed(std::int32_t vNewValue) { mSpeed = std::clamp(vNewValue, kMinSpeed, kMaxSpeed); }

void cStar::StarsNumber(std::int32_t vNewValue) {
  mStarsNumber = std::clamp(vNewValue, kMinStars, kMaxStars);
}

void cStar::PaintStar() {
  if (mhScreenDC == 0) return;
  const FrameSurface frame(mhBackDC, mWidth, mHeight);
  BitBlt(frame.Context(), 0, 0, mWidth, mHeight, mhBackDC, 0, 0, SRCCOPY);
  // The count as it stands now, not the table's size: a count raised after the attach walks
  // off the table and raises the run-time error.
  const std::int32_t last = CheckedSub(mStarsNumber, 1);
  for (std::int32_t index = 0; index <= last; ++index) MoveAndDrawStar(frame.Context(), index);
  BitBlt(mhScreenDC, 0, 0, mWidth, mHeight, frame.Context(), 0, 0, SRCCOPY);
}

void cStar::ResetStar(std::int32_t Index) {
  tStar& star = StarAt(Index);
  // The clock before each draw, as the two coordinates are drawn apart.
  mRandom.ReseedFromClock();
  star.X0 = StartCoordinate(mRandom.Next(), mWidth);
  star.X = star.X0;
  mRandom.ReseedFromClock();
  star.Y0 = StartCoordinate(mRandom.Next(), mHeight);
  star.Y = star.Y0;
  AimStar(star, mWidth, mHeight);
  star.SizeStep = 4;
  star.Tick = 0;
}

// A star is drawn in the frame in which it leaves the area, and starts again in the next.
void cStar::MoveAndDrawStar(HDC hFrameDC, std::int32_t Index) {
  tStar& star = StarAt(Index);
  MoveStar(star, mSpeed);
  star.SizeStep = SizeStepForDistance(DistanceTravelled(star));
  PaintOneStar(hFrameDC, star.X, star.Y, star.SizeStep);
  star.Tick = CheckedAdd(star.Tick, 1);
  if (!InArea(star)) ResetStar(Index);
}

void cStar::PaintOneStar(HDC hDC, std::int32_t X, std::int32_t Y, std::int32_t SizeStep) {
  const float scale = SpriteScale(SizeStep);
  const RECT block = SpriteBlock(X, Y, scale, mPicWidth, mPicHeight);
  const HBITMAP hPic = mStarPicture ? mStarPicture->Handle() : 0;
  const ScopedBitmap scaled(StretchBitmap(hDC, hPic, scale, scale));
  BltTransparent(hDC, scaled.Handle(), mMaskColor, block.left, block.top,
                 CheckedSub(block.right, block.left), CheckedSub(block.bottom, block.top), 0, 0, 0);
}

// Inclusive bounds against the full picture size, so a star is kept until its sprite is well
// clear of the left and top edges.
bool cStar::InArea(const tStar& star) const {
  return CheckedMul(-2, mPicWidth) <= star.X && star.X <= mWidth &&
         CheckedMul(-2, mPicHeight) <= star.Y && star.Y <= mHeight;
}

tStar& cStar::StarAt(std::int32_t Index) {
  if (Index < 0 || static_cast<std::size_t>(Index) >= mStars.size()) {
    RaiseRuntimeError(RuntimeErrorCode::SubscriptOutOfRange);
  }
  return mStars[static_cast<std::size_t>(Index)];
}

HWND cStar::WindowHandle() const { return mVrScreen ? mVrScreen->hwnd() : 0; }

// Every handle is 0 for an engine never attached, and the drawing layer does nothing for 0, so
// this releases nothing then. The bitmap displaced at attach goes back before the background is
// deleted, since a selected bitmap cannot be.
void cStar::Detach() {
  SelectObject(mhBackDC, mhOldBmp);
  DeleteObject(mhBackBmp);
  DeleteDC(mhBackDC);
  ReleaseDC(WindowHandle(), mhScreenDC);
  mhBackDC = 0;
  mhBackBmp = 0;
  mhOldBmp = 0;
  mhScreenDC = 0;
  mRect = RECT{};
  mWidth = 0;
  mHeight = 0;
  mStars.clear();
}
