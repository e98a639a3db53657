// The dialog's tests need a QApplication alive for the whole run, created before any widget.
#include <gtest/gtest.h>
#include <QApplication>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
