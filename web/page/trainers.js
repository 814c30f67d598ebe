'use strict';
// The trainer windows of "パーツ": each drawn from its trainer's tables in the module and painted
// from the scene the module describes after every action and every moment of its own time. A
// window in a clock wait is paused by the module; the rest of the page goes on.

const Trainers = (() => {
  const ns = 'http://www.w3.org/2000/svg';
  const open = new Map(); // program -> { root, elements, timer, lastReal, changes }
  let core = null;
  let show = null;
  let message = null;

  function node(tag, props, parent) {
    const n = document.createElement(tag);
    for (const [key, value] of Object.entries(props)) {
      if (key === 'class') n.className = value;
      else if (key === 'text') n.textContent = value;
      else n[key] = value;
    }
    parent.appendChild(n);
    return n;
  }
  function place(n, [x, y, w, h]) {
    Object.assign(n.style, { left: `${x}px`, top: `${y}px`, width: `${w}px`, height: `${h}px` });
    return n;
  }
  function svgLine(svg, id, [x1, y1, x2, y2]) {
    const line = document.createElementNS(ns, 'line');
    for (const [k, v] of Object.entries({ id, x1, y1, x2, y2 })) line.setAttribute(k, v);
    svg.appendChild(line);
    return line;
  }

  // The window of one program, built from its tables; every element's id is the program's
  // name, a dot and the desktop's control name.
  function build(layout) {
    const program = layout.program;
    const id = (name) => `${program}.${name}`;
    const win = node('section', { class: 'window trainer', id: program }, $desk());
    win.setAttribute('aria-label', layout.caption);
    node('div', { class: 'caption', text: layout.caption }, win);
    const client = node('div', { class: 'trainer-client' }, win);
    const [width, height] = layout.size;
    Object.assign(client.style, { width: `${width}px`, height: `${height}px` });
    const svg = document.createElementNS(ns, 'svg');
    svg.setAttribute('viewBox', `0 0 ${width} ${height}`);
    svg.setAttribute('class', 'trainer-lines');
    client.appendChild(svg);

    const elements = { lamps: new Map(), lines: new Map(), boxes: new Map(), buttons: new Map(),
      ticks: new Map(), labels: new Map() };
    for (const outline of layout.outlines) {
      const [x, y, w, h] = outline.rect;
      const rect = document.createElementNS(ns, 'rect');
      for (const [k, v] of Object.entries({ id: id(outline.name), x: x + 0.5, y: y + 0.5,
        width: w - 1, height: h - 1, class: 'frame' })) rect.setAttribute(k, v);
      svg.appendChild(rect);
    }
    for (const line of layout.lines) {
      const strokes = [svgLine(svg, id(line.name), line.line)];
      if (line.width !== 2) strokes[0].style.strokeWidth = line.width;
      line.heads.forEach((head, k) => strokes.push(svgLine(svg, id(`${line.name}.head${k + 1}`), head)));
      elements.lines.set(line.name, strokes);
    }

    for (const c of layout.controls) {
      let n;
      switch (c.kind) {
      case 'button':
        n = node('button', { class: 'button', text: c.text }, client);
        n.addEventListener('click', () => (c.name === layout.close ? close(program) : act(program, 'click', c.name)));
        elements.buttons.set(c.name, n);
        break;
      case 'block': n = node('div', { class: 'block', text: c.text }, client); break;
      case 'caption': n = node('div', { class: 'capbox', text: c.text }, client); break;
      case 'title': n = node('div', { class: 'title', text: c.text }, client); break;
      case 'label':
        n = node('div', { class: 'label', text: c.text }, client);
        elements.labels.set(c.name, n);
        break;
      case 'hexbox':
      case 'textbox': {
        const readOnly = c.kind === 'hexbox';
        n = node('input', { class: readOnly ? 'hex' : 'text', value: c.text, readOnly,
          spellcheck: false }, client);
        if (readOnly) n.tabIndex = -1;
        else n.addEventListener('input', () => act(program, 'type', c.name, n.value));
        elements.boxes.set(c.name, n);
        break;
      }
      case 'switch':
      case 'checkbox': {
        const box = document.createElement('input');
        box.type = 'checkbox';
        box.addEventListener('change', () => act(program, 'tick', c.name, box.checked));
        if (c.kind === 'checkbox') {
          // The id is the box's own, as the desktop's object name is the check box's.
          const label = place(node('label', { class: 'check' }, client), c.rect);
          label.append(box, c.text);
        } else {
          client.appendChild(box);
        }
        n = box;
        elements.ticks.set(c.name, box);
        break;
      }
      case 'group':
        n = node('fieldset', { class: 'group' }, client);
        node('legend', { text: c.text }, n);
        break;
      case 'option': {
        const radio = document.createElement('input');
        radio.type = 'radio';
        radio.name = `${program}.options`;
        radio.addEventListener('click', () => act(program, 'click', c.name));
        const label = place(node('label', { class: 'check' }, client), c.rect);
        label.append(radio, c.text);
        elements.ticks.set(c.name, radio);
        n = radio;
        break;
      }
      case 'lamp':
        n = node('div', { class: 'lamp', role: 'img' }, client);
        elements.lamps.set(c.name, { node: n, label: c.label });
        break;
      default: continue;
      }
      n.id = id(c.name);
      // Boxes, switches and lamps are named by the caption beside them; a lamp adds its state.
      if (c.label && ['hexbox', 'textbox', 'switch'].includes(c.kind)) n.setAttribute('aria-label', c.label);
      if (c.kind !== 'checkbox' && c.kind !== 'option') place(n, c.rect);
      // A narrow upright control (the memory's address decoder) reads top to bottom.
      if (c.rect[3] > 4 * c.rect[2]) n.classList.add('upright');
    }
    // Tab goes through the window as it reads, line by line; a captioned box moves with its caption.
    for (const name of layout.tabOrder) {
      const n = document.getElementById(id(name));
      client.appendChild(n.closest('label') || n);
    }
    return { root: win, elements, timer: 0, lastReal: performance.now(), changes: -1 };
  }

  function $desk() { return document.getElementById('Desk'); }

  // Only what differs from the scene painted last is touched, so that a free-running clock
  // costs the browser no more than the few lamps and lines that change.
  function differs(shown, key, value) {
    if (shown.get(key) === value) return false;
    shown.set(key, value);
    return true;
  }
  function paint(program) {
    const t = open.get(program);
    const scene = core.trainerScene(program);
    if (!scene || scene.changes === t.changes) return;
    t.changes = scene.changes;
    const shown = t.shown || (t.shown = new Map());
    const { lamps, lines, boxes, buttons, ticks } = t.elements;
    const lit = new Set(scene.lamps);
    for (const [name, { node: n, label }] of lamps) {
      const on = lit.has(name);
      if (!differs(shown, `lamp ${name}`, on)) continue;
      n.classList.toggle('lit', on);
      n.setAttribute('aria-label', on ? T('%1 点灯', label) : T('%1 消灯', label));
    }
    const litLines = new Set(scene.lines);
    for (const [name, strokes] of lines) {
      const on = litLines.has(name);
      if (differs(shown, `line ${name}`, on)) strokes.forEach((s) => s.classList.toggle('lit', on));
    }
    for (const [name, text] of Object.entries(scene.boxes)) {
      const box = boxes.get(name);
      if (box && box.value !== text) box.value = text;
    }
    const selected = new Set(scene.selected);
    const alarm = new Set(scene.alarm);
    for (const [name, n] of buttons) {
      if (differs(shown, `button ${name}`, selected.has(name))) n.classList.toggle('selected', selected.has(name));
      if (differs(shown, `alarm ${name}`, alarm.has(name))) n.classList.toggle('alarm', alarm.has(name));
    }
    const litLabels = new Set(scene.litLabels);
    for (const [name, n] of t.elements.labels)
      if (differs(shown, `label ${name}`, litLabels.has(name))) n.classList.toggle('lit', litLabels.has(name));
    const ticked = new Set(scene.ticked);
    for (const [name, box] of ticks) if (box.checked !== ticked.has(name)) box.checked = ticked.has(name);
    const readOnly = new Set(scene.readOnly);
    for (const [name, box] of boxes) {
      if (!box.classList.contains('hex') && box.readOnly !== readOnly.has(name)) box.readOnly = readOnly.has(name);
      const why = scene.refused[name] || '';
      if (differs(shown, `refused ${name}`, why)) {
        box.classList.toggle('refused', why !== '');
        box.title = why;
      }
    }
    // A box without a title of its own shows the program's.
    if (scene.message && !t.messageUp) {
      t.messageUp = true;
      message(scene.message, () => {
        t.messageUp = false;
        act(program, 'message');
      }, program);
    }
    const disabled = new Set(scene.disabled);
    for (const n of t.controls || (t.controls = [...t.root.querySelectorAll('input, button')])) {
      const off = disabled.has(n.id.slice(program.length + 1));
      if (n.disabled !== off) n.disabled = off;
    }
  }

  // The window's own time: what fell due since it last woke, then a wake when it next needs one.
  function wake(program) {
    const t = open.get(program);
    if (!t) return;
    t.timer = 0;
    const now = performance.now();
    const ms = Math.floor(now - t.lastReal);
    t.lastReal += ms;
    const until = core.trainerAdvance(program, ms);
    paint(program);
    if (until >= 0) t.timer = setTimeout(() => wake(program), until);
  }

  function act(program, kind, name, value) {
    const t = open.get(program);
    if (!t) return;
    if (t.timer) clearTimeout(t.timer);
    // Time up to now first, so that the action lands in its moment.
    t.timer = 0;
    const now = performance.now();
    const ms = Math.floor(now - t.lastReal);
    t.lastReal += ms;
    core.trainerAdvance(program, ms);
    if (kind === 'click') core.trainerClick(program, name);
    else if (kind === 'tick') core.trainerTick(program, name, value);
    else if (kind === 'message') core.trainerMessageClosed(program);
    else core.trainerType(program, name, value);
    wake(program);
  }

  // kept: the values the module gave for the window before a reload (a text of its own), which
  // the window just opened takes back; its free-running clock then goes on.
  function openTrainer(program, kept = null) {
    if (!open.has(program)) {
      const layout = core.trainerOpen(program);
      if (layout.error) return;
      open.set(program, build(layout));
      if (typeof kept === 'string') core.trainerRestore(program, kept);
      wake(program);
    }
    show(program);
  }
  function close(program) {
    const t = open.get(program);
    if (!t) return;
    if (t.timer) clearTimeout(t.timer);
    core.trainerClose(program);
    t.root.remove();
    open.delete(program);
  }

  return {
    install(theCore, showWindow, showMessage) {
      core = theCore;
      show = showWindow;
      message = showMessage;
      for (const [item, program] of [['P_alu', 'ALU'], ['P_reg', 'REG'], ['P_pc', 'TRAVI'], ['P_mem', 'MEMORY'],
        ['P_con', 'CONTROL'], ['P_port', 'GELBO']])
        document.getElementById(item).addEventListener('click', () => openTrainer(program));
    },
    open: openTrainer,
    close,
    isOpen: (program) => open.has(program),
    programs: () => [...open.keys()],
    // The open windows' values, by program, to keep.
    states: () => Object.fromEntries([...open.keys()].map((program) => [program, core.trainerSave(program)])),
  };
})();
