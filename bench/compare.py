#!/usr/bin/env python3
"""Prints the frame benchmark's ratios of medians, and checks those that have targets.

Reads the JSON that starwarp-bench writes with
    --benchmark_out=FILE --benchmark_out_format=json --benchmark_repetitions=N
and prints, for each frame size, the median real time of every benchmark, then ratios of
those medians:
- BM_PaintStar / BM_QtChangedPeer, the Qt program that redraws only what changed: target at
  most 2.5 at 1920x1080 and at 3840x2160;
- BM_PaintStar / BM_QPainterPeer, the Qt program that redraws the whole frame: target at most
  0.5 at 1280x720;
- for information, with no target: PaintStar against the changed-block floor and against the
  full-redraw floor (one memcpy of the frame), and each peer against its floor.
Medians come only from repeated runs, so a file without them is refused.

Exit status: 0 when every ratio with a target meets it, 1 when one misses, 2 when the file
lacks a figure the comparison needs (a peer whose frames differed from the engine's reports an
error instead of a time, and counts as lacking).
"""

import argparse
import json
import sys

BENCHMARKS = ("BM_PaintStar", "BM_QtChangedPeer", "BM_QPainterPeer", "BM_ChangedFloor",
              "BM_Floor")

# (numerator, denominator, {size: target}); a size absent from the map has no target there.
RATIOS = (
    ("BM_PaintStar", "BM_QtChangedPeer", {"1920/1080": 2.5, "3840/2160": 2.5}),
    ("BM_PaintStar", "BM_QPainterPeer", {"1280/720": 0.5}),
    ("BM_PaintStar", "BM_ChangedFloor", {}),
    ("BM_PaintStar", "BM_Floor", {}),
    ("BM_QtChangedPeer", "BM_ChangedFloor", {}),
    ("BM_QPainterPeer", "BM_Floor", {}),
)


def medians(report):
    """Median real time in nanoseconds, keyed by run name such as 'BM_Floor/1920/1080'."""
    scale = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}
    found = {}
    for entry in report.get("benchmarks", []):
        if entry.get("run_type") != "aggregate" or entry.get("aggregate_name") != "median":
            continue
        if entry.get("error_occurred"):
            continue
        found[entry["run_name"]] = entry["real_time"] * scale[entry.get("time_unit", "ns")]
    return found


def errors(report):
    """The message of every run that stopped with an error, by run name."""
    return {entry["run_name"]: entry.get("error_message", "")
            for entry in report.get("benchmarks", []) if entry.get("error_occurred")}


def sizes_of(found):
    """The 'W/H' suffixes PaintStar ran at, smallest frame first."""
    prefix = BENCHMARKS[0] + "/"
    suffixes = [name[len(prefix):] for name in found if name.startswith(prefix)]
    return sorted(suffixes, key=lambda s: tuple(int(part) for part in s.split("/")))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("json", help="benchmark output written with --benchmark_out_format=json")
    args = parser.parse_args()

    with open(args.json, encoding="utf-8") as stream:
        report = json.load(stream)
    found = medians(report)
    failed = errors(report)
    for name, message in sorted(failed.items()):
        print(f"{name}: {message}", file=sys.stderr)
    sizes = sizes_of(found)
    if not sizes:
        print(f"{args.json}: no median of {BENCHMARKS[0]}; run with --benchmark_repetitions=N "
              "(N of 3 or more)", file=sys.stderr)
        return 2

    status = 0
    for size in sizes:
        times = "  ".join(f"{name[3:]} {found[f'{name}/{size}'] / 1e6:.4f}"
                          for name in BENCHMARKS if f"{name}/{size}" in found)
        print(f"{size:<10} medians, ms: {times}")
        for numerator, denominator, targets in RATIOS:
            top, bottom = f"{numerator}/{size}", f"{denominator}/{size}"
            missing = [name for name in (top, bottom) if name not in found]
            if missing:
                print(f"{args.json}: no median of {', '.join(missing)}", file=sys.stderr)
                return 2
            ratio = found[top] / found[bottom]
            label = f"{numerator[3:]}/{denominator[3:]}"
            if size in targets:
                target = targets[size]
                verdict = f"target <= {target:<4} " + ("ok" if ratio <= target else "MISSED")
                if ratio > target:
                    status = 1
            else:
                verdict = "(no target)"
            print(f"{'':<10} {label:<30} {ratio:7.3f}  {verdict}")
    return status


if __name__ == "__main__":
    sys.exit(main())
