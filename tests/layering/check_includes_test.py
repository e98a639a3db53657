#!/usr/bin/env python3
"""The include check against small planted trees: each row is one file and whether the check
must pass it."""

import pathlib
import subprocess
import sys
import tempfile
import unittest

CHECKER = pathlib.Path(__file__).with_name("check_includes.py")

ROWS = [
    # (file, include line, passes)
    ("drawing/A.cpp", '#include "drawing/DrawingLayer.h"', True),
    ("bitmap/A.cpp", '#include "drawing/DrawingLayer.h"', True),
    ("engine/A.h", '#include "bitmap/modBitmap.h"', True),
    ("engine/A.h", '#include "drawing/DrawingWindow.h"', True),
    ("engine/A.cpp", '#include "drawing/WindowSurface.h"', False),
    ("bitmap/A.cpp", '#include "drawing/ContentTrack.h"', False),
    ("platform/A.cpp", '#include <QWidget>', True),
    ("app/A.cpp", '#include "platform/PacedTimer.h"', True),
    ("drawing/A.cpp", "#include <QImage>", False),
    ("runtime/A.cpp", "#include <QtWidgets/QMessageBox>", False),
    ("engine/A.cpp", "#include <xcb/xcb.h>", False),
    ("bitmap/A.h", '#include "platform/QtWindowBridge.h"', False),
    ("engine/A.h", '#include "app/frmScreen.h"', False),
    ("engine/A.cpp", '  #  include "resources/ResourcePaths.h"', False),
    ("drawing/A.h", '#include "bitmap/modBitmap.h"', False),
    ("runtime/A.cpp", '#include "engine/cStar.h"', False),
    ("drawing/deeper/A.cpp", '#include "engine/cStar.h"', False),
    ("platform/A.cpp", '#include "app/frmScreen.h"', False),
    ("app/A.cpp", '#include "testing/MemoryWindow.h"', False),
]


class CheckIncludes(unittest.TestCase):
    def test_rows(self):
        for path, line, passes in ROWS:
            with self.subTest(path=path, line=line), tempfile.TemporaryDirectory() as root:
                file = pathlib.Path(root) / path
                file.parent.mkdir(parents=True)
                file.write_text(f"#pragma once\n{line}\n")
                result = subprocess.run([sys.executable, str(CHECKER), root],
                                        capture_output=True, text=True)
                self.assertEqual(result.returncode == 0, passes, result.stdout)
                if not passes:
                    self.assertIn(f"{path}:2:", result.stdout)


if __name__ == "__main__":
    unittest.main()
