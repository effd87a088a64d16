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

  // Event kinds and flags as kit/web_browser_page.cpp reads them.
  const Kind = {KeyPressed: 1, KeyReleased: 2, PointerMoved: 3, ButtonPressed: 4,
                ButtonReleased: 5, FocusLost: 6, Resized: 7};
  const Flag = {Repeat: 1, Ctrl: 2, Alt: 4, Meta: 8};
  // Keys the programs read that the browser would otherwise act on (scrolling, going back).
  const ProgramKeys = new Set(['ArrowUp', 'ArrowDown', 'ArrowLeft', 'ArrowRight', 'Enter',
                               'Backspace', 'Escape', 'Tab']);

  const element = (id) => document.getElementById(id);
  const stage = element('stage');
  const screen = element('screen');
  const screenContext = screen.getContext('2d');
  const status = element('status');
  const fileList = element('files');

  function report(text) {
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
           (event.altKey ? Flag.Alt : 0) | (event.metaKey ? Flag.Meta : 0);
  }

  function onKey(kind) {
    return (event) => {
      if (onFormControl(event)) return;
      events.push({kind, key: event.key, code: event.code || event.key, flags: keyFlags(event)});
      const plain = !event.ctrlKey && !event.metaKey && !event.altKey;
      if (plain && (event.key.length === 1 || ProgramKeys.has(event.key))) event.preventDefault();
    };
  }

  function onButton(kind) {
    return (event) => {
      events.push({kind, button: event.button, ...stagePoint(event)});
      if (kind === Kind.ButtonPressed) {
        event.preventDefault();
        if (document.activeElement instanceof HTMLElement) document.activeElement.blur();
      }
    };
  }

  window.addEventListener('keydown', onKey(Kind.KeyPressed));
  window.addEventListener('keyup', onKey(Kind.KeyReleased));
  window.addEventListener('blur', () => events.push({kind: Kind.FocusLost}));
  stage.addEventListener('mousedown', onButton(Kind.ButtonPressed));
  window.addEventListener('mouseup', onButton(Kind.ButtonReleased));
  window.addEventListener('mousemove',
                          (event) => events.push({kind: Kind.PointerMoved, ...stagePoint(event)}));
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

  // --- storage

  let storageWork = Promise.resolve();
  let storageOpen = false;
  let storageWorking = false;
  let storageFailed = false;

  function syncStorage(load) {
    if (!storageOpen) return storageWork;
    storageWork = storageWork.then(() => new Promise((resolve) => {
      storageWorking = true;
      Module.FS.syncfs(load, (error) => {
        storageWorking = false;
        if (error && !storageFailed) {
          storageFailed = true;
          report('The browser keeps no files here: saved levels last until the page closes.');
        }
        listFiles();
        resolve();
      });
    }));
    return storageWork;
  }

  function isFile(path) {
    try {
      return Module.FS.isFile(Module.FS.stat(path).mode);
    } catch (error) {
      return false;
    }
  }

  function copyCampaign() {
    const FS = Module.FS;
    for (const name of FS.readdir(CampaignDirectory)) {
      const shipped = `${CampaignDirectory}/${name}`;
      if (!/\.lev$/i.test(name) || !isFile(shipped)) continue;
      const copy = `${WorkDirectory}/${name}`;
      if (isFile(copy) && FS.stat(copy).mtime.getTime() !== ShippedTime) continue;
      FS.writeFile(copy, FS.readFile(shipped));
      FS.utime(copy, ShippedTime, ShippedTime);
    }
  }

  function openStorage() {
    const FS = Module.FS;
    FS.mkdir(WorkDirectory);
    FS.mount(FS.filesystems.IDBFS, {}, WorkDirectory);
    storageOpen = true;
    return syncStorage(true).then(() => {
      copyCampaign();
      FS.chdir(WorkDirectory);
      syncStorage(false);
    });
  }

  function levelFiles() {
    return Module.FS.readdir(WorkDirectory)
        .filter((name) => isFile(`${WorkDirectory}/${name}`))
        .sort((a, b) => a.localeCompare(b, undefined, {numeric: true}));
  }

  function listFiles() {
    const chosen = fileList.value;
    fileList.replaceChildren(...levelFiles().map((name) => new Option(name, name)));
    if (chosen) fileList.value = chosen;
  }

  function download() {
    const name = fileList.value;
    if (!name) return;
    const bytes = Module.FS.readFile(`${WorkDirectory}/${name}`);
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], {type: 'application/octet-stream'}));
    link.download = name;
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  }

  async function upload(files) {
    const names = [];
    for (const file of files) {
      Module.FS.writeFile(`${WorkDirectory}/${file.name}`,
                          new Uint8Array(await file.arrayBuffer()));
      names.push(file.name);
    }
    await syncStorage(false);
    if (names.length) {
      fileList.value = names[names.length - 1];
      report(`Uploaded ${names.join(', ')}`);
    }
  }

  // --- the page's buttons

  element('fullscreen').addEventListener('click', () => {
    if (document.fullscreenElement) {
      document.exitFullscreen();
    } else {
      stage.requestFullscreen().catch(() => report('The browser refused fullscreen.'));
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
  // A game page shows what was saved in another page of the same browser once it is looked at.
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'visible' && document.body.dataset.program === 'tibo2') {
      syncStorage(true);
    }
  });
  window.addEventListener('pagehide', () => syncStorage(false));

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
    nextEvent: () => events.shift(),
    stageSize: () => ({width: stage.clientWidth, height: stage.clientHeight}),
    saveStorage: () => { syncStorage(false); },
    storageIdle: () => storageWork.then(() => !storageWorking),
    pictureShown(pictures, busyMs) {
      page.pictures = pictures;
      if (pictures === 1) {
        page.firstPictureMs = performance.now();
      } else {
        page.busyMs += busyMs;
      }
      if (page.onPicture) page.onPicture(pictures);
    },
    programEnded(status) {
      page.endedStatus = status;
      syncStorage(false);
      element('ended-text').textContent = status === 0 ? 'The program has ended.' :
          `The program has ended (status ${status}). ${page.output.slice(-1)[0] || ''}`;
      element('ended').hidden = false;
    },
  };
  window.tibo = page;

  // The query is the command line: ?scale=N&aspect=0 as --scale N --no-aspect, ?level=NAME as the
  // level file named after the options.
  const query = new URLSearchParams(location.search);
  const args = [];
  if (query.has('scale')) args.push('--scale', query.get('scale'));
  if (query.get('aspect') === '0') args.push('--no-aspect');
  if (query.get('level')) args.push('--', query.get('level'));

  const output = (text) => {
    page.output.push(text);
    console.log(text);
  };
  window.Module = {
    arguments: args,
    tiboPage: page,
    print: output,
    printErr: (text) => {
      output(text);
      report(text);
    },
  };
})();
