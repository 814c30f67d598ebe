'use strict';
// The menus from the keyboard, as on the desktop: Alt and the letter a menu shows opens it,
// the arrow keys move through its items and from menu to menu, Enter chooses, Escape closes.

const MenuKeys = (() => {
  const menus = () => [...document.querySelectorAll('#MenuBar .menu')];
  const items = (menu) => [...menu.querySelectorAll('.menu-items button')].filter((b) => !b.disabled);
  const openMenu = () => document.querySelector('#MenuBar .menu.open');

  function open(menu, close, focusFirst = true) {
    close();
    menu.classList.add('open');
    const first = items(menu)[0];
    if (focusFirst && first) first.focus();
    else menu.querySelector('.menu-title').focus();
  }

  // close(): closes every menu (the page's own).
  function install(close) {
    for (const menu of menus()) {
      const title = menu.querySelector('.menu-title');
      title.setAttribute('aria-haspopup', 'menu');
      menu.querySelector('.menu-items')?.setAttribute('role', 'menu');
      for (const item of menu.querySelectorAll('.menu-items button')) item.setAttribute('role', 'menuitem');
    }
    document.addEventListener('keydown', (event) => {
      if (event.altKey && !event.ctrlKey && /^[a-z]$/i.test(event.key)) {
        const letter = `(${event.key.toUpperCase()})`;
        const menu = menus().find((m) => m.querySelector('.menu-title').textContent.includes(letter));
        if (menu) {
          event.preventDefault();
          open(menu, close);
        }
        return;
      }
      const menu = openMenu();
      if (!menu) return;
      const list = items(menu);
      const at = list.indexOf(document.activeElement);
      const all = menus();
      const k = all.indexOf(menu);
      if (event.key === 'ArrowDown' || event.key === 'ArrowUp') {
        event.preventDefault();
        const step = event.key === 'ArrowDown' ? 1 : -1;
        list[(at + step + list.length) % list.length]?.focus();
      } else if (event.key === 'ArrowRight' || event.key === 'ArrowLeft') {
        event.preventDefault();
        open(all[(k + (event.key === 'ArrowRight' ? 1 : -1) + all.length) % all.length], close);
      } else if (event.key === 'Escape') {
        event.preventDefault();
        close();
        menu.querySelector('.menu-title').focus();
      }
    }, true);
  }

  return { install };
})();
