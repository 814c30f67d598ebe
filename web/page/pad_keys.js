'use strict';
// The pad from the keyboard: while focus is in the pad's window, a keyboard key holds down the
// pad key whose caption it types ("0" to "F", "+", "-", "*", "/"; Enter for "ENTER") for as
// long as it is held, as the pointer does; Delete and Backspace stand for "CL", and Space holds
// the pad key that has focus.

const PadKeys = (() => {
  const byKey = new Map(); // event.key -> { button, press, release }
  const byButton = new Map();
  let held = null; // { key, entry }

  const keysOf = (caption) => {
    if (caption === 'ENTER') return ['Enter'];
    if (caption === 'CL') return ['Delete', 'Backspace'];
    return caption.length === 1 ? [caption, caption.toLowerCase()] : [];
  };

  function release() {
    if (!held) return;
    held.entry.button.classList.remove('pressed');
    held.entry.release();
    held = null;
  }

  function entryFor(event) {
    if (event.key === ' ') return byButton.get(document.activeElement) || null;
    return byKey.get(event.key) || null;
  }

  return {
    // A pad key: its button, and what pressing and letting go of it do.
    add(button, press, release) {
      const entry = { button, press, release };
      byButton.set(button, entry);
      for (const key of keysOf(button.textContent)) byKey.set(key, entry);
    },
    install(win) {
      // The window itself takes focus where a click lands beside the keys.
      win.tabIndex = -1;
      win.addEventListener('keydown', (event) => {
        if (event.ctrlKey || event.altKey || event.metaKey) return;
        const entry = entryFor(event);
        if (!entry) return;
        event.preventDefault();
        if (event.repeat || held?.entry === entry) return;
        release();
        held = { key: event.key, entry };
        entry.button.classList.add('pressed');
        entry.press();
      });
      win.addEventListener('keyup', (event) => {
        if (held && (event.key === held.key || event.key.toLowerCase() === held.key.toLowerCase())) {
          event.preventDefault();
          release();
        }
      });
      win.addEventListener('focusout', (event) => {
        if (!win.contains(event.relatedTarget)) release();
      });
    },
  };
})();
