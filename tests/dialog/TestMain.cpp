// The dialog's tests need a QApplication alive for the whole run, created before any widget.
// Listing the tests needs none, so the build can list them where no display is set up.
// The default font falls back to the Simplified Chinese face first, as in the program.
#include <gtest/gtest.h>
#include <QApplication>

#include "platform/ApplicationFont.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
  QApplication app(argc, argv);
  PreferSimplifiedChineseFallback();
  return RUN_ALL_TESTS();
}
