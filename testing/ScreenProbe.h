#pragma once
// The screen window's engine and frame timer, for tests to look at; the program never looks.

#include "app/frmScreen.h"
#include "engine/cStar.h"
#include "platform/PacedTimer.h"

struct ScreenProbe {
  // The engine if one exists; looking creates none.
  static const cStar* Engine(const frmScreen& screen) { return screen.mStar.get(); }
  static bool TimerEnabled(const frmScreen& screen) { return screen.tmrStars->IsEnabled(); }
};
