// The game's side of the page, run before main(): the data folder (save file, settings,
// analytics) lives in an IndexedDB-backed folder that is read back before the game starts,
// and copied back each time the game says its files changed (DataFolder::persist). The
// page's own script (index.html) reads the game through the functions at the end.
//
// One tab plays at a time. Each tab holds its own copy of the folder, and two tabs copying
// back would undo each other's saves; the data folder's lock file is no guard here (every tab
// gets it). So a tab takes the folder's Web Lock before it reads the folder, and the tab
// opened last plays: it asks the tab holding the lock to hand over, which saves as when going
// to the background, copies its folder back, stops and says where the game went; the new tab
// reads the folder after that. A holder that does not answer within brickwaveHandOverMs (a
// frozen background tab: it saved when it went hidden) has the lock taken from it.
const brickwaveLock = 'brickwave-data-folder';
const brickwaveHandOverMs = 3000;
const brickwaveChannel =
    typeof BroadcastChannel === 'function' ? new BroadcastChannel('brickwave') : null;
let brickwaveRelease = null;  // lets the lock go, once this tab holds it
let brickwaveHandedOver = false;

// Holds the lock until this tab hands over; start runs once it is held.
const brickwaveHold = (options, start) => navigator.locks.request(brickwaveLock, options, (lock) => {
  if (!lock) return false;
  start();
  return new Promise((resolve) => { brickwaveRelease = () => resolve(true); });
});

const brickwaveTakeFolder = (start) => {
  if (!navigator.locks) return start();  // no Web Locks (an old browser): no guard
  const lost = () => brickwaveStop();
  brickwaveHold({ifAvailable: true}, start).then((held) => {
    if (held !== false) return;
    const waiting = new AbortController();
    const steal = setTimeout(() => {
      waiting.abort();
      brickwaveHold({steal: true}, start).catch(lost);
    }, brickwaveHandOverMs);
    brickwaveHold({signal: waiting.signal}, () => { clearTimeout(steal); start(); })
        .catch((error) => { if (error.name !== 'AbortError' || !waiting.signal.aborted) lost(); });
    if (brickwaveChannel) brickwaveChannel.postMessage('hand-over');
  }, lost);
};

// This tab no longer plays: the game stops where it is and the page says why.
const brickwaveStop = () => {
  if (brickwaveHandedOver) return;
  brickwaveHandedOver = true;
  const pause = () => Module.pauseMainLoop();
  if (Module.calledRun) pause();
  else Module.postRun.push(pause);
  if (Module.brickwavePlayingElsewhere) Module.brickwavePlayingElsewhere();
};

// Another tab asks for the folder: the game saves as when going to the background, and the
// lock goes once the folder's last copy has landed.
const brickwaveHandOver = () => {
  if (!brickwaveRelease || brickwaveHandedOver) return;
  if (!Module.calledRun) {  // still loading: it hands over as soon as it runs
    Module.postRun.push(brickwaveHandOver);
    return;
  }
  Module._brickwave_page_hidden(1);
  Module.brickwavePersist();
  brickwaveWhenCopied(() => {
    brickwaveStop();
    brickwaveRelease();
  });
};
if (brickwaveChannel) {
  brickwaveChannel.onmessage = (event) => { if (event.data === 'hand-over') brickwaveHandOver(); };
}

Module.preRun = Module.preRun || [];
Module.postRun = Module.postRun || [];
Module.preRun.push(() => {
  ENV.XDG_DATA_HOME = '/persistent';
  ENV.BRICKWAVE_CONTENT = '/content';
  FS.mkdir('/persistent');
  FS.mount(IDBFS, {}, '/persistent');
  addRunDependency('brickwave-data');
  brickwaveTakeFolder(() => FS.syncfs(true, (error) => {
    if (error) console.warn('Brickwave: the saved game could not be read back: ' + error);
    removeRunDependency('brickwave-data');
  }));
});

// One copy at a time; changes during a copy are taken by one more copy after it. A tab that
// handed over copies nothing more: the folder is the other tab's now.
let brickwaveCopying = false;
let brickwaveChanged = false;
let brickwaveCopyWaiters = [];
const brickwaveWhenCopied = (then) => {
  if (brickwaveCopying) brickwaveCopyWaiters.push(then);
  else then();
};
Module.brickwavePersisted = 0;
Module.brickwavePersist = () => {
  if (brickwaveHandedOver) return;
  if (brickwaveCopying) {
    brickwaveChanged = true;
    return;
  }
  brickwaveCopying = true;
  FS.syncfs(false, (error) => {
    brickwaveCopying = false;
    if (error) console.warn('Brickwave: the game could not be saved in the browser: ' + error);
    else Module.brickwavePersisted++;
    if (brickwaveChanged) {
      brickwaveChanged = false;
      Module.brickwavePersist();
      return;
    }
    const waiters = brickwaveCopyWaiters;
    brickwaveCopyWaiters = [];
    waiters.forEach((then) => then());
  });
};
// Files that are not written through a save (the display options) are kept by this too.
setInterval(() => { if (Module.calledRun) Module.brickwavePersist(); }, 10000);

// Read-only views of the running game: its state, and the work of its last frames.
Module.brickwaveState = () => JSON.parse(UTF8ToString(Module._brickwave_state()));
Module.brickwaveFrames = () => JSON.parse(UTF8ToString(Module._brickwave_frames()));

// The browser's services, as the game's platform layer calls them (platform/services/Browser*,
// WebHost). Each answers 1 or 0 where the game asks.
Module.brickwaveOpenLink = (url) => (window.open(url, '_blank', 'noopener,noreferrer') ? 1 : 0);
Module.brickwaveCanVibrate = () => (typeof navigator.vibrate === 'function' ? 1 : 0);
// Browsers refuse (and complain of) a buzz before the player's first tap on the page.
Module.brickwaveVibrate = (lengths) => {
  if (typeof navigator.vibrate !== 'function') return;
  if (navigator.userActivation && !navigator.userActivation.hasBeenActive) return;
  navigator.vibrate(Array.from(lengths));
};
Module.brickwaveOnline = () => (navigator.onLine ? 1 : 0);
// The page going hidden or away is the app going to the background.
Module.brickwaveWatchPage = () => {
  const tell = (hidden) => Module._brickwave_page_hidden(hidden ? 1 : 0);
  document.addEventListener('visibilitychange', () => tell(document.visibilityState === 'hidden'));
  window.addEventListener('pagehide', () => tell(true));
  window.addEventListener('pageshow', () => tell(document.visibilityState === 'hidden'));
};

// Browsers start sound only on a gesture, and a touch grants one when it ends: SDL's own
// resume listens once for touchstart, which is too early on phones. Every gesture tries
// until the sound runs.
const brickwaveResumeSound = () => {
  const context = Module.SDL2 && Module.SDL2.audioContext;
  if (context && context.state === 'suspended') context.resume();
};
['touchend', 'mouseup', 'keydown'].forEach((type) =>
  document.addEventListener(type, brickwaveResumeSound, true));

// A painted frame, the game's raster bytes as they are, into the canvas (CanvasPresent.cpp).
let brickwaveImage = null;
Module.brickwavePresent = (pixels, width, height) => {
  const context = Module.canvas.getContext('2d');
  const bytes = new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4);
  if (!brickwaveImage || brickwaveImage.data.buffer !== HEAPU8.buffer ||
      brickwaveImage.data.byteOffset !== pixels || brickwaveImage.width !== width ||
      brickwaveImage.height !== height) {
    brickwaveImage = new ImageData(bytes, width, height);
  }
  context.putImageData(brickwaveImage, 0, 0);
};

// The file exchange (BrowserFileExchange.cpp). A download: the bytes copied into a Blob behind
// a link named after the file.
Module.brickwaveDownload = (name, bytes) => {
  try {
    const url = URL.createObjectURL(new Blob([bytes], {type: 'application/octet-stream'}));
    const link = document.createElement('a');
    link.href = url;
    link.download = name;
    link.style.display = 'none';
    document.body.appendChild(link);
    link.click();
    link.remove();
    // The download reads the Blob after the click has returned.
    setTimeout(() => URL.revokeObjectURL(url), 60000);
    return 1;
  } catch (error) {
    console.warn('Brickwave: the download did not start: ' + error);
    return 0;
  }
};
// A file from the player: one picker input for the page, answered once per pick (chosen,
// cancelled, too large to read, unreadable). The game copies Module.brickwavePicked in the call.
const brickwaveAnswerPick = (answer, name, bytes, size) => {
  Module.brickwavePicked = {name, bytes};
  Module._brickwave_file_picked(answer, size);
  Module.brickwavePicked = null;
};
let brickwavePicker = null;
Module.brickwavePick = (maxBytes) => {
  if (!brickwavePicker) {
    brickwavePicker = document.createElement('input');
    brickwavePicker.type = 'file';
    brickwavePicker.id = 'brickwave-picker';
    brickwavePicker.style.display = 'none';
    document.body.appendChild(brickwavePicker);
    brickwavePicker.addEventListener('cancel', () => brickwaveAnswerPick(1, '', null, 0));
  }
  brickwavePicker.onchange = () => {
    const file = brickwavePicker.files[0];
    brickwavePicker.value = '';  // the same file chosen again is a change too
    if (!file) brickwaveAnswerPick(1, '', null, 0);
    else if (file.size > maxBytes) brickwaveAnswerPick(2, file.name, null, file.size);
    else file.arrayBuffer().then(
        (buffer) => brickwaveAnswerPick(0, file.name, new Uint8Array(buffer), buffer.byteLength),
        () => brickwaveAnswerPick(3, file.name, null, 0));
  };
  brickwavePicker.click();
};
