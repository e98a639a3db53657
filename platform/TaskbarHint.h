#pragma once
// Keeps a top-level window out of the taskbar.
//
// On X11 this is the _NET_WM_STATE_SKIP_TASKBAR state, which the window sets on itself
// before it is first mapped; Qt merges its own states into the property when it maps the
// window, so the hint survives showFullScreen. Qt::Tool would also keep it out of most
// taskbars, but makes a utility window that some window managers keep above others and hide
// when the program is not active.
//
// Wayland has no protocol through which a client leaves the taskbar; there, and on the
// offscreen platform, the hint is not applied and the compositor decides.

class QWidget;

// Call before the window is first shown: creates its native window if need be. Returns
// whether the hint was applied.
bool SetSkipTaskbarHint(QWidget& window);
