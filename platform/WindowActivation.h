#pragma once
// Hands the keyboard to a top-level window, as desktops need it around a modal dialog.
//
// X11: a window manager (openbox, for one) leaves the focus on its own frame window when a
// dialog closes, so the window the dialog belonged to asks to be raised and activated. Without
// a window manager Qt gives the window the input focus itself.
//
// Wayland: no client may take the keyboard; the compositor gives it to the parent of a closing
// transient dialog, provided the parent's layer is settled by then. Weston settles a
// full-screen window's layer on its first commit after mapping; when that commit comes after
// the dialog has been mapped, the full-screen window goes back above the dialog, hiding it,
// and the keyboard never returns to it. So before the dialog the window waits until the
// compositor has shown it and given it the keyboard, and then commits once more.

class QWidget;

// Call after showing window, before showing a dialog over it. On Wayland it waits, at most
// timeoutMs, until the compositor has exposed and activated window, then repaints it; elsewhere
// it does nothing.
void SettleShownWindow(QWidget& window, int timeoutMs = 2000);

// Call once a dialog over window has closed: raises and activates window.
void TakeKeyboardBack(QWidget& window);

// Whether a minimised window can be asked back: X11 maps it again, but xdg-shell has no request
// that undoes a minimise, so on Wayland the window has to be shown afresh.
bool RestoresMinimised();
