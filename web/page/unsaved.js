'use strict';
// Work the student has not saved: the words and comment typed into memory, and the source typed
// into the editor. Where the browser cannot keep the work (keep.js), leaving the page (a reload,
// a closed tab) with either asks first; a save, a load or a link that replaces it makes it saved
// again.

const Unsaved = (() => {
  const parts = new Set(); // 'memory', 'source'

  window.addEventListener('beforeunload', (event) => {
    if (!parts.size || Keep.keeping) return;
    event.preventDefault();
    event.returnValue = ''; // older browsers ask only when this is set
  });

  return {
    changed(part) { parts.add(part); },
    saved(part) { parts.delete(part); },
    has(part) { return parts.has(part); },
  };
})();
