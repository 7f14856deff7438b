#!/usr/bin/env python3
"""The two-pass window run under Xvfb with SDL's OpenGL renderer and with its
software one, side by side: the frame's own work (update and drawing) and the
whole frame (with presenting), median, p99 and worst with its cause, the
worst screen change and the photo taps, the main thread's CPU time in update
and drawing (median and worst: what the wall clock shows beyond it, the
thread waited or the machine did not run it), and the peak memory.

    bench/window_frames.py [--runs 3] [--game build/release/hosts/desktop/storkbay] [--keep DIR]

With several runs each figure is the median of the runs, with their range.
The runs take turns between the renderers, one at a time: the machine is
shared, and two at once would time each other.
"""
import argparse
import csv
import os
import re
import statistics
import subprocess
import sys
import tempfile

RENDERERS = ("opengl", "software")
SCENARIO = "tests/scenarios/e2e-two-passes.txt"


def at(sorted_values, q):
    # The same rank as the game's own report (FrameTimeLog).
    return sorted_values[int(q * (len(sorted_values) - 1))]


def cause_of(row):
    return f"frame {row['frame']}, {row['screen']}: {row['events'] or 'no event'}"


def one_run(game, renderer, folder, index):
    frames = os.path.join(folder, f"{renderer}-{index}.csv")
    command = ["xvfb-run", "-a", "env", f"SDL_RENDER_DRIVER={renderer}", "/usr/bin/time", "-v", game,
               "--scenario", SCENARIO, "--window", "--frame-times", frames]
    done = subprocess.run(command, capture_output=True, text=True)
    if done.returncode != 0:
        sys.exit(f"{renderer} run {index} failed ({done.returncode}):\n{done.stderr[-2000:]}")
    peak = re.search(r"Maximum resident set size \(kbytes\): (\d+)", done.stderr)
    with open(frames, newline="") as file:
        rows = list(csv.DictReader(file))
    work = [(int(r["update_us"]) + int(r["draw_us"])) / 1000 for r in rows]
    cpu = [int(r["cpu_us"]) / 1000 for r in rows]
    whole = [w + int(r["present_us"]) / 1000 for w, r in zip(work, rows)]
    worst = max(range(len(rows)), key=lambda i: work[i])
    changes = [w for w, r in zip(work, rows) if "scene change" in r["events"]]
    photos = [w for w, r in zip(work, rows) if "photo" in r["events"]]
    ordered, ordered_whole, ordered_cpu = sorted(work), sorted(whole), sorted(cpu)
    worst_cpu = max(range(len(rows)), key=lambda i: cpu[i])
    return {
        "frames": len(rows),
        "work median": at(ordered, 0.5),
        "work p99": at(ordered, 0.99),
        "work worst": ordered[-1],
        "worst over median": ordered[-1] / at(ordered, 0.5),
        "worst change": max(changes, default=0),
        "worst photo tap": max(photos, default=0),
        "whole median": at(ordered_whole, 0.5),
        "whole p99": at(ordered_whole, 0.99),
        "whole worst": ordered_whole[-1],
        "cpu median": at(ordered_cpu, 0.5),
        "cpu worst": ordered_cpu[-1],
        "cpu worst over median": ordered_cpu[-1] / at(ordered_cpu, 0.5),
        "peak MB": int(peak.group(1)) * 1024 / 1e6 if peak else 0,
        "cause": cause_of(rows[worst]),
        "cpu cause": cause_of(rows[worst_cpu]),
    }


def summary(runs, key):
    values = [run[key] for run in runs]
    middle = statistics.median(values)
    text = f"{middle:.2f}"
    if len(values) > 1:
        text += f" ({min(values):.2f} to {max(values):.2f})"
    return text


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--runs", type=int, default=1)
    parser.add_argument("--game", default="build/release/hosts/desktop/storkbay")
    parser.add_argument("--keep", help="folder to keep the frame-time files in")
    args = parser.parse_args()
    results = {renderer: [] for renderer in RENDERERS}
    with tempfile.TemporaryDirectory(prefix="window-frames-") as scratch:
        folder = args.keep or scratch
        os.makedirs(folder, exist_ok=True)
        for index in range(args.runs):
            for renderer in RENDERERS:
                results[renderer].append(one_run(args.game, renderer, folder, index))
    keys = [k for k in results[RENDERERS[0]][0] if k not in ("cause", "cpu cause", "frames")]
    width = max(len(k) for k in keys) + 2
    print(f"{'ms (peak in MB)':<{width}}" + "".join(f"{r:<34}" for r in RENDERERS))
    for key in keys:
        print(f"{key:<{width}}" + "".join(f"{summary(results[r], key):<34}" for r in RENDERERS))
    for renderer in RENDERERS:
        for index, run in enumerate(results[renderer]):
            print(f"{renderer} run {index + 1}: {run['frames']} frames, worst {run['work worst']:.2f} ms at {run['cause']}"
                  f"; on the CPU {run['cpu worst']:.2f} ms at {run['cpu cause']}")


if __name__ == "__main__":
    main()
