#!/usr/bin/env python3
"""Checks the strace log reader of writes_nothing.py, since a reader that misses a write would
let the system test pass whatever the program does."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import writes_nothing  # noqa: E402

HOME = os.path.expanduser("~")
CWD = "/work/cwd"
PREFIXES = writes_nothing.AllowedPrefixes()

# (name, strace lines, expected reasons); a reason is the start of what the reader reports.
CASES = [
    ("OpenForWritingFails",
     ['7 openat(AT_FDCWD</work/cwd>, "/tmp/out.txt", O_WRONLY|O_CREAT|O_TRUNC|O_CLOEXEC, 0666)'
      ' = 3</tmp/out.txt>'],
     ["openat of /tmp/out.txt"]),
    ("OpenForReadingPasses",
     ['7 openat(AT_FDCWD</work/cwd>, "/etc/fonts/fonts.conf", O_RDONLY|O_CLOEXEC)'
      ' = 3</etc/fonts/fonts.conf>'],
     []),
    ("ReadWriteOpenThatFailedStillFails",
     ['7 openat(AT_FDCWD</work/cwd>, "/root/.cache/mesa/index", O_RDWR|O_CREAT, 0644)'
      ' = -1 ENOENT (No such file or directory)'],
     ["openat of /root/.cache/mesa/index"]),
    ("RelativePathJoinsTheDirectoryDescriptor",
     ['7 openat(5</var/lib/x>, "state", O_WRONLY|O_CREAT, 0600) = 6</var/lib/x/state>'],
     ["openat of /var/lib/x/state"]),
    ("RelativePathJoinsTheWorkingDirectory",
     ['7 creat("notes.txt", 0644) = 3'],
     ["creat of /work/cwd/notes.txt"]),
    ("DotDotCannotHideInAnAllowedPlace",
     ['7 open("/dev/../etc/passwd", O_WRONLY) = -1 EACCES (Permission denied)'],
     ["open of /etc/passwd"]),
    ("DevAndProcPass",
     ['7 openat(AT_FDCWD</work/cwd>, "/dev/shm/qt-1", O_RDWR|O_CREAT|O_EXCL, 0600) = 9',
      '7 openat(AT_FDCWD</work/cwd>, "/proc/self/oom_score_adj", O_WRONLY) = 9'],
     []),
    ("FontCachePasses",
     ['7 mkdir("%s/.cache/fontconfig", 0755) = 0' % HOME,
      '7 openat(AT_FDCWD</work/cwd>, "%s/.cache/fontconfig/a.cache-8.TMP", O_RDWR|O_CREAT, 0666)'
      ' = 4' % HOME,
      '7 rename("%s/.cache/fontconfig/a.cache-8.TMP", "%s/.cache/fontconfig/a.cache-8") = 0'
      % (HOME, HOME),
      '7 openat(AT_FDCWD</work/cwd>, "/var/cache/fontconfig/b.cache-8", O_WRONLY|O_CREAT, 0666)'
      ' = 4'],
     []),
    ("PrefixOfTheFontCacheIsNotTheFontCache",
     ['7 mkdir("/var/cache/fontconfigx", 0755) = 0'],
     ["mkdir of /var/cache/fontconfigx"]),
    ("RenameOutOfTheCacheFails",
     ['7 renameat2(AT_FDCWD</work/cwd>, "/var/cache/fontconfig/a", AT_FDCWD</work/cwd>,'
      ' "/tmp/a", RENAME_NOREPLACE) = 0'],
     ["renameat2 of /tmp/a"]),
    ("UnlinkMkdirAndMetadataChangesFail",
     ['7 unlinkat(AT_FDCWD</work/cwd>, "/tmp/x", 0) = 0',
      '7 mkdir("/tmp/runtime-root", 0700) = 0',
      '7 utimensat(4</tmp/y>, NULL, NULL, 0) = 0'],
     ["unlinkat of /tmp/x", "mkdir of /tmp/runtime-root", "utimensat of /tmp/y"]),
    ("ExistingDirectoryChangesNothing",
     ['7 mkdir("/run/user/0", 0700) = -1 EEXIST (File exists)'],
     []),
    ("InternetSocketsFail",
     ['7 socket(AF_INET, SOCK_STREAM|SOCK_CLOEXEC, IPPROTO_TCP) = 3<socket:[1]>',
      '7 socket(AF_INET6, SOCK_DGRAM, IPPROTO_IP) = -1 EAFNOSUPPORT (Address family not'
      ' supported by protocol)'],
     ["internet socket", "internet socket"]),
    ("LocalSocketsPass",
     ['7 socket(AF_UNIX, SOCK_STREAM|SOCK_CLOEXEC, 0) = 3<socket:[1]>',
      '7 socket(AF_NETLINK, SOCK_RAW|SOCK_CLOEXEC, NETLINK_ROUTE) = 4<socket:[2]>'],
     []),
    ("CallSplitByAnotherThreadIsJoined",
     ['7 openat(AT_FDCWD</work/cwd>, "/tmp/late", O_WRONLY|O_CREAT <unfinished ...>',
      '8 close(3</x>) = 0',
      '7 <... openat resumed>, 0644) = 5</tmp/late>'],
     ["openat of /tmp/late"]),
    ("EscapedNonAsciiPathIsDecoded",
     ['7 openat(AT_FDCWD</work/cwd>, "/tmp/\\350\\256\\276\\347\\275\\256", O_WRONLY|O_CREAT,'
      ' 0644) = 3'],
     ["openat of /tmp/设置"]),
    ("CommaInsideAPathKeepsTheArguments",
     ['7 openat(3</a,b>, "c,d", O_WRONLY|O_CREAT, 0644) = 4'],
     ["openat of /a,b/c,d"]),
]


def Reasons(lines):
    return [reason for reason, _ in writes_nothing.FindViolations(lines, CWD, PREFIXES)]


class LogReader(unittest.TestCase):
    def test_cases(self):
        for name, lines, expected in CASES:
            with self.subTest(name):
                self.assertEqual(Reasons(lines), expected)

    def test_helper_left_running_is_named(self):
        log = ['5 execve("/opt/p", ["/opt/p"], 0x1 /* 3 vars */) = 0',
               '6 execve("/usr/bin/helper", ["helper"], 0x1 /* 3 vars */ <unfinished ...>',
               '7 execve("/usr/bin/done", ["done"], 0x1 /* 3 vars */) = 0',
               '6 <... execve resumed>) = 0',
               '7 +++ exited with 0 +++']
        for name, tail, expected in [
                ("WhileTheProgramRuns", [], {}),
                ("AfterTheProgramEnded", ['5 +++ exited with 0 +++'], {"6": "/usr/bin/helper"}),
                ("AfterEveryoneEnded", ['5 +++ exited with 0 +++', '6 +++ killed by SIGTERM +++'],
                 {})]:
            with self.subTest(name):
                self.assertEqual(writes_nothing.ProcessesLeftBehind(log + tail), expected)

    @unittest.skipIf(shutil.which("strace") is None, "strace missing")
    def test_real_trace_of_a_writing_process(self):
        # The same strace options as the system test, on a process that does each kind of
        # forbidden thing once, so a change in strace's output cannot blind the reader.
        with tempfile.TemporaryDirectory() as work:
            log = os.path.join(work, "strace.log")
            script = ("import os, socket\n"
                      "open('made', 'w').close()\n"
                      "os.rename('made', 'moved')\n"
                      "os.unlink('moved')\n"
                      "socket.socket(socket.AF_INET6).close()\n")
            subprocess.run(["strace", "-f", "-qq", "-y", "-s", "4096", "-e", "signal=none",
                            "-e", "trace=%file,%network,%desc", "-o", log, "--",
                            sys.executable, "-c", script], cwd=work, check=True)
            with open(log) as f:
                reasons = writes_nothing.FindViolations(f.read().splitlines(), work,
                                                        PREFIXES)
        real = os.path.realpath(work)
        found = [r for r, _ in reasons if real in r or r == "internet socket"]
        self.assertEqual(found, ["openat of %s/made" % real, "rename of %s/made" % real,
                                 "rename of %s/moved" % real, "unlink of %s/moved" % real,
                                 "internet socket"])


if __name__ == "__main__":
    unittest.main()
