#include "platform/WindowSurface.h"

#include "platform/WindowRegistry.h"

WindowSurface::WindowSurface() : mHwnd(RegisterWindow(this)) {}

WindowSurface::~WindowSurface() { UnregisterWindow(mHwnd); }
