'use strict';
// The examples built into the page: a menu of the example programs, sources and exercises of
// the workbench, each opened as the file of that name would be.

const Examples = (() => {
  function files() {
    try {
      return JSON.parse(document.getElementById('ZantoExamples').textContent);
    } catch {
      return {};
    }
  }

  // open(file): what the page does with a file picked or dropped.
  function install(menu, open) {
    const all = files();
    for (const name of Object.keys(all).sort()) {
      const item = document.createElement('button');
      item.id = `Example.${name}`;
      item.textContent = name;
      item.addEventListener('click', () => {
        const bytes = Uint8Array.from(atob(all[name]), (c) => c.charCodeAt(0));
        open(new File([bytes], name));
      });
      menu.appendChild(item);
    }
  }

  return { install };
})();
