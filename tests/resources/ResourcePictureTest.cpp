// LoadResPicture: the embedded bitmap by number as a 24-bit bitmap of the drawing layer,
// freed with the last reference to its picture; a number with no picture is a run-time error.

#include <gtest/gtest.h>

#include <QImage>
#include <climits>
#include <vector>

#include "drawing/DrawingLayer.h"
#include "platform/ResourcePicture.h"
#include "resources/ResourcePaths.h"
#include "runtime/RuntimeError.h"
#include "testing/ThrowingRuntimeErrors.h"

namespace {

// Run-time errors surface as exceptions for the life of a test, and the live-object count
// must end where it began.
class ResourcePictureTest : public testing::Test {
 protected:
  void SetUp() override { mLiveAtStart = GetLiveObjectCount(); }
  void TearDown() override {
    EXPECT_EQ(GetLiveObjectCount(), mLiveAtStart) << "every bitmap freed";
  }

  int mLiveAtStart = 0;

 private:
  ThrowingRuntimeErrors mThrowing;
};

struct LoadCase {
  const char* name;
  int number;
  int side;
};

void PrintTo(const LoadCase& row, std::ostream* out) { *out << row.name; }

class LoadsEmbeddedPicture : public ResourcePictureTest,
                             public testing::WithParamInterface<LoadCase> {};

TEST_P(LoadsEmbeddedPicture, AsA24BitBitmapHoldingItsPixels) {
  std::shared_ptr<StdPicture> picture = LoadResPicture(GetParam().number);
  ASSERT_NE(picture, nullptr);
  ASSERT_NE(picture->Handle(), 0u);
  EXPECT_EQ(GetLiveObjectCount(), mLiveAtStart + 1);

  BITMAP info{};
  ASSERT_EQ(GetObjectA(picture->Handle(), sizeof info, &info), static_cast<int>(sizeof info));
  EXPECT_EQ(info.bmWidth, GetParam().side);
  EXPECT_EQ(info.bmHeight, GetParam().side);
  EXPECT_EQ(info.bmPlanes, 1);
  EXPECT_EQ(info.bmBitsPixel, 24);

  const QImage expected =
      QImage(BitmapResourcePath(GetParam().number)).convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(expected.width(), GetParam().side);
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(GetParam().side * GetParam().side));
  ASSERT_NE(ReadBitmapPixels(picture->Handle(), pixels.data(), GetParam().side), 0);
  for (int y = 0; y < GetParam().side; ++y) {
    for (int x = 0; x < GetParam().side; ++x) {
      ASSERT_EQ(pixels[static_cast<std::size_t>(y * GetParam().side + x)], expected.pixel(x, y))
          << "at " << x << "," << y;
    }
  }

  picture.reset();
  EXPECT_EQ(GetLiveObjectCount(), mLiveAtStart);
}

INSTANTIATE_TEST_SUITE_P(Pictures, LoadsEmbeddedPicture,
                         testing::Values(LoadCase{"BlueFigure101", 101, 38},
                                         LoadCase{"FlamingSun102", 102, 51}),
                         [](const auto& info) { return std::string(info.param.name); });

struct MissingCase {
  const char* name;
  int number;
};

void PrintTo(const MissingCase& row, std::ostream* out) { *out << row.name; }

class MissingPicture : public ResourcePictureTest,
                       public testing::WithParamInterface<MissingCase> {};

TEST_P(MissingPicture, RaisesResourceNotFoundAndLeavesNothingBehind) {
  try {
    LoadResPicture(GetParam().number);
    FAIL() << "no run-time error";
  } catch (const RuntimeError& error) {
    EXPECT_EQ(error.code(), RuntimeErrorCode::ResourceNotFound);
  }
}

INSTANTIATE_TEST_SUITE_P(Numbers, MissingPicture,
                         testing::Values(MissingCase{"Zero", 0}, MissingCase{"JustBelow", 100},
                                         MissingCase{"JustAbove", 103},
                                         MissingCase{"NegativeOfAPicture", -101},
                                         MissingCase{"Largest", INT_MAX},
                                         MissingCase{"Smallest", INT_MIN}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
