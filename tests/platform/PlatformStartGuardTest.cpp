// The platform start guard: what Qt says while the application is built reaches the earlier
// handler afterwards, unchanged and in order. (Its fatal path is run on the real program by
// the system test check-no-graphical-session.)

#include <gtest/gtest.h>

#include <QLoggingCategory>
#include <string>
#include <vector>

#include "platform/PlatformStartGuard.h"

namespace {

struct Seen {
  QtMsgType type;
  std::string category;
  std::string file;
  std::string text;
};
std::vector<Seen> gSeen;

void Record(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  gSeen.push_back({type, context.category ? context.category : "",
                   context.file ? context.file : "", text.toStdString()});
}

Q_LOGGING_CATEGORY(lcGuardTest, "starwarp.guardtest")

TEST(PlatformStartGuard, HoldsMessagesUntilItGoesThenPassesThemOnInOrder) {
  gSeen.clear();
  const QtMessageHandler original = qInstallMessageHandler(Record);
  {
    PlatformStartGuard guard;
    qWarning("first %d", 1);
    qCInfo(lcGuardTest) << "second";
    qCritical("third");
    EXPECT_TRUE(gSeen.empty()) << "a message got through while the guard was held";
  }
  ASSERT_EQ(gSeen.size(), 3u);
  EXPECT_EQ(gSeen[0].type, QtWarningMsg);
  EXPECT_EQ(gSeen[0].text, "first 1");
  EXPECT_EQ(gSeen[1].type, QtInfoMsg);
  EXPECT_EQ(gSeen[1].category, "starwarp.guardtest");
  EXPECT_EQ(gSeen[1].text, "second");
  EXPECT_EQ(gSeen[2].type, QtCriticalMsg);
  EXPECT_EQ(gSeen[2].text, "third");
#ifndef QT_NO_MESSAGELOGCONTEXT
  EXPECT_NE(gSeen[0].file.find("PlatformStartGuardTest.cpp"), std::string::npos);
#endif

  // The earlier handler is current again: a message now goes straight to it.
  qWarning("after");
  ASSERT_EQ(gSeen.size(), 4u);
  EXPECT_EQ(gSeen[3].text, "after");
  EXPECT_EQ(qInstallMessageHandler(original), &Record);
}

}  // namespace
