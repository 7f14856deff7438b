#!/usr/bin/env python3
"""The web build in a real browser: headless Chromium with software WebGL on
a phone-sized page, played by touch and mouse events on the canvas from the
first start through the consent (its parental gate closed by a wrong answer
and by Escape), the menu (the page hidden behind another tab and shown
again), the selection (Escape back to the menu) and the feeding; the canvas
read back at each screen; a reload that remembers the consent; the scenario
played through storkbay.command on the page opened by commands, its photo
still there after another reload; and not one error in the console.
  browser_check.py PAGE_FOLDER OUT_DIR SCENARIO
Exit status 0 passed, 1 failed, 77 skipped (no Chromium)."""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

import chromium
from chromium import ProtocolError, wait_until

HERE = os.path.dirname(os.path.abspath(__file__))
SERVER = os.path.join(HERE, "..", "..", "..", "tools", "serve-web.py")
# A phone: 360 x 640 CSS pixels at twice the density.
PHONE = (360, 640, 2)
LOAD_SECONDS = 120
# Waits on a condition; generous, since CI may be a busy machine of 2 cores.
WAIT_SECONDS = 60
# The longest scenario command (a wait of seconds of game time) runs in well under one.
COMMAND_SECONDS = 120
PHOTO = "/data/starDiva.png"
# The photo's bytes as base64, read from the page's files.
READ_PHOTO = """(() => {
  const bytes = FS.readFile('%s');
  let text = '';
  for (let i = 0; i < bytes.length; i += 8192) text += String.fromCharCode(...bytes.subarray(i, i + 8192));
  return btoa(text);
})()""" % PHOTO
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


def until(browser, condition, what, seconds=WAIT_SECONDS):
    """Waits, polling in the page, until the script condition holds."""
    held = browser.evaluate(
        "new Promise((done) => { const end = performance.now() + %d; (function poll() {"
        " if (%s) done(true); else if (performance.now() > end) done(false); else setTimeout(poll, 20); })(); })"
        % (seconds * 1000, condition), timeout=seconds + 30)
    if not held:
        raise Failure(f"waited {seconds} s for {what}")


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


def check_background(browser):
    """The page hidden behind another tab: the game's clock stops and its music
    with it; shown again, both go on."""
    until(browser, "storkbay.music() && !storkbay.paused()", "the menu's music")
    tab = browser.call("Target.createTarget", url="about:blank")["targetId"]
    try:
        until(browser, "document.hidden && storkbay.paused() && !storkbay.music()",
              "the game to pause and its music to stop in the background")
        stopped = browser.evaluate("storkbay.time()")
        # However long it stays hidden, the clock stands still.
        browser.evaluate("new Promise((done) => setTimeout(done, 500))")
        if browser.evaluate("storkbay.time()") != stopped:
            raise Failure("the game's clock ran on in the background")
    finally:
        browser.call("Target.closeTarget", targetId=tab)
    browser.page("Page.bringToFront")
    until(browser, "!document.hidden && !storkbay.paused() && storkbay.music()",
          "the game and its music to go on in the foreground")
    until(browser, f"storkbay.time() > {stopped}", "the game's clock to go on")
    print("background and foreground: paused, music stopped; resumed")


def run_scenario(browser, url, scenario, player):
    """The scenario through storkbay.command on the page opened by commands,
    line by line as the runner reads standard input; the photo it took, as
    kept in the browser's storage."""
    browser.navigate(url + "?commands")
    load(browser, "by commands")
    with open(scenario, encoding="utf-8") as text:
        lines = text.read().splitlines()
    name = os.path.basename(scenario)
    started = time.monotonic()
    commands = 0
    for number, line in enumerate(lines, 1):
        result = browser.evaluate(f"storkbay.command({json.dumps(line)})", timeout=COMMAND_SECONDS)
        if not result["ok"]:
            printed = "".join(f"\n    {line}" for line in result["lines"][-20:])
            raise Failure(f"{name}, line {number}: {result['answer']}{printed}")
        commands += result["answer"] != ""
    print(f"{name}: {commands} commands passed in {time.monotonic() - started:.1f} s,"
          f" {browser.evaluate('storkbay.time()'):.1f} s of game time")
    player.look("8-scenario-end.png")
    browser.evaluate("storkbay.kept()")
    return browser.evaluate(READ_PHOTO)


def check_photo_kept(browser, url, photo, player):
    """Back in the page as a player opens it: the consent the scenario gave is
    remembered, and the photo screen shows the photo it took."""
    browser.navigate(url)
    load(browser, "after the scenario")
    player.expect_screen("HelloWorld", within_seconds=1)
    if browser.evaluate(READ_PHOTO) != photo:
        raise Failure("the photo came back changed from the browser's storage")
    if not browser.evaluate("storkbay.enter('ScreenShotScene')"):
        raise Failure("no photo screen in this build")
    player.expect_screen("ScreenShotScene", within_seconds=2)
    if browser.evaluate("storkbay.locate('photo')") is None:
        raise Failure("the photo screen shows no photo after a reload")
    player.wait(0.5)
    player.look("9-photo-reloaded.png")


def load(browser, what):
    try:
        browser.evaluate("new Promise((done) => { const wait = () => window.storkbay ? storkbay.ready.then(done)"
                         " : setTimeout(wait, 50); wait(); })", timeout=LOAD_SECONDS)
    except ProtocolError as error:
        raise Failure(f"{what}: the game did not start ({error})")
    shown = browser.evaluate("storkbay.firstFrameMs === null ? null : Math.round(storkbay.firstFrameMs)")
    print(f"{what}: " + (f"first frame at {shown} ms" if shown is not None else "ready for commands"))


def play(browser, url, out_dir, scenario):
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
    check_background(browser)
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

    photo = run_scenario(browser, url, scenario, player)
    check_photo_kept(browser, url, photo, player)


def main():
    page_folder, out_dir, scenario = sys.argv[1], sys.argv[2], sys.argv[3]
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
        play(browser, url, out_dir, scenario)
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
