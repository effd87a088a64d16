// editor.html's own buttons: the editor's keys that the browser may keep for itself (F5 reloads,
// F9 is taken by some), sent to the program as the keyboard sends them, and the offer of the
// recovery copy a former page left, which starts the editor again with --recover.
'use strict';

(function () {
  const page = window.tibo;
  const {Kind, Flag, push} = page.input;

  for (const button of document.querySelectorAll('#editor-keys button')) {
    const key = button.dataset.key;
    const event = {key, code: button.dataset.code || key,
                   flags: button.hasAttribute('data-ctrl') ? Flag.Ctrl : 0};
    button.addEventListener('click', () => {
      push({kind: Kind.KeyPressed, ...event});
      push({kind: Kind.KeyReleased, ...event});
    });
  }

  const recover = document.getElementById('recover');
  page.onStorage = () => { recover.hidden = page.recoveryCopies().length === 0; };
  recover.addEventListener('click', () => {
    const query = new URLSearchParams(location.search);
    query.delete('level');
    query.set('recover', '');
    location.search = query.toString();
  });
})();
