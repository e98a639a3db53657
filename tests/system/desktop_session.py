#!/usr/bin/env python3
"""Runs the real program, with keys only, in one kind of desktop session on a virtual X display,
as a user of that desktop would: the dialog must appear (on X11 with its client area centred on
the screen window within 1 px), Return must close it and start the show (the screen keeps
changing), and Esc must end the program within 1 s with status 0. Afterwards no process the
program started may be left running, and its private home and temporary directories must
still be empty.

Sessions:
  bare     Xvfb alone: no window manager, no session bus, no XDG_RUNTIME_DIR (startx).
  openbox  openbox, which offers minimise and maximise for every dialog whatever its hints say:
           a minimise request must leave the dialog (and the screen window) visible within
           1.5 s, and a maximise request must leave it at its fixed size.
  xfwm4    xfwm4 in a session with a bus and a runtime directory: the dialog's allowed actions
           must include neither minimise nor maximise, and the program must hold a connection
           on the session bus, which is what accessibility needs.
  weston   weston nested in Xvfb through its x11 backend, the program a Wayland client
           (QT_QPA_PLATFORM=wayland). Keys go to weston's X window, which hands them to the
           focused Wayland client; the dialog is seen in pictures of the screen.

Each window manager and the compositor run with a home of their own, so their own files do not
count against the program.

Usage: desktop_session.py PROGRAM --session NAME [--scale N] --work-dir DIR
Exit status: 0 passed, 1 failed, 77 skipped (a tool the session needs is missing).
"""

import argparse
import ctypes
import ctypes.util
import os
import shutil
import signal
import subprocess
import sys
import time

from session_tools import StartDisplay, StopGroup, Xdotool, WaitFor, ScreenImage, ShowFile, \
    FindDialog, ShowRunning

SKIP = 77
SCREEN = (1024, 768)
WAYLAND_SOCKET = "starwarp-wayland"

# Generous for start-up in a sanitizer build on a busy machine; the limits the user sees
# (Esc, a minimised dialog) are tight.
START_TIMEOUT_S = 30
WINDOW_TIMEOUT_S = 60
CLOSE_TIMEOUT_S = 10
ESC_EXIT_S = 1.0
MINIMISE_BACK_S = 1.5
FRAMES_S = 1.0
POLL_S = 0.1

SESSIONS = {
    # name: (window manager or compositor command, Wayland, session bus, runtime directory)
    "bare": (None, False, False, False),
    "openbox": (["openbox", "--sm-disable"], False, False, True),
    "xfwm4": (["xfwm4", "--compositor=off", "--sm-client-disable"], False, True, True),
    "weston": (["weston", "--backend=x11-backend.so", "--socket=" + WAYLAND_SOCKET,
                "--width=%d" % SCREEN[0], "--height=%d" % SCREEN[1], "--idle-time=0"],
               True, False, True),
}

PR_SET_CHILD_SUBREAPER = 36


def Fail(message):
    print("FAIL: " + message, flush=True)


def Note(message):
    print("note: " + message, flush=True)


def ToolsFor(session):
    command, wayland, bus, _ = SESSIONS[session]
    tools = ["Xvfb", "xdotool", "xwininfo", "xprop", "xwd"]
    if command:
        tools.append(command[0])
    if bus:
        tools += ["dbus-daemon", "dbus-send"]
    return tools


def Children():
    """The running processes whose parent is this one, zombies reaped."""
    mine = set()
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open("/proc/%s/stat" % entry) as f:
                fields = f.read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        if int(fields[1]) != os.getpid():
            continue
        if fields[0] == "Z":
            try:
                os.waitpid(int(entry), os.WNOHANG)
            except ChildProcessError:
                pass
            continue
        mine.add(int(entry))
    return mine


def CommandOf(pid):
    try:
        with open("/proc/%d/cmdline" % pid, "rb") as f:
            return f.read().replace(b"\0", b" ").decode(errors="replace").strip()
    except OSError:
        return "?"


def FilesUnder(directory):
    found = []
    for root, _, files in os.walk(directory):
        found += [os.path.join(root, name) for name in files]
    return sorted(found)


def Geometry(env, window):
    """(x, y, width, height) of a window's client area on the screen, or None."""
    try:
        done = subprocess.run(["xwininfo", "-id", window], env=env, capture_output=True,
                              text=True, timeout=10)
    except subprocess.TimeoutExpired:
        return None
    values = {}
    for line in done.stdout.splitlines():
        key, _, value = line.strip().partition(":")
        values[key] = value.strip()
    try:
        return (int(values["Absolute upper-left X"]), int(values["Absolute upper-left Y"]),
                int(values["Width"]), int(values["Height"]))
    except (KeyError, ValueError):
        return None


def IsViewable(env, window):
    done = subprocess.run(["xwininfo", "-id", window], env=env, capture_output=True, text=True)
    return "Map State: IsViewable" in done.stdout


def RequestMaximise(display, window):
    """Asks the window manager, as a pager would, to maximise window both ways."""
    x11 = ctypes.CDLL(ctypes.util.find_library("X11"))
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XDefaultRootWindow.restype = ctypes.c_ulong
    x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                               ctypes.c_void_p]
    x11.XFlush.argtypes = [ctypes.c_void_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]

    class ClientMessage(ctypes.Structure):
        _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong),
                    ("send_event", ctypes.c_int), ("display", ctypes.c_void_p),
                    ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                    ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]

    class Event(ctypes.Union):
        _fields_ = [("message", ClientMessage), ("pad", ctypes.c_long * 24)]

    connection = x11.XOpenDisplay(display.encode())
    if not connection:
        return False
    event = Event()
    event.message.type = 33  # ClientMessage
    event.message.window = int(window)
    event.message.message_type = x11.XInternAtom(connection, b"_NET_WM_STATE", 0)
    event.message.format = 32
    event.message.data[0] = 1  # add
    event.message.data[1] = x11.XInternAtom(connection, b"_NET_WM_STATE_MAXIMIZED_VERT", 0)
    event.message.data[2] = x11.XInternAtom(connection, b"_NET_WM_STATE_MAXIMIZED_HORZ", 0)
    event.message.data[3] = 2  # from a pager, which window managers obey
    substructureNotifyAndRedirect = (1 << 19) | (1 << 20)
    x11.XSendEvent(connection, x11.XDefaultRootWindow(connection), 0,
                   substructureNotifyAndRedirect, ctypes.byref(event))
    x11.XFlush(connection)
    x11.XCloseDisplay(connection)
    return True


def LightPixels(env):
    """How many pixels of the screen are light grey or white, as a dialog's face is and the
    show never is; None when no picture could be taken."""
    pixels = ScreenImage(env)
    if pixels is None:
        return None
    count = 0
    view = memoryview(pixels)
    for i in range(0, len(view) - 3, 4):
        if view[i] >= 0xd0 and view[i + 1] >= 0xd0 and view[i + 2] >= 0xd0:
            count += 1
    return count


def DialogShownOnWayland(env):
    count = LightPixels(env)
    return count is not None and count >= 20000


def CheckCentred(env, dialog, pid):
    """An error message unless the dialog's client area is centred on the screen window's."""
    windows = Xdotool(env, "search", "--onlyvisible", "--pid", pid) or []
    geometries = [g for g in (Geometry(env, w) for w in windows if w != dialog) if g]
    if not geometries:
        return "the screen window is not shown under the dialog"
    owner = max(geometries, key=lambda g: g[2] * g[3])
    own = Geometry(env, dialog)
    if own is None:
        return "cannot read the dialog's geometry"
    # Doubled, so that half pixels count exactly.
    dx = (2 * own[0] + own[2]) - (2 * owner[0] + owner[2])
    dy = (2 * own[1] + own[3]) - (2 * owner[1] + owner[3])
    print("dialog %dx%d at %d,%d on a screen window %dx%d at %d,%d: off centre by %.1f,%.1f px"
          % (own[2], own[3], own[0], own[1], owner[2], owner[3], owner[0], owner[1],
             dx / 2, dy / 2))
    if abs(dx) > 2 or abs(dy) > 2:
        return "the dialog is %.1f,%.1f px off the centre of the screen window" % (dx / 2, dy / 2)
    return None


def CheckAllowedActions(env, dialog):
    done = subprocess.run(["xprop", "-id", dialog, "_NET_WM_ALLOWED_ACTIONS"], env=env,
                          capture_output=True, text=True)
    print(done.stdout.strip())
    offered = [a for a in ("_NET_WM_ACTION_MINIMIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ",
                           "_NET_WM_ACTION_MAXIMIZE_VERT") if a in done.stdout]
    if "_NET_WM_ACTION_CLOSE" not in done.stdout:
        return "the window manager lists no allowed actions, or not close"
    if offered:
        return "the dialog's allowed actions include " + ", ".join(offered)
    return None


def CheckMinimiseAndMaximise(env, dialog, program, scale):
    pid = Xdotool(env, "getwindowpid", dialog)
    screens = [w for w in (Xdotool(env, "search", "--pid", pid[0]) or []) if w != dialog
               and IsViewable(env, w)] if pid else []
    fixedSize = Geometry(env, dialog)[2:]
    if Xdotool(env, "windowminimize", dialog) is None:
        return "xdotool could not ask for the dialog to be minimised"
    asked = time.monotonic()
    hidden = WaitFor(lambda: not IsViewable(env, dialog), program, 0.5)
    back = WaitFor(lambda: IsViewable(env, dialog) and all(IsViewable(env, w) for w in screens),
                   program, MINIMISE_BACK_S - (time.monotonic() - asked))
    print("minimise request: the dialog was %s and %s"
          % ("hidden" if hidden else "never seen hidden",
             "back after %.2f s" % (time.monotonic() - asked) if back else "not back"))
    if not back:
        return "a minimised dialog was not visible again within %.1f s" % MINIMISE_BACK_S

    if not RequestMaximise(env["DISPLAY"], dialog):
        return "could not ask for the dialog to be maximised"
    time.sleep(0.5)
    size = Geometry(env, dialog)[2:]
    print("maximise request: the dialog is %dx%d" % size)
    expected = (340 * scale, 121 * scale)
    if size != expected or size != fixedSize:
        return "after a maximise request the dialog is %dx%d, not %dx%d" % (size + expected)
    return None


def HoldsBusConnection(env, pid):
    """Whether process pid has a connection on the session bus named in env."""
    def Call(*args):
        done = subprocess.run(["dbus-send", "--session", "--print-reply",
                               "--dest=org.freedesktop.DBus", "/org/freedesktop/DBus"]
                              + list(args), env=env, capture_output=True, text=True, timeout=10)
        return done.stdout
    names = [w.strip('"') for w in Call("org.freedesktop.DBus.ListNames").split()
             if w.startswith('":')]
    for name in names:
        reply = Call("org.freedesktop.DBus.GetConnectionUnixProcessID", "string:" + name)
        if reply.split()[-1:] == [str(pid)]:
            return True
    return False


def WaitForWindowManager(env, process):
    def Running():
        done = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=env,
                              capture_output=True, text=True)
        return "window id" in done.stdout
    return WaitFor(Running, process, START_TIMEOUT_S)


def StartWeston(env, process, runtime):
    socket = os.path.join(runtime, WAYLAND_SOCKET)
    window = WaitFor(lambda: os.path.exists(socket) and Xdotool(
        env, "search", "--class", "Weston Compositor"), process, START_TIMEOUT_S)
    if not window:
        return None
    # No window manager runs in the X server, so nobody gives weston's window the keyboard.
    if Xdotool(env, "windowfocus", "--sync", window[0]) is None:
        return None
    return window[0]


def DriveProgram(env, program, session, scale):
    """The dialog, Return, frames, Esc. Returns an error message, or None."""
    wayland = SESSIONS[session][1]
    if wayland:
        if not WaitFor(lambda: DialogShownOnWayland(env), program, WINDOW_TIMEOUT_S):
            return "the settings dialog was not seen on the screen within %d s" % WINDOW_TIMEOUT_S
    else:
        dialog = WaitFor(lambda: FindDialog(env), program, WINDOW_TIMEOUT_S)
        if not dialog:
            return "the settings dialog did not appear within %d s" % WINDOW_TIMEOUT_S
        dialog = dialog[0]
        time.sleep(0.3)  # let the window manager finish placing it
        pid = Xdotool(env, "getwindowpid", dialog)
        if not pid:
            return "the settings dialog carries no process id"
        error = CheckCentred(env, dialog, pid[0])
        if not error and session == "xfwm4":
            error = CheckAllowedActions(env, dialog)
        if not error and session == "openbox":
            error = CheckMinimiseAndMaximise(env, dialog, program, scale)
        if error:
            return error

    # Keys only, to whatever window the desktop gave the keyboard.
    if Xdotool(env, "key", "Return") is None:
        return "could not press Return"
    if wayland:
        closed = WaitFor(lambda: not DialogShownOnWayland(env), program, CLOSE_TIMEOUT_S)
    else:
        closed = WaitFor(lambda: FindDialog(env) is None, program, CLOSE_TIMEOUT_S)
    if not closed:
        return "Return did not close the settings dialog"

    error = ShowRunning(env, program, FRAMES_S)
    if error:
        return error
    if SESSIONS[session][2] and not HoldsBusConnection(env, program.pid):
        return "the program holds no connection on the session bus, so accessibility is off"

    if Xdotool(env, "key", "Escape") is None:
        return "could not press Esc"
    pressed = time.monotonic()
    try:
        program.wait(timeout=ESC_EXIT_S)
    except subprocess.TimeoutExpired:
        return "Esc did not end the program within %.1f s" % ESC_EXIT_S
    print("Esc ended the program after %.2f s" % (time.monotonic() - pressed))
    return None


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("program")
    parser.add_argument("--session", required=True, choices=sorted(SESSIONS))
    parser.add_argument("--scale", type=int, default=1)
    parser.add_argument("--work-dir", required=True)
    options = parser.parse_args()

    missing = [t for t in ToolsFor(options.session) if shutil.which(t) is None]
    if missing:
        print("SKIPPED: missing " + ", ".join(missing))
        return SKIP
    program = os.path.abspath(options.program)
    if not os.access(program, os.X_OK):
        Fail("no program at " + program)
        return 1
    command, wayland, bus, runtimeGiven = SESSIONS[options.session]

    work = os.path.abspath(options.work_dir)
    shutil.rmtree(work, ignore_errors=True)
    home, tmp, desktopHome, runtime = (os.path.join(work, d)
                                       for d in ("home", "tmp", "desktop-home", "runtime"))
    for directory in (home, tmp, desktopHome, runtime):
        os.makedirs(directory, mode=0o700)
    logs = {name: os.path.join(work, name + ".log") for name in ("xvfb", "desktop", "program")}

    # Whatever the program leaves behind is handed to this process when its parent ends.
    ctypes.CDLL(None, use_errno=True).prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0)

    with open(logs["xvfb"], "w") as out:
        server, display = StartDisplay(out, "%dx%dx24" % SCREEN)
    if server is None:
        ShowFile("Xvfb", logs["xvfb"])
        Fail("Xvfb did not start")
        return 1

    env = {k: v for k, v in os.environ.items()
           if k not in ("WAYLAND_DISPLAY", "XDG_RUNTIME_DIR", "DBUS_SESSION_BUS_ADDRESS",
                        "QT_QPA_PLATFORM", "QT_SCALE_FACTOR", "XDG_CACHE_HOME",
                        "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_SESSION_TYPE")}
    env["DISPLAY"] = display
    if runtimeGiven:
        env["XDG_RUNTIME_DIR"] = runtime
    started = []
    error = None
    traced = None
    leftBehind = {}
    try:
        if bus:
            address = "unix:path=" + os.path.join(runtime, "bus")
            started.append(subprocess.Popen(
                ["dbus-daemon", "--session", "--nofork", "--address=" + address],
                env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                start_new_session=True))
            if not WaitFor(lambda: os.path.exists(os.path.join(runtime, "bus")), started[-1],
                           START_TIMEOUT_S):
                error = "the session bus did not start"
            env["DBUS_SESSION_BUS_ADDRESS"] = address
        if command and not error:
            with open(logs["desktop"], "w") as out:
                started.append(subprocess.Popen(command, env=dict(env, HOME=desktopHome),
                                                stdout=out, stderr=subprocess.STDOUT,
                                                start_new_session=True))
            if wayland:
                if not StartWeston(env, started[-1], runtime):
                    error = "weston did not start"
                env.update(QT_QPA_PLATFORM="wayland", WAYLAND_DISPLAY=WAYLAND_SOCKET)
            elif not WaitForWindowManager(env, started[-1]):
                error = command[0] + " did not start"
        if not wayland:
            env["QT_QPA_PLATFORM"] = "xcb"
        if options.scale != 1:
            env["QT_SCALE_FACTOR"] = str(options.scale)
        # The leak check at exit is the other tests' job, and takes longer than the second
        # Esc has here.
        env["ASAN_OPTIONS"] = ":".join(filter(None, [env.get("ASAN_OPTIONS"),
                                                     "detect_leaks=0"]))

        if not error:
            before = Children()
            with open(logs["program"], "w") as out:
                traced = subprocess.Popen([program], cwd=tmp, env=dict(env, HOME=home, TMPDIR=tmp),
                                          stdin=subprocess.DEVNULL, stdout=out,
                                          stderr=subprocess.STDOUT)
            error = DriveProgram(env, traced, options.session, options.scale)
            if traced.poll() is not None:
                time.sleep(0.2)  # a helper the program started has now been handed to us
                leftBehind = {pid: CommandOf(pid) for pid in Children() - before - {traced.pid}}
    finally:
        if traced is not None and traced.poll() is None:
            traced.kill()
            traced.wait()
        if traced is not None:
            # Whatever the program started dies with the test, reported or not.
            time.sleep(0.2)
            for pid in Children() - before - {traced.pid}:
                try:
                    os.kill(pid, signal.SIGKILL)
                except ProcessLookupError:
                    pass
        for process in reversed(started):
            StopGroup(process)
        StopGroup(server)

    failed = False
    if error:
        Fail(error)
        failed = True
    elif traced.returncode != 0:
        Fail("the program ended with status %d" % traced.returncode)
        failed = True
    if leftBehind:
        Fail("the program ended but left running: " + ", ".join(
            "%s (pid %d)" % (c, p) for p, c in sorted(leftBehind.items())))
        failed = True
    written = FilesUnder(home) + FilesUnder(tmp)
    if written:
        Fail("the program wrote " + ", ".join(written))
        failed = True
    if failed:
        ShowFile("program output", logs["program"])
        ShowFile(options.session, logs["desktop"]) if os.path.exists(logs["desktop"]) else None
        return 1
    print("passed: %s%s" % (options.session, " at scale %d" % options.scale
                             if options.scale != 1 else ""))
    return 0


if __name__ == "__main__":
    sys.exit(main())
