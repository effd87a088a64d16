// Drives the site in Debian's chromium: the game's title menu, level 0 played to the completion
// screen, the error screen of a missing level, the editor's save, reload and load, its bar's key
// buttons, Delete and Download, its recovery copy kept over a reload, and levels shared by link.
// The pictures the page shows are compared with those of the desktop build's headless runs.
//
// Environment (tests/platform/web/run.sh sets it): SITE_URL, TIBO2 (the desktop tibo2), TIBOEDIT (its
// editor), TIBOLEVEL (its
// level tool, optional), LEVELS (the campaign), WORK (a fresh directory), PLAYWRIGHT (the
// playwright-core package), CHROMIUM; TIBO_BROWSER_CHECKS, a pattern, runs only the checks whose
// name it matches.
'use strict';

const assert = require('assert');
const fs = require('fs');
const path = require('path');
const {spawnSync} = require('child_process');
const {chromium} = require(process.env.PLAYWRIGHT);

const siteUrl = process.env.SITE_URL;
const work = process.env.WORK;
const GameWidth = 640;
const GameHeight = 200;
const Middle = {x: 320, y: 100};          // where the pointer starts
const PlayButton = {x: 320, y: 49};       // inside the title menu's Play button
const PlayClickPicture = 20;              // the title menu picture that reads the click
const TitlePicture = 10;
const ErrorPicture = 30;
// Parts of pictures that follow the real clock, left out of exact comparisons: the completion
// panel's clock line, and the head-up display's frame rate, its sign and the level time.
const FinishTimeLine = {left: 0, top: 95, right: GameWidth - 1, bottom: 102};
const HudClockArea = {left: 350, top: 3, right: GameWidth - 1, bottom: 12};
// Limits that make a frozen page or program fail its check instead of the whole run.
const EvaluateMs = 30000;
const WaitMs = 60000;
const DesktopMs = 60000;
const CheckMs = 180000;
const BrowserMs = 60000;

function withTimeout(promise, ms, name) {
  let timer;
  const expired = new Promise((resolve, reject) => {
    timer = setTimeout(() => reject(new Error(`${name}: no answer within ${ms / 1000} s`)), ms);
  });
  return Promise.race([promise, expired]).finally(() => clearTimeout(timer));
}

const inPage = (page, name, script, argument) =>
  withTimeout(page.evaluate(script, argument), EvaluateMs, name);

// --- the desktop build, headless

const levelsCopy = path.join(work, 'levels');
fs.mkdirSync(levelsCopy, {recursive: true});
for (const name of fs.readdirSync(process.env.LEVELS)) {
  if (/\.lev$/i.test(name)) fs.copyFileSync(path.join(process.env.LEVELS, name), path.join(levelsCopy, name));
}

function desktop(args, cwd = levelsCopy) {
  const run = spawnSync(process.env.TIBO2, ['--headless', ...args], {cwd, encoding: 'utf8', timeout: DesktopMs});
  if (run.error) throw new Error(`tibo2 --headless ${args.join(' ')}: ${run.error.message}`);
  return run;
}

// Demo lines must come in the order of their frames.
function writeDemo(name, lines) {
  const file = path.join(work, name);
  const ordered = [...lines].sort((a, b) => parseInt(a, 10) - parseInt(b, 10));
  fs.writeFileSync(file, ordered.join('\n') + '\n');
  return file;
}

// Picture `picture` of a headless run with this demo and command tail, as PNG in base64.
function screenshotOf({demo, tail = [], picture, name, cwd}) {
  const file = path.join(work, name);
  desktop(['--playdemo', demo, '--frames', String(picture + 2), '--screenshot-at', `${picture}:${file}`,
           ...tail], cwd);
  assert(fs.existsSync(file), `the desktop build wrote no ${name}`);
  return fs.readFileSync(file).toString('base64');
}

function firstTracedPicture(args) {
  const trace = path.join(work, 'first.trace');
  desktop(['--trace', trace, ...args]);
  const first = fs.readFileSync(trace, 'utf8').split('\n')[0];
  assert(first, `no frame of play in ${args.join(' ')}`);
  return Number(first.split(' ')[0]);
}

const pointerAtMiddle = writeDemo('middle.dem', [`0 mouse ${Middle.x} ${Middle.y}`]);
const playClick = [`0 mouse ${Middle.x} ${Middle.y}`,
                   `${PlayClickPicture} mouse ${PlayButton.x} ${PlayButton.y} left`,
                   `${PlayClickPicture + 1} mouse ${PlayButton.x} ${PlayButton.y}`];

// The keys that solve level 0, by picture of a run started from the command line: the solver's
// demo when the level tool is there, otherwise a run of presses found for this level by hand.
function levelZeroKeys() {
  let text = '0 key right\n3 key right\n6 key right\n9 key right\n14 key up\n17 key right\n';
  if (process.env.TIBOLEVEL && fs.existsSync(process.env.TIBOLEVEL)) {
    const demo = path.join(work, 'level0.dem');
    const solve = spawnSync(process.env.TIBOLEVEL, ['solve', path.join(levelsCopy, '0.lev'), '--min-gap', '3',
                                                    '--demo', demo], {encoding: 'utf8', timeout: DesktopMs});
    assert.strictEqual(solve.status, 0, `tibolevel solve failed: ${solve.stderr}`);
    text = fs.readFileSync(demo, 'utf8');
  }
  const keys = [];
  for (const line of text.split('\n')) {
    const items = line.replace(/#.*/, '').trim().split(/\s+/);
    if (items.length < 2 || items[1] === 'end') continue;
    assert(items[1] === 'key' && items.length === 3, `unexpected demo line: ${line}`);
    keys.push({picture: Number(items[0]), name: items[2]});
  }
  return keys;
}

const DomKeys = {right: 'ArrowRight', left: 'ArrowLeft', up: 'ArrowUp', down: 'ArrowDown',
                 esc: 'Escape', enter: 'Enter', space: ' '};

// --- the page

// Input dispatched to the page right after a given picture, so that the program reads it in the
// same frame as the desktop build reads its demo; and pictures kept as the page drew them.
function installPlan(plans) {
  let page;
  const GameWidth = 640;
  const GameHeight = 200;
  window.__captures = {};
  window.__marks = {};
  Object.defineProperty(window, 'tibo', {
    configurable: true,
    get: () => page,
    set: (value) => {
      page = value;
      const plan = plans[location.pathname + location.search];
      if (!plan) return;
      const padInput = (change) => {
        const pad = window.__pad;
        if (change.button !== undefined) {
          pad.buttons[change.button] = {pressed: change.pressed, value: change.pressed ? 1 : 0};
        } else {
          pad.axes[change.axis] = change.value;
        }
      };
      if (plan.pad) {
        // A scripted pad in the standard layout stands in for the browser's gamepads; what it
        // does at picture 0 it does from the start.
        window.__pad = {index: 0, connected: true, mapping: 'standard', axes: [0, 0, 0, 0],
                        buttons: Array.from({length: 17}, () => ({pressed: false, value: 0}))};
        Object.defineProperty(page, 'gamepads', {get: () => () => [window.__pad], set: () => {}});
        for (const input of plan.input[0] || []) padInput(input.pad);
      }
      page.onPicture = (pictures) => {
        const shown = pictures - 1;
        const mark = plan.marks && plan.marks[shown];
        if (mark) window.__marks[mark] = page.busyMs;
        const capture = plan.captures[shown];
        if (capture) {
          const canvas = document.getElementById('screen');
          window.__captures[capture] =
              Array.from(canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data);
        }
        for (const input of plan.input[pictures] || []) {
          const stage = document.getElementById('stage');
          if (input.pad) {
            padInput(input.pad);
          } else if (input.touch) {
            // A finger on an on-screen key, or on a picture pixel of the canvas.
            const target = input.on ? document.querySelector(`.touch-key[data-key="${input.on}"]`)
                                    : document.getElementById('screen');
            const box = target.getBoundingClientRect();
            const at = input.on ? {clientX: box.left + box.width / 2, clientY: box.top + box.height / 2}
                                : {clientX: box.left + (input.x + 0.5) * box.width / GameWidth,
                                   clientY: box.top + (input.y + 0.5) * box.height / GameHeight};
            const touch = new Touch({identifier: input.finger || 1, target, ...at});
            const down = input.touch === 'touchstart';
            target.dispatchEvent(new TouchEvent(input.touch, {
              touches: down ? [touch] : [], targetTouches: down ? [touch] : [], changedTouches: [touch],
              bubbles: true, cancelable: true}));
          } else if (input.key) {
            for (const type of ['keydown', 'keyup']) {
              window.dispatchEvent(new KeyboardEvent(type, {key: input.key, code: input.key, bubbles: true}));
            }
          } else {
            const target = input.type === 'mousedown' ? stage : window;
            target.dispatchEvent(new MouseEvent(input.type, {clientX: input.x + 0.5, clientY: input.y + 0.5,
                                                             button: 0, bubbles: true}));
          }
        }
      };
    },
  });
}

// Compares RGBA pixels with a PNG; pixels inside the rectangles of `ignore` may differ. Runs in
// the page.
// `capture` names a picture the page captured, compared where it is kept.
async function compareWithPng({actual, actualPng, capture, expectedPng, ignore = []}) {
  async function decode(base64) {
    const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
    const bitmap = await createImageBitmap(new Blob([bytes], {type: 'image/png'}));
    const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
    const context = canvas.getContext('2d');
    context.drawImage(bitmap, 0, 0);
    return {width: bitmap.width, data: context.getImageData(0, 0, bitmap.width, bitmap.height).data};
  }
  const expected = await decode(expectedPng);
  const got = actualPng ? await decode(actualPng)
                        : {width: expected.width, data: capture ? window.__captures[capture] : actual};
  const height = expected.data.length / 4 / expected.width;
  let differing = 0;
  let first = null;
  for (let y = 0; y < height; ++y) {
    for (let x = 0; x < expected.width; ++x) {
      if (ignore.some((area) => x >= area.left && x <= area.right && y >= area.top && y <= area.bottom)) continue;
      const e = (y * expected.width + x) * 4;
      const a = (y * got.width + x) * 4;
      for (let c = 0; c < 3; ++c) {
        if (expected.data[e + c] !== got.data[a + c]) {
          ++differing;
          first = first || {x, y, expected: Array.from(expected.data.slice(e, e + 3)),
                            got: Array.from(got.data.slice(a, a + 3))};
          break;
        }
      }
    }
  }
  return {differing, first};
}

async function expectSamePicture(page, what, expectedPng, options = {}) {
  const result = await inPage(page, `comparing the ${what}`, compareWithPng, {expectedPng, ...options});
  assert.strictEqual(result.differing, 0,
                     `${what}: ${result.differing} pixels differ, first ${JSON.stringify(result.first)}`);
}

const waitUntil = (page, name, predicate, argument) =>
  withTimeout(page.waitForFunction(predicate, argument, {timeout: 0}), WaitMs, name);

const waitForPictures = (page, count) =>
  waitUntil(page, `waiting for picture ${count} of ${page.url()}`,
            (n) => window.tibo && window.tibo.pictures >= n, count);

async function waitForMorePictures(page, more) {
  await waitForPictures(page, await inPage(page, 'counting the pictures', () => window.tibo.pictures) + more);
}

const captured = (page, name) =>
  inPage(page, `reading the ${name} picture`, (capture) => window.__captures[capture], name);

const storedFiles = (page) =>
  inPage(page, 'listing the stored files', () => [...document.getElementById('files').options].map((o) => o.value));

async function storageIdle(page) {
  assert(await inPage(page, 'waiting for the storage', () => window.tibo.storageIdle()), 'the storage is still busy');
}

async function canvasPixels(page) {
  return inPage(page, 'reading the canvas', () => {
    const canvas = document.getElementById('screen');
    return Array.from(canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data);
  });
}

// Pixels of the shown picture that have colour `rgb`, from row `fromRow` on.
function countColour(pixels, rgb, fromRow = 0) {
  let count = 0;
  for (let i = fromRow * GameWidth * 4; i < pixels.length; i += 4) {
    if (pixels[i] === rgb[0] && pixels[i + 1] === rgb[1] && pixels[i + 2] === rgb[2]) ++count;
  }
  return count;
}

// Saves the editor's level as the final one under `name`, and waits until it is stored.
async function saveInEditor(page, name) {
  await page.mouse.click(163.5, 4.5);  // Save
  await waitForMorePictures(page, 3);
  for (const answer of ['x', name]) {
    await page.keyboard.type(answer);
    await page.keyboard.press('Enter');
    await waitForMorePictures(page, 3);
  }
  await page.mouse.move(200.5, 150.5);
  await waitForMorePictures(page, 3);
  await storageIdle(page);
}

const TitleButtons = {load: {x: 321.5, y: 64.5}, quit: {x: 321.5, y: 94.5}};

const barStatus = (page) => inPage(page, 'reading the bar', () => document.getElementById('status').textContent);

// Clicks Download and keeps the file at `file`: answers the name it was offered under, and its bytes.
async function downloaded(page, file) {
  const [download] = await Promise.all([page.waitForEvent('download'), page.click('#download')]);
  await download.saveAs(file);
  return {name: download.suggestedFilename(), bytes: fs.readFileSync(file)};
}

// The corners of the error screen's message box: colour 8, and colour 7 inside.
async function showsTheErrorScreen(page) {
  const pixels = await canvasPixels(page);
  const has = ([x, y], rgb) => rgb.every((value, c) => pixels[(y * GameWidth + x) * 4 + c] === value);
  return [[150, 50], [489, 50], [150, 155], [489, 155]].every((at) => has(at, [0x55, 0x55, 0x55])) &&
         has([151, 51], [0xAA, 0xAA, 0xAA]);
}

// --- the checks

const checks = [];
const check = (name, run) => checks.push({name, run});
const figures = {};

// Level 0 played on the desktop with the solver's keys, Play clicked on the title menu first, or
// from the command line: the keys by picture, the pictures where play starts and the goal is
// reached, and a picture well into the completion screen's wait (which shows the same picture
// again and again) with its PNG.
function levelZeroRun({fromTitle}) {
  const commandLineStart = firstTracedPicture(['--frames', '5', '0.lev']);
  const playStart = fromTitle ? firstTracedPicture(['--playdemo', writeDemo('click.dem', playClick),
                                                    '--frames', String(PlayClickPicture + 60)])
                              : commandLineStart;
  const keys = levelZeroKeys().map((key) => ({...key, picture: key.picture - commandLineStart + playStart}));
  // The title menu throws away one key in the frame that reads the click, which is the frame
  // whose picture number the first frame of play shares: one more key keeps the demo's first.
  if (fromTitle) keys.unshift({picture: PlayClickPicture, name: 'space'});
  const name = fromTitle ? 'level0-from-title' : 'level0-from-command-line';
  const demo = writeDemo(`${name}.dem`,
                         [...(fromTitle ? playClick : []), ...keys.map((key) => `${key.picture} key ${key.name}`)]);
  const tail = fromTitle ? [] : ['0.lev'];
  const trace = path.join(work, `${name}.trace`);
  desktop(['--playdemo', demo, '--trace', trace, '--frames', String(keys.slice(-1)[0].picture + 300), ...tail]);
  const goal = fs.readFileSync(trace, 'utf8').split('\n').find((line) => / 1$/.test(line));
  assert(goal, 'the desktop build does not reach the goal of level 0 with these keys');
  const goalPicture = Number(goal.split(' ')[0]);
  const completionPicture = goalPicture + 60;
  const donePng = screenshotOf({demo, tail, picture: completionPicture, name: `${name}-done.png`});
  return {demo, keys, playStart, goalPicture, completionPicture, donePng};
}

check('title menu, level 0 to the completion screen', async (browser) => {
  const titlePng = screenshotOf({demo: pointerAtMiddle, picture: TitlePicture, name: 'title.png'});
  const {keys, playStart, goalPicture, completionPicture, donePng} = levelZeroRun({fromTitle: true});

  const input = {
    [PlayClickPicture]: [{type: 'mousedown', ...PlayButton}],
    [PlayClickPicture + 1]: [{type: 'mouseup', ...PlayButton}],
  };
  for (const key of keys) {
    assert(DomKeys[key.name], `no page key for ${key.name}`);
    (input[key.picture] = input[key.picture] || []).push({key: DomKeys[key.name]});
  }
  const context = await browser.newContext({viewport: {width: 800, height: 400}});
  await context.addInitScript(installPlan, {
    '/index.html?scale=1&aspect=0': {
      input,
      captures: {[TitlePicture]: 'title', [completionPicture]: 'done'},
      marks: {[playStart]: 'play', [goalPicture]: 'goal'},
    },
  });
  const page = await context.newPage();
  await page.goto(`${siteUrl}/index.html?scale=1&aspect=0`);
  await waitForPictures(page, TitlePicture + 1);
  const box = await inPage(page, 'placing the canvas',
                           () => document.getElementById('screen').getBoundingClientRect().toJSON());
  assert.deepStrictEqual([box.x, box.y, box.width, box.height], [0, 0, GameWidth, GameHeight]);
  await expectSamePicture(page, 'title menu', titlePng,
                          {actual: await captured(page, 'title')});

  await waitForPictures(page, completionPicture + 1);
  await expectSamePicture(page, 'completion screen', donePng,
                          {actual: await captured(page, 'done'), ignore: [FinishTimeLine]});
  // The page itself: the picture at exactly 640 x 200 page pixels at the top-left corner, the
  // page's black beyond it (the completion wipe is white to the picture's edges).
  const shot = await page.screenshot({clip: {x: 0, y: 0, width: GameWidth + 20, height: GameHeight + 20}});
  const framed = await inPage(page, 'reading the page screenshot', async (base64) => {
    const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
    const bitmap = await createImageBitmap(new Blob([bytes], {type: 'image/png'}));
    const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
    canvas.getContext('2d').drawImage(bitmap, 0, 0);
    const at = (x, y) => Array.from(canvas.getContext('2d').getImageData(x, y, 1, 1).data.slice(0, 3));
    return {inside: [at(639, 5), at(5, 199)], outside: [at(640, 5), at(5, 200)]};
  }, shot.toString('base64'));
  assert.deepStrictEqual(framed, {inside: [[255, 255, 255], [255, 255, 255]], outside: [[0, 0, 0], [0, 0, 0]]});
  const cropped = await page.screenshot({clip: {x: 0, y: 0, width: GameWidth, height: GameHeight}});
  await expectSamePicture(page, 'completion screen in the page', donePng,
                          {actualPng: cropped.toString('base64'), ignore: [FinishTimeLine]});

  Object.assign(figures, await inPage(page, 'reading the figures', (frames) => ({
    firstPictureMs: Math.round(window.tibo.firstPictureMs),
    msPerPlayFrame: +((window.__marks.goal - window.__marks.play) / frames).toFixed(3),
  }), goalPicture - playStart));
  await context.close();
});

// The failure is thrown in level entry and caught by the game's error handler: from the command
// line at once, and through Load after many waits of the title menu and the prompt screen, whose
// frames the browser build leaves and re-enters at every wait.
check('a missing level reaches the error screen', async (browser) => {
  const commandLinePng = screenshotOf({demo: pointerAtMiddle, tail: ['missing.lev'], picture: ErrorPicture,
                                       name: 'error.png'});
  const LoadButton = {x: 320, y: 64};
  const typed = 'missing.lev';
  const typedAt = PlayClickPicture + 10;
  const loadDemo = writeDemo('load-missing.dem', [
    `0 mouse ${Middle.x} ${Middle.y}`, `${PlayClickPicture} mouse ${LoadButton.x} ${LoadButton.y} left`,
    `${PlayClickPicture + 1} mouse ${LoadButton.x} ${LoadButton.y}`, `${typedAt} keys "${typed}" enter`]);
  const loadPicture = typedAt + ErrorPicture;
  const loadPng = screenshotOf({demo: loadDemo, picture: loadPicture, name: 'load-error.png'});

  const commandLine = '/index.html?scale=1&aspect=0&level=missing.lev';
  const load = '/index.html?scale=1&aspect=0&load';
  const context = await browser.newContext();
  await context.addInitScript(installPlan, {
    [commandLine]: {input: {}, captures: {[ErrorPicture]: 'error'}},
    [load]: {
      input: {
        [PlayClickPicture]: [{type: 'mousedown', ...LoadButton}],
        [PlayClickPicture + 1]: [{type: 'mouseup', ...LoadButton}],
        [typedAt]: [...typed].map((key) => ({key})).concat([{key: 'Enter'}]),
      },
      captures: {[loadPicture]: 'error'},
    },
  });
  const page = await context.newPage();
  await page.goto(siteUrl + commandLine);
  await waitForPictures(page, ErrorPicture + 1);
  await expectSamePicture(page, 'error screen of the command line', commandLinePng,
                          {actual: await captured(page, 'error')});
  await page.goto(siteUrl + load);
  await waitForPictures(page, loadPicture + 1);
  await expectSamePicture(page, 'error screen after Load', loadPng,
                          {actual: await captured(page, 'error')});
  await context.close();
});

check('editor: place a platform, save, reload, load; the game plays it', async (browser) => {
  const context = await browser.newContext({acceptDownloads: true});
  const page = await context.newPage();
  const editor = `${siteUrl}/editor.html?scale=1&aspect=0`;
  await page.goto(editor);
  await waitForPictures(page, 5);
  const platformColour = [0xAA, 0x55, 0x00];  // colour 6
  await page.keyboard.press('p');
  await waitForMorePictures(page, 3);
  await page.mouse.click(100.5, 100.5, {button: 'right'});
  await waitForMorePictures(page, 3);
  await page.mouse.click(200.5, 150.5);
  await waitForMorePictures(page, 3);
  const placed = await canvasPixels(page);
  assert(countColour(placed, platformColour, 10) > 90 * 40, 'no platform was placed');

  await saveInEditor(page, 'mine.lev');
  assert((await storedFiles(page)).includes('mine.lev'), 'mine.lev is not among the stored files');
  await waitUntil(page, 'waiting for "Saved mine.lev" in the bar',
                  () => document.getElementById('status').textContent === 'Saved mine.lev');
  // Download offers the level being edited, whatever file the list shows.
  await page.selectOption('#files', '1.lev');
  const savedBytes = await downloaded(page, path.join(work, 'mine-after-save.lev'));
  assert.strictEqual(savedBytes.name, 'mine.lev');

  await page.reload();
  await waitForPictures(page, 5);
  assert.strictEqual(countColour(await canvasPixels(page), platformColour, 10), 0,
                     'a fresh editor already shows a platform');
  await page.mouse.click(97.5, 4.5);  // Load
  await waitForMorePictures(page, 3);
  await page.keyboard.type('mine.lev');
  await page.keyboard.press('Enter');
  await page.mouse.move(200.5, 150.5);
  await waitForMorePictures(page, 5);
  const loaded = await canvasPixels(page);
  const below = GameWidth * 4 * 10;  // the tool bar's rows aside
  assert.deepStrictEqual(loaded.slice(below), placed.slice(below), 'the loaded level looks different');

  // Download it, and have the game of the same browser play it as the desktop build does.
  await page.selectOption('#files', '0.lev');
  const saved = path.join(work, 'saved');
  fs.mkdirSync(saved);
  const loadedBytes = await downloaded(page, path.join(saved, 'mine.lev'));
  assert.strictEqual(loadedBytes.name, 'mine.lev', 'Download does not offer the loaded level');
  assert(loadedBytes.bytes.equals(savedBytes.bytes), 'the loaded level downloads other bytes than the saved one');
  const header = loadedBytes.bytes.toString('latin1').split('\r\n');
  assert(header.length > 2, 'the downloaded level is empty');
  const playPng = screenshotOf({demo: pointerAtMiddle, tail: ['mine.lev'], picture: 5, name: 'mine.png',
                                 cwd: saved});
  const address = '/index.html?scale=1&aspect=0&level=mine.lev';
  await context.addInitScript(installPlan, {[address]: {input: {}, captures: {5: 'play'}}});
  const game = await context.newPage();
  await game.goto(siteUrl + address);
  await waitForPictures(game, 6);
  await expectSamePicture(game, 'the saved level in the game', playPng,
                          {actual: await captured(game, 'play'), ignore: [HudClockArea]});
  await context.close();
});

// Each page of the browser holds the files in memory: one that was opened before another saved
// must neither lose that file when it writes the storage nor miss it when it loads a level.
check('pages open at the same time keep what the others saved', async (browser) => {
  const context = await browser.newContext();
  const openPage = async (address) => {
    const page = await context.newPage();
    await page.goto(siteUrl + address);
    await waitForPictures(page, 5);
    return page;
  };
  const quitting = await openPage('/index.html?scale=1&aspect=0');
  const loading = await openPage('/index.html?scale=1&aspect=0');
  const editor = await openPage('/editor.html?scale=1&aspect=0');
  await saveInEditor(editor, 'both.lev');

  await loading.mouse.click(TitleButtons.load.x, TitleButtons.load.y);
  await waitForMorePictures(loading, 3);
  await loading.keyboard.type('both.lev');
  await loading.keyboard.press('Enter');
  await waitForMorePictures(loading, 10);
  assert(!(await showsTheErrorScreen(loading)), 'a game page opened before the save cannot load both.lev');

  await quitting.mouse.click(TitleButtons.quit.x, TitleButtons.quit.y);
  await waitUntil(quitting, 'waiting for the game to end', () => window.tibo.endedStatus === 0);
  await storageIdle(quitting);
  await quitting.close();
  await storageIdle(loading);
  await loading.close();

  const fresh = await openPage('/index.html');
  await storageIdle(fresh);
  const files = await storedFiles(fresh);
  assert(files.includes('both.lev'), `both.lev is gone from the storage: ${files.join(' ')}`);
  assert(files.includes('0.lev'), `the campaign is gone from the storage: ${files.join(' ')}`);
  await context.close();
});

// A file system that fails while the page sets it up is reported in the bar, and the program
// still starts.
check('a failing file system still starts the program', async (browser) => {
  for (const failing of ['writeFile', 'chdir']) {
    const context = await browser.newContext();
    await context.addInitScript((name) => {
      let module = null;
      Object.defineProperty(window, 'Module', {
        configurable: true,
        get: () => module,
        set: (value) => {
          if (value === module) return;
          module = value;
          let fs = null;
          Object.defineProperty(value, 'FS', {
            configurable: true,
            get: () => fs,
            set: (system) => {
              fs = system;
              system[name] = () => { throw new Error(`${name} refused`); };
            },
          });
        },
      });
    }, failing);
    const page = await context.newPage();
    await page.goto(`${siteUrl}/index.html?scale=1&aspect=0`);
    await waitForPictures(page, 5);
    const bar = await inPage(page, 'reading the bar', () => document.getElementById('status').textContent);
    assert(bar.includes(`${failing} refused`), `with ${failing} failing the bar reads "${bar}"`);
    await context.close();
  }
});

check('upload a level, download it back after a reload', async (browser) => {
  const context = await browser.newContext({acceptDownloads: true});
  const page = await context.newPage();
  await page.goto(`${siteUrl}/index.html`);
  await waitForPictures(page, 2);
  const original = path.join(levelsCopy, '1.lev');
  const upload = path.join(work, 'up.lev');
  fs.copyFileSync(original, upload);
  await page.setInputFiles('#upload-file', upload);
  await waitUntil(page, 'waiting for up.lev in the list',
                  () => [...document.getElementById('files').options].some((o) => o.value === 'up.lev'));
  await storageIdle(page);
  await page.reload();
  await waitForPictures(page, 2);
  await page.selectOption('#files', 'up.lev');
  const [download] = await Promise.all([page.waitForEvent('download'), page.click('#download')]);
  const back = path.join(work, 'up-back.lev');
  await download.saveAs(back);
  assert(fs.readFileSync(back).equals(fs.readFileSync(original)), 'the downloaded file differs');
  await context.close();
});

// --- phones, tablets and gamepads

const TouchViewport = {width: 700, height: 1000};  // portrait, wide enough for the picture at scale 1
const touchContext = (browser, viewport = TouchViewport) => browser.newContext({viewport, hasTouch: true});

check('touch: Play tapped on the title menu, level 0 played by on-screen taps to the completion screen', async (browser) => {
  const {keys, completionPicture, donePng} = levelZeroRun({fromTitle: true});
  const input = {
    [PlayClickPicture]: [{touch: 'touchstart', ...PlayButton}],
    [PlayClickPicture + 1]: [{touch: 'touchend', ...PlayButton}],
  };
  // A tap is a press and a release, like the keyboard's keys in the check above; the title
  // menu's extra key is Esc, which the title menu throws away like any other.
  for (const key of keys) {
    const on = key.name === 'space' ? 'Escape' : DomKeys[key.name];
    assert(on, `no on-screen key for ${key.name}`);
    (input[key.picture] = input[key.picture] || []).push({touch: 'touchstart', on}, {touch: 'touchend', on});
  }
  const context = await touchContext(browser);
  await context.addInitScript(installPlan, {
    '/index.html?scale=1&aspect=0': {input, captures: {[completionPicture]: 'done'}},
  });
  const page = await context.newPage();
  await page.goto(`${siteUrl}/index.html?scale=1&aspect=0`);
  await waitForPictures(page, completionPicture + 1);
  await expectSamePicture(page, 'completion screen after taps', donePng, {capture: 'done', ignore: [FinishTimeLine]});
  await context.close();
});

check('touch: several fingers at once, a right tap while up is held', async (browser) => {
  const start = firstTracedPicture(['--frames', '5', '0.lev']);
  const [up, right, upLifted, shown] = [start + 5, start + 8, start + 20, start + 40];
  const demo = writeDemo('two-fingers.dem', [`${up} key up`, `${right} key right`]);
  const expectedPng = screenshotOf({demo, tail: ['0.lev'], picture: shown, name: 'two-fingers.png'});
  const address = '/index.html?scale=1&aspect=0&level=0.lev';
  const context = await touchContext(browser);
  await context.addInitScript(installPlan, {
    [address]: {
      input: {
        [up]: [{touch: 'touchstart', on: 'ArrowUp', finger: 1}],
        [right]: [{touch: 'touchstart', on: 'ArrowRight', finger: 2}, {touch: 'touchend', on: 'ArrowRight', finger: 2}],
        [upLifted]: [{touch: 'touchend', on: 'ArrowUp', finger: 1}],
      },
      captures: {[shown]: 'shown'},
    },
  });
  const page = await context.newPage();
  await page.goto(siteUrl + address);
  await waitForPictures(page, shown + 1);
  await expectSamePicture(page, 'level 0 after two fingers', expectedPng, {capture: 'shown', ignore: [HudClockArea]});
  await context.close();
});

check('touch: the picture fills the width in portrait and the height in landscape, the keys beside or below it', async (browser) => {
  for (const viewport of [{width: 390, height: 844}, {width: 844, height: 390}, {width: 360, height: 640}]) {
    const portrait = viewport.height > viewport.width;
    const context = await touchContext(browser, viewport);
    const page = await context.newPage();
    await page.goto(`${siteUrl}/index.html`);
    await waitForPictures(page, 3);
    // A finger slides the bar to the left, from its right end.
    const finger = await context.newCDPSession(page);
    const barY = viewport.height - 18;
    await finger.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [{x: viewport.width - 20, y: barY}]});
    for (let step = 1; step <= 10; ++step) {
      await finger.send('Input.dispatchTouchEvent', {type: 'touchMove', touchPoints: [{x: viewport.width - 20 - step * 30, y: barY}]});
    }
    await finger.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
    await page.waitForTimeout(300);
    const layout = await inPage(page, 'measuring the page', () => {
      const box = (element) => element.getBoundingClientRect().toJSON();
      const shown = [...document.querySelectorAll('#bar > :not([hidden])')].filter((control) => control.offsetWidth);
      return {picture: box(document.getElementById('screen')),
              keys: [...document.querySelectorAll('.touch-key')].map(box),
              clippedLabels: [...document.querySelectorAll('.touch-key')].filter((key) => key.scrollWidth > key.clientWidth).length,
              lastBarControl: box(shown[shown.length - 1]),
              keyboard: !!document.getElementById('keyboard'),
              scrolls: document.scrollingElement.scrollHeight > innerHeight ||
                       document.scrollingElement.scrollWidth > innerWidth};
    });
    const {picture} = layout;
    const what = `${portrait ? 'portrait' : 'landscape'} ${viewport.width}x${viewport.height}`;
    assert(Math.abs(picture.width / picture.height - 4 / 3) < 0.02, `${what}: the picture is not 4:3`);
    if (portrait) {
      assert(Math.abs(picture.width - viewport.width) < 1, `${what}: the picture is ${picture.width} wide`);
    } else {
      assert(Math.abs(picture.height - (viewport.height - 36)) < 1, `${what}: the picture is ${picture.height} tall`);
    }
    assert.strictEqual(layout.keys.length, 5, `${what}: the on-screen keys`);
    for (const key of layout.keys) {
      const apart = key.top >= picture.bottom - 0.5 || key.right <= picture.left + 0.5 || key.left >= picture.right - 0.5;
      assert(apart, `${what}: a key lies over the picture: ${JSON.stringify(key)}`);
      assert(key.width >= 44 && key.height >= 44, `${what}: a key too small for a thumb: ${JSON.stringify(key)}`);
      assert(key.bottom <= viewport.height - 36 + 0.5, `${what}: a key under the bar`);
      assert(key.left >= -0.5 && key.right <= viewport.width + 0.5, `${what}: a key off the screen: ${JSON.stringify(key)}`);
    }
    assert.strictEqual(layout.clippedLabels, 0, `${what}: keys whose label does not fit`);
    assert(layout.lastBarControl.right <= viewport.width + 0.5,
           `${what}: the bar's last control stays off the screen: ${JSON.stringify(layout.lastBarControl)}`);
    assert(layout.keyboard, `${what}: no Keyboard button`);
    assert(!layout.scrolls, `${what}: the page scrolls`);
    await context.close();
  }
});

// The desktop editor's picture `picture` of level `level` with this demo, as PNG in base64.
function editorScreenshotOf({demo, level, picture, name}) {
  const file = path.join(work, name);
  const run = spawnSync(process.env.TIBOEDIT, ['--headless', '--playdemo', demo, '--frames', String(picture + 2),
                                               '--screenshot-at', `${picture}:${file}`, level],
                        {cwd: levelsCopy, encoding: 'utf8', timeout: DesktopMs,
                         // A state folder of its own: no other run's recovery copy is offered.
                         env: {...process.env, XDG_STATE_HOME: fs.mkdtempSync(path.join(work, 'state-'))}});
  assert(!run.error && fs.existsSync(file), `the desktop editor wrote no ${name}: ${run.stderr}`);
  return fs.readFileSync(file).toString('base64');
}

// Waits until the canvas shows the PNG; answers the milliseconds it took.
async function waitForSamePicture(page, what, expectedPng) {
  const started = Date.now();
  let result = null;
  while (Date.now() - started < WaitMs) {
    result = await inPage(page, `comparing the ${what}`, compareWithPng,
                          {expectedPng, actual: (await canvasPixels(page))});
    if (result.differing === 0) return Date.now() - started;
    await waitForMorePictures(page, 2);
  }
  assert.fail(`${what}: ${result.differing} pixels differ, first ${JSON.stringify(result.first)}`);
}

const editorBarKey = (page, key) => page.click(`#editor-keys button[data-key="${key}"]`);
const RestingPointer = {x: 200.5, y: 150.5};

// The bar's buttons reach the editor as its keys: Play-test comes back to the level as it was, the
// beatable check ends as the desktop editor's does (its answer and the route).
check("editor: the bar's Play-test and Beatable? buttons", async (browser) => {
  const context = await browser.newContext();
  const page = await context.newPage();
  await page.goto(`${siteUrl}/editor.html?scale=1&aspect=0&level=0.lev`);
  await page.mouse.move(RestingPointer.x, RestingPointer.y);
  await waitForPictures(page, 5);
  const editing = await canvasPixels(page);

  await editorBarKey(page, 'F5');
  await page.mouse.move(RestingPointer.x, RestingPointer.y);
  await waitForMorePictures(page, 10);
  assert.notDeepStrictEqual(await canvasPixels(page), editing, 'Play-test did not start the game');
  await page.keyboard.press('Escape');
  await waitForMorePictures(page, 10);
  assert.deepStrictEqual(await canvasPixels(page), editing, 'Play-test did not come back to the editor');

  const beatableDemo = writeDemo('f9.dem', [`0 mouse ${Middle.x} ${Middle.y}`,
                                            `1 mouse ${Math.floor(RestingPointer.x)} ${Math.floor(RestingPointer.y)}`,
                                            '5 keys scan:43']);
  const beatablePng = editorScreenshotOf({demo: beatableDemo, level: '0.lev', picture: 60, name: 'f9.png'});
  await editorBarKey(page, 'F9');
  await page.mouse.move(RestingPointer.x, RestingPointer.y);
  await waitForSamePicture(page, '"Beatable in 17 frames" and the route', beatablePng);
  await context.close();
});

// The recovery copy is kept in the site's storage: a reloaded editor offers it, loads it with
// --recover, and no longer offers it once the level is saved.
check('editor: a recovery copy survives a reload and is offered until saved', async (browser) => {
  const context = await browser.newContext();
  const page = await context.newPage();
  const editor = `${siteUrl}/editor.html?scale=1&aspect=0`;
  await page.goto(editor);
  await waitForPictures(page, 5);
  const offered = () => inPage(page, 'looking for the offer', () => !document.getElementById('recover').hidden);
  assert(!(await offered()), 'a fresh site offers a recovery copy');
  await page.keyboard.press('p');
  await waitForMorePictures(page, 3);
  await page.mouse.click(100.5, 100.5, {button: 'right'});
  await waitForMorePictures(page, 3);
  await page.mouse.click(RestingPointer.x, RestingPointer.y);
  await waitForMorePictures(page, 3);
  const placed = await canvasPixels(page);
  await waitUntil(page, 'waiting for the offer in the page that made the copy',
                  () => !document.getElementById('recover').hidden);

  await page.reload();
  await waitForPictures(page, 5);
  await waitUntil(page, 'waiting for the offer after a reload', () => !document.getElementById('recover').hidden);
  await page.click('#recover');
  await page.waitForURL(/recover/);
  await page.mouse.move(RestingPointer.x, RestingPointer.y);
  await waitForPictures(page, 5);
  await waitForMorePictures(page, 3);
  // The tool bar's rows aside, and the message under it that names the copy recovered.
  const below = GameWidth * 4 * 24;
  assert.deepStrictEqual((await canvasPixels(page)).slice(below), placed.slice(below),
                         'the recovered level looks different');

  await saveInEditor(page, 'recovered.lev');
  await new Promise((resolve) => setTimeout(resolve, 2500));  // the state folder is stored every second
  await page.goto(editor);
  await waitForPictures(page, 5);
  await storageIdle(page);
  assert(!(await offered()), 'a saved level is still offered for recovery');
  await context.close();
});

check('touch: the editor places a platform with a long press and a tap; letters from the Keyboard button', async (browser) => {
  const context = await touchContext(browser);
  const page = await context.newPage();
  await page.goto(`${siteUrl}/editor.html?scale=1&aspect=0`);
  await waitForPictures(page, 5);
  const canvas = await inPage(page, 'placing the canvas',
                              () => document.getElementById('screen').getBoundingClientRect().toJSON());
  const at = (x, y) => ({x: canvas.x + x + 0.5, y: canvas.y + y + 0.5});
  // The device's keyboard types into the focused text field.
  await page.tap('#keyboard');
  await page.keyboard.type('p');
  await waitForMorePictures(page, 3);
  // Real touches: a long press for the first corner, a tap for the second.
  const touch = await context.newCDPSession(page);
  await touch.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [at(100, 100)]});
  await page.waitForTimeout(800);
  await touch.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
  await waitForMorePictures(page, 3);
  assert.strictEqual(countColour(await canvasPixels(page), [0xAA, 0x55, 0x00], 10), 0,
                     'the long press alone placed a platform');
  const second = at(200, 150);
  await page.touchscreen.tap(second.x, second.y);
  await waitForMorePictures(page, 3);
  assert(countColour(await canvasPixels(page), [0xAA, 0x55, 0x00], 10) > 90 * 40, 'no platform was placed');
  await context.close();
});

check('gamepad: the d-pad and the left stick steer Tibo through level 0, a shoulder clicks on, the right stick moves the pointer', async (browser) => {
  const {keys, completionPicture, donePng} = levelZeroRun({fromTitle: false});
  // After the completion screen, the right shoulder (the left mouse button) goes on to level 1.
  const clickPicture = completionPicture + 2;
  const nextPicture = clickPicture + 40;
  const nextDemo = writeDemo('level0-then-click.dem', [
    ...fs.readFileSync(path.join(work, 'level0-from-command-line.dem'), 'utf8').split('\n').filter((line) => /^\d/.test(line)),
    `${clickPicture} mouse ${Middle.x} ${Middle.y} left`, `${clickPicture + 1} mouse ${Middle.x} ${Middle.y}`]);
  const nextPng = screenshotOf({demo: nextDemo, tail: ['0.lev'], picture: nextPicture, name: 'level1.png'});

  const Buttons = {up: 0, down: 1, left: 14, right: 15};  // A, B and the d-pad
  const input = {};
  const add = (picture, ...changes) => { (input[picture] = input[picture] || []).push(...changes.map((pad) => ({pad}))); };
  let rights = 0;
  for (const key of keys) {
    assert(key.name in Buttons, `no pad control for ${key.name}`);
    if (key.name === 'right' && rights++ % 2 === 1) {
      add(key.picture, {axis: 0, value: 1});  // every other right on the left stick
      add(key.picture + 1, {axis: 0, value: 0});
    } else {
      add(key.picture, {button: Buttons[key.name], pressed: true});
      add(key.picture + 1, {button: Buttons[key.name], pressed: false});
    }
  }
  add(clickPicture, {button: 5, pressed: true});
  add(clickPicture + 1, {button: 5, pressed: false});
  const address = '/index.html?scale=1&aspect=0&level=0.lev';
  const title = '/index.html?scale=1&aspect=0&pad';
  const context = await browser.newContext();
  await context.addInitScript(installPlan, {
    [address]: {pad: true, input, captures: {[completionPicture]: 'done', [nextPicture]: 'next'}},
    // The right stick up and to the left, held: the pointer ends in the top-left corner.
    [title]: {pad: true, input: {3: [{pad: {axis: 2, value: -1}}, {pad: {axis: 3, value: -1}}]}, captures: {2: 'start'}},
  });
  const page = await context.newPage();
  await page.goto(siteUrl + address);
  await waitForPictures(page, nextPicture + 1);
  await expectSamePicture(page, 'completion screen steered by the pad', donePng,
                          {capture: 'done', ignore: [FinishTimeLine]});
  await expectSamePicture(page, 'level 1 after the shoulder', nextPng, {capture: 'next', ignore: [HudClockArea]});

  await page.goto(siteUrl + title);
  await waitForPictures(page, 3);
  await page.waitForTimeout(1500);
  await waitForMorePictures(page, 2);
  // The pointer's top line, from (x - 1, y) to (x + 6, y), white along the top row.
  const corner = await inPage(page, 'looking at the top-left corner', () => {
    const canvas = document.getElementById('screen');
    const white = (pixels) => [0, 1, 2, 3, 4, 5, 6].every((x) => pixels[x * 4] === 255 && pixels[x * 4 + 1] === 255);
    return {before: white(window.__captures.start),
            after: white(canvas.getContext('2d').getImageData(0, 0, 7, 1).data)};
  });
  assert(!corner.before, 'the pointer was in the corner from the start');
  assert(corner.after, 'the right stick did not bring the pointer to the top-left corner');
  await context.close();
});

// The bar's Delete arms itself; the next click, or tap, on the picture removes what lies there and
// nothing else, as Del with the pointer there does on the desktop (the pointer has crossed the
// picture's edge on its way to the button). Another click on the button disarms it.
check("editor: the bar's Delete removes what is clicked or tapped next", async (browser) => {
  const high = {x: 610, y: 140};   // on 0.lev's wall at 600,110 - 625,170
  const floor = {x: 300, y: 178};  // on its floor, 0,170 - 640,185
  const demo = (...points) => writeDemo(`delete-${points.length}.dem`, [
    `0 mouse ${Middle.x} ${Middle.y}`,
    ...points.flatMap((point, i) => [`${1 + 4 * i} mouse ${point.x} ${point.y}`, `${3 + 4 * i} keys scan:53`]),
    `${1 + 4 * points.length} mouse ${Math.floor(RestingPointer.x)} ${Math.floor(RestingPointer.y)}`]);
  const onePng = editorScreenshotOf({demo: demo(high), level: '0.lev', picture: 40, name: 'delete-one.png'});
  const twoPng = editorScreenshotOf({demo: demo(high, floor), level: '0.lev', picture: 40, name: 'delete-two.png'});
  const address = `${siteUrl}/editor.html?scale=1&aspect=0&level=0.lev`;

  const context = await browser.newContext();
  const page = await context.newPage();
  await page.goto(address);
  await waitForPictures(page, 5);
  await page.mouse.move(RestingPointer.x, RestingPointer.y);
  await waitForMorePictures(page, 3);
  const untouched = await canvasPixels(page);
  await page.click('#delete');
  assert.strictEqual(await barStatus(page), 'Click the object to delete');
  await page.click('#delete');  // disarmed: the click on the floor below is the editor's own
  await page.mouse.click(floor.x + 0.5, floor.y + 0.5);
  await page.mouse.move(RestingPointer.x, RestingPointer.y);
  await waitForMorePictures(page, 5);
  assert.deepStrictEqual((await canvasPixels(page)).slice(GameWidth * 4 * 10), untouched.slice(GameWidth * 4 * 10),
                         'a click after Delete was disarmed removed something');
  await page.click('#delete');
  await page.mouse.click(high.x + 0.5, high.y + 0.5);
  await page.mouse.move(RestingPointer.x, RestingPointer.y);
  await waitForSamePicture(page, 'the level without the clicked wall', onePng);
  assert.notStrictEqual(await barStatus(page), 'Click the object to delete');
  await context.close();

  const touch = await touchContext(browser);
  const tablet = await touch.newPage();
  await tablet.goto(address);
  await waitForPictures(tablet, 5);
  const canvas = await inPage(tablet, 'placing the canvas',
                              () => document.getElementById('screen').getBoundingClientRect().toJSON());
  for (const point of [high, floor]) {
    await tablet.tap('#delete');
    await tablet.touchscreen.tap(canvas.x + point.x + 0.5, canvas.y + point.y + 0.5);
    await waitForMorePictures(tablet, 3);
  }
  await tablet.mouse.move(canvas.x + RestingPointer.x, canvas.y + RestingPointer.y);
  await waitForSamePicture(tablet, 'the level without the two tapped objects', twoPng);
  await touch.close();
});

// With Caps Lock on, Ctrl+Z comes as Ctrl with "Z" and no Shift: an undo, as Ctrl+Shift+Z (in
// either case) is a redo.
check('editor: Ctrl+Z undoes with Caps Lock on, Ctrl+Shift+Z redoes; the bar sends Select, Overview, Grid and Save', async (browser) => {
  const context = await browser.newContext();
  const page = await context.newPage();
  await page.goto(`${siteUrl}/editor.html?scale=1&aspect=0`);
  await waitForPictures(page, 5);
  const platformColour = [0xAA, 0x55, 0x00];
  const platformPixels = async () => countColour(await canvasPixels(page), platformColour, 10);
  await page.keyboard.press('p');
  await waitForMorePictures(page, 3);
  await page.mouse.click(100.5, 100.5, {button: 'right'});
  await waitForMorePictures(page, 3);
  await page.mouse.click(200.5, 150.5);
  await waitForMorePictures(page, 3);
  const placed = await platformPixels();
  assert(placed > 90 * 40, 'no platform was placed');
  const steps = [['Control+Z', 0, 'Ctrl+Z with Caps Lock did not undo'],
                 ['Control+Shift+z', placed, 'Ctrl+Shift+Z with Caps Lock did not redo'],
                 ['Control+z', 0, 'Ctrl+Z did not undo'],
                 ['Control+Shift+Z', placed, 'Ctrl+Shift+Z did not redo']];
  for (const [keys, expected, what] of steps) {
    await page.keyboard.press(keys);
    await waitForMorePictures(page, 3);
    assert.strictEqual(await platformPixels(), expected, what);
  }

  // The bar's buttons for keys a browser may keep (Tab, Ctrl+S) reach the program as those keys.
  await inPage(page, 'watching the keys the program reads', () => {
    window.__keysRead = [];
    const next = window.tibo.nextEvent;
    window.tibo.nextEvent = () => {
      const event = next();
      if (event && event.kind === window.tibo.input.Kind.KeyPressed) {
        window.__keysRead.push(`${event.flags & window.tibo.input.Flag.Ctrl ? 'Ctrl+' : ''}${event.key}`);
      }
      return event;
    };
  });
  for (const label of ['Select', 'Overview', 'Grid', 'Save']) {
    await page.click(`#editor-keys button:text-is("${label}")`);
  }
  await waitForMorePictures(page, 3);
  assert.deepStrictEqual(await inPage(page, 'reading the keys', () => window.__keysRead),
                         ['s', 'Tab', 'g', 'Ctrl+s']);
  await context.close();
});

// Share puts the level file being edited into the address; that address opens it in the editor,
// index.html with it plays it, both through the file SHARED.LEV of the site's storage. A link cut
// short opens no level (not the one shared before), and a level too large for a link is refused.
check('Share: a level through the address into the game and the editor', async (browser) => {
  const playPng = screenshotOf({demo: pointerAtMiddle, tail: ['1.lev'], picture: 5, name: 'shared-play.png'});
  const editPng = editorScreenshotOf({demo: pointerAtMiddle, level: '1.lev', picture: 5, name: 'shared-edit.png'});
  const context = await browser.newContext();
  const page = await context.newPage();
  await page.goto(`${siteUrl}/editor.html?scale=1&aspect=0&level=1.lev`);
  await waitForPictures(page, 5);
  await page.click('#share');
  await waitUntil(page, 'waiting for the link', () => location.hash.startsWith('#level='));
  assert.match(await barStatus(page), /^The address now opens 1\.lev as last saved/);
  const link = await inPage(page, 'reading the address', () => location.hash);
  assert.match(link, /^#level=[A-Za-z0-9_-]+$/);
  const playLink = await inPage(page, 'reading the Play link', () => document.querySelector('#bar a').href);
  assert(playLink.endsWith(`/index.html${link}`), `the Play link is ${playLink}`);

  const game = '/index.html?scale=1&aspect=0';
  const edit = '/editor.html?scale=1&aspect=0';
  await context.addInitScript(installPlan, {[game]: {input: {}, captures: {5: 'play'}},
                                            [edit]: {input: {}, captures: {5: 'edit'}}});
  const player = await context.newPage();
  await player.goto(siteUrl + game + link);
  await waitForPictures(player, 6);
  await expectSamePicture(player, 'the shared level in the game', playPng,
                          {capture: 'play', ignore: [HudClockArea]});
  const editorPage = await context.newPage();
  await editorPage.goto(siteUrl + edit + link);
  await waitForPictures(editorPage, 6);
  await expectSamePicture(editorPage, 'the shared level in the editor', editPng, {capture: 'edit'});
  await storageIdle(editorPage);
  assert((await storedFiles(editorPage)).includes('SHARED.LEV'), 'the shared level is not kept in the site');
  const kept = await inPage(editorPage, 'reading SHARED.LEV', () => Array.from(window.Module.FS.readFile('/levels/SHARED.LEV')));
  assert(Buffer.from(kept).equals(fs.readFileSync(path.join(levelsCopy, '1.lev'))), 'the link changed the bytes');

  // Another link pasted over the address opens its level too.
  await player.evaluate((cut) => { location.hash = cut; }, link.slice(0, -12));
  await player.waitForURL((url) => url.hash.length === link.length - 12);
  await waitUntil(player, 'waiting for the word on the link',
                  () => /^The link's level could not be read/.test(document.getElementById('status').textContent));
  await waitForPictures(player, ErrorPicture + 1);
  assert(await showsTheErrorScreen(player), 'a link cut short does not end on the error screen');

  // Bytes that no deflate squeezes: more than a link holds.
  const large = path.join(work, 'LARGE.LEV');
  fs.writeFileSync(large, require('crypto').randomBytes(100 * 1024));
  await page.setInputFiles('#upload-file', large);
  await waitUntil(page, 'waiting for LARGE.LEV in the list',
                  () => [...document.getElementById('files').options].some((o) => o.value === 'LARGE.LEV'));
  await page.goto(`${siteUrl}/editor.html?scale=1&aspect=0&level=LARGE.LEV`);
  await waitForPictures(page, 5);
  await page.click('#share');
  await waitUntil(page, 'waiting for the refusal', () => /too large for a link/.test(document.getElementById('status').textContent));
  assert.strictEqual(await inPage(page, 'reading the address', () => location.hash), '');
  await context.close();
});

(async () => {
  let passed = 0;
  let failed = 0;
  let browser = null;
  try {
    // Chromium's sandbox refuses to start as root; playwright passes --no-sandbox without it.
    const asRoot = process.getuid && process.getuid() === 0;
    browser = await withTimeout(chromium.launch({executablePath: process.env.CHROMIUM, chromiumSandbox: !asRoot}),
                                BrowserMs, 'starting chromium');
  } catch (error) {
    failed = checks.length;
    console.log(`FAIL  ${error.message}`);
  }
  const only = process.env.TIBO_BROWSER_CHECKS ? new RegExp(process.env.TIBO_BROWSER_CHECKS) : null;
  for (const {name, run} of browser ? checks.filter((c) => !only || only.test(c.name)) : []) {
    const started = Date.now();
    try {
      await withTimeout(run(browser), CheckMs, name);
      ++passed;
      console.log(`ok    ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
    } catch (error) {
      ++failed;
      console.log(`FAIL  ${name}: ${error.message}`);
    }
  }
  if (browser) await withTimeout(browser.close(), BrowserMs, 'closing chromium').catch(() => {});
  if (Object.keys(figures).length) {
    console.log(`figures: first picture ${figures.firstPictureMs} ms after the page started loading; ` +
                `${figures.msPerPlayFrame} ms of work per frame of play`);
  }
  console.log(`${passed} passed, ${failed} failed`);
  process.exit(failed ? 1 : 0);
})();
