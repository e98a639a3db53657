#!/usr/bin/env python3
"""Prints the frame benchmark's ratios against their targets.

Reads the JSON that starwarp-bench writes with
    --benchmark_out=FILE --benchmark_out_format=json --benchmark_repetitions=N
and, for each frame size, divides the median real time of BM_PaintStar by that of BM_Floor
(target at most 1.3) and by that of BM_QPainterPeer (target at most 0.8). Medians come only
from repeated runs, so a file without them is refused.

Exit status: 0 when every ratio meets its target, 1 when one misses, 2 when the file lacks a
figure the comparison needs.
"""

import argparse
import json
import sys

# (denominator benchmark, target for PaintStar / denominator)
TARGETS = (("BM_Floor", 1.3), ("BM_QPainterPeer", 0.8))
NUMERATOR = "BM_PaintStar"


def medians(report):
    """Median real time in nanoseconds, keyed by run name such as 'BM_Floor/1920/1080'."""
    scale = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}
    found = {}
    for entry in report.get("benchmarks", []):
        if entry.get("run_type") != "aggregate" or entry.get("aggregate_name") != "median":
            continue
        if "error_occurred" in entry and entry["error_occurred"]:
            continue
        found[entry["run_name"]] = entry["real_time"] * scale[entry.get("time_unit", "ns")]
    return found


def sizes_of(found):
    """The 'W/H' suffixes PaintStar ran at, smallest frame first."""
    suffixes = [name[len(NUMERATOR) + 1:] for name in found if name.startswith(NUMERATOR + "/")]
    return sorted(suffixes, key=lambda s: tuple(int(part) for part in s.split("/")))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("json", help="benchmark output written with --benchmark_out_format=json")
    args = parser.parse_args()

    with open(args.json, encoding="utf-8") as stream:
        found = medians(json.load(stream))
    sizes = sizes_of(found)
    if not sizes:
        print(f"{args.json}: no median of {NUMERATOR}; run with --benchmark_repetitions=N "
              "(N of 3 or more)", file=sys.stderr)
        return 2

    status = 0
    for size in sizes:
        paint = found[f"{NUMERATOR}/{size}"]
        for denominator, target in TARGETS:
            name = f"{denominator}/{size}"
            if name not in found:
                print(f"{args.json}: no median of {name}", file=sys.stderr)
                return 2
            ratio = paint / found[name]
            verdict = "ok" if ratio <= target else "MISSED"
            if ratio > target:
                status = 1
            label = f"PaintStar/{denominator[3:]}"
            print(f"{size:<10} {label:<22} {ratio:6.3f}  target <= {target:<4} {verdict:<6}"
                  f"  ({paint / 1e6:.3f} ms against {found[name] / 1e6:.3f} ms)")
    return status


if __name__ == "__main__":
    sys.exit(main())
