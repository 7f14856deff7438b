#!/usr/bin/env python3
"""Figures of the web build in headless Chromium (software WebGL), on the
phone-sized page of the browser test: the download, gzipped; the time from
the page's start to the game's first frame over several fresh loads; and the
frame times on the three busy screens of the desktop benchmark, kept busy by
the same taps: each animation frame's game work (update and the drawing
calls), and the time between animation frames (what the player sees).
  bench/web_page.py [PAGE_FOLDER] [--loads N] [--seconds S]"""
import argparse
import gzip
import os
import statistics
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "hosts", "web", "checks"))
import browser_check  # noqa: E402
import chromium  # noqa: E402

# Screen, statics to set first, and the taps that keep it busy: (node, every so many frames).
BUSY = [
    ("CheckUpScene", {"Selection::charSelected": 2}, [("downArrow", 180, 0), ("upArrow", 180, 90)]),
    ("GermsLayer", {}, []),
    ("DressUpScene", {"Selection::charSelected": 2}, [("momButton", 72, 0)]),
]


def download_sizes(folder):
    sizes = {}
    for name in ("storkbay.wasm", "storkbay.js", "storkbay.data", "index.html"):
        with open(os.path.join(folder, name), "rb") as f:
            data = f.read()
        sizes[name] = (len(data), len(gzip.compress(data, 9)))
    return sizes


def busy_frames(browser, player, screen, statics, taps, seconds):
    for name, value in statics.items():
        browser.evaluate(f"storkbay.set('{name}', {value})")
    if not browser.evaluate(f"storkbay.enter('{screen}')"):
        raise SystemExit(f"no screen {screen}")
    player.wait(1)
    browser.evaluate("storkbay.frameTimes()")
    frames = round(seconds * 60)
    frame = 0
    while frame < frames:
        step = 1
        for node, every, at in taps:
            if frame % every == at:
                player.tap(node)
                step = 2
        if step == 1:
            player.frames(1)
        frame += step
    return browser.evaluate("storkbay.frameTimes()")


def describe(values):
    values = sorted(values)
    return f"median {statistics.median(values):.2f} ms, worst {values[-1]:.2f} ms ({len(values)} frames)"


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("folder", nargs="?", default=os.path.join(ROOT, "build", "web", "hosts", "web"))
    parser.add_argument("--loads", type=int, default=5)
    parser.add_argument("--seconds", type=float, default=10)
    args = parser.parse_args()

    total = [0, 0]
    for name, (raw, packed) in download_sizes(args.folder).items():
        print(f"{name}: {raw / 1024:.0f} KiB, gzipped {packed / 1024:.0f} KiB")
        total[0] += raw
        total[1] += packed
    print(f"all: {total[0] / 1024:.0f} KiB, gzipped {total[1] / 1024:.0f} KiB")

    server = subprocess.Popen([sys.executable, browser_check.SERVER, args.folder, "--bind", "127.0.0.1",
                               "--port", "0"], stdout=subprocess.PIPE, text=True)
    url = server.stdout.readline().split()[4]
    try:
        first = []
        with tempfile.TemporaryDirectory() as scratch:
            for load in range(args.loads):
                browser = chromium.Browser(os.path.join(scratch, f"profile-{load}"), *browser_check.PHONE)
                try:
                    browser.navigate(url)
                    browser_check.load(browser, f"load {load + 1}")
                    first.append(browser.evaluate("storkbay.firstFrameMs"))
                    if load == args.loads - 1:
                        player = browser_check.Player(browser, scratch)
                        for screen, statics, taps in BUSY:
                            times = busy_frames(browser, player, screen, statics, taps, args.seconds)
                            print(f"{screen}: work {describe(times['work'])}; between frames "
                                  f"{describe(times['between'])}")
                finally:
                    browser.close()
        print(f"page start to first frame: median {statistics.median(first):.0f} ms, "
              f"worst {max(first):.0f} ms ({args.loads} fresh loads)")
    finally:
        server.terminate()
        server.wait()
    return 0


if __name__ == "__main__":
    sys.exit(main())
