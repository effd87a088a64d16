// The controls of phones, tablets and gamepads, for either page (loaded after tibo_page.js):
// - on a phone or tablet (or with ?touch=1; ?touch=0 never) on-screen keys beside or below the
//   picture: a tap is one key press, a held key repeats as a held key of the keyboard does, and
//   several fingers work at once;
// - a touch on the picture moves the pointer there and holds the left mouse button; a long press
//   or a second finger holds the right one instead;
// - a Keyboard button that brings up the device's own keyboard for letters, through a hidden
//   text field;
// - the gamepads of the Gamepad API, read each time the program reads its input; the program
//   gives their buttons and sticks their meaning. `window.tibo.gamepads` may be replaced (tests
//   put a scripted pad there).
'use strict';

(function () {
  const page = window.tibo;
  const {Kind, ProgramKeys, push, stagePoint} = page.input;
  const LongPressMs = 500;
  const LongPressSlackPx = 12;  // a finger that moves further is dragging, not pressing long

  // --- gamepads

  page.gamepads = () => (navigator.getGamepads ? navigator.getGamepads() : []);
  const padsSeen = new Map();  // pad index -> {buttons: [pressed], axes: [value]}

  // Read at the first input reading after each picture, and every few milliseconds while a
  // screen waits without pictures.
  const PadReadingMs = 4;
  let padsReadAt = -Infinity;
  let padsReadAfterPicture = -1;

  page.input.pollPads = () => {
    const now = performance.now();
    if (padsReadAfterPicture === page.pictures && now - padsReadAt < PadReadingMs) return;
    padsReadAfterPicture = page.pictures;
    padsReadAt = now;
    let pads = [];
    try {
      pads = Array.from(page.gamepads() || []);
    } catch (error) {
      // A browser that refuses the Gamepad API has no pads.
    }
    const present = new Set();
    for (const pad of pads) {
      if (!pad || pad.connected === false) continue;
      present.add(pad.index);
      if (!padsSeen.has(pad.index)) padsSeen.set(pad.index, {buttons: [], axes: []});
      const seen = padsSeen.get(pad.index);
      Array.from(pad.buttons || []).forEach((button, index) => {
        const pressed = typeof button === 'object' ? !!button.pressed : button > 0.5;
        if (pressed === !!seen.buttons[index]) return;
        seen.buttons[index] = pressed;
        push({kind: pressed ? Kind.PadPressed : Kind.PadReleased, pad: pad.index, button: index});
      });
      Array.from(pad.axes || []).forEach((value, index) => {
        if (value === (seen.axes[index] || 0)) return;
        seen.axes[index] = value;
        push({kind: Kind.PadMoved, pad: pad.index, button: index, x: value});
      });
    }
    for (const index of [...padsSeen.keys()]) {
      if (present.has(index)) continue;
      padsSeen.delete(index);
      push({kind: Kind.PadGone, pad: index});
    }
  };

  // --- touch

  const query = new URLSearchParams(location.search);
  // A finger as the main pointer: phones and tablets, not laptops that also have a touch screen.
  const touchScreen = window.matchMedia('(pointer: coarse)').matches;
  const touchMode = query.get('touch') === '1' || (query.get('touch') !== '0' && touchScreen);
  if (!touchMode) return;
  document.body.classList.add('touch');

  const stage = document.getElementById('stage');
  const element = (tag, properties) => Object.assign(document.createElement(tag), properties);

  // On-screen keys: each press and release goes the way of the keyboard's, under a code of its
  // own so that its release is matched with its press.
  const Keys = [
    {group: 'steer', key: 'ArrowLeft', label: '\u2190', title: 'left'},
    {group: 'steer', key: 'ArrowRight', label: '\u2192', title: 'right'},
    {group: 'act', key: 'ArrowUp', label: '\u2191', title: 'jump'},
    {group: 'act', key: 'ArrowDown', label: '\u2193', title: 'brake'},
    {group: 'act', key: 'Escape', label: 'Esc', title: 'Esc'},
  ];
  const pressKey = (key) => push({kind: Kind.KeyPressed, key, code: `Touch${key}`, flags: 0});
  const releaseKey = (key) => push({kind: Kind.KeyReleased, key, code: `Touch${key}`, flags: 0});

  const groups = {};
  for (const name of ['steer', 'act']) {
    groups[name] = element('div', {id: `touch-${name}`, className: 'touch-keys'});
    document.body.append(groups[name]);
  }
  for (const {group, key, label, title} of Keys) {
    const button = element('button', {textContent: label, title, className: 'touch-key'});
    button.dataset.key = key;
    const fingers = new Set();
    const down = () => {
      button.classList.add('held');
      pressKey(key);
    };
    const up = () => {
      button.classList.remove('held');
      releaseKey(key);
    };
    button.addEventListener('touchstart', (event) => {
      event.preventDefault();
      for (const touch of event.changedTouches) {
        fingers.add(touch.identifier);
        down();
      }
    }, {passive: false});
    const lift = (event) => {
      event.preventDefault();
      for (const touch of event.changedTouches) {
        if (fingers.delete(touch.identifier)) up();
      }
    };
    button.addEventListener('touchend', lift, {passive: false});
    button.addEventListener('touchcancel', lift, {passive: false});
    // A mouse works the keys too (?touch=1 on a desktop).
    let mouseHeld = false;
    button.addEventListener('mousedown', (event) => {
      event.preventDefault();
      mouseHeld = true;
      down();
    });
    const mouseUp = () => {
      if (!mouseHeld) return;
      mouseHeld = false;
      up();
    };
    button.addEventListener('mouseup', mouseUp);
    button.addEventListener('mouseleave', mouseUp);
    button.addEventListener('contextmenu', (event) => event.preventDefault());
    groups[group].append(button);
  }

  // The picture: the first finger is the pointer with the left button held; held still for a
  // while, or joined by a second finger, it holds the right button instead.
  let pointerFinger = null;   // the identifier of the finger that steers, while one does
  let fingersOnStage = 0;
  let held = null;            // the page's number of the button held: 0 left, 2 right
  let start = null;
  let last = null;
  let longPress = null;
  let takenFinger = null;     // a finger whose press the page took for itself (the bar's Delete)

  const mouseButton = (kind, number, point) => push({kind, button: number, ...point});
  function holdRight() {
    clearTimeout(longPress);
    longPress = null;
    if (held === 2 || !last) return;
    if (held === 0) mouseButton(Kind.ButtonReleased, 0, last);
    mouseButton(Kind.ButtonPressed, 2, last);
    held = 2;
  }
  function letGo() {
    clearTimeout(longPress);
    longPress = null;
    if (held !== null) mouseButton(Kind.ButtonReleased, held, last);
    held = null;
  }

  stage.addEventListener('touchstart', (event) => {
    event.preventDefault();
    for (const touch of event.changedTouches) {
      ++fingersOnStage;
      if (pointerFinger === null && held === null && takenFinger === null &&
          page.input.takePicturePress && page.input.takePicturePress(stagePoint(touch))) {
        takenFinger = touch.identifier;
      } else if (pointerFinger === null && held === null) {
        pointerFinger = touch.identifier;
        start = last = stagePoint(touch);
        push({kind: Kind.PointerMoved, ...last});
        mouseButton(Kind.ButtonPressed, 0, last);
        held = 0;
        longPress = setTimeout(holdRight, LongPressMs);
      } else if (pointerFinger !== null) {
        holdRight();
      }
    }
  }, {passive: false});

  stage.addEventListener('touchmove', (event) => {
    event.preventDefault();
    for (const touch of event.changedTouches) {
      if (touch.identifier !== pointerFinger) continue;
      last = stagePoint(touch);
      push({kind: Kind.PointerMoved, ...last});
      if (Math.hypot(last.x - start.x, last.y - start.y) > LongPressSlackPx) {
        clearTimeout(longPress);
        longPress = null;
      }
    }
  }, {passive: false});

  const liftFromStage = (event) => {
    event.preventDefault();
    for (const touch of event.changedTouches) {
      fingersOnStage = Math.max(0, fingersOnStage - 1);
      if (touch.identifier === takenFinger) takenFinger = null;
      if (touch.identifier === pointerFinger) {
        last = stagePoint(touch);
        letGo();
        pointerFinger = null;
      }
    }
    if (fingersOnStage === 0 && pointerFinger === null) letGo();
  };
  stage.addEventListener('touchend', liftFromStage, {passive: false});
  stage.addEventListener('touchcancel', liftFromStage, {passive: false});

  // Letters, digits and Enter from the device's own keyboard.
  const text = element('input', {id: 'touch-text', type: 'text', autocomplete: 'off',
                                 spellcheck: false});
  text.setAttribute('autocapitalize', 'off');
  text.setAttribute('autocorrect', 'off');
  text.setAttribute('aria-label', 'Keys for the program');
  document.body.append(text);
  text.addEventListener('keydown', (event) => {
    if (!ProgramKeys.has(event.key)) return;
    event.preventDefault();
    push({kind: Kind.KeyPressed, key: event.key, code: `Text${event.key}`, flags: 0});
  });
  text.addEventListener('keyup', (event) => {
    if (ProgramKeys.has(event.key)) {
      push({kind: Kind.KeyReleased, key: event.key, code: `Text${event.key}`, flags: 0});
    }
  });
  text.addEventListener('input', (event) => {
    if (event.inputType === 'deleteContentBackward') {
      push({kind: Kind.KeyPressed, key: 'Backspace', code: 'TextBackspace', flags: 0});
      push({kind: Kind.KeyReleased, key: 'Backspace', code: 'TextBackspace', flags: 0});
    }
    for (const character of text.value) {
      push({kind: Kind.KeyPressed, key: character, code: 'Text', flags: 0});
      push({kind: Kind.KeyReleased, key: character, code: 'Text', flags: 0});
    }
    text.value = '';
  });
  const keyboard = element('button', {id: 'keyboard', textContent: 'Keyboard',
                                      title: 'Letters and digits for the program'});
  keyboard.addEventListener('click', () => text.focus());
  const bar = document.getElementById('bar');
  bar.insertBefore(keyboard, bar.children[1] || null);
})();
