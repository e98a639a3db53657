#!/usr/bin/env python3
"""Runs the real program on a virtual X display under strace, through start-up, the settings
dialog (Return presses OK), a few seconds of frames and Esc, and fails if the program tried to
change the file system or opened an internet socket.

Allowed: anything under /dev and /proc, and the font library's own cache directories, which
fontconfig refreshes on its own when the installed fonts change. Every other open for writing,
create, rename, unlink, link, mkdir or metadata change fails the test, whether or not the call
succeeded: a write that failed here for want of a directory succeeds on a machine that has it.
A call that failed with EEXIST changed nothing and is not counted. The test fails too when
the screen does not change during the show (no frames were drawn), when the program ends with
a non-zero status, and when it leaves a process of its own running.

The program runs as in a bare X session started without a session manager (startx, say):
dbus-x11 installed, so libdbus could autolaunch a bus, but no session bus and no
XDG_RUNTIME_DIR. Its home and temporary directories are private and start empty, so a write
that the program makes only on a fresh account shows too.

Usage: writes_nothing.py PROGRAM --work-dir DIR
Exit status: 0 passed, 1 failed, 77 skipped (Xvfb, xdotool, strace or dbus-launch missing).
"""

import argparse
import codecs
import os
import re
import shutil
import signal
import subprocess
import sys
import time

from session_tools import StartDisplay, StopGroup, Xdotool, WaitFor, ShowFile, FindDialog, \
    ShowRunning

SKIP = 77

# Generous, because start-up under strace, and in a sanitizer build, is slow on a busy machine.
WINDOW_TIMEOUT_S = 90
EXIT_TIMEOUT_S = 60
FRAMES_S = 2.0

WRITE_OPEN_FLAGS = ("O_WRONLY", "O_RDWR", "O_CREAT", "O_TRUNC", "O_TMPFILE")
INTERNET_FAMILIES = ("AF_INET", "AF_INET6")

# Calls that open a file: name -> (index of the directory fd or None, index of the path,
# index of the flags).
OPEN_CALLS = {
    "open": (None, 0, 1),
    "openat": (0, 1, 2),
    "openat2": (0, 1, 2),
    "creat": (None, 0, None),
}

# Calls that change the file system whatever their flags: name -> [(index of the directory fd
# or None, index of the path)] for every path they change.
CHANGING_CALLS = {
    "mkdir": [(None, 0)], "mkdirat": [(0, 1)],
    "rmdir": [(None, 0)],
    "unlink": [(None, 0)], "unlinkat": [(0, 1)],
    "rename": [(None, 0), (None, 1)],
    "renameat": [(0, 1), (2, 3)], "renameat2": [(0, 1), (2, 3)],
    "link": [(None, 1)], "linkat": [(2, 3)],
    "symlink": [(None, 1)], "symlinkat": [(1, 2)],
    "mknod": [(None, 0)], "mknodat": [(0, 1)],
    "truncate": [(None, 0)],
    "chmod": [(None, 0)], "fchmodat": [(0, 1)], "fchmodat2": [(0, 1)],
    "chown": [(None, 0)], "lchown": [(None, 0)], "fchownat": [(0, 1)],
    "utime": [(None, 0)], "utimes": [(None, 0)], "utimensat": [(0, 1)], "futimesat": [(0, 1)],
    "setxattr": [(None, 0)], "lsetxattr": [(None, 0)],
    "removexattr": [(None, 0)], "lremovexattr": [(None, 0)],
}

CALL_LINE = re.compile(r"^(?P<pid>\d+)\s+(?P<name>\w+)\((?P<rest>.*)$")
RESUMED_LINE = re.compile(r"^(?P<pid>\d+)\s+<\.\.\. (?P<name>\w+) resumed>(?P<rest>.*)$")
UNFINISHED = " <unfinished ...>"
EXIT_LINE = re.compile(r"^(?P<pid>\d+)\s+\+\+\+ (?:exited with|killed by) ")
RESULT = re.compile(r"\)\s+=\s+(?P<result>.*)$")
DIR_FD = re.compile(r"^(?:AT_FDCWD|-?\d+)(?:<(?P<path>.*)>)?$")


def Fail(message):
    print("FAIL: " + message, flush=True)


def SplitArguments(text):
    """Splits the argument text of one strace line at its top-level commas. Stops at the
    closing parenthesis of the call or at an "<unfinished ...>" marker."""
    args, current, depth, i = [], [], 0, 0
    while i < len(text):
        c = text[i]
        if c == '"':
            end = i + 1
            while end < len(text) and text[end] != '"':
                end += 2 if text[end] == "\\" else 1
            current.append(text[i:end + 1])
            i = end + 1
            continue
        if c == "<":
            if text.startswith("<unfinished", i):
                break
            # A decoded descriptor, such as 3</home/x>, kept whole so its path's commas stay.
            end = text.find(">", i)
            end = len(text) - 1 if end < 0 else end
            current.append(text[i:end + 1])
            i = end + 1
            continue
        if c in "([{":
            depth += 1
        elif c in ")]}":
            if depth == 0:
                break
            depth -= 1
        elif c == "," and depth == 0:
            args.append("".join(current).strip())
            current = []
            i += 1
            continue
        current.append(c)
        i += 1
    last = "".join(current).strip()
    if last:
        args.append(last)
    return args


def Unquote(arg):
    """The path a quoted strace string stands for, or None for NULL and anything unquoted."""
    if len(arg) < 2 or not arg.startswith('"'):
        return None
    body = arg[1:arg.rfind('"')]
    raw = codecs.escape_decode(body.encode("latin-1", "backslashreplace"))[0]
    return raw.decode("utf-8", "surrogateescape")


def ResolvePath(args, dirIndex, pathIndex, cwd):
    path = Unquote(args[pathIndex]) if pathIndex < len(args) else None
    base = cwd
    if dirIndex is not None and dirIndex < len(args):
        match = DIR_FD.match(args[dirIndex])
        if match and match.group("path"):
            base = match.group("path")
    if path is None or path == "":
        # utimensat and friends on a descriptor alone change the file the descriptor is.
        return os.path.normpath(base) if dirIndex is not None else "<unknown>"
    return os.path.normpath(os.path.join(base, path))


def AllowedPrefixes(home=None, cacheHome=None):
    home = home or os.path.expanduser("~")
    cacheHome = cacheHome or os.environ.get("XDG_CACHE_HOME") or os.path.join(home, ".cache")
    return [
        "/dev",
        "/proc",
        "/var/cache/fontconfig",
        os.path.join(cacheHome, "fontconfig"),
        os.path.join(home, ".fontconfig"),
    ]


def IsAllowed(path, prefixes):
    return any(path == p or path.startswith(p + "/") for p in prefixes)


def CompleteCalls(logLines):
    """Yields (name, argument text, result, line) for every call in the log, joining the two
    halves strace writes when another thread's call came in between."""
    pending = {}
    for line in logLines:
        match = CALL_LINE.match(line)
        if match and match.group("rest").endswith(UNFINISHED):
            pending[match.group("pid")] = (match.group("name"),
                                           match.group("rest")[:-len(UNFINISHED)], line)
            continue
        if match:
            name, rest, shown = match.group("name"), match.group("rest"), line
        else:
            resumed = RESUMED_LINE.match(line)
            if not resumed or resumed.group("pid") not in pending:
                continue  # a signal, an exit or a call strace lost when its thread ended
            name, rest, shown = pending.pop(resumed.group("pid"))
            rest += resumed.group("rest")
            shown += "  ...  " + line
        result = RESULT.search(rest)
        yield name, rest, result.group("result") if result else "", shown


def FindViolations(logLines, cwd, prefixes):
    """Every call in the strace log that changes or would change the file system outside the
    allowed places, or opens an internet socket, with the reason."""
    violations = []
    for name, rest, result, line in CompleteCalls(logLines):
        if name not in OPEN_CALLS and name not in CHANGING_CALLS and name != "socket":
            continue
        # EEXIST: the call found its target already there and changed nothing, as when a
        # library makes sure a directory exists.
        if "EEXIST" in result.split(" (")[0]:
            continue
        args = SplitArguments(rest)
        if name == "socket":
            if args and args[0] in INTERNET_FAMILIES:
                violations.append(("internet socket", line))
            continue
        if name in OPEN_CALLS:
            dirIndex, pathIndex, flagsIndex = OPEN_CALLS[name]
            flags = args[flagsIndex] if flagsIndex is not None and flagsIndex < len(args) else ""
            writes = flagsIndex is None or any(
                re.search(r"\b%s\b" % f, flags) for f in WRITE_OPEN_FLAGS)
            if not writes:
                continue
            targets = [(dirIndex, pathIndex)]
        else:
            targets = CHANGING_CALLS[name]
        for dirIndex, pathIndex in targets:
            path = ResolvePath(args, dirIndex, pathIndex, cwd)
            if not IsAllowed(path, prefixes):
                violations.append(("%s of %s" % (name, path), line))
    return violations


def ProcessesLeftBehind(logLines):
    """When the first process of the log has ended: {pid: program} of the processes it
    started that were still running when the log was read. Otherwise nothing."""
    first = CALL_LINE.match(logLines[0]) if logLines else None
    if not first:
        return {}
    ended = {m.group("pid") for m in map(EXIT_LINE.match, logLines) if m}
    if first.group("pid") not in ended:
        return {}
    running = {}
    for name, rest, result, line in CompleteCalls(logLines):
        if name == "execve" and result == "0":
            pid = CALL_LINE.match(line).group("pid")
            args = SplitArguments(rest)
            running[pid] = Unquote(args[0]) if args else "?"
    return {pid: path for pid, path in running.items() if pid not in ended}


def ReadLines(path):
    with open(path, errors="replace") as f:
        return f.read().splitlines()


def MissingTools():
    # Without dbus-launch there is nothing to autolaunch a bus, and half the point is missed.
    return [t for t in ("Xvfb", "xdotool", "strace", "dbus-launch") if shutil.which(t) is None]


def PressKeyIn(env, window, key):
    # Without a window manager nobody hands out the focus, so give it to the window first.
    if Xdotool(env, "windowfocus", "--sync", window) is None:
        return False
    return Xdotool(env, "key", key) is not None


def DriveProgram(env, program):
    """Start-up, the dialog, frames and Esc. Returns an error message, or None."""
    dialog = WaitFor(lambda: FindDialog(env), program, WINDOW_TIMEOUT_S)
    if not dialog:
        return "the settings dialog did not appear within %d s" % WINDOW_TIMEOUT_S
    pid = Xdotool(env, "getwindowpid", dialog[0])
    if not pid:
        return "the settings dialog carries no process id"
    if not PressKeyIn(env, dialog[0], "Return"):
        return "could not press Return in the settings dialog"
    if not WaitFor(lambda: FindDialog(env) is None, program, WINDOW_TIMEOUT_S):
        return "Return did not close the settings dialog"
    error = ShowRunning(env, program, FRAMES_S)
    if error:
        return error
    screen = Xdotool(env, "search", "--onlyvisible", "--pid", pid[0])
    if not screen:
        return "the screen window is not shown after the dialog"
    if not PressKeyIn(env, screen[0], "Escape"):
        return "could not press Esc in the screen window"
    try:
        program.wait(timeout=EXIT_TIMEOUT_S)
    except subprocess.TimeoutExpired:
        return "Esc did not end the program within %d s" % EXIT_TIMEOUT_S
    return None


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("program")
    parser.add_argument("--work-dir", required=True)
    options = parser.parse_args()

    missing = MissingTools()
    if missing:
        print("SKIPPED: missing " + ", ".join(missing))
        return SKIP
    program = os.path.abspath(options.program)
    if not os.access(program, os.X_OK):
        Fail("no program at " + program)
        return 1

    work = os.path.abspath(options.work_dir)
    cwd = os.path.join(work, "cwd")
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(cwd)
    traceLog = os.path.join(work, "strace.log")
    programLog = os.path.join(work, "program.log")
    serverLog = os.path.join(work, "xvfb.log")

    with open(serverLog, "w") as serverOut:
        server, display = StartDisplay(serverOut)
    if server is None:
        ShowFile("Xvfb", serverLog)
        Fail("Xvfb did not start")
        return 1

    home = os.path.join(work, "home")
    os.makedirs(home, mode=0o700)
    tmp = os.path.join(work, "tmp")
    os.makedirs(tmp)
    env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb", HOME=home, TMPDIR=tmp)
    for name in ("WAYLAND_DISPLAY", "XDG_RUNTIME_DIR", "DBUS_SESSION_BUS_ADDRESS",
                 "XDG_CACHE_HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"):
        env.pop(name, None)
    # LeakSanitizer cannot run under ptrace and would fail a sanitizer build at exit; the
    # other tests look for leaks.
    env["ASAN_OPTIONS"] = ":".join(filter(None, [env.get("ASAN_OPTIONS"), "detect_leaks=0"]))
    traced = None
    try:
        with open(programLog, "w") as programOut:
            traced = subprocess.Popen(
                ["strace", "-f", "-q", "-y", "-s", "4096", "-e", "signal=none",
                 "-e", "trace=%file,%network,%desc", "-o", traceLog, "--", program],
                cwd=cwd, env=env, stdin=subprocess.DEVNULL, stdout=programOut,
                stderr=subprocess.STDOUT, start_new_session=True)
            error = DriveProgram(env, traced)
    finally:
        leftBehind = {}
        if traced is not None and traced.poll() is None:
            # Still traced, so these pids are certainly the program's own children; a helper
            # that left the process group would otherwise outlive the test.
            leftBehind = ProcessesLeftBehind(ReadLines(traceLog))
            for pid in leftBehind:
                try:
                    os.kill(int(pid), signal.SIGKILL)
                except ProcessLookupError:
                    pass
        if traced is not None:
            StopGroup(traced)
        StopGroup(server)

    logLines = ReadLines(traceLog)
    failed = False
    if leftBehind:
        # strace waits for every process it follows, so a helper the program started and
        # left running (a message bus daemon, say) holds it after the program has ended.
        error = "the program ended but left running: " + ", ".join(
            "%s (pid %s)" % (path, pid) for pid, path in sorted(leftBehind.items()))
    if error:
        Fail(error)
        failed = True
    elif traced.returncode != 0:
        Fail("the program ended with status %d" % traced.returncode)
        failed = True

    violations = FindViolations(logLines, cwd, AllowedPrefixes(home))
    for reason, line in violations:
        Fail(reason + "\n    " + line)
    failed = failed or bool(violations)

    if failed:
        ShowFile("program output", programLog)
        print("strace log: " + traceLog)
        return 1
    print("passed: no file written, no internet socket, exit status 0")
    return 0


if __name__ == "__main__":
    sys.exit(main())
