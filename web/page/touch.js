'use strict';
// Touch screens: what a mouse does by its right button or a key, a finger does by a long press
// or a button. A long press on a memory word marks or unmarks its breakpoint, and so does a tap
// while the breakpoint mode is on; on a touch screen a row of buttons stands for F2 to F8.

const Touch = (() => {
  const kLongPressMs = 600;

  // Calls action when the element is held down by a finger (or pen) for kLongPressMs without
  // moving away; the context menu that some browsers open for the same press is kept shut.
  function onLongPress(element, action) {
    let timer = 0;
    let start = null;
    const cancel = () => {
      if (timer) clearTimeout(timer);
      timer = 0;
    };
    element.addEventListener('pointerdown', (event) => {
      if (event.pointerType === 'mouse') return;
      start = [event.clientX, event.clientY];
      cancel();
      timer = setTimeout(() => {
        timer = 0;
        element.dataset.longPressed = '1';
        action();
      }, kLongPressMs);
    });
    element.addEventListener('pointermove', (event) => {
      if (start && Math.hypot(event.clientX - start[0], event.clientY - start[1]) > 10) cancel();
    });
    for (const end of ['pointerup', 'pointercancel', 'pointerleave']) element.addEventListener(end, cancel);
    element.addEventListener('contextmenu', (event) => {
      if (element.dataset.longPressed) {
        event.preventDefault();
        event.stopImmediatePropagation();
        delete element.dataset.longPressed;
      }
    }, true);
  }

  // The keys' buttons: each presses its menu item, shown where the main pointer is a finger.
  function keyButtons(bar, items) {
    for (const [key, item] of items) {
      const menuItem = document.getElementById(item);
      const button = document.createElement('button');
      button.id = `Touch.${key}`;
      button.textContent = `${key} ${menuItem.textContent.trim()}`;
      button.addEventListener('click', () => menuItem.click());
      bar.appendChild(button);
    }
    const coarse = window.matchMedia('(pointer: coarse)');
    const show = () => { bar.hidden = !coarse.matches; };
    coarse.addEventListener('change', show);
    show();
  }

  // The breakpoint mode's toggle button: while it is on, a tap or click on a memory word marks or
  // unmarks that word (toggle(i)) as the right button does, and the words take no typing, so that
  // a tap opens no on-screen keyboard. Returns the mode, for the long press to stand aside.
  function breakpointMode(button, boxes, toggle) {
    const mode = { on: false };
    const set = (on) => {
      mode.on = on;
      button.classList.toggle('selected', on);
      button.setAttribute('aria-pressed', String(on));
      boxes.forEach((box) => {
        if (!box.classList.contains('port')) box.readOnly = on;
        box.classList.toggle('marking', on);
      });
    };
    button.addEventListener('click', () => set(!mode.on));
    boxes.forEach((box, i) => box.addEventListener('click', () => {
      if (mode.on) toggle(i);
    }));
    set(false);
    return mode;
  }

  return { onLongPress, keyButtons, breakpointMode };
})();
