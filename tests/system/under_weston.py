#!/usr/bin/env python3
"""Runs one command as a Wayland client of weston nested in Xvfb, as the weston desktop session
starts it (desktop_session.py), and exits with the command's status: for tests of the window
bridge on a store that swaps buffers.

Usage: under_weston.py --work-dir DIR -- COMMAND [ARGS...]
Exit status: the command's, or 1 when weston did not start, 77 when a tool is missing.
"""

import argparse
import os
import shutil
import subprocess
import sys

from desktop_session import SCREEN, SESSIONS, SKIP, StartWeston, WAYLAND_SOCKET
from session_tools import ShowFile, StartDisplay, StopGroup

COMMAND_TIMEOUT_S = 120


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--work-dir", required=True)
    parser.add_argument("command", nargs=argparse.REMAINDER)
    options = parser.parse_args()
    command = options.command[1:] if options.command[:1] == ["--"] else options.command
    weston = SESSIONS["weston"][0]
    missing = [t for t in ("Xvfb", "xdotool", weston[0]) if shutil.which(t) is None]
    if missing:
        print("SKIPPED: missing " + ", ".join(missing))
        return SKIP

    work = os.path.abspath(options.work_dir)
    shutil.rmtree(work, ignore_errors=True)
    runtime, home = os.path.join(work, "runtime"), os.path.join(work, "weston-home")
    for directory in (runtime, home):
        os.makedirs(directory, mode=0o700)
    logs = {name: os.path.join(work, name + ".log") for name in ("xvfb", "weston")}
    with open(logs["xvfb"], "w") as out:
        server, display = StartDisplay(out, "%dx%dx24" % SCREEN)
    if server is None:
        ShowFile("Xvfb", logs["xvfb"])
        return 1
    env = {k: v for k, v in os.environ.items() if k not in ("WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    env.update(DISPLAY=display, XDG_RUNTIME_DIR=runtime)
    compositor = None
    try:
        with open(logs["weston"], "w") as out:
            compositor = subprocess.Popen(weston, env=dict(env, HOME=home), stdout=out,
                                          stderr=subprocess.STDOUT, start_new_session=True)
        if not StartWeston(env, compositor, runtime):
            ShowFile("weston", logs["weston"])
            print("FAIL: weston did not start")
            return 1
        env.update(QT_QPA_PLATFORM="wayland", WAYLAND_DISPLAY=WAYLAND_SOCKET)
        # The Wayland client library leaves its own allocations at exit; the leak check is the
        # same tests' job on the offscreen platform.
        env["ASAN_OPTIONS"] = ":".join(filter(None, [env.get("ASAN_OPTIONS"), "detect_leaks=0"]))
        return subprocess.run(command, env=env, timeout=COMMAND_TIMEOUT_S).returncode
    finally:
        if compositor is not None:
            StopGroup(compositor)
        StopGroup(server)


if __name__ == "__main__":
    sys.exit(main())
