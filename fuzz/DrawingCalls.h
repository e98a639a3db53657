#pragma once
// One call of the drawing layer or the bitmap helpers, chosen and filled in by the fuzz input,
// made, and checked against the model.

#include "fuzz/DrawingModel.h"
#include "fuzz/FuzzChoices.h"

struct FuzzSession {
  DrawingModel model;
  RECT rect{};  // the record SetRect and OffsetRect work on
};

void RunOneCall(FuzzSession& session, FuzzChoices& choices);
