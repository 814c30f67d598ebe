'use strict';
// The compact main window "ZANTOs" (Form7), drawn from its tables in the module and painted from
// its panel; "サイズ変更" (F5) shows it in place of the full window, each with its own machine on
// the same memory. Its elements carry the window's name in front (Form7.Text20), as the full
// window's names are taken.

const Compact = (() => {
  // Read when the window is built, once the page has chosen its language.
  const runCaptions = () => ({
    Command6: T('ステップ実行'), Command14: T('フェッチ/実行'), Command7: T('自動'), Command3: T('リセット'),
  });
  let win = null;

  function place(n, [x, y, w, h]) {
    Object.assign(n.style, { left: `${x}px`, top: `${y}px`, width: `${w}px`, height: `${h}px` });
    return n;
  }
  function node(tag, id, className, text, parent) {
    const n = document.createElement(tag);
    if (id) n.id = `Form7.${id}`;
    if (className) n.className = className;
    if (text !== undefined) n.textContent = text;
    parent.appendChild(n);
    return n;
  }

  // The input port's box takes what the student types, as the desktop's does: the module reads
  // it (typed(text) answers why a text is refused, or ''), and a refused text keeps its red
  // frame and the reason, said under the window where a finger sees it too, until the student
  // types a value that fits.
  const kInputBox = 'Text16';
  let note = null;
  function showRefused(box, why) {
    box.classList.toggle('refused', why !== '');
    box.title = why;
    box.setAttribute('aria-invalid', String(why !== ''));
    note.textContent = why;
    note.hidden = why === '';
  }
  function typedInput(box, typed) {
    box.spellcheck = false;
    box.autocomplete = 'off';
    box.setAttribute('autocapitalize', 'characters');
    box.addEventListener('input', () => showRefused(box, typed(box.value).refused));
  }

  // actions: { Command6, Command14, Command7, Command3, Command1 } → what each button does;
  // typed(text) → the module's reading of the input box.
  function build(diagram, actions) {
    win = document.createElement('section');
    win.className = 'window';
    win.id = 'Form7';
    win.hidden = true;
    win.setAttribute('aria-label', 'ZANTOs');
    node('div', null, 'caption', 'ZANTOs', win);
    const client = node('div', 'Client', 'compact', undefined, win);
    note = node('div', 'InputNote', 'note', '', win);
    note.setAttribute('role', 'status');
    note.hidden = true;
    Object.assign(client.style, { width: `${diagram.size[0]}px`, height: `${diagram.size[1]}px` });
    for (const c of diagram.captions)
      place(node('div', c.name, c.centred ? 'capbox center' : 'capbox', c.text, client), c.rect);
    for (const b of diagram.boxes) {
      const box = place(node('input', b.name, b.name === 'Text8' ? 'mnemonic' : 'hex', undefined, client), b.rect);
      box.setAttribute('aria-label', b.name);
      if (b.name === kInputBox) {
        typedInput(box, actions.typed);
        continue;
      }
      box.readOnly = true;
      box.tabIndex = -1;
    }
    const memory = place(node('button', 'Command1', 'run', T('メインメモリ'), client), diagram.memory);
    memory.addEventListener('click', actions.Command1);
    diagram.lamps.forEach((rect, i) => place(node('div', `Shape10_${i}`, 'lamp', undefined, client), rect));
    const captions = runCaptions();
    for (const b of diagram.runButtons) {
      const button = place(node('button', b.name, 'run', captions[b.name], client), b.rect);
      button.addEventListener('click', actions[b.name]);
    }
    document.getElementById('Desk').prepend(win);
  }

  function draw(panel, run) {
    // With external I/O off the input box is the student's and is never rewritten; with it on
    // the box is greyed out and shows the value the port brought.
    const input = document.getElementById(`Form7.${kInputBox}`);
    if (input.disabled !== run.extio) {
      input.disabled = run.extio;
      if (run.extio) showRefused(input, '');
    }
    for (const [name, text] of Object.entries(panel.boxes)) {
      if (name === kInputBox && !run.extio) continue;
      const box = document.getElementById(`Form7.${name}`);
      if (box && box.value !== text) box.value = text;
    }
    const lit = new Set(panel.lamps);
    for (let i = 0; i < 4; i++)
      document.getElementById(`Form7.Shape10_${i}`).classList.toggle('lit', lit.has(`Shape10_${i}`));
    document.getElementById('Form7.Text20').classList.toggle('marked', panel.marked.includes('Text20'));
    document.getElementById('Form7.Command6').classList.toggle('selected', run.stepmode);
    document.getElementById('Form7.Command7').classList.toggle('selected', !run.stepmode);
  }

  // Which window shows: the compact one when compact is true.
  function show(compact) {
    win.hidden = !compact;
    document.getElementById('Form1').hidden = compact;
  }

  return { build, draw, show };
})();
