// The run-time error: handlers, and the default report that ends the program.

#include <gtest/gtest.h>

#include "runtime/RuntimeError.h"

namespace {

RuntimeErrorCode gSeen = RuntimeErrorCode::Overflow;

[[noreturn]] void RecordAndThrow(const RuntimeError& error) {
  gSeen = error.code();
  throw error;
}

void ReturnQuietly(const RuntimeError&) {}

TEST(RuntimeError, HandlerReceivesTheErrorAndCanBeReplaced) {
  const RuntimeErrorHandler original = SetRuntimeErrorHandler(&RecordAndThrow);
  EXPECT_THROW(RaiseRuntimeError(RuntimeErrorCode::SubscriptOutOfRange), RuntimeError);
  EXPECT_EQ(gSeen, RuntimeErrorCode::SubscriptOutOfRange);
  EXPECT_EQ(SetRuntimeErrorHandler(original), &RecordAndThrow);
}

TEST(RuntimeErrorDeathTest, DefaultHandlerReportsAndExitsWithStatusOne) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const RuntimeErrorHandler original = SetRuntimeErrorHandler(nullptr);  // the default
  EXPECT_EXIT(RaiseRuntimeError(RuntimeErrorCode::Overflow), ::testing::ExitedWithCode(1),
              "Run-time error '6': Overflow");
  EXPECT_EXIT(RaiseRuntimeError(RuntimeErrorCode::ResourceNotFound),
              ::testing::ExitedWithCode(1), "Run-time error '326'");
  SetRuntimeErrorHandler(original);
}

// Nothing may run on after the error, even when a handler returns.
TEST(RuntimeErrorDeathTest, ReturningHandlerStillEndsTheProgram) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const RuntimeErrorHandler original = SetRuntimeErrorHandler(&ReturnQuietly);
  EXPECT_EXIT(RaiseRuntimeError(RuntimeErrorCode::InvalidProcedureCall),
              ::testing::ExitedWithCode(1), "Run-time error '5'");
  SetRuntimeErrorHandler(original);
}

}  // namespace
