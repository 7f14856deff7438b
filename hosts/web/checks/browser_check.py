#!/usr/bin/env python3
"""The web build in a real browser: headless Chromium with software WebGL on
a phone-sized page, played by touch and mouse events on the canvas from the
first start through the consent (its parental gate closed by a wrong answer
and by Escape), the menu, the selection (Escape back to the menu) and the
feeding;
the canvas read back at each screen; a reload that remembers the consent;
and not one error in the console.
  browser_check.py PAGE_FOLDER OUT_DIR
Exit status 0 passed, 1 failed, 77 skipped (no Chromium)."""
import json
import os
import shutil
import subprocess
import sys
import tempfile

import chromium
from chromium import ProtocolError, wait_until

HERE = os.path.dirname(os.path.abspath(__file__))
SERVER = os.path.join(HERE, "..", "..", "..", "tools", "serve-web.py")
# A phone: 360 x 640 CSS pixels at twice the density.
PHONE = (360, 640, 2)
LOAD_SECONDS = 120
# The feeding, as the two-pass scenario plays it: what is dragged onto the
# mother's face (or tapped), then the game seconds to wait.
FEEDING = [
    ("drag", "appleButton", 40, 2.6),
    ("drag", "bananaButton", 40, 2.1),
    ("strawberry", "strawberryButton1", 10, 2.1),
    ("drag", "strawberryButton2", 10, 2.1),
    ("drag", "cherryButton1", 10, 0.3),
    ("drag", "cherryButton2", 10, 2.1),
    ("drag", "cherryButton3", 10, 2.1),
    ("drag", "juiceBox1", 10, 2.6),
    ("drag", "juiceBox2", 10, 2.1),
]

# How the page's canvas is judged: its colours counted in the page itself.
COUNT_COLOURS = """
(async (png) => {
  const image = new Image();
  image.src = 'data:image/png;base64,' + png;
  await image.decode();
  const canvas = new OffscreenCanvas(image.width, image.height);
  const context = canvas.getContext('2d');
  context.drawImage(image, 0, 0);
  const pixels = context.getImageData(0, 0, image.width, image.height).data;
  const seen = new Set();
  for (let i = 0; i < pixels.length; i += 4) {
    seen.add((pixels[i] << 16) | (pixels[i + 1] << 8) | pixels[i + 2]);
    if (seen.size > 4096) break;
  }
  return seen.size;
})"""


class Failure(Exception):
    pass


class Player:
    """The game in the page, played as a finger would."""

    def __init__(self, browser, out_dir):
        self.browser = browser
        self.out_dir = out_dir

    def screen(self):
        return self.browser.evaluate("storkbay.screen()")

    def frames(self, count):
        """Waits for count more game frames (1/60 s each)."""
        self.browser.evaluate(
            "new Promise((done) => { const until = storkbay.frames() + %d;"
            " (function next() { storkbay.frames() >= until ? done() : requestAnimationFrame(next); })(); })"
            % count)

    def wait(self, seconds):
        self.frames(round(seconds * 60))

    def where(self, name):
        at = self.browser.evaluate(f"storkbay.locate({json.dumps(name)})")
        if at is None:
            raise Failure(f"no node named {name} on {self.screen()}")
        return at

    def point(self, x, y):
        return self.browser.evaluate(f"storkbay.point({x}, {y})")

    def tap(self, name):
        x, y = self.where(name)
        self.browser.touch("touchStart", x, y)
        self.frames(1)
        self.browser.touch("touchEnd", x, y)
        self.frames(1)

    def drag(self, start, end, steps):
        """Down on start, steps moves one a frame to end, up: with the mouse."""
        (x0, y0), (x1, y1) = start, end
        self.browser.mouse("mousePressed", x0, y0)
        self.frames(1)
        for step in range(1, steps + 1):
            done = step / steps
            self.browser.mouse("mouseMoved", x0 + (x1 - x0) * done, y0 + (y1 - y0) * done)
            self.frames(1)
        self.browser.mouse("mouseReleased", x1, y1)
        self.frames(1)

    def expect_screen(self, name, within_seconds=0):
        seen = self.screen()
        for _ in range(round(within_seconds * 60)):
            if seen == name:
                break
            self.frames(1)
            seen = self.screen()
        if seen != name:
            raise Failure(f"expected screen {name}, saw {seen or 'none'}")

    def look(self, picture):
        """The page saved as a picture; it must show a drawn screen, not a blank one."""
        png = self.browser.screenshot(os.path.join(self.out_dir, picture))
        colours = self.browser.evaluate(f"{COUNT_COLOURS}({json.dumps(png)})")
        if colours <= 16:
            raise Failure(f"{picture}: only {colours} colours, the canvas looks blank")
        print(f"  {picture}: {colours if colours <= 4096 else 'over 4096'} colours")


def check_gate(browser, player):
    """The privacy page asks a grown-up first: a wrong answer and Escape close
    the gate and open nothing; the game stays where it was."""
    def tabs():
        return sum(t["type"] == "page" for t in browser.call("Target.getTargets")["targetInfos"])

    before = tabs()
    for close in ("wrong answer", "Escape"):
        player.tap("privacyButton")
        for _ in range(30):
            if browser.evaluate("!document.getElementById('gate').hidden"):
                break
            player.frames(1)
        else:
            raise Failure(f"the privacy button showed no parental gate (before the {close})")
        player.frames(10)
        if browser.evaluate("document.getElementById('gate').hidden"):
            raise Failure("the tap that opened the parental gate also closed it")
        if close == "Escape":
            player.look("1-gate.png")
            browser.key("Escape", "Escape")
        else:
            sum_text = browser.evaluate("document.querySelector('#gate .sum').textContent")
            first, second = (int(n) for n in sum_text.split("=")[0].split("+"))
            wrong = browser.evaluate(
                "(() => { const wrong = [...document.querySelectorAll('#gate .choices button')]"
                f".find((b) => Number(b.textContent) !== {first + second}); if (!wrong) return null;"
                " const box = wrong.getBoundingClientRect(); return [box.x + box.width / 2, box.y + box.height / 2]; })()")
            if not wrong:
                raise Failure("the gate offered no wrong answer")
            browser.touch("touchStart", *wrong)
            browser.touch("touchEnd", *wrong)
            player.frames(2)
        if not browser.evaluate("document.getElementById('gate').hidden"):
            raise Failure(f"the parental gate stayed open after the {close}")
    if tabs() != before:
        raise Failure("a web page opened past a closed parental gate")
    player.expect_screen("GDPRScene")


def load(browser, what):
    try:
        browser.evaluate("new Promise((done) => { const wait = () => window.storkbay ? storkbay.ready.then(done)"
                         " : setTimeout(wait, 50); wait(); })", timeout=LOAD_SECONDS)
    except ProtocolError as error:
        raise Failure(f"{what}: the game did not show its first frame ({error})")
    print(f"{what}: first frame at {browser.evaluate('Math.round(storkbay.firstFrameMs)')} ms")


def play(browser, url, out_dir):
    player = Player(browser, out_dir)
    browser.navigate(url)
    load(browser, "first start")
    player.expect_screen("GDPRScene")
    player.wait(0.8)
    player.look("1-consent.png")
    check_gate(browser, player)
    player.tap("agreeButton")
    player.expect_screen("HelloWorld", within_seconds=1)
    player.wait(0.5)
    player.look("2-menu.png")
    player.tap("playButton")
    player.expect_screen("Selection", within_seconds=1)
    player.wait(0.5)
    player.look("3-selection.png")
    # Escape is Back: a fresh menu, and play a fresh selection.
    browser.key("Escape", "Escape")
    player.expect_screen("HelloWorld", within_seconds=1)
    player.tap("playButton")
    player.expect_screen("Selection", within_seconds=1)
    player.wait(0.5)
    player.tap("characters[1]")
    player.expect_screen("MommyCare", within_seconds=2)
    player.wait(0.5)
    player.look("4-feeding.png")
    for kind, food, steps, pause in FEEDING:
        face = player.where("faceSimple")
        if kind == "strawberry":  # tapped open first, then taken from the middle
            player.tap(food)
            player.drag(player.point(500, 500), face, steps)
        else:
            player.drag(player.where(food), face, steps)
        player.wait(pause)
    player.look("5-fed.png")
    player.tap("nextButton")
    player.expect_screen("Weight", within_seconds=2)
    player.wait(0.5)
    player.look("6-weight.png")

    browser.reload()
    load(browser, "reload")
    player.expect_screen("HelloWorld", within_seconds=1)
    player.look("7-reloaded.png")


def main():
    page_folder, out_dir = sys.argv[1], sys.argv[2]
    if not chromium.available():
        print("skipped: no Chromium (apt-get install chromium)")
        return 77
    shutil.rmtree(out_dir, ignore_errors=True)
    os.makedirs(out_dir)
    server = subprocess.Popen([sys.executable, SERVER, page_folder, "--bind", "127.0.0.1", "--port", "0"],
                              stdout=subprocess.PIPE, text=True)
    browser = None
    try:
        url = server.stdout.readline().split()[4]
        browser = chromium.Browser(tempfile.mkdtemp(dir=out_dir, prefix="profile-"), *PHONE)
        play(browser, url, out_dir)
        if browser.errors:
            raise Failure("errors in the console:\n  " + "\n  ".join(browser.errors))
    except (Failure, ProtocolError) as error:
        print(f"fail: {error}")
        if browser:
            print("console:\n  " + "\n  ".join(browser.console_lines()[-40:]))
        return 1
    finally:
        if browser:
            browser.close()
        server.terminate()
        server.wait()
    print("ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
