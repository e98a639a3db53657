#!/usr/bin/env python3
"""Fails when a source file includes something above its own layer.

Reads every #include of the C++ files under the given root. The lower layers stay free of the
desktop: nothing in drawing/, runtime/, bitmap/ or engine/ includes Qt, xcb, platform/, app/ or
resources/; drawing/ and runtime/ include nothing of bitmap/ or engine/ either; bitmap/ and
engine/ see only the drawing layer's public headers, none of its internals or of how windows
keep their pixels; and no production folder includes the shared test support or the tests.

Usage: check_includes.py ROOT. Prints each upward include as path:line: text and exits 1 if
there is any, 0 otherwise.
"""

import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')

DESKTOP = [
    re.compile(r"^Q"),  # <QWidget>, <QtGui/...>
    re.compile(r"^xcb/"),
    re.compile(r"^(platform|app|resources)/"),
]
ABOVE_THE_BASE = [re.compile(r"^(bitmap|engine)/")]
# Everything of drawing/ but the calls, the window handle and the picture object.
DRAWING_INTERNALS = [re.compile(r"^drawing/(?!(DrawingLayer|DrawingWindow|Picture)\.h$)")]
TEST_SUPPORT = [re.compile(r"^(testing|tests|bench|fuzz)/")]
PRODUCTION = ["drawing", "runtime", "bitmap", "engine", "platform", "app", "resources"]

RULES = {
    "drawing": DESKTOP + ABOVE_THE_BASE + TEST_SUPPORT,
    "runtime": DESKTOP + ABOVE_THE_BASE + TEST_SUPPORT,
    "bitmap": DESKTOP + DRAWING_INTERNALS + TEST_SUPPORT,
    "engine": DESKTOP + DRAWING_INTERNALS + TEST_SUPPORT,
    "platform": TEST_SUPPORT + [re.compile(r"^app/")],
    "app": TEST_SUPPORT,
    "resources": TEST_SUPPORT,
}

SOURCE_SUFFIXES = {".h", ".hpp", ".cpp", ".cc", ".cxx"}


def upward_includes(root):
    for folder in PRODUCTION:
        for path in sorted((root / folder).rglob("*")):
            if path.suffix not in SOURCE_SUFFIXES or not path.is_file():
                continue
            text = path.read_text(encoding="utf-8", errors="replace")
            for number, line in enumerate(text.splitlines(), start=1):
                match = INCLUDE.match(line)
                if match is None:
                    continue
                target = match.group(2)
                if any(rule.search(target) for rule in RULES[folder]):
                    yield f"{path.relative_to(root)}:{number}: {line.strip()}"


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    root = pathlib.Path(sys.argv[1])
    found = list(upward_includes(root))
    for line in found:
        print(line)
    if found:
        print(f"{len(found)} include(s) point up a layer")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
