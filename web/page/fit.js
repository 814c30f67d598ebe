'use strict';
// Small screens: a window wider than the page shrinks to the page's width, diagrams and all, so
// that nothing scrolls sideways; on a wide screen every window keeps the desktop's pixels.

const Fit = (() => {
  const scaled = 'zoom' in document.documentElement.style;

  function fit() {
    // Taking a window's zoom off to measure it widens the page for a moment, which sends a
    // phone's browser back to the top: the page is put back where it was.
    const [x, y] = [window.scrollX, window.scrollY];
    const desk = document.getElementById('Desk');
    const room = desk.clientWidth - 20; // the desk's padding
    for (const win of desk.querySelectorAll(':scope > .window')) {
      if (win.hidden) continue;
      win.style.zoom = '';
      win.style.transform = '';
      win.style.marginBottom = '';
      const width = win.offsetWidth;
      if (width <= room) continue;
      const k = room / width;
      if (scaled) {
        win.style.zoom = String(k);
      } else {
        // Where zoom is not known, a transform, with the room it no longer takes given back.
        win.style.transformOrigin = '0 0';
        win.style.transform = `scale(${k})`;
        win.style.marginBottom = `${-(1 - k) * win.offsetHeight}px`;
        win.style.marginRight = `${-(1 - k) * width}px`;
      }
    }
    if (window.scrollX !== x || window.scrollY !== y) window.scrollTo(x, y);
  }

  let pending = 0;
  function soon() {
    if (!pending) pending = requestAnimationFrame(() => { pending = 0; fit(); });
  }
  window.addEventListener('resize', soon);
  // Windows shown, hidden, opened or closed change what has to fit. A text put into a box or a
  // status line does not: answering those would measure every window at every picture of a run.
  const reshapes = (record) => record.type === 'attributes' ||
    [...record.addedNodes, ...record.removedNodes].some((n) => n.nodeType === Node.ELEMENT_NODE);
  new MutationObserver((records) => { if (records.some(reshapes)) soon(); }).observe(document.body,
    { subtree: true, childList: true, attributes: true, attributeFilter: ['hidden'] });
  return { fit };
})();
