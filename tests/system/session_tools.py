"""Pieces shared by the runs of the real program on a virtual X display: Xvfb on a free display,
process groups, xdotool, polling, and pictures of the screen."""

import os
import select
import shutil
import signal
import struct
import subprocess
import time

DIALOG_TITLE = "设置"
DISPLAY_TIMEOUT_S = 30
XDOTOOL_TIMEOUT_S = 30
POLL_S = 0.2
FRAME_CHANGE_TIMEOUT_S = 30


def StartDisplay(logFile, geometry="1024x768x24"):
    """Starts Xvfb with one screen of geometry on the first free display and returns (process,
    ":N"), or (None, None) when it does not start."""
    readEnd, writeEnd = os.pipe()
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(writeEnd), "-screen", "0", geometry, "-nolisten", "tcp"],
        pass_fds=(writeEnd,), stdout=logFile, stderr=subprocess.STDOUT,
        start_new_session=True)
    os.close(writeEnd)
    number = b""
    deadline = time.monotonic() + DISPLAY_TIMEOUT_S
    while not number.endswith(b"\n") and time.monotonic() < deadline:
        ready, _, _ = select.select([readEnd], [], [], POLL_S)
        if ready:
            chunk = os.read(readEnd, 16)
            if not chunk:
                break
            number += chunk
    os.close(readEnd)
    if not number.strip():
        StopGroup(server)
        return None, None
    return server, ":" + number.decode().strip()


def StopGroup(process):
    if process.poll() is None:
        os.killpg(process.pid, signal.SIGTERM)
        try:
            process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            os.killpg(process.pid, signal.SIGKILL)
            process.wait()


def Xdotool(env, *args):
    """Runs one xdotool command; returns its output lines, or None when it matched nothing or
    failed."""
    try:
        done = subprocess.run(["xdotool", *args], env=env, capture_output=True, text=True,
                              timeout=XDOTOOL_TIMEOUT_S)
    except subprocess.TimeoutExpired:
        return None
    if done.returncode != 0:
        return None
    return done.stdout.split()


def WaitFor(condition, program, timeoutS):
    """Polls condition() until it gives a true value, the program ends or time runs out."""
    deadline = time.monotonic() + timeoutS
    while time.monotonic() < deadline:
        value = condition()
        if value:
            return value
        if program.poll() is not None:
            return None
        time.sleep(POLL_S)
    return None


def ScreenImage(env):
    try:
        done = subprocess.run(["xwd", "-root", "-silent"], env=env, capture_output=True,
                              timeout=XDOTOOL_TIMEOUT_S)
    except subprocess.TimeoutExpired:
        return None
    if done.returncode != 0 or len(done.stdout) < 80:
        return None
    # Only the pixels: the colour map after the header carries a pad byte xwd leaves unset.
    headerSize, = struct.unpack(">I", done.stdout[0:4])
    colours, = struct.unpack(">I", done.stdout[76:80])
    return done.stdout[headerSize + 12 * colours:]


def ScreenKeepsChanging(env, program):
    """True once two pictures of the screen differ, so the show was really running while it
    was traced. Where xwd is missing the check cannot be made and counts as passed."""
    if shutil.which("xwd") is None:
        print("note: xwd missing; not checking that frames were drawn")
        return True
    first = ScreenImage(env)
    return first is not None and WaitFor(
        lambda: ScreenImage(env) not in (None, first), program, FRAME_CHANGE_TIMEOUT_S)


def ShowFile(title, path):
    with open(path, errors="replace") as f:
        text = f.read().strip()
    if text:
        print("--- %s ---\n%s" % (title, text[-4000:]))


def FindDialog(env):
    """The ids of the visible settings dialogs, or None."""
    return Xdotool(env, "search", "--onlyvisible", "--name", "^%s$" % DIALOG_TITLE)


def ShowRunning(env, program, framesS):
    """After framesS, an error message unless the program is still running and the screen keeps
    changing, that is, the stars fly."""
    time.sleep(framesS)
    if program.poll() is not None:
        return "the program ended on its own during the show"
    if not ScreenKeepsChanging(env, program):
        return "the screen did not change: the stars do not fly"
    return None
