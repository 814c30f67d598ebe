'use strict';
// The page: builds the windows from the module's tables, passes the student's actions and the
// time to the module, and paints what it says. Every text from a file, a link or the module is
// set as text, never as markup.

const page = (() => {
  let core = null;
  let lastView = null;
  const $ = (id) => document.getElementById(id);

  function el(tag, props = {}, parent = null) {
    const node = document.createElement(tag);
    for (const [key, value] of Object.entries(props)) {
      if (key === 'class') node.className = value;
      else if (key === 'text') node.textContent = value;
      else if (key === 'style') Object.assign(node.style, value);
      else if (key in node) node[key] = value;
      else node.setAttribute(key, value);
    }
    if (parent) parent.appendChild(node);
    return node;
  }
  function place(node, [x, y, w, h]) {
    Object.assign(node.style, { left: `${x}px`, top: `${y}px`, width: `${w}px`, height: `${h}px` });
    return node;
  }
  // ---- Language: Japanese, or English from the catalogue the build put into the page ----
  // Chosen by lang= in the link, else by the Option menu's last choice kept in the browser.
  const kLanguageKey = 'zanto.lang';
  let catalogue = {};
  try {
    catalogue = JSON.parse($('Catalogue').textContent);
  } catch {
    // A page put together without its catalogue speaks Japanese.
  }
  function remember(language) {
    try {
      localStorage.setItem(kLanguageKey, language);
    } catch {
      // A browser that keeps nothing for a file:// page asks again with the link.
    }
  }
  function chosenLanguage() {
    const fromLink = new URLSearchParams(location.hash.slice(1)).get('lang');
    if (fromLink === 'en' || fromLink === 'ja') {
      remember(fromLink);
      return fromLink;
    }
    let kept = null;
    try {
      kept = localStorage.getItem(kLanguageKey);
    } catch {
      kept = null;
    }
    return kept === 'en' ? 'en' : 'ja';
  }
  const english = chosenLanguage() === 'en' && Object.keys(catalogue).length > 0;
  const pageTexts = (english && catalogue.Page) || {};
  // A text of the page in the chosen language, with %1, %2, ... replaced by args.
  function T(source, ...args) {
    const text = pageTexts[source] || source;
    return text.replace(/%(\d)/g, (m, n) => (n - 1 < args.length ? String(args[n - 1]) : m));
  }
  // The page's other scripts (compact, trainers, keep) speak through the same catalogue.
  globalThis.T = T;
  // The texts written in the page itself: text and aria-label.
  function translateStaticTexts() {
    document.documentElement.lang = english ? 'en' : 'ja';
    $('O_lang').textContent = english ? '日本語' : 'English';
    if (!english) return;
    const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
    for (let node = walker.nextNode(); node; node = walker.nextNode()) {
      if (node.parentNode.tagName === 'SCRIPT') continue;
      const text = node.nodeValue.trim();
      if (text && pageTexts[text]) node.nodeValue = node.nodeValue.replace(text, () => pageTexts[text]);
    }
    for (const node of document.querySelectorAll('[aria-label]')) {
      const label = node.getAttribute('aria-label');
      if (pageTexts[label]) node.setAttribute('aria-label', pageTexts[label]);
    }
  }
  // The module's own texts (the diagram, the panel, the translator, the exercise), from every
  // context of the catalogue but the page's.
  function catalogueForModule() {
    if (!english) return '';
    let entries = '';
    for (const [context, texts] of Object.entries(catalogue)) {
      if (context === 'Page') continue;
      for (const [source, text] of Object.entries(texts)) entries += `${context}\x04${source}\0${text}\0`;
    }
    return entries;
  }
  function wireLanguage() {
    // Changed by opening the page again in the other language, with the program of this one.
    $('O_lang').addEventListener('click', () => {
      const other = english ? 'ja' : 'en';
      remember(other);
      catchUp();
      history.replaceState(null, '', `#${core.link(editor ? editor.source : '').fragment}&lang=${other}`);
      location.reload();
    });
  }

  function setValue(id, text) {
    const node = $(id);
    if (node && node.value !== text) node.value = text;
  }

  // ---- Messages: one modal box at a time, like the desktop's message boxes ----
  const messages = [];
  function message(text, done = null, title = 'ZANTO') {
    messages.push({ text, done, title });
    if (messages.length === 1) showMessage();
  }
  function showMessage() {
    const box = $('MessageBox');
    const next = messages[0];
    $('MessageTitle').textContent = next.title;
    $('MessageText').textContent = next.text;
    if (!box.open) box.showModal();
    $('MessageOk').focus();
  }
  function closeMessage() {
    const finished = messages.shift();
    if (messages.length) showMessage();
    else $('MessageBox').close();
    if (finished && finished.done) finished.done();
  }

  // ---- Time: the module runs the timers; the page wakes when the next one is due ----
  let lastReal = 0;
  let carry = 0;
  let timer = 0;
  let wakeAt = 0;
  let holding = false; // tests run the module in simulated time only
  let lastDraw = -1e9;
  let drawnChanges = -1;
  const kPacedPaintMs = 40; // at the fastest clock, 25 pictures a second as on the desktop

  function catchUp() {
    const now = performance.now();
    if (!holding) {
      carry += now - lastReal;
      const ms = Math.floor(carry);
      carry -= ms;
      if (ms > 0) core.advance(ms);
    }
    lastReal = now;
  }
  function wake() {
    timer = 0;
    catchUp();
    refresh();
  }
  function paced() {
    return lastView && lastView.run.clock === 0 && !lastView.run.stepmode;
  }
  function refresh(force = false) {
    const now = performance.now();
    let drawIn = -1;
    const changes = core.changes();
    if (force || changes !== drawnChanges) {
      if (force || !paced() || now - lastDraw >= kPacedPaintMs) {
        draw(core.view());
        drawnChanges = changes;
        lastDraw = now;
      } else {
        drawIn = kPacedPaintMs - (now - lastDraw);
      }
    }
    // The module keeps its own time and says when it next needs to wake: at the end of a clock
    // wait, at each of its timers, and at the fastest clock once a picture. It runs what is due
    // before the time it is given, so the page wakes a millisecond after the moment.
    let until = holding ? -1 : core.untilNext();
    if (until >= 0) until += 1;
    if (drawIn >= 0) until = until < 0 ? drawIn : Math.min(until, drawIn);
    // A wake already due sooner stays: a page redrawn often must still let its time go on.
    if (until < 0) {
      if (timer) clearTimeout(timer);
      timer = 0;
    } else if (!timer || now + until < wakeAt) {
      if (timer) clearTimeout(timer);
      wakeAt = now + until;
      timer = setTimeout(wake, until);
    }
  }
  // A student's action takes effect at the present moment of the module's time.
  function act(action) {
    return (...args) => {
      catchUp();
      const result = action(...args);
      refresh();
      Keep.changed();
      return result;
    };
  }

  // ---- The main window ----
  const runCaptions = {
    Command6: T('ステップ実行'), Command14: T('フェッチ/実行'), Command7: T('自動'), Command3: T('リセット'),
  };
  const lamps = new Map();
  const lines = new Map();
  const litLamps = new Set();
  const litLines = new Set();

  function buildDiagram(diagram) {
    const root = $('Diagram');
    const svg = $('DiagramLines');
    const ns = 'http://www.w3.org/2000/svg';
    const [width, height] = diagram.size;
    Object.assign(root.style, { width: `${width}px`, height: `${height}px` });
    svg.setAttribute('viewBox', `0 0 ${width} ${height}`);

    for (const frame of diagram.frames) {
      const [x, y, w, h] = frame.rect;
      const rect = document.createElementNS(ns, 'rect');
      Object.entries({ id: `Frame.${frame.name}`, class: 'frame', x: x + 0.5, y: y + 0.5,
        width: w - 1, height: h - 1 }).forEach(([k, v]) => rect.setAttribute(k, v));
      svg.appendChild(rect);
    }
    const addLine = (name, [x1, y1, x2, y2], width) => {
      const line = document.createElementNS(ns, 'line');
      Object.entries({ id: name, x1, y1, x2, y2, 'stroke-width': width })
        .forEach(([k, v]) => line.setAttribute(k, v));
      svg.appendChild(line);
      lines.set(name, line);
    };
    for (const segment of diagram.segments) addLine(segment.name, segment.line, segment.width);
    for (const arrow of diagram.arrows) {
      addLine(arrow.left, arrow.strokes[0], 2);
      addLine(arrow.right, arrow.strokes[1], 2);
    }

    for (const c of diagram.controls) {
      let node;
      switch (c.kind) {
      case 'title': node = el('div', { class: 'title', text: c.text }); break;
      case 'block':
        // Only the memory block answers a click; the others are pictures of a block.
        if (c.name === 'Command1') {
          node = el('button', { class: c.rect[2] <= 30 ? 'block narrow' : 'block', text: c.text });
        } else {
          node = el('div', { class: c.rect[2] <= 30 ? 'block narrow' : 'block', text: c.text,
            role: 'img', 'aria-label': c.text.replace(/\s+/g, '') });
        }
        break;
      case 'caption':
        node = el('div', { class: c.name === 'Label2' ? 'capbox center' : 'capbox', text: c.text });
        break;
      case 'label':
        node = el('div', { class: c.name === 'Text28' ? 'label right' : 'label', text: c.text });
        break;
      case 'bits': {
        // Each digit over its lamp, one lamp pitch apart, the first over bit 7.
        node = el('div', { class: 'bits' });
        const digits = c.text.replace(/\s+/g, '');
        [...digits].forEach((digit, k) => el('span', { text: digit, style: {
          left: `${k * diagram.lampPitch}px`, top: '0' } }, node));
        break;
      }
      case 'hex': node = el('input', { class: 'hex', readOnly: true, value: c.text, tabIndex: -1 }); break;
      case 'switch': node = el('input', { type: 'checkbox' }); break;
      case 'mnemonic': node = el('input', { class: 'mnemonic', readOnly: true, tabIndex: -1 }); break;
      case 'trace': node = el('textarea', { class: 'trace', readOnly: true, tabIndex: -1 }); break;
      case 'run': node = el('button', { class: 'run', text: runCaptions[c.name] }); break;
      default: continue;
      }
      node.id = c.name;
      if (c.label) node.setAttribute('aria-label', c.label);
      root.appendChild(place(node, c.rect));
    }
    for (const lamp of diagram.lamps) {
      const node = place(el('div', { class: 'lamp', id: lamp.name, role: 'img' }, root), lamp.rect);
      node.dataset.label = lamp.label;
      node.setAttribute('aria-label', T('%1 消灯', lamp.label));
      lamps.set(lamp.name, node);
    }
  }

  // A lamp says whether it is lit, to the eye by its class and to a screen reader by its name.
  function setLit(node, on) {
    if (!node) return;
    node.classList.toggle('lit', on);
    const label = node.dataset.label;
    if (label) node.setAttribute('aria-label', on ? T('%1 点灯', label) : T('%1 消灯', label));
  }
  function showLit(now, shown, elements) {
    const next = new Set(now);
    for (const name of shown)
      if (!next.has(name)) { setLit(elements.get(name), false); shown.delete(name); }
    for (const name of next)
      if (!shown.has(name)) { setLit(elements.get(name), true); shown.add(name); }
  }

  function setChecked(id, on) {
    $(id).classList.toggle('checked', on);
  }

  let messageUp = false;
  function draw(view) {
    lastView = view;
    const panel = view.panel;
    if (view.compact) {
      Compact.draw(panel, view.run);
      drawShared(view);
      return;
    }
    for (const [name, text] of Object.entries(panel.boxes)) setValue(name, text);
    setValue('Text8', panel.mnemonic);
    setValue('Text3', panel.trace);
    if ($('StatusBar1').textContent !== panel.status) $('StatusBar1').textContent = panel.status;
    if ($('RunCounts').textContent !== view.run.counts) $('RunCounts').textContent = view.run.counts;
    $('Text25').classList.toggle('marked', panel.marked.includes('Text25'));
    followMemory(view.machine.mem);
    showLit(panel.lamps, litLamps, lamps);
    showLit(panel.lines, litLines, lines);

    $('Command6').classList.toggle('selected', view.run.stepmode);
    $('Command7').classList.toggle('selected', !view.run.stepmode);
    // In step mode each phase's trace is read out; in a run it would never stop talking.
    const live = view.run.stepmode ? 'polite' : 'off';
    if ($('Text3').getAttribute('aria-live') !== live) $('Text3').setAttribute('aria-live', live);
    drawShared(view);
  }
  // What both main windows share: the menus' checks, the message box, memory and the devices.
  function drawShared(view) {
    const panel = view.panel;
    const run = view.run;
    if (view.compact) {
      followMemory(view.machine.mem);
      if ($('StatusBar1').textContent !== panel.status) $('StatusBar1').textContent = panel.status;
    }
    ['O_0', 'O_5', 'O_2', 'O_10'].forEach((id, speed) => setChecked(id, run.clock === speed));
    setChecked('O_en', run.extio);
    setChecked('O_disen', !run.extio);
    $('R_back').disabled = !run.canStepBack;

    if (run.message && !messageUp) {
      messageUp = true;
      message(run.message, act(() => {
        messageUp = false;
        core.messageClosed();
      }));
    }
    if (view.pad) drawPad(view.pad);
    if (view.plant) drawPlant(view.plant);
    if (editor) editor.follow();
    ExerciseWatch.follow();
  }

  function wireRunControls() {
    const step = act(() => core.stepMode(true));
    const auto = act(() => core.stepMode(false));
    const phase = act(() => core.runphase());
    const reset = act(() => core.reset());
    const back = act(() => core.stepBack());
    $('Command6').addEventListener('click', step);
    $('Command7').addEventListener('click', auto);
    $('Command14').addEventListener('click', phase);
    $('Command3').addEventListener('click', reset);
    $('R_step').addEventListener('click', step);
    $('R_auto').addEventListener('click', auto);
    $('R_fe').addEventListener('click', phase);
    $('R_reset').addEventListener('click', reset);
    $('R_back').addEventListener('click', back);
    $('R_breakclear').addEventListener('click', act(() => {
      core.clearBreakpoints();
      showMarks();
    }));
    ['O_0', 'O_5', 'O_2', 'O_10'].forEach((id, speed) =>
      $(id).addEventListener('click', act(() => core.clock(speed))));
    $('O_en').addEventListener('click', act(() => core.extio(true)));
    $('O_disen').addEventListener('click', act(() => core.extio(false)));
    for (let bit = 0; bit < 8; bit++) {
      const box = $(`Check1_${bit}`);
      box.addEventListener('change', act(() => core.setSwitch(bit, box.checked)));
    }
    $('Command1').addEventListener('click', showMemoryMap);
    Compact.build(core.compactDiagram(), { Command6: step, Command14: phase, Command7: auto,
      Command3: reset, Command1: showMemoryMap, typed: act((text) => core.compactInput(text)) });
    $('R_size').addEventListener('click', sizeSwitch);

    const keys = {
      F1: step, F2: auto, F3: phase, F4: reset, F7: back,
      F6: () => showWindow('asm'),
      F8: () => grade(),
      // The desktop's size switch; the browser's F5 would reload the page.
      F5: sizeSwitch,
    };
    document.addEventListener('keydown', (event) => {
      if ($('MessageBox').open) return;
      let action = null;
      if (!event.ctrlKey && !event.altKey && !event.metaKey) action = keys[event.key];
      if (event.ctrlKey && !event.altKey && (event.key === 'h' || event.key === 'H')) action = newProgram;
      if (event.ctrlKey && !event.altKey && (event.key === 's' || event.key === 'S')) {
        action = () => showWindow('Form3');
      }
      if (!action) return;
      event.preventDefault();
      closeMenus();
      action();
    });
  }

  function sizeSwitch() {
    act(() => Compact.show(core.sizeSwitch()))();
    refresh(true);
  }

  // ---- Menus ----
  function closeMenus() {
    document.querySelectorAll('.menu.open').forEach((m) => m.classList.remove('open'));
  }
  function wireMenus() {
    document.querySelectorAll('.menu').forEach((menu) => {
      menu.querySelector('.menu-title').addEventListener('click', (event) => {
        const open = menu.classList.contains('open');
        closeMenus();
        if (!open) menu.classList.add('open');
        event.stopPropagation();
      });
      menu.addEventListener('mouseenter', () => {
        if (document.querySelector('.menu.open') && !menu.classList.contains('open')) {
          closeMenus();
          menu.classList.add('open');
        }
      });
      menu.querySelectorAll('.menu-items button').forEach((item) =>
        item.addEventListener('click', closeMenus));
    });
    document.addEventListener('click', (event) => {
      if (!event.target.closest('.menu')) closeMenus();
    });
    $('H_new').addEventListener('click', newProgram);
    $('Help_open').addEventListener('click', showHelp);
    $('Help.Close').addEventListener('click', () => { $('Help').hidden = true; });
    $('H_open').addEventListener('click', () => showWindow('Form3'));
    $('H_pick').addEventListener('click', () => $('FilePicker').click());
    $('A_asm').addEventListener('click', () => showWindow('asm'));
    $('P_pad').addEventListener('click', () => showPad(true));
    $('P_plant').addEventListener('click', () => showPlant(true));
  }

  // The instruction table from the module; the keys as the menus show them.
  function showHelp() {
    const instructions = $('Help.Instructions').tBodies[0];
    instructions.replaceChildren();
    for (const i of core.help().instructions) {
      const row = el('tr', {}, instructions);
      for (const text of [i.code, i.mnemonic, i.effect]) el('td', { text }, row);
    }
    const keys = $('Help.Keys').tBodies[0];
    keys.replaceChildren();
    for (const item of document.querySelectorAll('#MenuBar [data-key]')) {
      const row = el('tr', {}, keys);
      el('td', { text: item.dataset.key }, row);
      el('td', { text: item.textContent.trim() }, row);
    }
    showWindow('Help');
  }

  function showWindow(id) {
    const win = $(id);
    win.hidden = false;
    win.scrollIntoView({ block: 'nearest' });
  }

  // ---- The memory map (Form2) ----
  let mapCreated = false;
  let breakMode = { on: false };
  function buildMemoryMap() {
    const root = $('MemoryMap');
    const kTop = 34, kRowStep = 27, kColumnStep = 76, kLeft = 8, kLabel = 22;
    place(el('div', { id: 'Label2_0', class: 'addr', text: T('アドレス：データ') }, root), [kLeft, 8, 150, 20]);
    place(el('div', { id: 'Label2_1', class: 'addr', text: T('コメント') }, root), [200, 8, 56, 20]);
    const comment = place(el('input', { id: 'Form2.Text2', spellcheck: false }, root),
      [258, 6, 449 - 258 - 8, 23]);
    comment.setAttribute('aria-label', T('コメント'));
    comment.addEventListener('input', () => {
      core.commentEdit(comment.value);
      Unsaved.changed('memory');
    });
    for (let i = 0; i < 32; i++) {
      const x = kLeft + Math.floor(i / 8) * kColumnStep;
      const y = kTop + (i % 8) * kRowStep;
      const address = i.toString(16).toUpperCase().padStart(2, '0');
      place(el('div', { id: `Label1_${i}`, class: 'addr', text: address }, root), [x, y, kLabel, 23]);
      const port = i >= 30;
      const box = place(el('input', { id: `Text1_${i}`, spellcheck: false, autocomplete: 'off' }, root),
        [x + kLabel, y, port ? 76 : 40, 23]);
      box.setAttribute('aria-label', T('アドレス %1', address));
      // A right click marks the address as a breakpoint, or takes the mark off; the ports'
      // too, where a jump there fetches from.
      box.addEventListener('contextmenu', (event) => {
        event.preventDefault();
        core.toggleBreakpoint(i);
        showMarks();
      });
      // A finger has no right button: a long press does the same (in the breakpoint mode a tap
      // does, and the press is left to it).
      Touch.onLongPress(box, () => {
        if (breakMode.on) return;
        core.toggleBreakpoint(i);
        showMarks();
      });
      if (port) {
        box.value = i === 30 ? T('入力ポート') : T('出力ポート');
        box.readOnly = true;
        box.tabIndex = -1;
        box.classList.add('port');
        continue;
      }
      box.addEventListener('input', () => {
        const value = core.wordEdit(i, box.value);
        if (value >= 0) shownWords[i] = value;
        Unsaved.changed('memory');
      });
    }
    const mode = place(el('button', { id: 'Form2.Breakmode', class: 'breakmode', text: T('ブレーク\nポイント設定') }, root),
      [449 - 8 - 84, kTop + 2 * kRowStep, 84, 44]);
    breakMode = Touch.breakpointMode(mode, [...Array(32).keys()].map((i) => $(`Text1_${i}`)), (i) => {
      core.toggleBreakpoint(i);
      showMarks();
    });
    const file = place(el('button', { id: 'Form2.Command2', text: T('ファイル') }, root),
      [449 - 8 - 84, kTop + 4 * kRowStep, 84, 30]);
    file.addEventListener('click', () => showWindow('Form3'));
    const close = place(el('button', { id: 'Form2.Command1', text: T('閉じる') }, root),
      [449 - 8 - 84, kTop + 6 * kRowStep, 84, 30]);
    close.addEventListener('click', () => {
      $('Form2').hidden = true;
      mapCreated = false;
    });
  }
  // Mapfill: the comment and two digits a word, when the window is created.
  let shownWords = [];
  function mapfill() {
    const memory = core.memory(true);
    $('Form2.Text2').value = memory.comment;
    memory.words.forEach((text, i) => { $(`Text1_${i}`).value = text; });
    shownWords = memory.words.map((text) => parseInt(text, 16));
    mapCreated = true;
    showMarks();
  }
  // A word the machine stores (an ST) or a step back puts back shows in its box, two digits, as
  // on the desktop; a box whose word did not change keeps what the student typed.
  function followMemory(mem) {
    if (!mapCreated) return;
    for (let i = 0; i < 30; i++) {
      if (shownWords[i] === mem[i]) continue;
      shownWords[i] = mem[i];
      $(`Text1_${i}`).value = mem[i].toString(16).toUpperCase().padStart(2, '0');
    }
  }
  function showMarks() {
    core.memory(false).marks.forEach((marked, i) => $(`Text1_${i}`).classList.toggle('mark', marked));
  }
  function showMemoryMap() {
    if (!mapCreated) mapfill();
    showWindow('Form2');
  }
  // After a load the boxes of the loaded words show them without leading zeros; a window not
  // yet created is created for it, without being shown.
  function showLoaded(words) {
    if (!mapCreated) mapfill();
    const memory = core.memory(false);
    $('Form2.Text2').value = memory.comment;
    for (let i = 0; i < words; i++) $(`Text1_${i}`).value = memory.words[i];
  }
  function newProgram() {
    core.newProgram();
    Unsaved.saved('memory');
    showMemoryMap();
  }

  // ---- Files: picker, drop, download ----
  const kMaxFileBytes = 16 * 1024 * 1024;
  // The start of a file (cut) may end inside a character, which is then left out.
  function decodeFile(buffer, cut = false) {
    try {
      return new TextDecoder('utf-8', { fatal: true }).decode(buffer, { stream: cut });
    } catch {
      return new TextDecoder('shift_jis').decode(buffer, { stream: cut });
    }
  }
  async function openFile(file) {
    if (/\.asm$/i.test(file.name) && !(await sourceFileFits(file))) return;
    if (file.size > kMaxFileBytes) {
      message(T('ファイルを読み込めません．\n%1\nファイルが大きすぎます（%2 バイト）．', file.name, file.size));
      return;
    }
    let buffer;
    try {
      buffer = await file.arrayBuffer();
    } catch (error) {
      message(T('ファイルを読み込めません．\n%1\n%2', file.name, error.message));
      return;
    }
    if (/\.json$/i.test(file.name)) {
      openExercise(file);
      return;
    }
    const text = decodeFile(buffer);
    if (/\.asm$/i.test(file.name)) {
      showWindow('asm');
      // A file opened is assembled at once, and the box says how, as the assembler's does.
      editor.setSource(text, file.name);
      Unsaved.saved('source');
      const outcome = editor.assemble();
      if (outcome) {
        message(outcome.warning ? `${outcome.message}\n${outcome.warning}` : outcome.message, null,
          T('ソースエディタ'));
      }
      return;
    }
    act(() => {
      const result = core.loadHex(file.name, text);
      if (!result.ok) {
        message(result.error);
        return;
      }
      $('Form3.Text4').value = file.name;
      Unsaved.saved('memory');
      showLoaded(result.words);
      $('Form3').hidden = true;
    })();
  }
  // A source file is judged by the module on its first bytes, before it is read whole or takes
  // the place of the student's text: a binary or oversized file is refused at once.
  async function sourceFileFits(file) {
    let head;
    try {
      head = await file.slice(0, core.sourceHeadBytes()).arrayBuffer();
    } catch (error) {
      message(T('ファイルを読み込めません．\n%1\n%2', file.name, error.message));
      return false;
    }
    const screening = core.screenSource(decodeFile(head, head.byteLength < file.size), file.size);
    if (!screening.ok) message(`${file.name}\n${screening.message}`, null, T('ZANTO アセンブラ'));
    return screening.ok;
  }
  function download(name, text) {
    const url = URL.createObjectURL(new Blob([new TextEncoder().encode(text)],
      { type: 'application/octet-stream' }));
    const link = el('a', { href: url, download: name });
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 10000);
  }
  let filesRead = 0; // files from the picker read to the end, for the tests
  function wireFiles() {
    const picker = $('FilePicker');
    picker.addEventListener('change', () => {
      if (picker.files.length) openFile(picker.files[0]).finally(() => { filesRead++; });
      picker.value = '';
    });
    $('Form3.Command1').addEventListener('click', () => picker.click());
    $('Form3.Command5').addEventListener('click', () => {
      const name = $('Form3.Text4').value;
      if (name === '') {
        message(T('ファイル名が入力されていません．'));
        return;
      }
      download(name, core.saveHex());
      Unsaved.saved('memory');
      $('Form3').hidden = true;
    });
    $('Form3.Command3').addEventListener('click', () => { $('Form3').hidden = true; });
    $('Form3.Text4').addEventListener('keydown', (event) => {
      if (event.key === 'Enter' && $('Form3.Text4').value === '') $('Form3').hidden = true;
    });

    let depth = 0;
    const hint = $('DropHint');
    document.addEventListener('dragenter', (event) => {
      if (![...event.dataTransfer.types].includes('Files')) return;
      depth++;
      hint.hidden = false;
    });
    document.addEventListener('dragleave', () => {
      depth = Math.max(0, depth - 1);
      if (!depth) hint.hidden = true;
    });
    document.addEventListener('dragover', (event) => event.preventDefault());
    document.addEventListener('drop', (event) => {
      event.preventDefault();
      depth = 0;
      hint.hidden = true;
      const file = event.dataTransfer.files[0];
      if (file) openFile(file);
    });
  }

  // ---- Share links ----
  function openLink(fragment) {
    const reading = core.openLink(fragment);
    if (!reading.present) return false;
    if (!reading.ok) {
      message(reading.error);
      return false;
    }
    Unsaved.saved('memory');
    if (reading.source !== null) {
      editor.setSource(reading.source, editor.name);
      Unsaved.saved('source');
      showWindow('asm');
    }
    mapfill();
    return true;
  }
  function wireLink() {
    $('CopyLink').addEventListener('click', async () => {
      catchUp();
      const made = core.link(editor.source);
      const url = `${location.href.split('#')[0]}#${made.fragment}${english ? '&lang=en' : ''}`;
      if (made.sourceLeftOut) message(T('ソースが長すぎるため，リンクにはプログラムとコメントだけを入れました．'));
      const box = $('LinkText');
      box.value = url;
      try {
        await navigator.clipboard.writeText(url);
      } catch {
        box.select();
        document.execCommand('copy');
      }
    });
    window.addEventListener('hashchange', act(() => openLink(location.hash.slice(1))));
  }

  // ---- The assembler panel: the source editor (editor.js) ----
  let editor = null;
  function wireAssembler() {
    editor = ZantoEditor.create({ core, act, showLoaded, showMarks, message, download, T });
    $('asm.Command2').addEventListener('click', () => { $('asm').hidden = true; });
    $('EditorText').addEventListener('input', () => Unsaved.changed('source'));
    $('asm.SaveSource').addEventListener('click', () => {
      const name = editor.name;
      download(/\.asm$/i.test(name) ? name : `${name}.asm`, core.sourceFile(editor.source));
      Unsaved.saved('source');
    });
  }

  // ---- The I/O pad (Lunip) ----
  function buildPad() {
    const root = $('PadClient');
    const keys = core.padKeys();
    const kMargin = 12, kKey = 44, kKeyH = 40, kGap = 4, kRight = 216, kRightWidth = 120;
    const keyRect = (c, r, cs = 1, rs = 1) => [kMargin + c * (kKey + kGap), kMargin + r * (kKeyH + kGap),
      cs * kKey + (cs - 1) * kGap, rs * kKeyH + (rs - 1) * kGap];
    const digitCells = [[0, 5], [0, 4], [1, 4], [2, 4], [0, 3], [1, 3], [2, 3], [0, 2], [1, 2],
      [2, 2], [0, 1], [1, 1], [2, 1], [0, 0], [1, 0], [2, 0]];
    const functionCells = [[1, 5, 2, 1], [3, 4, 1, 2], [3, 3, 1, 1], [3, 2, 1, 1], [3, 1, 1, 1],
      [3, 0, 1, 1]];
    const key = (id, caption, rect, code) => {
      const button = place(el('button', { id, class: 'key', text: caption }, root), rect);
      const press = act(() => core.padKey(code));
      const release = act(() => core.padKey(0));
      button.addEventListener('pointerdown', (event) => {
        if (event.button !== 0) return;
        button.setPointerCapture(event.pointerId);
        press();
      });
      button.addEventListener('pointerup', release);
      button.addEventListener('pointercancel', release);
      PadKeys.add(button, press, release);
    };
    // Made row by row from the top, left to right, so that Tab goes through them as they read.
    const all = [
      ...keys.digits.map((code, digit) =>
        [`Lunip.Command1_${digit}`, digit.toString(16).toUpperCase(), keyRect(...digitCells[digit]), code]),
      ...keys.functions.map((f, index) =>
        [`Lunip.Command2_${index}`, f.caption, keyRect(...functionCells[index]), f.code]),
    ];
    all.sort((a, b) => a[2][1] - b[2][1] || a[2][0] - b[2][0]).forEach((k) => key(...k));

    const digits = place(el('div', { class: 'digits', id: 'Lunip.DigitPanel' }, root),
      [kRight, kMargin, kRightWidth, 100]);
    const t = 6, h = 32, v = 34;
    const bars = (x, y) => [[x + t + h, y + 2 * t + v, t, v], [x, y + 2 * t + v, t, v],
      [x + t + h, y + t, t, v], [x, y + t, t, v], [x + t, y + 2 * t + 2 * v, h, t],
      [x + t, y + t + v, h, t], [x + t, y, h, t]];
    for (const [shape, x] of [['Shape2', 12], ['Shape1', 68]])
      bars(x, 7).forEach((rect, segment) =>
        place(el('div', { class: 'segment', id: `Lunip.${shape}_${segment}` }, digits), rect));

    place(el('div', { text: T('LED入力(16進数)') }, root), [kRight, 124, kRightWidth, 18]);
    place(el('input', { id: 'Lunip.Text5', readOnly: true, tabIndex: -1, 'aria-label': T('LED入力(16進数)') }, root),
      [kRight, 142, kRightWidth, 24]);
    place(el('div', { text: T('キー出力(16進数)') }, root), [kRight, 174, kRightWidth, 18]);
    place(el('input', { id: 'Lunip.Text4', readOnly: true, tabIndex: -1, 'aria-label': T('キー出力(16進数)') }, root),
      [kRight, 192, kRightWidth, 24]);
    const close = place(el('button', { id: 'Lunip.Command3', text: T('閉じる') }, root), [kRight, 234, kRightWidth, 34]);
    close.addEventListener('click', () => showPad(false));
    place(el('div', { text: T('クリップボードの文字列') }, root), [kMargin, 286, 188, 18]);
    place(el('input', { id: 'Lunip.Text6', readOnly: true, tabIndex: -1, style: { textAlign: 'left' },
      'aria-label': T('クリップボードの文字列') }, root),
      [kMargin, 304, 188, 24]);
    const stop = el('input', { type: 'checkbox', id: 'Lunip.Check1' });
    const label = place(el('label', {}, root), [kRight, 306, 140, 20]);
    label.append(stop, T('外部入出力停止'));
    stop.addEventListener('change', act(() => core.padStop(stop.checked)));
    PadKeys.install($('Lunip'));
  }
  const padLit = new Set();
  function drawPad(pad) {
    for (const id of ['Text4', 'Text5', 'Text6']) setValue(`Lunip.${id}`, pad[id]);
    const next = new Set(pad.lit);
    for (const shape of ['Shape2', 'Shape1'])
      for (let s = 0; s < 7; s++) {
        const name = `${shape}_${s}`;
        if (next.has(name) !== padLit.has(name)) {
          $(`Lunip.${name}`).classList.toggle('lit', next.has(name));
          if (next.has(name)) padLit.add(name); else padLit.delete(name);
        }
      }
  }
  function showPad(shown) {
    act(() => core.padShow(shown))();
    $('Lunip').hidden = !shown;
    if (shown) showWindow('Lunip');
  }

  // ---- The oil plant (Kesmo) ----
  let graph = null;
  let graphLast = null;
  let powerEdited = false;
  function buildPlant() {
    const root = $('PlantClient');
    const ns = 'http://www.w3.org/2000/svg';
    const svg = document.createElementNS(ns, 'svg');
    svg.setAttribute('id', 'Kesmo.Vessel');
    svg.setAttribute('width', 230);
    svg.setAttribute('height', 250);
    Object.assign(svg.style, { left: '10px', top: '10px' });
    const shape = (tag, attrs) => {
      const node = document.createElementNS(ns, tag);
      for (const [k, v] of Object.entries(attrs)) node.setAttribute(k, v);
      svg.appendChild(node);
      return node;
    };
    shape('polyline', { points: '20,60 20,238 210,238 210,60', fill: 'none', stroke: '#000', 'stroke-width': 4 });
    shape('rect', { id: 'Kesmo.Shape3', x: 22, y: 100, width: 186, height: 136, fill: 'rgb(0,0,255)' });
    shape('rect', { x: 150, y: 34, width: 8, height: 140, fill: 'rgb(96,96,96)' });
    const caption = (text, x, y, boxed) => {
      if (boxed) shape('rect', { x: x - 1, y: y - 12, width: text.length * 13 + 2, height: 16, fill: '#fff' });
      const node = shape('text', { x, y, 'font-size': 12 });
      node.textContent = text;
    };
    caption(T('温度センサ'), 120, 26, false);
    caption(T('油'), 40, 122, true);
    const coil = [];
    for (let i = 0; i < 13; i++) coil.push(`${40 + i * 12},${i % 2 ? 196 : 224}`);
    shape('polyline', { id: 'Kesmo.Line1', points: coil.join(' '), fill: 'none', stroke: 'rgb(0,0,0)', 'stroke-width': 3 });
    caption(T('ヒータ'), 40, 184, true);
    root.appendChild(svg);

    const x = 260;
    const label = (text, at) => place(el('div', { text }, root), [...at, 110, 18]);
    const box = (id, rect, text, readOnly) => {
      const node = place(el('input', { id: `Kesmo.${id}`, value: text, readOnly, spellcheck: false }, root), rect);
      if (readOnly) node.tabIndex = -1;
      return node;
    };
    label(T('油の温度'), [x, 18]);
    box('Text2', [370, 14, 80, 24], '25.0', true);
    label(T('度'), [456, 18]);
    label(T('ヒータ電力'), [x, 50]);
    const power = box('Text3', [370, 46, 80, 24], '0.0', false);
    label(T('Ｗ'), [456, 50]);
    power.addEventListener('input', act(() => {
      powerEdited = true;
      core.plantPower(power.value);
    }));
    power.addEventListener('change', () => { powerEdited = false; refresh(true); });
    power.addEventListener('blur', () => { powerEdited = false; refresh(true); });
    const button = (id, text, rect, action) =>
      place(el('button', { id: `Kesmo.${id}`, text }, root), rect).addEventListener('click', act(action));
    button('Command1', T('上げる'), [490, 32, 90, 26], () => core.plantRaise());
    button('Command2', T('下げる'), [490, 62, 90, 26], () => core.plantLower());
    label(T('周囲温度'), [x, 100]);
    const ambient = box('Text1', [370, 96, 80, 24], '25.0', false);
    label(T('度'), [456, 100]);
    ambient.addEventListener('input', act(() => core.plantAmbient(ambient.value)));

    const frame = place(el('fieldset', { id: 'Kesmo.Frame1' }, root), [x, 128, 320, 54]);
    el('legend', { text: T('外部入出力') }, frame);
    const option = (id, text, external, checked) => {
      const labelNode = el('label', {}, frame);
      const radio = el('input', { type: 'radio', name: 'Kesmo.external', id: `Kesmo.${id}`, checked });
      labelNode.append(radio, text);
      radio.addEventListener('change', act(() => { if (radio.checked) core.plantExternal(external); }));
    };
    option('Option1', T('使用する'), true, false);
    option('Option2', T('使用しない'), false, true);

    place(el('div', { text: T('センサ出力(16進数)') }, root), [x, 196, 150, 18]);
    box('Text4', [420, 192, 80, 24], '----', true);
    place(el('div', { text: T('ヒータ入力(16進数)') }, root), [x, 228, 150, 18]);
    box('Text5', [420, 224, 80, 24], '----', true);
    button('Command3', T('閉じる'), [510, 192, 70, 56], () => showPlant(false));

    const [gx, gy, gw, gh] = [70, 270, 500, 200];
    graph = place(el('canvas', { id: 'Kesmo.Picture1', width: gw, height: gh }, root), [gx, gy, gw + 2, gh + 2]);
    for (const [text, y] of [['200', gy + 1], ['100', gy + 1 + gh / 2], ['0', gy + 1 + gh]])
      place(el('div', { text, style: { textAlign: 'right' } }, root), [gx - 40, y - 9, 34, 18]);
    place(el('div', { text: T('油温'), style: { width: '14px', lineHeight: '16px' } }, root), [6, gy + gh / 2 - 60, 18, 40]);
    place(el('div', { text: T('時間経過'), style: { textAlign: 'center' } }, root), [gx + gw / 2 - 50, gy + gh + 6, 100, 20]);
    button('Command4', T('グラフクリア'), [gx + gw - 100, gy + gh + 8, 102, 28], () => {
      core.plantClearGraph();
    });
  }
  function drawGraph(points) {
    const g = graph.getContext('2d');
    for (const [n, x, y, restart] of points) {
      if (n < 0) {
        g.clearRect(0, 0, graph.width, graph.height);
        graphLast = null;
        continue;
      }
      if (n === 0 || !graphLast) {
        g.strokeStyle = '#000';
        g.lineWidth = 1;
        g.beginPath();
        g.moveTo(0, graph.height / 2 + 0.5);
        g.lineTo(graph.width, graph.height / 2 + 0.5);
        g.stroke();
        g.fillStyle = 'rgb(255,0,0)';
        g.fillRect(Math.round(x), Math.round(y), 1, 1);
      } else {
        g.strokeStyle = 'rgb(255,0,0)';
        g.beginPath();
        g.moveTo(graphLast[0], graphLast[1]);
        g.lineTo(x, y);
        g.stroke();
      }
      graphLast = [x, y];
      if (restart) {
        g.clearRect(0, 0, graph.width, graph.height);
        graphLast = null;
      }
    }
  }
  function drawPlant(plant) {
    setValue('Kesmo.Text2', plant.Text2);
    const power = $('Kesmo.Text3');
    if (!(powerEdited && document.activeElement === power)) setValue('Kesmo.Text3', plant.Text3);
    setValue('Kesmo.Text4', plant.Text4);
    setValue('Kesmo.Text5', plant.Text5);
    $('Kesmo.Shape3').setAttribute('fill', `rgb(${plant.oil.join(',')})`);
    $('Kesmo.Line1').setAttribute('stroke', `rgb(${plant.coil.join(',')})`);
    $('Kesmo.Option1').checked = plant.external;
    $('Kesmo.Option2').checked = !plant.external;
    drawGraph(core.plantGraph());
  }
  function showPlant(shown) {
    act(() => core.plantShow(shown))();
    $('Kesmo').hidden = !shown;
    if (shown) showWindow('Kesmo');
  }

  // ---- The exercise window (Form8) ----
  // Every text of it comes from the module, as the desktop's window builds it.
  function showExercise(view, opened = false) {
    $('Form8.Caption').textContent = view.caption;
    $('Form8').setAttribute('aria-label', view.caption);
    $('Form8.Label1').textContent = view.title;
    $('Form8.Label2').textContent = view.status;
    const body = $('List1').tBodies[0];
    body.replaceChildren();
    for (const test of view.rows) {
      const row = el('tr', {}, body);
      const lamp = el('td', {}, row);
      const state = test.passed === null ? '' : test.passed ? 'passed' : 'failed';
      el('span', { class: `lamp ${state}`.trim() }, lamp);
      lamp.append(test.lamp);
      for (const text of [test.points, test.name, test.expected, test.found]) {
        el('td', { text, title: text }, row);
      }
    }
    ExerciseWatch.shown(view, opened);
    showWindow('Form8');
  }
  let exerciseFile = null; // the exercise opened last, its bytes as Latin-1 text to be kept
  async function openExercise(file) {
    if (file.size > kMaxFileBytes) {
      message(T('ファイルを読み込めません．\n%1\nファイルが大きすぎます（%2 バイト）．', file.name, file.size));
      return;
    }
    const bytes = new Uint8Array(await file.arrayBuffer());
    const view = core.exerciseOpen(file.name, bytes);
    if (!view.ok) message(view.message);
    else {
      let text = '';
      for (const byte of bytes) text += String.fromCharCode(byte);
      exerciseFile = { name: file.name, text };
      showExercise(view, true);
      Keep.changed();
    }
  }
  // Grading runs in a worker with a module of its own, so that the page answers meanwhile;
  // "中止" ends the worker, and the next grading starts another.
  let grader = null;
  let grading = false;
  function gradingRunning(running) {
    grading = running;
    $('ProgressBar1').hidden = !running;
    $('ProgressBar1').value = 0;
    $('Form8.Command2').hidden = !running;
    $('Form8.Command1').disabled = running;
  }
  function graderWorker() {
    if (grader) return grader;
    const url = URL.createObjectURL(new Blob([$('ZantoWorker').textContent], { type: 'text/javascript' }));
    grader = new Worker(url);
    URL.revokeObjectURL(url);
    grader.postMessage({ module: ZantoCore.moduleBytes(), catalogue: catalogueForModule() });
    grader.onmessage = ({ data }) => {
      if (data.progress !== undefined) {
        $('ProgressBar1').value = Math.round(data.progress * 1000);
      } else if (data.view) {
        gradingRunning(false);
        if (!data.view.ok) message(data.view.message);
        else showExercise(data.view);
      }
    };
    grader.onerror = (event) => {
      event.preventDefault();
      stopGrading();
      message(T('採点できません：%1', event.message));
    };
    return grader;
  }
  function stopGrading() {
    if (grader) grader.terminate();
    grader = null;
    gradingRunning(false);
  }
  const grade = act(() => {
    if (grading) return;
    if (!exerciseFile) {
      // No exercise open: the module says so, as the desktop does.
      const view = core.exerciseGrade();
      if (!view.ok) message(view.message);
      return;
    }
    ExerciseWatch.grading();
    gradingRunning(true);
    $('Form8.Label2').textContent = T('採点しています...');
    showWindow('Form8');
    graderWorker().postMessage({ program: core.saveHex(), exercise: { name: exerciseFile.name,
      bytes: Uint8Array.from(exerciseFile.text, (c) => c.charCodeAt(0)) } });
  });
  function wireExercise() {
    const picker = $('ExercisePicker');
    picker.addEventListener('change', () => {
      if (picker.files.length) openExercise(picker.files[0]);
      picker.value = '';
    });
    $('X_open').addEventListener('click', () => picker.click());
    $('X_grade').addEventListener('click', grade);
    $('Form8.Command1').addEventListener('click', grade);
    $('Form8.Command2').addEventListener('click', () => {
      stopGrading();
      $('Form8.Label2').textContent = T('採点を中止しました．');
    });
    $('Form8.Command3').addEventListener('click', () => { $('Form8').hidden = true; });
    ExerciseWatch.wire({ core, act, message, showPlant, grading: () => grading,
      setStatus: (text) => { $('Form8.Label2').textContent = text; } });
  }

  // ---- Start ----
  async function start() {
    core = await ZantoCore.load();
    translateStaticTexts();
    core.useCatalogue(catalogueForModule());
    buildDiagram(core.diagram());
    // A caption as wide as its box gives up the box's left margin, which would cut its last
    // character ("フェッチ/実行" in the page's font is 78 pixels in a box of 78).
    for (const box of document.querySelectorAll('#Diagram .capbox'))
      if (box.scrollWidth > box.clientWidth) box.classList.add('center');
    buildMemoryMap();
    buildPad();
    buildPlant();
    wireRunControls();
    Examples.install($('ExampleItems'), openFile);
    wireMenus();
    MenuKeys.install(closeMenus);
    wireFiles();
    wireLink();
    wireAssembler();
    wireExercise();
    wireLanguage();
    Trainers.install(core, showWindow, message);
    Touch.keyButtons($('TouchKeys'), [['F2', 'R_auto'], ['F3', 'R_fe'], ['F4', 'R_reset'],
      ['F6', 'A_asm'], ['F7', 'R_back'], ['F8', 'X_grade']]);
    $('MessageOk').addEventListener('click', closeMessage);
    $('MessageBox').addEventListener('cancel', (event) => {
      event.preventDefault();
      closeMessage();
    });
    lastReal = performance.now();
    mapfill();
    const kept = Keep.install({ collect: keptWork, message });
    const linked = openLink(location.hash.slice(1));
    if (linked) {
      // The link's program is now the work kept; a reload must not open the link again.
      history.replaceState(null, '', location.href.split('#')[0]);
      if (kept) message(T('リンクのプログラムを開きました．ブラウザに保存されていた作業は，このプログラムに置き換えられました．'));
    } else if (kept) {
      restoreWork(kept);
    }
    for (const kind of ['input', 'change', 'contextmenu'])
      document.addEventListener(kind, () => Keep.changed(), true);
    document.addEventListener('click', () => Keep.changed(), true);
    Keep.saveNow();
    refresh(true);
    // Served by a web host that gives the page a manifest, its service worker keeps it for the
    // times without a network; the file on disk needs none.
    if (document.querySelector('link[rel="manifest"]') && 'serviceWorker' in navigator)
      navigator.serviceWorker.register('sw.js').catch(() => {});
  }

  // ---- Work kept across reloads (keep.js holds the storage) ----
  const kKeptWindows = ['Form2', 'Form3', 'asm', 'Form8', 'Lunip', 'Kesmo'];
  function keptWork() {
    return {
      link: core.link('').fragment,
      source: editor.source,
      windows: kKeptWindows.filter((id) => !$(id).hidden),
      trainers: Trainers.programs(),
      trainerStates: Trainers.states(),
      exercise: exerciseFile,
      breakpoints: core.memory(false).marks.flatMap((marked, i) => (marked ? [i] : [])),
    };
  }
  function restoreWork(kept) {
    openLink(kept.link);
    if (typeof kept.source === 'string') editor.setSource(kept.source, editor.name);
    const windows = new Set(Array.isArray(kept.windows) ? kept.windows : []);
    for (const id of kKeptWindows) {
      if (id === 'Lunip') showPad(windows.has(id));
      else if (id === 'Kesmo') showPlant(windows.has(id));
      else if (id !== 'Form8') $(id).hidden = !windows.has(id);
    }
    if (!windows.has('Form2')) mapCreated = false;
    const marks = core.memory(false).marks;
    for (const address of Array.isArray(kept.breakpoints) ? kept.breakpoints : [])
      if (Number.isInteger(address) && address >= 0 && address < marks.length && !marks[address])
        core.toggleBreakpoint(address);
    showMarks();
    if (kept.exercise && typeof kept.exercise.name === 'string' && typeof kept.exercise.text === 'string') {
      const bytes = Uint8Array.from(kept.exercise.text, (c) => c.charCodeAt(0) & 0xFF);
      const view = core.exerciseOpen(kept.exercise.name, bytes);
      if (view.ok) {
        exerciseFile = kept.exercise;
        if (windows.has('Form8')) showExercise(view, true);
      }
    }
    const states = kept.trainerStates && typeof kept.trainerStates === 'object' ? kept.trainerStates : {};
    for (const program of Array.isArray(kept.trainers) ? kept.trainers : [])
      Trainers.open(String(program), Object.hasOwn(states, program) ? states[program] : null);
  }

  // What the tests and the benchmark use: the module itself, and its time held still so that
  // a run goes by simulated time alone.
  const api = {
    get core() { return core; },
    hold() { catchUp(); holding = true; refresh(); },
    release() { holding = false; lastReal = performance.now(); refresh(); },
    simulate(ms) { core.advance(ms); refresh(true); return core.view(); },
    draw() { catchUp(); refresh(true); return core.view(); },
    openFile,
    get filesRead() { return filesRead; },
    get editor() { return editor; },
  };
  api.ready = new Promise((resolve, reject) => {
    const go = () => start().then(() => {
      api.readyMs = performance.now();
      resolve();
    }, (error) => {
      document.body.prepend(el('p', { text: T('ZANTO を起動できません：%1', error) }));
      reject(error);
    });
    if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', go);
    else go();
  });
  return api;
})();
window.zantoPage = page;
