// A fresh bitmap copied whole from another borrows the other's storage. Whatever is done to the
// pair afterwards, through any call, gives pixel for pixel what it gives when the copy really
// copies, and every object is released.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DrawingTestSupport.h"
#include "testing/DrawingLayerState.h"
#include "testing/MemoryWindow.h"

namespace {

// Large enough that a borrower saves more blocks of one pixel than it keeps before it reaches
// its bound on pixels saved.
constexpr int kWidth = 64;
constexpr int kHeight = 48;

// Distinct pixels, black and white among them; monochrome keeps every other one white.
Image Pattern(std::uint32_t seed, int bitsPerPixel) {
  Image image = Image::Filled(kWidth, kHeight, kBlack);
  for (std::size_t i = 0; i < image.words.size(); ++i) {
    const auto mixed = static_cast<std::uint32_t>((i + seed) * 0x9e3779b1u);
    image.words[i] = bitsPerPixel == 1 ? ((mixed >> 7) & 1u ? kWhite32 : kBlack)
                                       : 0xff000000u | (mixed & 0xffffffu);
  }
  return image;
}

enum class Step {
  Lend,              // the lender copied whole into the fresh copy
  WriteCopy,         // a block ORed into the copy from the third bitmap
  SetCopy,           // one pixel of the copy set
  SelfOverlap,       // the copy copied onto itself, overlapping
  StretchIntoCopy,   // a scaled block of the third bitmap into the copy
  FillPastBound,     // blocks into the copy past the pixels a borrower saves aside
  ManySetCopy,       // single pixels of the copy set, past the blocks a borrower saves aside
  WriteWholeCopy,    // every pixel of the copy written
  ReadLender,        // one pixel of the lender read
  ReadLenderPixels,  // every pixel of the lender read back
  SetLender,         // one pixel of the lender set
  ReadCopy,          // one pixel of the copy read
  CopyOntoLender,    // the copy copied whole onto the lender
  LendAgain,         // the lender copied whole onto the copy once more
  CopyOfCopy,        // a fresh bitmap copied whole from the copy
  CopyToWindow,      // the copy copied whole onto the window
  WindowReclaims,    // a block from the window into the copy; its read reads the lender
  WindowLends,       // a block from the window into the copy; its read lends to the copy
  WindowLendsAway,   // a block from the window into the copy; its read lends the copy out
  FreeCopy,
  FreeLender,
};

// Every surface of one run: the lender, the fresh copy, a third bitmap, bitmaps made on the way,
// and a window of the same size. Each step's pixels and answer go into a record.
class Pair {
 public:
  Pair(int bitsPerPixel, bool lending) : mBits(bitsPerPixel), mLending(lending) {
    ResetDrawingLayer({.copyTracking = true, .lending = lending});
    mLender = Make(Pattern(1, bitsPerPixel));
    mOther = Make(Pattern(2, bitsPerPixel));
    mCopy = MakeFresh();
    const std::vector<std::uint32_t> shown = Pattern(3, 32).words;
    std::copy(shown.begin(), shown.end(), mWindow.MutablePixels().begin());
    mWindowDC = GetWindowDC(mWindow.hwnd());
  }
  ~Pair() {
    for (const Held& held : mHeld) Free(held);
    ReleaseDC(mWindow.hwnd(), mWindowDC);
    ResetDrawingLayer();
  }
  Pair(const Pair&) = delete;
  Pair& operator=(const Pair&) = delete;

  void Run(Step step);
  // Every pixel of every live surface and every answer so far, in one record.
  const std::vector<std::uint32_t>& Record() const { return mRecord; }

 private:
  struct Held {
    HDC dc = 0;
    HBITMAP bitmap = 0;
    HGDIOBJ displaced = 0;
  };
  std::size_t Make(const Image& image) {
    const std::size_t index = MakeFresh();
    WriteBitmapPixels(mHeld[index].bitmap, image.words.data(), kWidth);
    return index;
  }
  std::size_t MakeFresh() {
    Held held;
    held.bitmap = CreateBitmap(kWidth, kHeight, 1, static_cast<UINT>(mBits), nullptr);
    held.dc = CreateCompatibleDC(0);
    held.displaced = SelectObject(held.dc, held.bitmap);
    mHeld.push_back(held);
    return mHeld.size() - 1;
  }
  static void Free(const Held& held) {
    if (held.dc == 0) return;
    SelectObject(held.dc, held.displaced);
    DeleteObject(held.bitmap);
    DeleteDC(held.dc);
  }
  void FreeHeld(std::size_t index) {
    Free(mHeld[index]);
    mHeld[index] = Held{};
  }
  HDC Dc(std::size_t index) const { return mHeld[index].dc; }
  void Answer(std::uint32_t value) { mRecord.push_back(value); }
  void WholeCopy(HDC dest, HDC src) { Answer(BitBlt(dest, 0, 0, kWidth, kHeight, src, 0, 0, SRCCOPY)); }
  void FromWindowAfter(std::function<void()> inRead) {
    mWindow.OnBeginRead(std::move(inRead));
    Answer(BitBlt(Dc(mCopy), 2, 1, 5, 4, mWindowDC, 3, 2, SRCCOPY));
    mWindow.OnBeginRead({});
  }
  void RecordPixels();

  int mBits;
  bool mLending;
  std::vector<Held> mHeld;
  std::size_t mLender = 0;
  std::size_t mOther = 0;
  std::size_t mCopy = 0;
  MemoryWindow mWindow{kWidth, kHeight};
  HDC mWindowDC = 0;
  std::vector<std::uint32_t> mRecord;
};

void Pair::Run(Step step) {
  switch (step) {
    case Step::Lend: {
      const bool fresh = mRecord.empty();
      WholeCopy(Dc(mCopy), Dc(mLender));
      if (fresh) {
        EXPECT_EQ(BorrowsStorage(mHeld[mCopy].bitmap), mLending) << "a fresh copy borrows";
      }
      break;
    }
    case Step::WriteCopy:
      Answer(BitBlt(Dc(mCopy), 3, 2, 4, 3, Dc(mOther), 1, 5, SRCPAINT));
      break;
    case Step::SetCopy:
      Answer(SetPixel(Dc(mCopy), 5, 4, RGB(10, 20, 30)));
      break;
    case Step::SelfOverlap:
      Answer(BitBlt(Dc(mCopy), 1, 1, 6, 5, Dc(mCopy), 0, 0, SRCCOPY));
      break;
    case Step::StretchIntoCopy:
      Answer(StretchBlt(Dc(mCopy), 4, 3, 9, 7, Dc(mOther), 0, 0, 4, 3, NOTSRCCOPY));
      break;
    case Step::FillPastBound:
      for (int x = 0; x < kWidth; x += 4) {
        Answer(BitBlt(Dc(mCopy), x, 0, 3, kHeight / 2, Dc(mOther), x, 2, SRCAND));
      }
      break;
    case Step::ManySetCopy:
      for (int i = 0; i < 300; ++i) {
        const auto level = static_cast<std::uint8_t>(i);
        Answer(SetPixel(Dc(mCopy), i % kWidth, i / kWidth, RGB(level, 0, 255 - level)));
      }
      break;
    case Step::WriteWholeCopy: {
      const Image written = Pattern(4, mBits);
      Answer(WriteBitmapPixels(mHeld[mCopy].bitmap, written.words.data(), kWidth));
      break;
    }
    case Step::ReadLender:
      Answer(GetPixel(Dc(mLender), 4, 3));
      break;
    case Step::ReadLenderPixels: {
      Image read = Image::Filled(kWidth, kHeight, 0);
      Answer(ReadBitmapPixels(mHeld[mLender].bitmap, read.words.data(), kWidth));
      mRecord.insert(mRecord.end(), read.words.begin(), read.words.end());
      break;
    }
    case Step::SetLender:
      Answer(SetPixel(Dc(mLender), 4, 3, RGB(255, 255, 255)));
      break;
    case Step::ReadCopy:
      Answer(GetPixel(Dc(mCopy), 4, 3));
      break;
    case Step::CopyOntoLender:
      WholeCopy(Dc(mLender), Dc(mCopy));
      break;
    case Step::LendAgain:
      WholeCopy(Dc(mCopy), Dc(mLender));
      break;
    case Step::CopyOfCopy:
      WholeCopy(Dc(MakeFresh()), Dc(mCopy));
      break;
    case Step::CopyToWindow:
      WholeCopy(mWindowDC, Dc(mCopy));
      break;
    case Step::WindowReclaims:
      FromWindowAfter([&] { Answer(GetPixel(Dc(mLender), 0, 0)); });
      break;
    case Step::WindowLends:
      FromWindowAfter([&] { WholeCopy(Dc(mCopy), Dc(mLender)); });
      break;
    case Step::WindowLendsAway: {
      const std::size_t late = MakeFresh();
      FromWindowAfter([&, late] { WholeCopy(Dc(late), Dc(mCopy)); });
      break;
    }
    case Step::FreeCopy:
      FreeHeld(mCopy);
      break;
    case Step::FreeLender:
      FreeHeld(mLender);
      break;
  }
  RecordPixels();
}

void Pair::RecordPixels() {
  std::vector<std::uint32_t> pixels(std::size_t{kWidth} * kHeight);
  for (const Held& held : mHeld) {
    if (held.bitmap == 0) continue;
    ASSERT_TRUE(PeekBitmapPixels(held.bitmap, pixels.data(), kWidth));
    mRecord.insert(mRecord.end(), pixels.begin(), pixels.end());
  }
  mRecord.insert(mRecord.end(), mWindow.Pixels().begin(), mWindow.Pixels().end());
}

struct Sequence {
  const char* name;
  std::vector<Step> steps;
};
void PrintTo(const Sequence& sequence, std::ostream* out) { *out << sequence.name; }

const Sequence kSequences[] = {
    {"WritesThroughTheCopyThenFreesItFirst",
     {Step::Lend, Step::WriteCopy, Step::SetCopy, Step::SelfOverlap, Step::StretchIntoCopy,
      Step::FreeCopy, Step::ReadLender, Step::FreeLender}},
    {"FreesTheLenderFirst",
     {Step::Lend, Step::WriteCopy, Step::FreeLender, Step::ReadCopy, Step::SetCopy,
      Step::FreeCopy}},
    {"ReadsTheLenderWhileLent",
     {Step::Lend, Step::SetCopy, Step::ReadLender, Step::WriteCopy, Step::Lend,
      Step::ReadLenderPixels, Step::FreeCopy}},
    {"WritesTheLenderWhileLent", {Step::Lend, Step::WriteCopy, Step::SetLender, Step::ReadCopy}},
    {"CopiesTheCopyBackOntoTheLender",
     {Step::Lend, Step::WriteCopy, Step::CopyOntoLender, Step::SetCopy, Step::ReadLender}},
    {"CopiesTheLenderOntoItsCopyAgain",
     {Step::Lend, Step::WriteCopy, Step::LendAgain, Step::SetCopy, Step::FreeLender}},
    {"CopiesTheCopyWhole",
     {Step::Lend, Step::WriteCopy, Step::CopyOfCopy, Step::CopyToWindow, Step::SetCopy,
      Step::ReadLender}},
    {"WritesPastTheBoundOnWhatIsSaved",
     {Step::Lend, Step::SetCopy, Step::FillPastBound, Step::FillPastBound, Step::SetCopy,
      Step::FreeLender}},
    {"SetsMorePixelsThanItSavesBlocks",
     {Step::Lend, Step::ManySetCopy, Step::ReadLender, Step::SetCopy, Step::FreeCopy}},
    {"OverwritesTheCopyWhole",
     {Step::Lend, Step::WriteCopy, Step::WriteWholeCopy, Step::ReadLender, Step::SetCopy}},
    {"AWindowReadReclaimsUnderAWriteIntoTheCopy",
     {Step::Lend, Step::WriteCopy, Step::WindowReclaims, Step::ReadCopy, Step::FreeCopy}},
    {"AWindowReadLendsToTheDestination",
     {Step::WindowLends, Step::SetCopy, Step::ReadLender, Step::FreeLender}},
    {"AWindowReadLendsTheDestinationOut",
     {Step::Lend, Step::ReadLender, Step::WindowLendsAway, Step::SetCopy, Step::FreeCopy}},
};

class BitmapLoan : public ::testing::TestWithParam<Sequence> {};

TEST_P(BitmapLoan, GivesThePixelsOfAPlainCopyAfterEveryStep) {
  for (const int bitsPerPixel : {32, 1}) {
    LiveCountCheck live;
    std::vector<std::uint32_t> records[2];
    for (const bool lending : {false, true}) {
      Pair pair(bitsPerPixel, lending);
      for (const Step step : GetParam().steps) pair.Run(step);
      records[lending] = pair.Record();
    }
    EXPECT_EQ(records[1], records[0]) << bitsPerPixel << " bits per pixel";
  }
}

INSTANTIATE_TEST_SUITE_P(Sequences, BitmapLoan, ::testing::ValuesIn(kSequences),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
