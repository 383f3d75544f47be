// The page around the game's program (fortress.js): turns the URL's flags into the
// program's arguments, gives it the browser's storage for the save (in one tab at a time),
// starts the sound at the first touch, asks for full screen and landscape there, tells the
// game when the page was in the background, shows loading progress and registers the
// service worker.
'use strict';
(function () {
  const params = new URLSearchParams(window.location.search);
  // Only these flags, each with a value of its own form, reach the program.
  const args = [];
  const number = (name) => {
    const value = params.get(name);
    return value !== null && /^[0-9]{1,10}$/.test(value) ? value : null;
  };
  if (number('level') !== null) args.push('--level', number('level'));
  if (number('seed') !== null) args.push('--seed', number('seed'));
  if (params.get('autoplay') === '1') args.push('--autoplay');
  // The trace's file lives in the page's memory; the game echoes its lines to the console.
  if (params.get('trace') === '1') args.push('--trace', '/tmp/trace.jsonl');
  const ads = params.get('ads');
  if (ads !== null && /^(finish|skip|fail|nofill|player)$/.test(ads)) args.push('--ads', ads);

  // The page's words in the first of the browser's languages the game has (the game itself
  // starts in the same one on a fresh save), English otherwise.
  const tables = window.FORTRESS_PAGE_TEXTS || {};
  const language = (navigator.languages || [navigator.language || ''])
    .map((name) => String(name).slice(0, 2).toLowerCase())
    .find((code) => tables[code]) || 'en';
  const text = (key, fallback) => (tables[language] && tables[language][key]) || fallback;
  for (const element of document.querySelectorAll('[data-text]')) {
    element.textContent = text(element.dataset.text, element.textContent);
  }
  document.documentElement.lang = language;

  const loading = document.getElementById('loading');
  const progress = document.getElementById('progress');
  const status = document.getElementById('status');
  const held = document.getElementById('held');
  const audioContext = () => (window.Module.SDL2 ? window.Module.SDL2.audioContext : undefined);

  let copying = false;
  let copyAgain = false;
  // What the program asks of the page (apps/fortress/WebRun.cpp).
  const page = {
    storageOk: false,
    mounted: false,
    saveHeldElsewhere: false,
    testHooks: false,
    audioAllowed: false,
    hiddenSinceAsked: false,
    firstFrameAt: null,
    takeHidden() {
      const hidden = page.hiddenSinceAsked;
      page.hiddenSinceAsked = false;
      return hidden;
    },
    // Copies the save from the page's memory to the browser's storage; the program waits
    // for the answer before it draws its next frame.
    copySave() {
      // Without the browser's storage there is nowhere to copy to.
      if (!page.mounted) {
        window.Module._fortress_copy_ended(0);
        return;
      }
      if (copying) {
        copyAgain = true;
        return;
      }
      copying = true;
      window.Module.FS.syncfs(false, (error) => {
        copying = false;
        if (copyAgain) {
          copyAgain = false;
          page.copySave();
          return;
        }
        if (error) console.warn('Fortress: the browser did not keep the save (' + error + ')');
        window.Module._fortress_copy_ended(error ? 0 : 1);
      });
    },
    firstFrame() {
      page.firstFrameAt = performance.now();
      loading.classList.add('gone');
    },
    // The game was quit: a tap starts it again.
    ended() {
      status.textContent = 'Tap to play again';
      progress.parentElement.style.display = 'none';
      loading.classList.remove('gone');
      loading.addEventListener('pointerup', () => window.location.reload(), { once: true });
    },
  };

  // One game holds the save, as on the desktop: the page holds the browser's lock of that
  // name for as long as it lives (the browser lets it go when the tab is closed, reloaded or
  // killed). A second tab of the game says that the game is open elsewhere and neither reads
  // nor writes the save; it starts by itself once the other tab is gone, so it reads the
  // progress that tab made. A page without the lock (served over plain HTTP to another
  // machine) plays without it, as a desktop run whose lock cannot be had.
  const SAVE_LOCK = 'fortress-save';
  function claimSave(start) {
    let started = false;
    const then = () => {
      if (started) return;
      started = true;
      start();
    };
    const locks = navigator.locks;
    if (!locks || !locks.request) {
      console.warn('Fortress: this page cannot tell whether the game is open in another tab');
      then();
      return;
    }
    const unclaimed = (error) => {
      console.warn('Fortress: the save could not be claimed (' + error + '); playing without the claim');
      then();
    };
    // Held until the page goes: the promise never settles.
    const hold = () => {
      then();
      return new Promise(() => {});
    };
    locks.request(SAVE_LOCK, { ifAvailable: true }, (lock) => {
      if (lock) return hold();
      page.saveHeldElsewhere = true;
      held.classList.add('shown');
      console.warn('Fortress: the game is already open in another tab; it starts here when that tab is closed');
      locks.request(SAVE_LOCK, () => {
        page.saveHeldElsewhere = false;
        held.classList.remove('shown');
        return hold();
      }).catch(unclaimed);
      return undefined;
    }).catch(unclaimed);
  }

  // For the page's tests only (?test=1): where the game draws a control now, named by its
  // object ("PlayButton", "Pack0/BuyButton"), in the page's CSS pixels; null when it is not
  // there or the game has not started.
  if (params.get('test') === '1') {
    page.testHooks = true;
    window.fortressWhere = (name) => {
      const Module = window.Module;
      if (!Module.calledRun || !Module.ccall) return null;
      const place = JSON.parse(Module.ccall('fortress_where', 'string', ['string'], [String(name)]));
      const canvas = Module.canvas;
      if (!place.found || !canvas.width || !canvas.height) return null;
      const box = canvas.getBoundingClientRect();
      const sx = box.width / canvas.width;
      const sy = box.height / canvas.height;
      return {
        x: box.left + place.left * sx, y: box.top + place.top * sy,
        width: place.width * sx, height: place.height * sy, pressable: place.pressable,
      };
    };
  }

  // The save's folder is the browser's storage (IndexedDB), read before the program starts
  // and once this page holds the save.
  function mountSave() {
    const FS = window.Module.FS;
    FS.mkdir('/persist');
    window.Module.addRunDependency('fortress-save');
    claimSave(() => {
      try {
        if (!window.indexedDB) throw new Error('this browser keeps no storage for pages');
        FS.mount(FS.filesystems.IDBFS, {}, '/persist');
        page.mounted = true;
      } catch (error) {
        console.warn('Fortress: progress is kept for this visit only: ' + error.message);
        window.Module.removeRunDependency('fortress-save');
        return;
      }
      FS.syncfs(true, (error) => {
        if (error) console.warn('Fortress: the saved progress could not be read (' + error + ')');
        page.storageOk = !error;
        window.Module.removeRunDependency('fortress-save');
      });
    });
  }

  window.Module = {
    arguments: args,
    canvas: document.getElementById('canvas'),
    fortress: page,
    preRun: [mountSave],
    print: (line) => console.log(line),
    // The game's log: its errors are the console's errors, the rest information.
    printErr: (line) => {
      if (line.startsWith('[error]')) console.error(line);
      else if (line.startsWith('[warning]')) console.warn(line);
      else console.info(line);
    },
    setStatus: (line) => {
      const parts = /\((\d+)\/(\d+)\)/.exec(line);
      if (parts) progress.style.width = (100 * Number(parts[1]) / Math.max(1, Number(parts[2]))) + '%';
      // The loader's own words are English; the player reads the page's.
      if (line) status.textContent = text('page.loading', 'Loading…');
    },
    onAbort: (what) => {
      loading.classList.remove('gone');
      status.textContent = text('page.stopped', 'The game stopped: {0}').replace('{0}', what);
    },
  };

  // Browsers start a page's sound only from a touch or a click; a touch also asks for full
  // screen and landscape where the browser allows them (a refusal changes nothing).
  let askedFullScreen = false;
  function onPress(event) {
    page.audioAllowed = true;
    const context = audioContext();
    if (context && context.state === 'suspended' && !document.hidden) context.resume().catch(() => {});
    if (askedFullScreen || event.pointerType !== 'touch') return;
    askedFullScreen = true;
    const root = document.documentElement;
    if (document.fullscreenElement || !root.requestFullscreen) return;
    root.requestFullscreen({ navigationUI: 'hide' })
      .then(() => (screen.orientation && screen.orientation.lock ? screen.orientation.lock('landscape') : null))
      .catch(() => {});
  }
  window.addEventListener('pointerup', onPress, true);

  // A browser that could not hold a touch back (one it took for a scroll) follows it with
  // mouse events of its own: they must not reach the game as a second press (the mouse).
  let lastTouch = -Infinity;
  const touched = () => { lastTouch = performance.now(); };
  window.addEventListener('touchstart', touched, { capture: true, passive: true });
  window.addEventListener('touchend', touched, { capture: true, passive: true });
  for (const type of ['mousedown', 'mouseup', 'mousemove']) {
    window.addEventListener(type, (event) => {
      if (performance.now() - lastTouch < 1000) event.stopPropagation();
    }, true);
  }
  window.addEventListener('keydown', onPress, true);

  // In the background the sound stops; the game pauses its level when frames come again.
  document.addEventListener('visibilitychange', () => {
    const context = audioContext();
    if (document.hidden) {
      page.hiddenSinceAsked = true;
      if (context && context.state === 'running') context.suspend().catch(() => {});
    } else if (context && page.audioAllowed && context.state === 'suspended') {
      context.resume().catch(() => {});
    }
  });

  if ('serviceWorker' in navigator && window.isSecureContext) {
    navigator.serviceWorker.register('sw.js').catch((error) => console.warn('Fortress: no offline copy: ' + error));
  }
})();
