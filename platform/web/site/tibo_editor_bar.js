// editor.html's own buttons: the editor's keys that the browser may keep for itself (F5 reloads,
// F9 is taken by some, Tab and Ctrl+S too), sent to the program as the keyboard sends them;
// Delete, which removes the object clicked or tapped next (the pointer has left the picture for
// the button); Share; and the offer of the recovery copy a former page left, which starts the
// editor again with --recover.
'use strict';

(function () {
  const page = window.tibo;
  const {Kind, Flag, push} = page.input;
  const element = (id) => document.getElementById(id);
  const status = element('status');

  const pressKey = (event) => {
    push({kind: Kind.KeyPressed, ...event});
    push({kind: Kind.KeyReleased, ...event});
  };

  for (const button of document.querySelectorAll('#editor-keys button[data-key]')) {
    const key = button.dataset.key;
    const event = {key, code: button.dataset.code || key,
                   flags: button.hasAttribute('data-ctrl') ? Flag.Ctrl : 0};
    button.addEventListener('click', () => pressKey(event));
  }

  // Delete: armed by the button, spent by the next press on the picture, which moves the pointer
  // there and presses Del instead of a mouse button. The button again, or Esc, disarms it.
  const deleteButton = element('delete');
  const DeleteKey = {key: 'Delete', code: 'Delete', flags: 0};
  const Armed = 'Click the object to delete';
  function arm(armed) {
    deleteButton.classList.toggle('armed', armed);
    page.input.takePicturePress = armed ? deleteAt : null;
    if (armed) {
      status.textContent = Armed;
    } else if (status.textContent === Armed) {
      status.textContent = '';
    }
  }
  function deleteAt(point) {
    arm(false);
    page.input.pressAt(point, [{kind: Kind.KeyPressed, ...DeleteKey},
                               {kind: Kind.KeyReleased, ...DeleteKey}]);
    return true;
  }
  deleteButton.addEventListener('click', () => arm(!page.input.takePicturePress));
  window.addEventListener('keydown', (event) => {
    if (event.key === 'Escape' && page.input.takePicturePress === deleteAt) arm(false);
  });

  element('share').addEventListener('click', () => page.shareLevel());

  const recover = element('recover');
  page.onStorage = () => { recover.hidden = page.recoveryCopies().length === 0; };
  recover.addEventListener('click', () => {
    const query = new URLSearchParams(location.search);
    query.delete('level');
    query.set('recover', '');
    // A level of the address would be opened again instead of the copy.
    location.href = `${location.pathname}?${query.toString()}`;
  });
})();
