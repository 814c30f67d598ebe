'use strict';
// The grading worker: a second instance of the module, so that a long grading never holds up
// the page. It is given the module's bytes and the catalogue's entries, then one grading at a time: the program as the
// machine-code file "保存" writes it and the exercise file; it answers with the exercise window's
// texts, in the page's language, and tells how far it has come on the way, at most every 50 ms.

let loading = null; // the module, once its bytes have come
let lastTold = 0;
self.onmessage = async ({ data }) => {
  if (data.module) {
    loading = ZantoCore.load(data.module, (done, total) => {
      const now = performance.now();
      if (now - lastTold < 50) return;
      lastTold = now;
      self.postMessage({ progress: total > 0 ? Math.min(1, done / total) : 0 });
    }).then((core) => {
      if (data.catalogue) core.useCatalogue(data.catalogue);
      return core;
    });
    // The page's language: the window's texts come from the same catalogue as the page's.
    if (data.catalogue) loading = loading.then((core) => { core.useCatalogue(data.catalogue); return core; });
    return;
  }
  // A grading asked for while the module still compiles waits for it.
  const core = await loading;
  const opened = core.exerciseOpen(data.exercise.name, data.exercise.bytes);
  if (!opened.ok) {
    self.postMessage({ view: opened });
    return;
  }
  core.loadHex('Mem', data.program);
  self.postMessage({ view: core.exerciseGrade() });
};
