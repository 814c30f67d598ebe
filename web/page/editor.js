'use strict';
// The page's source editor, the desktop's SourceEditor in the assembler panel: the text
// (EditorText) over a coloured copy of it, line numbers with marks and breakpoints in the
// gutter, the address and word of each line (EditorListing), the errors and warnings
// (EditorErrors, each entry's line in data-line). Everything it shows of the source comes from
// the module's translator; the page only lays it out.

const ZantoEditor = (() => {
  const kAnalysisDelayMs = 150; // a rest after the last key, as on the desktop
  const byId = (id) => document.getElementById(id);

  function create({ core, act, showLoaded, showMarks, message, download, T }) {
    const text = byId('EditorText');
    const highlight = byId('EditorHighlight');
    const gutter = byId('EditorGutter');
    const listing = byId('EditorListing');
    const errors = byId('EditorErrors');
    const counts = byId('EditorCounts');
    let sourceName = 'untitled.asm';
    let machineCode = '';
    let analysis = { lines: [], marks: [], tokens: [], errors: 0, warnings: 0 };
    let timer = 0;
    let runningLine = 0;
    let breakpoints = [];

    const lineDiv = (parent, className) => {
      const div = document.createElement('div');
      if (className) div.className = className;
      parent.appendChild(div);
      return div;
    };

    // One line of the coloured copy: runs of characters that share a token and a mark.
    function colouredLine(div, line, tokens, marks) {
      const classes = new Array(line.length).fill('');
      for (const [, start, length, kind] of tokens)
        for (let i = start; i < Math.min(start + length, line.length); i++) classes[i] = `tk-${kind}`;
      for (const mark of marks)
        for (let i = mark.start; i < Math.min(mark.start + mark.length, line.length); i++)
          classes[i] += ` mk-${mark.severity}`;
      // What the pointer resting on a character shows: a mark's text, else a mnemonic's line.
      const tips = new Array(line.length).fill('');
      for (const mark of marks)
        for (let i = mark.start; i < Math.min(mark.start + mark.length, line.length); i++)
          tips[i] = tips[i] ? `${tips[i]}\n${mark.text}` : mark.text;
      for (const [, start, length, , hover] of tokens)
        if (hover) for (let i = start; i < Math.min(start + length, line.length); i++) tips[i] ||= hover;
      let from = 0;
      for (let i = 1; i <= line.length; i++) {
        if (i < line.length && classes[i] === classes[from] && tips[i] === tips[from]) continue;
        const span = document.createElement('span');
        if (classes[from]) span.className = classes[from].trim();
        if (tips[from]) span.dataset.tip = tips[from];
        span.textContent = line.slice(from, i);
        div.appendChild(span);
        from = i;
      }
      // A mark past the line's end (an empty operand) still shows.
      if (marks.some((mark) => mark.start >= line.length)) {
        const span = document.createElement('span');
        span.className = `mk-${marks[0].severity}`;
        span.textContent = ' ';
        div.appendChild(span);
      }
    }

    function byLine(items, lineOf) {
      const lines = new Map();
      for (const item of items) {
        const line = lineOf(item);
        if (!lines.has(line)) lines.set(line, []);
        lines.get(line).push(item);
      }
      return lines;
    }

    function show() {
      const lines = text.value.split('\n');
      const tokens = byLine(analysis.tokens, (token) => token[0]);
      const marks = byLine(analysis.marks, (mark) => mark.line);
      highlight.replaceChildren();
      gutter.replaceChildren();
      listing.replaceChildren();
      lines.forEach((line, i) => {
        const number = i + 1;
        const lineMarks = marks.get(number) || [];
        colouredLine(lineDiv(highlight), line, tokens.get(number) || [], lineMarks);
        const g = lineDiv(gutter);
        g.textContent = String(number);
        g.dataset.line = String(number);
        if (lineMarks.length) {
          g.classList.add(lineMarks.some((m) => m.severity === 'error') ? 'error' : 'warning');
          g.title = lineMarks.map((m) => m.text).join('\n');
        }
        const listed = analysis.lines[i];
        lineDiv(listing).textContent = listed ? listed.listing : '';
      });
      errors.replaceChildren();
      for (const mark of analysis.marks) {
        const item = document.createElement('li');
        item.dataset.line = String(mark.line);
        if (mark.severity === 'warning') item.className = 'warning';
        item.textContent = mark.severity === 'error' ? T('%1行目　エラー：%2', mark.line, mark.text)
          : T('%1行目　警告：%2', mark.line, mark.text);
        errors.appendChild(item);
      }
      counts.textContent = analysis.errors + analysis.warnings === 0 ? T('エラーも警告もありません')
        : T('エラー %1 件，警告 %2 件', analysis.errors, analysis.warnings);
      runningLine = -1;
      follow();
      scrolled();
    }

    function analyzeNow() {
      if (timer) clearTimeout(timer);
      timer = 0;
      analysis = core.analyze(text.value);
      show();
    }

    function addressOfLine(line) {
      const listed = analysis.lines[line - 1];
      return listed ? listed.address : -1;
    }

    // The running line and the breakpoints, from the module at each picture of the page.
    function follow() {
      if (byId('asm').hidden) return;
      const line = core.runningLine();
      const marks = core.memory(false).marks;
      const next = analysis.lines.map((l) => l.address >= 0 && l.address < marks.length && marks[l.address]);
      if (line !== runningLine) {
        for (const parent of [highlight, gutter]) {
          const old = parent.children[runningLine - 1];
          if (old) old.classList.remove('running');
          const now = parent.children[line - 1];
          if (now) now.classList.add('running');
        }
        runningLine = line;
      }
      if (next.join() !== breakpoints.join()) {
        [...gutter.children].forEach((g, i) => g.classList.toggle('breakpoint', !!next[i]));
        breakpoints = next;
      }
    }

    function scrolled() {
      highlight.scrollTop = text.scrollTop;
      highlight.scrollLeft = text.scrollLeft;
      gutter.scrollTop = text.scrollTop;
      listing.scrollTop = text.scrollTop;
    }

    function goToLine(line) {
      const lines = text.value.split('\n');
      const at = lines.slice(0, line - 1).reduce((sum, l) => sum + l.length + 1, 0);
      text.focus();
      text.setSelectionRange(at, at);
      text.scrollTop = Math.max(0, (line - 3) * 18);
      scrolled();
    }

    const assemble = act(() => {
      analyzeNow();
      const outcome = core.editorAssemble(text.value);
      byId('asm.Listing').value = outcome.listing.replace(/\r\n/g, '\n');
      machineCode = outcome.machineCode;
      byId('asm.Save').disabled = machineCode === '';
      if (outcome.refused) {
        message(outcome.message, null, T('ソースエディタ'));
        return null;
      }
      if (outcome.words) showLoaded(outcome.words);
      counts.textContent = outcome.words
        ? T('%1　%2 語を読み込みました．%3', outcome.message, outcome.words, outcome.warning)
        : outcome.message;
      runningLine = -1;
      follow();
      if (outcome.error && analysis.marks.length) goToLine(analysis.marks[0].line);
      return outcome;
    });

    text.addEventListener('input', () => {
      if (timer) clearTimeout(timer);
      timer = setTimeout(analyzeNow, kAnalysisDelayMs);
      // The copy follows each key at once; its colours follow the translation.
      const lines = text.value.split('\n');
      if (lines.length !== highlight.children.length) show();
      else {
        const at = text.value.slice(0, text.selectionStart).split('\n').length - 1;
        const div = highlight.children[at];
        if (div) div.replaceChildren(document.createTextNode(lines[at]));
      }
    });
    text.addEventListener('scroll', scrolled);
    text.addEventListener('mousemove', (event) => {
      let tip = '';
      for (const div of highlight.children) {
        const row = div.getBoundingClientRect();
        if (event.clientY < row.top || event.clientY >= row.bottom) continue;
        for (const span of div.children) {
          const r = span.getBoundingClientRect();
          if (event.clientX >= r.left && event.clientX < r.right) tip = span.dataset.tip || '';
        }
        break;
      }
      if (text.title !== tip) text.title = tip;
    });
    text.addEventListener('keydown', (event) => {
      if (event.key === 'Enter' && (event.ctrlKey || event.metaKey)) {
        event.preventDefault();
        assemble();
      }
    });
    errors.addEventListener('click', (event) => {
      const item = event.target.closest('li');
      if (item) goToLine(Number(item.dataset.line));
    });
    gutter.addEventListener('click', act((event) => {
      const g = event.target.closest('div[data-line]');
      if (!g) return;
      const address = addressOfLine(Number(g.dataset.line));
      if (address < 0 || address >= 32) return;
      core.toggleBreakpoint(address);
      showMarks(); // the memory map's frames
      breakpoints = [];
      follow();
    }));
    byId('EditorAssemble').addEventListener('click', assemble);
    byId('asm.Save').disabled = true;
    byId('asm.Save').addEventListener('click', () => {
      const stem = [...sourceName].slice(0, -3).join('');
      download(stem.length ? `${stem}hex` : 'untitled.hex', machineCode);
    });

    function setSource(source, name) {
      sourceName = name || 'untitled.asm';
      byId('SourceEditor').textContent = T('ソースエディタ — %1', sourceName);
      text.value = source.replace(/\r\n?/g, '\n');
      analyzeNow();
    }

    show();
    return {
      setSource, assemble, analyzeNow, follow,
      get source() { return text.value; },
      get name() { return sourceName; },
      get runningLine() { return runningLine; },
      get pending() { return timer !== 0; },
    };
  }

  return { create };
})();
