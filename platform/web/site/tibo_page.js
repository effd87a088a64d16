// The page around either program (index.html: tibo2, editor.html: tiboedit): the canvas, the
// page's input for the canvas backend, the browser's storage for level files, and the buttons.
// The program's script (tibo2.js or tiboedit.js) is loaded after this one and finds Module here.
'use strict';

(function () {
  const WorkDirectory = '/levels';      // the programs' current directory, kept in IndexedDB
  const CampaignDirectory = '/campaign'; // the shipped levels, embedded in the program
  // Shipped levels are copied into the working directory with this modification time, so that a
  // newer campaign replaces them while a level saved under the same name is kept.
  const ShippedTime = 1000;
  // $XDG_STATE_HOME, kept in IndexedDB too: the editor's recovery copies live below it.
  const StateHome = '/state';
  const RecoveryDirectory = `${StateHome}/tibo2/recovery`;
  // The level of a link in the address, written into the working directory under this name and
  // read from there as any level file.
  const SharedFile = 'SHARED.LEV';
  const editor = document.body.dataset.program === 'tiboedit';

  // Event kinds and flags as platform/web/web_browser_page.cpp reads them.
  const Kind = {KeyPressed: 1, KeyReleased: 2, PointerMoved: 3, ButtonPressed: 4,
                ButtonReleased: 5, FocusLost: 6, Resized: 7, WheelTurned: 8, PadPressed: 9,
                PadReleased: 10, PadMoved: 11, PadGone: 12};
  const Flag = {Repeat: 1, Ctrl: 2, Alt: 4, Meta: 8, Shift: 16};
  // Keys the programs read that the browser would otherwise act on (scrolling, going back).
  const ProgramKeys = new Set(['ArrowUp', 'ArrowDown', 'ArrowLeft', 'ArrowRight', 'Home', 'End',
                               'PageUp', 'PageDown', 'Enter', 'Backspace', 'Escape', 'Tab']);
  // Ctrl with these letters (save, undo, redo) is the editor's, not the browser's.
  const ProgramControlLetters = new Set(['s', 'y', 'z']);

  const element = (id) => document.getElementById(id);
  const stage = element('stage');
  const screen = element('screen');
  const screenContext = screen.getContext('2d');
  const status = element('status');
  const fileList = element('files');

  // A word the page says itself about the run's start (a link that held no level) stays until
  // the page says something else: the program's own complaint that follows it is no news.
  let pageWordHeld = false;

  function report(text, {hold = false} = {}) {
    status.textContent = text;
    pageWordHeld = hold;
  }

  // What the program writes to standard error goes on the status line, its first line only: the
  // folders a missing level was looked for in follow it indented.
  function reportProgramError(text) {
    if (pageWordHeld || /^\s/.test(text)) return;
    status.textContent = text;
  }

  // --- the picture

  let picture = null;  // {canvas, context, image} of the picture's own size
  let shownPlace = null;

  function placeCanvas(place) {
    const key = `${place.x},${place.y},${place.width},${place.height}`;
    if (key === shownPlace) return;
    shownPlace = key;
    Object.assign(screen.style, {left: `${place.x}px`, top: `${place.y}px`,
                                 width: `${place.width}px`, height: `${place.height}px`});
  }

  function draw(pixels, width, height, place, backing) {
    if (!picture || picture.canvas.width !== width || picture.canvas.height !== height) {
      const canvas = document.createElement('canvas');
      canvas.width = width;
      canvas.height = height;
      const context = canvas.getContext('2d');
      picture = {canvas, context, image: context.createImageData(width, height)};
    }
    picture.image.data.set(pixels);
    if (screen.width !== backing.width) screen.width = backing.width;
    if (screen.height !== backing.height) screen.height = backing.height;
    placeCanvas(place);
    if (backing.width === width && backing.height === height) {
      screenContext.putImageData(picture.image, 0, 0);
    } else {
      // Each pixel repeated a whole number of times; the browser then fits the canvas smoothly.
      picture.context.putImageData(picture.image, 0, 0);
      screenContext.imageSmoothingEnabled = false;
      screenContext.drawImage(picture.canvas, 0, 0, backing.width, backing.height);
    }
  }

  // --- input

  const events = [];

  function stagePoint(event) {
    const box = stage.getBoundingClientRect();
    return {x: event.clientX - box.left, y: event.clientY - box.top};
  }

  function onFormControl(event) {
    const target = event.target;
    return target instanceof HTMLInputElement || target instanceof HTMLSelectElement ||
           target instanceof HTMLTextAreaElement;
  }

  function keyFlags(event) {
    return (event.repeat ? Flag.Repeat : 0) | (event.ctrlKey ? Flag.Ctrl : 0) |
           (event.altKey ? Flag.Alt : 0) | (event.metaKey ? Flag.Meta : 0) |
           (event.shiftKey ? Flag.Shift : 0);
  }

  function onKey(kind) {
    return (event) => {
      if (onFormControl(event)) return;
      events.push({kind, key: event.key, code: event.code || event.key, flags: keyFlags(event)});
      const plain = !event.ctrlKey && !event.metaKey && !event.altKey;
      if (plain && (event.key.length === 1 || ProgramKeys.has(event.key))) event.preventDefault();
      const control = event.ctrlKey && !event.metaKey && !event.altKey;
      if (editor && control && ProgramControlLetters.has(event.key.toLowerCase())) {
        event.preventDefault();
      }
    };
  }

  // A press on the picture that the page takes for itself (page.input.takePicturePress answers
  // true) reaches the program neither pressed nor released.
  let takenButton = null;
  function onButton(kind) {
    return (event) => {
      if (kind === Kind.ButtonReleased && event.button === takenButton) {
        takenButton = null;
        return;
      }
      if (kind === Kind.ButtonPressed) {
        event.preventDefault();
        if (document.activeElement instanceof HTMLElement) document.activeElement.blur();
        if (page.input.takePicturePress && page.input.takePicturePress(stagePoint(event))) {
          takenButton = event.button;
          return;
        }
      }
      events.push({kind, button: event.button, ...stagePoint(event)});
    };
  }

  window.addEventListener('keydown', onKey(Kind.KeyPressed));
  window.addEventListener('keyup', onKey(Kind.KeyReleased));
  window.addEventListener('blur', () => events.push({kind: Kind.FocusLost}));
  stage.addEventListener('mousedown', onButton(Kind.ButtonPressed));
  window.addEventListener('mouseup', onButton(Kind.ButtonReleased));
  window.addEventListener('mousemove', (event) => {
    const move = {kind: Kind.PointerMoved, ...stagePoint(event)};
    if (pointerHold) {
      pointerHold.move = move;
    } else {
      events.push(move);
    }
  });

  // Keys the page presses at a point of the picture (the bar's Delete at the object clicked):
  // the pointer goes there, and the moves after are held back until two pictures after the
  // program took the keys, so that it reads them with the pointer still there.
  let pointerHold = null;  // {last: the last key event, until: a picture number, move}
  function pressAt(point, keys) {
    events.push({kind: Kind.PointerMoved, ...point}, ...keys);
    pointerHold = {last: keys[keys.length - 1], until: null, move: null};
  }
  function releasePointer(pictures) {
    if (!pointerHold || pointerHold.until === null || pictures < pointerHold.until) return;
    if (pointerHold.move) events.push(pointerHold.move);
    pointerHold = null;
  }
  stage.addEventListener('wheel', (event) => {
    events.push({kind: Kind.WheelTurned, x: event.deltaX, y: event.deltaY,
                 flags: event.shiftKey ? Flag.Shift : 0});
    event.preventDefault();
  }, {passive: false});
  stage.addEventListener('contextmenu', (event) => event.preventDefault());
  window.addEventListener('resize', () => events.push({kind: Kind.Resized}));
  document.addEventListener('fullscreenchange', () => events.push({kind: Kind.Resized}));

  // --- waiting: zero-delay waits by message, as timers are slowed when they nest

  const wakeUps = [];
  const channel = new MessageChannel();
  channel.port1.onmessage = () => wakeUps.shift()();

  function wait(ms, wakeUp) {
    if (ms > 0) {
      setTimeout(wakeUp, ms);
    } else {
      wakeUps.push(wakeUp);
      channel.port2.postMessage(0);
    }
  }

  // --- storage: the working directory is kept in IndexedDB file by file. A page writes only the
  // files it wrote itself and takes in those stored newer than its own, and never removes any, so
  // pages open at the same time cannot delete what another one saved. One queue runs the steps.

  const Mount = {mountpoint: WorkDirectory};
  const StateMount = {mountpoint: StateHome};
  const StateStoreMs = 1000;  // the editor replaces its recovery copy at most once a second
  let storageWork = Promise.resolve();
  let storageOpen = false;
  let storageWorking = false;
  let storageFailed = false;

  const describe = (error) => (error && (error.message || error.code)) || String(error);

  function storageFailure(error) {
    console.warn('storage:', error);
    if (storageFailed) return;
    storageFailed = true;
    report('The browser keeps no files here: saved levels last until the page closes.');
  }

  // Runs `step(done)` after every storage step queued before it.
  function queueStorage(step) {
    storageWork = storageWork.then(() => new Promise((resolve) => {
      if (!storageOpen) return resolve();
      const finish = (error) => {
        storageWorking = false;
        if (error) storageFailure(error);
        listFiles();
        if (page.onStorage) page.onStorage();
        resolve();
      };
      storageWorking = true;
      try {
        step(finish);
      } catch (error) {
        finish(error);
      }
    }));
    return storageWork;
  }

  // Copies files between the working directory and the storage: those at the paths in `only`, or
  // else each one that is newer than its copy or has none.
  function copyFiles(toStorage, only, done, mount = Mount) {
    const IDBFS = Module.FS.filesystems.IDBFS;
    IDBFS.getLocalSet(mount, (localError, local) => {
      if (localError) return done(localError);
      IDBFS.getRemoteSet(mount, (remoteError, remote) => {
        if (remoteError) return done(remoteError);
        const [from, to] = toStorage ? [local, remote] : [remote, local];
        const copied = {};
        for (const [path, entry] of Object.entries(from.entries)) {
          const copy = to.entries[path];
          const wanted = only ? only.includes(path)
                              : !copy || entry.timestamp.getTime() > copy.timestamp.getTime();
          if (wanted) copied[path] = entry;
        }
        // Against an empty destination set every chosen file is written and nothing removed.
        IDBFS.reconcile({...from, entries: copied}, {...to, entries: {}}, (error) => {
          // What another page saved is not this program's save.
          if (!toStorage && mount === Mount) Object.keys(copied).forEach(noteLevelTime);
          done(error);
        });
      });
    });
  }

  const storeFiles = (only = null) => queueStorage((done) => copyFiles(true, only, done));
  const takeInStoredFiles = () => queueStorage((done) => copyFiles(false, null, done));

  // The state folder is stored as it changes: files newer than their stored copies, and the
  // removal of those this page took in or had that are gone (a recovery copy after its level was
  // saved).
  const storedStatePaths = new Set();
  function takeInStateFiles(done) {
    copyFiles(false, null, (error) => {
      if (error) return done(error);
      Module.FS.filesystems.IDBFS.getLocalSet(StateMount, (localError, local) => {
        for (const path of Object.keys((local && local.entries) || {})) storedStatePaths.add(path);
        done(localError);
      });
    }, StateMount);
  }
  let stateStep = null;
  function storeStateFiles(done) {
    const IDBFS = Module.FS.filesystems.IDBFS;
    IDBFS.getLocalSet(StateMount, (localError, local) => {
      if (localError) return done(localError);
      IDBFS.getRemoteSet(StateMount, (remoteError, remote) => {
        if (remoteError) return done(remoteError);
        const copied = {};
        for (const [path, entry] of Object.entries(local.entries)) {
          const copy = remote.entries[path];
          if (!copy || entry.timestamp.getTime() > copy.timestamp.getTime()) copied[path] = entry;
        }
        const removed = {};
        for (const path of storedStatePaths) {
          if (!local.entries[path] && remote.entries[path]) removed[path] = remote.entries[path];
        }
        // Every file this page has had is its own to remove from the storage once it is gone,
        // also a copy the program made that reached the storage by another store.
        for (const path of Object.keys(local.entries)) storedStatePaths.add(path);
        for (const path of Object.keys(removed)) storedStatePaths.delete(path);
        IDBFS.reconcile({...local, entries: copied}, {...remote, entries: removed}, done);
      });
    });
  }
  function storeState() {
    if (!stateStep) {
      stateStep = queueStorage(storeStateFiles).finally(() => { stateStep = null; });
    }
    return stateStep;
  }

  function recoveryCopies() {
    try {
      return Module.FS.readdir(RecoveryDirectory).filter((name) => /^level-.*\.lev$/.test(name));
    } catch (error) {
      return [];
    }
  }

  function isFile(path) {
    try {
      return Module.FS.isFile(Module.FS.stat(path).mode);
    } catch (error) {
      return false;
    }
  }

  const sameBytes = (a, b) => a.length === b.length && a.every((byte, i) => byte === b[i]);

  // --- the level file the program works on: the last one it read, or wrote, in the working
  // directory (or the campaign's). A read is seen at the program's open; a write as a level file
  // whose time changed without the page writing it. The page's own reads are not the program's.

  let pageReads = 0;
  function pageReadFile(path) {
    ++pageReads;
    try {
      return Module.FS.readFile(path);
    } finally {
      --pageReads;
    }
  }

  const isLevelName = (name) => /\.lev$/i.test(name);
  const levelTimes = new Map();  // path -> the time of the file as the page last saw or wrote it
  let levelTimesKnown = false;

  function levelTime(path) {
    try {
      return Module.FS.stat(path).mtime.getTime();
    } catch (error) {
      return null;
    }
  }
  const noteLevelTime = (path) => levelTimes.set(path, levelTime(path));

  function useLevel(path) {
    const name = path.slice(path.lastIndexOf('/') + 1);
    page.levelInUse = {path, name};
    if (path === `${WorkDirectory}/${name}`) fileList.value = name;
  }

  function watchProgramReads() {
    const FS = Module.FS;
    const open = FS.open;
    const readOnly = (flags) => (typeof flags === 'string' ? flags === 'r' : (flags & 3) === 0);
    FS.open = function (path, flags, ...rest) {
      const stream = open.call(this, path, flags, ...rest);
      const read = stream && stream.path;
      if (!pageReads && readOnly(flags) && read && isLevelName(read) &&
          (read.startsWith(`${WorkDirectory}/`) || read.startsWith(`${CampaignDirectory}/`))) {
        useLevel(read);
      }
      return stream;
    };
  }

  // Answers the paths of the level files the program wrote since the last look.
  function levelsSaved() {
    if (!levelTimesKnown) return [];
    const saved = [];
    for (const name of levelFiles()) {
      const path = `${WorkDirectory}/${name}`;
      if (!isLevelName(name)) continue;
      const time = levelTime(path);
      if (levelTimes.has(path) && levelTimes.get(path) === time) continue;
      levelTimes.set(path, time);
      saved.push(path);
    }
    return saved;
  }

  // The program's saves are said in the bar and stored at once, also those it made without the
  // prompt screen.
  function noticeSaves() {
    // Files taken in from the storage are written one by one; they are noted once all are in.
    if (storageWorking) return;
    const saved = levelsSaved();
    if (!saved.length) return;
    listFiles();
    useLevel(saved[saved.length - 1]);
    report(`Saved ${page.levelInUse.name}`);
    storeFiles(saved);
  }

  // Answers the paths it wrote.
  function copyCampaign() {
    const FS = Module.FS;
    const written = [];
    for (const name of FS.readdir(CampaignDirectory)) {
      const shipped = `${CampaignDirectory}/${name}`;
      if (!/\.lev$/i.test(name) || !isFile(shipped)) continue;
      const copy = `${WorkDirectory}/${name}`;
      const bytes = pageReadFile(shipped);
      if (isFile(copy) && (FS.stat(copy).mtime.getTime() !== ShippedTime ||
                           sameBytes(pageReadFile(copy), bytes))) continue;
      FS.writeFile(copy, bytes);
      FS.utime(copy, ShippedTime, ShippedTime);
      noteLevelTime(copy);
      written.push(copy);
    }
    return written;
  }

  // Never fails: whatever goes wrong is shown in the bar, and the program starts on the files
  // the page has.
  async function openStorage() {
    const FS = Module.FS;
    try {
      FS.mkdir(WorkDirectory);
      FS.mount(FS.filesystems.IDBFS, {}, WorkDirectory);
      FS.mkdir(StateHome);
      FS.mount(FS.filesystems.IDBFS, {}, StateHome);
      storageOpen = true;
    } catch (error) {
      storageFailure(error);
    }
    await takeInStoredFiles();
    await queueStorage(takeInStateFiles);
    setInterval(() => {
      noticeSaves();
      storeState();
    }, StateStoreMs);
    let written = [];
    try {
      written = copyCampaign();
    } catch (error) {
      report(`The shipped levels could not be copied (${describe(error)}).`);
    }
    try {
      FS.chdir(WorkDirectory);
    } catch (error) {
      report(`The level folder could not be opened (${describe(error)}): the shipped levels are played as they are.`);
      try {
        FS.chdir(CampaignDirectory);
      } catch (ignored) {
        // The program starts in the file system's root.
      }
    }
    if (sharedLevel) written.push(...await writeSharedLevel());
    for (const name of levelFiles()) noteLevelTime(`${WorkDirectory}/${name}`);
    levelTimesKnown = true;
    if (written.length) storeFiles(written);
    listFiles();
  }

  // Answers the paths it wrote. A link that holds no level leaves no file of that name behind, so
  // that the program says the level is missing rather than open an older link's.
  async function writeSharedLevel() {
    const path = `${WorkDirectory}/${SharedFile}`;
    try {
      Module.FS.writeFile(path, await sharedLevel);
      return [path];
    } catch (error) {
      report(`The link's level could not be read (${describe(error)}).`, {hold: true});
      try {
        Module.FS.unlink(path);
      } catch (ignored) {
        // There was none.
      }
      return [];
    }
  }

  function levelFiles() {
    try {
      return Module.FS.readdir(WorkDirectory)
          .filter((name) => isFile(`${WorkDirectory}/${name}`))
          .sort((a, b) => a.localeCompare(b, undefined, {numeric: true}));
    } catch (error) {
      return [];
    }
  }

  function listFiles() {
    const chosen = fileList.value;
    fileList.replaceChildren(...levelFiles().map((name) => new Option(name, name)));
    if (chosen) fileList.value = chosen;
  }

  // The editor's level file being edited, or the file picked in the list; null with a word in
  // the bar when there is none.
  function offeredLevel() {
    if (!editor) {
      const name = fileList.value;
      return name ? {path: `${WorkDirectory}/${name}`, name} : null;
    }
    noticeSaves();
    if (!page.levelInUse) report('The level has no file yet: save it first.');
    return page.levelInUse;
  }

  function download() {
    const level = offeredLevel();
    if (!level) return;
    const {name} = level;
    let bytes;
    try {
      bytes = pageReadFile(level.path);
    } catch (error) {
      report(`${name} could not be read (${describe(error)}).`);
      return;
    }
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], {type: 'application/octet-stream'}));
    link.download = name;
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  }

  async function upload(files) {
    const names = [];
    for (const file of files) {
      const path = `${WorkDirectory}/${file.name}`;
      Module.FS.writeFile(path, new Uint8Array(await file.arrayBuffer()));
      noteLevelTime(path);
      names.push(file.name);
    }
    await storeFiles(names.map((name) => `${WorkDirectory}/${name}`));
    if (names.length) {
      fileList.value = names[names.length - 1];
      report(`Uploaded ${names.join(', ')}`);
    }
  }

  // Puts the level file being edited into the page's address; answers the address, or null.
  async function shareLevel() {
    const level = offeredLevel();
    if (!level) return null;
    let link;
    try {
      link = await window.tiboShare.linkOf(pageReadFile(level.path));
    } catch (error) {
      report(`${level.name} could not be put into a link (${describe(error)}).`);
      return null;
    }
    const kilobytes = Math.ceil(link.compressedBytes / 1024);
    if (link.tooLong) {
      report(`${level.name} is too large for a link (${kilobytes} KB compressed, a browser takes ` +
             `about ${window.tiboShare.LargestCompressedBytes / 1024} KB): download it instead.`);
      return null;
    }
    history.replaceState(null, '', location.pathname + location.search + link.address);
    showSharedLinks(link.address);
    report(`The address now opens ${level.name} as last saved: copy it to share the level.`);
    return location.href;
  }

  // The other page's link carries a shared level along: edit what is played, play what is edited.
  function showSharedLinks(address) {
    for (const link of document.querySelectorAll('#bar a[href]')) {
      link.href = link.getAttribute('href').replace(/#.*$/, '') + address;
    }
  }

  // --- the page's buttons

  element('fullscreen').addEventListener('click', () => {
    if (document.fullscreenElement) {
      document.exitFullscreen();
    } else {
      // On a touch screen the whole page, so that its keys stay beside the picture.
      const shown = document.body.classList.contains('touch') ? document.documentElement : stage;
      shown.requestFullscreen().catch(() => report('The browser refused fullscreen.'));
    }
  });
  element('download').addEventListener('click', download);
  const uploadInput = element('upload-file');
  element('upload').addEventListener('click', () => uploadInput.click());
  uploadInput.addEventListener('change', () => {
    upload(Array.from(uploadInput.files)).finally(() => { uploadInput.value = ''; });
  });
  element('restart').addEventListener('click', () => location.reload());
  // A bar control that kept the focus would take the keys typed for the program.
  element('bar').addEventListener('click', (event) => {
    if (event.target instanceof HTMLButtonElement) event.target.blur();
  });
  fileList.addEventListener('change', () => fileList.blur());
  // A page shows what was saved in another page of the same browser once it is looked at.
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'visible') takeInStoredFiles();
  });
  // A link pasted over the address of an open page changes only its fragment.
  window.addEventListener('hashchange', () => {
    if (window.tiboShare.holdsLevel(location.hash)) location.reload();
  });
  window.addEventListener('pagehide', () => {
    storeFiles();
    storeState();
  });

  // --- the page's side of the program

  const page = {
    pictures: 0,
    firstPictureMs: null,
    busyMs: 0,          // time the program worked for its pictures, the first one not counted
    endedStatus: null,
    output: [],
    onPicture: null,    // called after every picture with the number shown so far
    draw,
    wait,
    openStorage,
    recoveryCopies,
    shareLevel,
    levelInUse: null,   // {path, name} of the level file the program works on
    onStorage: null,    // called after every storage step
    // The touch controls and the gamepads (tibo_controls.js) add their input through `input`.
    input: {Kind, Flag, ProgramKeys, push: (event) => events.push(event), pressAt, stagePoint,
            pollPads: null, takePicturePress: null},
    nextEvent() {
      if (!events.length && page.input.pollPads) page.input.pollPads();
      const event = events.shift();
      if (pointerHold && event === pointerHold.last) pointerHold.until = page.pictures + 2;
      return event;
    },
    stageSize: () => ({width: stage.clientWidth, height: stage.clientHeight}),
    saveStorage: () => {
      noticeSaves();
      storeFiles();
    },
    refreshStorage: takeInStoredFiles,
    storageIdle: () => storageWork.then(() => !storageWorking),
    pictureShown(pictures, busyMs) {
      page.pictures = pictures;
      releasePointer(pictures);
      if (pictures === 1) {
        page.firstPictureMs = performance.now();
      } else {
        page.busyMs += busyMs;
      }
      if (page.onPicture) page.onPicture(pictures);
    },
    programEnded(status) {
      page.endedStatus = status;
      storeFiles();
      element('ended-text').textContent = status === 0 ? 'The program has ended.' :
          `The program has ended (status ${status}). ${page.output.slice(-1)[0] || ''}`;
      element('ended').hidden = false;
    },
  };
  window.tibo = page;

  // The query is the command line: ?scale=N&aspect=0&recover as --scale N --no-aspect --recover,
  // ?level=NAME as the level file named after the options.
  const query = new URLSearchParams(location.search);
  const args = [];
  if (query.has('scale')) args.push('--scale', query.get('scale'));
  if (query.get('aspect') === '0') args.push('--no-aspect');
  if (query.has('recover')) args.push('--recover');
  // #level=... as a level of its own, SHARED.LEV; never a name taken from the link.
  const sharedLevel = window.tiboShare.holdsLevel(location.hash) ?
      window.tiboShare.levelOf(location.hash) : null;
  if (sharedLevel) {
    sharedLevel.catch(() => {});  // said once the storage is open
    args.push('--', SharedFile);
    showSharedLinks(location.hash);
  } else if (query.get('level')) {
    args.push('--', query.get('level'));
  }

  const output = (text) => {
    page.output.push(text);
    console.log(text);
  };
  window.Module = {
    arguments: args,
    preRun: [() => {
      Module.ENV.XDG_STATE_HOME = StateHome;
      watchProgramReads();
    }],
    tiboPage: page,
    print: output,
    printErr: (text) => {
      output(text);
      reportProgramError(text);
    },
  };
})();
