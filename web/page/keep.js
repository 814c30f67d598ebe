'use strict';
// Work kept in the browser across reloads and closed tabs, one record per page file: memory and
// comment and clock as the module writes a link, the breakpoints, the editor's source, the open windows, the
// trainers' values as their models give them, and the opened exercise. Where the browser refuses its storage (some private windows) the page still
// works and says once that it cannot keep the work.

const Keep = (() => {
  const key = `zanto.work:${location.pathname}`;
  let storage = null;
  let hooks = null;
  let timer = 0;

  function available() {
    try {
      const s = window.localStorage;
      const probe = `${key}:probe`;
      s.setItem(probe, '1');
      s.removeItem(probe);
      return s;
    } catch {
      return null;
    }
  }

  function read() {
    if (!storage) return null;
    try {
      const kept = JSON.parse(storage.getItem(key) || 'null');
      return kept && typeof kept === 'object' && typeof kept.link === 'string' ? kept : null;
    } catch {
      return null; // a record spoilt by hand: as if nothing were kept
    }
  }

  function save() {
    timer = 0;
    if (!storage) return;
    try {
      storage.setItem(key, JSON.stringify(hooks.collect()));
    } catch {
      // A full storage keeps the last record that fitted; the page goes on.
    }
  }

  return {
    // Starts keeping; returns what was kept, or null.
    install(theHooks) {
      hooks = theHooks;
      storage = available();
      if (!storage) {
        hooks.message(T('このウィンドウではブラウザに作業を保存できません．ページを閉じると，入力したプログラムは失われます．'));
        return null;
      }
      window.addEventListener('pagehide', save);
      document.addEventListener('visibilitychange', () => {
        if (document.visibilityState === 'hidden') save();
      });
      return read();
    },
    // After a change: saved soon, once for a burst of changes.
    changed() {
      if (storage && !timer) timer = setTimeout(save, 300);
    },
    saveNow: save,
    get keeping() { return storage !== null; },
  };
})();
