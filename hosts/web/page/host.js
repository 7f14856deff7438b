// The page's side of the web host, run before the game's own code (emcc
// --pre-js). It sizes the canvas to the page, turns the browser's events into
// the game's input, keeps the game's writable folder in the browser's storage,
// shows the loading progress, answers the game's host calls, and tells tests
// the running screen and where its nodes are. Opened as index.html?commands,
// the page is played by the scenario commands of storkbay.command alone.

const storkbayPage = {
  canvas: document.getElementById('canvas'),
  running: false,
  // The history entry the browser's back button steps off (becomes Back).
  backArmed: false,
  // The pointer that is the finger; others are left out while it is down.
  finger: null,
  // Played by scenario commands: no real input, the canvas at the size they launch it.
  byCommands: new URLSearchParams(location.search).has('commands'),
  // Lines the game prints while a scenario command runs are part of its answer.
  answer: null,
};

Module.canvas = storkbayPage.canvas;
if (storkbayPage.byCommands) {
  Module.arguments = ['--commands'];
  storkbayPage.canvas.classList.add('whole');
}

function storkbayShow(id, text) {
  const box = document.getElementById(id);
  if (text !== undefined) box.querySelector('.text').textContent = text;
  box.hidden = false;
}

// Loading: emscripten reports the preload file's download as "... (done/total)".
Module.setStatus = (status) => {
  const parts = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(status);
  if (!parts) return;
  document.getElementById('progress').style.width = `${(100 * parts[1]) / parts[2]}%`;
};

Module.print = (line) => {
  if (storkbayPage.answer) storkbayPage.answer.push(line);
  else console.log(line);
};
Module.printErr = (line) => console.error(line);
Module.onAbort = () => storkbayShow('message', 'Something went wrong. Tap to start again.');

// The game is up: its first frame is drawn, or the page by commands awaits them.
function storkbayStarted() {
  document.getElementById('loading').hidden = true;
  storkbayPage.resolveReady();
}

// Called by the game.
Module.frameShown = () => {
  storkbay.firstFrameMs = performance.now();
  storkbayStarted();
};
Module.awaitingCommands = storkbayStarted;
Module.parentalGate = (address) => storkbayGate.show(address);
Module.badge = (text) => storkbayBadge(text);
Module.gameEnded = () => storkbayShow('message', 'See you soon!');
Module.noWebGL = () => storkbayShow('message', 'This browser cannot show the game: it has no WebGL.');

// --- the host's calls: the grown-up check before a web page, the advertisement badge
// A sum of two two-digit numbers and four answers, drawn anew each time; the
// right one opens the address in a new tab, a wrong one, Cancel or Back close it.
const storkbayGate = {
  box: document.getElementById('gate'),
  address: null,
  show(address) {
    // Only web pages leave the game; anything else is not opened.
    if (!/^https?:\/\//i.test(address)) {
      console.warn('storkbay: not a web address, not opened:', address);
      return;
    }
    this.address = address;
    const term = () => 12 + Math.floor(Math.random() * 28);
    const first = term();
    const second = term();
    const answer = first + second;
    const choices = [answer];
    while (choices.length < 4) {
      const offset = 1 + Math.floor(Math.random() * 9);
      const wrong = answer + (Math.random() < 0.5 ? -offset : offset);
      if (!choices.includes(wrong)) choices.push(wrong);
    }
    choices.sort(() => Math.random() - 0.5);
    this.box.querySelector('.sum').textContent = `${first} + ${second} = ?`;
    const buttons = this.box.querySelector('.choices');
    buttons.replaceChildren(...choices.map((value) => {
      const button = document.createElement('button');
      button.textContent = String(value);
      button.addEventListener('click', () => this.choose(value === answer));
      return button;
    }));
    // The tap that opened the gate must not answer it: a touch's late click would land
    // on whatever button now stands where the finger was.
    this.touched = false;
    this.box.hidden = false;
  },
  choose(right) {
    if (!this.touched) return;
    const address = this.address;
    this.close();
    if (right) window.open(address, '_blank', 'noopener,noreferrer');
  },
  close() {
    this.address = null;
    this.box.hidden = true;
  },
  get open() {
    return !this.box.hidden;
  },
};
storkbayGate.box.addEventListener('pointerdown', () => { storkbayGate.touched = true; }, true);
document.querySelector('#gate .cancel').addEventListener('click', () => storkbayGate.touched && storkbayGate.close());

function storkbayBadge(text) {
  const badge = document.getElementById('badge');
  badge.textContent = text;
  badge.hidden = false;
  badge.classList.remove('fading');
  clearTimeout(storkbayBadge.timer);
  storkbayBadge.timer = setTimeout(() => {
    badge.classList.add('fading');
    storkbayBadge.timer = setTimeout(() => { badge.hidden = true; }, 400);
  }, 1500);
}

// --- the canvas fills the page; its pixels follow the page's size
function storkbayFit() {
  if (storkbayPage.byCommands) return;
  const canvas = storkbayPage.canvas;
  const ratio = Math.min(window.devicePixelRatio || 1, 2);
  const width = Math.max(1, Math.round(canvas.clientWidth * ratio));
  const height = Math.max(1, Math.round(canvas.clientHeight * ratio));
  if (canvas.width === width && canvas.height === height) return;
  canvas.width = width;
  canvas.height = height;
  if (storkbayPage.running) Module._storkbay_resize(width, height);
}

// --- the game's writable folder, kept in IndexedDB
const storkbayData = {
  folder: '/data',
  timer: null,
  syncing: false,
  again: false,
  failures: 0,
  // The folder's changes go to the browser's storage a moment later, all the
  // files the game replaced in one go together (a temporary file is written,
  // closed and renamed at once), and one sync at a time.
  persist() {
    if (this.timer === null) this.timer = setTimeout(() => this.sync(), 50);
  },
  sync() {
    this.timer = null;
    if (this.syncing) {
      this.again = true;
      return;
    }
    this.syncing = true;
    FS.syncfs(false, (error) => {
      this.syncing = false;
      // A file changed under a running sync fails it; the next one finds the folder settled.
      this.failures = error ? this.failures + 1 : 0;
      if (this.failures === 3) console.error('storkbay: the game\'s data could not be kept in this browser', error);
      if (this.again || (error && this.failures < 3)) {
        this.again = false;
        this.persist();
      }
    });
  },
  // Resolves once every change so far is in the browser's storage.
  kept() {
    return new Promise((done) => {
      const check = () => (this.timer === null && !this.syncing ? done() : setTimeout(check, 20));
      check();
    });
  },
  inside(path) {
    return typeof path === 'string' && path.startsWith(this.folder + '/');
  },
  // Every file written, renamed or removed in the folder is kept at once.
  watch() {
    const close = FS.close;
    FS.close = (stream) => {
      const written = this.inside(stream.path) && (stream.flags & 3) !== 0;
      close(stream);
      if (written) this.persist();
    };
    for (const name of ['rename', 'unlink']) {
      const original = FS[name];
      FS[name] = (...paths) => {
        original(...paths);
        if (paths.some((path) => this.inside(path))) this.persist();
      };
    }
  },
  mount() {
    FS.mkdir(this.folder);
    FS.mount(IDBFS, {}, this.folder);
    addRunDependency('storkbay-data');
    FS.syncfs(true, (error) => {
      if (error) console.warn('storkbay: no saved data could be read from this browser', error);
      this.watch();
      removeRunDependency('storkbay-data');
    });
  },
};

Module.preRun = (Module.preRun || []).concat(() => {
  storkbayData.mount();
  storkbayFit();
});
// Each frame's work and the gaps between frames, for storkbay.frameTimes().
storkbayPage.times = { work: [], between: [] };
Module.preMainLoop = () => {
  const now = performance.now();
  if (storkbayPage.frameStart !== undefined) storkbayPage.times.between.push(now - storkbayPage.frameStart);
  storkbayPage.frameStart = now;
};
Module.postMainLoop = () => {
  storkbayPage.times.work.push(performance.now() - storkbayPage.frameStart);
  if (storkbayPage.times.work.length > 10000) storkbay.frameTimes();
};
Module.onRuntimeInitialized = () => {
  storkbayPage.running = !storkbayPage.byCommands;
};

// --- input: one finger (touch, pen or the left mouse button), Back, visibility
function storkbayPoint(event) {
  const canvas = storkbayPage.canvas;
  const box = canvas.getBoundingClientRect();
  return [((event.clientX - box.left) * canvas.width) / box.width,
          ((event.clientY - box.top) * canvas.height) / box.height];
}

// A touch or a key: sound may start, and the back button gets its entry back.
function storkbayGesture() {
  if (!storkbayPage.running) return;
  Module._storkbay_gesture();
  if (!storkbayPage.backArmed) {
    history.pushState({ storkbay: true }, '');
    storkbayPage.backArmed = true;
  }
}

function storkbayFinger(phase) {
  return (event) => {
    if (!storkbayPage.running) return;
    if (phase === 0) {
      if (storkbayPage.finger !== null || (event.pointerType === 'mouse' && event.button !== 0)) return;
      storkbayPage.finger = event.pointerId;
      storkbayPage.canvas.setPointerCapture(event.pointerId);
      storkbayGesture();
    } else if (event.pointerId !== storkbayPage.finger) {
      return;
    } else if (phase >= 2) {
      storkbayPage.finger = null;
    }
    event.preventDefault();
    const [x, y] = storkbayPoint(event);
    Module._storkbay_pointer(phase, x, y);
  };
}

storkbayPage.canvas.addEventListener('pointerdown', storkbayFinger(0));
storkbayPage.canvas.addEventListener('pointermove', storkbayFinger(1));
storkbayPage.canvas.addEventListener('pointerup', storkbayFinger(2));
storkbayPage.canvas.addEventListener('pointercancel', storkbayFinger(3));
storkbayPage.canvas.addEventListener('contextmenu', (event) => event.preventDefault());
// No click after a touch: the game has had the finger already.
storkbayPage.canvas.addEventListener('touchend', (event) => event.preventDefault(), { passive: false });

window.addEventListener('keydown', (event) => {
  if (event.key !== 'Escape' && event.key !== 'Backspace') return;
  event.preventDefault();
  if (storkbayGate.open) {
    storkbayGate.close();
    return;
  }
  storkbayGesture();
  if (!event.repeat) Module._storkbay_back();
});
// The browser's back button steps off the entry the last gesture pushed: Back in the game.
window.addEventListener('popstate', () => {
  if (!storkbayPage.running || !storkbayPage.backArmed) return;
  storkbayPage.backArmed = false;
  if (storkbayGate.open) {
    storkbayGate.close();
    return;
  }
  Module._storkbay_back();
});

document.addEventListener('visibilitychange', () => {
  if (storkbayPage.running) Module._storkbay_visibility(document.hidden ? 0 : 1);
  if (document.hidden) storkbayData.sync();
});
new ResizeObserver(storkbayFit).observe(storkbayPage.canvas);

storkbayPage.canvas.addEventListener('webglcontextlost', (event) => event.preventDefault());
storkbayPage.canvas.addEventListener('webglcontextrestored', () => Module._storkbay_context_restored());

document.getElementById('message').addEventListener('click', () => location.reload());

// --- for tests and the curious
// The point the game writes (canvas pixels) in the page's CSS pixels.
function storkbayCanvasPoint(find) {
  const at = Module._malloc(8);
  try {
    if (!find(at)) return null;
    const canvas = storkbayPage.canvas;
    const box = canvas.getBoundingClientRect();
    return [box.left + (HEAPF32[at >> 2] * box.width) / canvas.width,
            box.top + (HEAPF32[(at >> 2) + 1] * box.height) / canvas.height];
  } finally {
    Module._free(at);
  }
}

// Scenario commands, in order, one an animation frame so that the page draws
// between them; each runs to its end on the game's own fixed clock.
const storkbayCommands = {
  queue: [],
  due: false,
  add(line, resolve) {
    this.queue.push({ line, resolve });
    this.schedule();
  },
  schedule() {
    if (this.due || this.queue.length === 0) return;
    this.due = true;
    // A hidden page gets no animation frames; its commands still run.
    (document.hidden ? setTimeout : requestAnimationFrame)(() => this.runNext());
  },
  runNext() {
    this.due = false;
    const { line, resolve } = this.queue.shift();
    const lines = [];
    storkbayPage.answer = lines;
    let answer;
    try {
      answer = Module.ccall('storkbay_command', 'string', ['string'], [line]);
    } catch (error) {
      // The game stopped (the page says so); the caller still gets its answer.
      answer = `fail: ${line}: ${error}`;
    } finally {
      storkbayPage.answer = null;
    }
    const ok = !answer.startsWith('fail');
    if (!ok) console.error(`storkbay: ${answer}`);
    resolve({ ok, answer, lines });
    this.schedule();
  },
};

const storkbay = {
  ready: new Promise((resolve) => { storkbayPage.resolveReady = resolve; }),
  firstFrameMs: null,
  // The running screen's name, as scenarios call it.
  screen() {
    return Module.ccall('storkbay_screen', 'string', [], []);
  },
  // The game frames of 1/60 s run since the start: the game's clock.
  frames() {
    return Module._storkbay_frames();
  },
  // A fresh scene of that screen (its class name) in place of the running
  // one; false for an unknown name.
  enter(screen) {
    return Module.ccall('storkbay_enter', 'boolean', ['string'], [screen]);
  },
  // The game's own clock in seconds; whether it is stopped (the page in the
  // background); whether its music sounds.
  time() {
    return Module._storkbay_time();
  },
  paused() {
    return Boolean(Module._storkbay_paused());
  },
  music() {
    return Boolean(Module._storkbay_music());
  },
  // One of the headless runner's scenario commands (./play --help), on the
  // page opened as index.html?commands: resolves, once it has run, with ok,
  // the runner's answer ("ok", "fail: LINE: WHY", "" for a comment) and the
  // event lines it printed. A failure is also a console error.
  command(line) {
    if (!storkbayPage.byCommands) {
      return Promise.reject(new Error('storkbay: commands run in the page opened as index.html?commands'));
    }
    return storkbay.ready.then(() => new Promise((resolve) => storkbayCommands.add(String(line), resolve)));
  },
  // Resolves once the game's files written so far are kept in the browser's storage.
  kept() {
    return storkbayData.kept();
  },
  // A game-wide static such as 'Selection::charSelected'; false for an unknown name.
  set(name, value) {
    return Module.ccall('storkbay_set', 'boolean', ['string', 'number'], [name, value]);
  },
  // The time of each animation frame's game work (update and drawing calls)
  // and between animation frames, in ms, since the last call.
  frameTimes() {
    const times = storkbayPage.times;
    storkbayPage.times = { work: [], between: [] };
    return times;
  },
  // Where a design point (640 x 960 from the bottom left) is, in the page's
  // CSS pixels; null before the game has a view.
  point(x, y) {
    return storkbayCanvasPoint((at) => Module._storkbay_point(x, y, at));
  },
  // The centre of the running scene's node of that name, in the page's CSS
  // pixels; null when there is none.
  locate(name) {
    return storkbayCanvasPoint((at) => Module.ccall('storkbay_locate', 'boolean', ['string', 'number'], [name, at]));
  },
};
window.storkbay = storkbay;
