#pragma once
// One call of the drawing layer or the bitmap helpers, chosen and filled in from the choices,
// made, and checked against the model.

#include <cstddef>
#include <cstdint>
#include <set>

#include "testing/CallChoices.h"
#include "testing/DrawingModel.h"

struct FuzzSession {
  explicit FuzzSession(CallChoices& from) : choices(from) {}

  CallChoices& choices;
  DrawingModel model;
  RECT rect{};  // the record SetRect and OffsetRect work on
  std::set<const MemoryWindow*> armed;  // windows that call back at their next BeginRead
  // The bitmap helpers hold work objects of their own the model cannot know of, so no window
  // calls back while one runs.
  bool inHelper = false;
};

void RunOneCall(FuzzSession& session, CallChoices& choices);

// Long enough for a context, a few bitmaps and transfers between them; short enough that
// every sequence runs in well under a millisecond.
constexpr int kMaxCalls = 256;

// The whole sequence size bytes stand for, from one window to everything freed; throws
// InvariantBroken at the first disagreement with the model.
void RunCallSequence(const std::uint8_t* data, std::size_t size);
