'use strict';
// The rows of the exercise window as the student works them: a row is selected by a click or the
// arrow keys and shows its detail; a double click or Enter watches its test in the machine shown,
// as the module sets it up, and the row's column "この実行" follows the watched run. Only one row
// is in the Tab order at a time (the selected one), so Tab goes on to the detail and the buttons.

const ExerciseWatch = (() => {
  let ctx = null;   // { core, act, message, showPlant, setStatus }
  let view = null;  // the exercise window's texts and details last shown
  let selected = 0;
  let watch = null; // the module's watch, or null
  let shownNote = null;

  function rows() {
    return [...document.getElementById('List1').tBodies[0].rows];
  }
  function watchLine(index) {
    return watch && watch.test === index ? watch.line : '';
  }
  function showDetail() {
    const detail = view && view.details ? view.details[selected] : null;
    ExerciseDetail.render(document.getElementById('Form8.Detail'), detail, watchLine(selected));
  }
  function select(index, focus = false) {
    const all = rows();
    if (!all.length) return;
    selected = Math.max(0, Math.min(index, all.length - 1));
    all.forEach((row, i) => {
      row.tabIndex = i === selected ? 0 : -1;
      if (i === selected) row.setAttribute('aria-current', 'true'); else row.removeAttribute('aria-current');
      row.classList.toggle('selected', i === selected);
    });
    // A row clicked stays where it is, for the second click of a double click; a row reached by
    // the arrows comes into view.
    if (focus) all[selected].focus({ preventScroll: focus === 'clicked' });
    showDetail();
  }
  // The column "この実行" and the detail's line, their texts changed in place: a watched run
  // changes them at every phase.
  function showWatch() {
    rows().forEach((row, i) => {
      const cell = row.cells[row.cells.length - 1];
      const note = watch && watch.test === i ? watch.note : '';
      if (cell.firstChild.data !== note) { cell.firstChild.data = note; cell.title = note; }
    });
    shownNote = watch ? `${watch.test} ${watch.note}` : null;
    ExerciseDetail.setWatchLine(document.getElementById('Form8.Detail'), watchLine(selected));
  }

  function watchRow(index) {
    if (ctx.grading()) return;
    const detail = view && view.details ? view.details[index] : null;
    const answer = ctx.core.exerciseWatch(index, detail ? detail.firstDifference : null);
    if (!answer.ok) {
      if (answer.message) ctx.message(answer.message);
      return;
    }
    watch = answer.watch;
    if (answer.plant) ctx.showPlant(true);
    ctx.setStatus(answer.status);
    showWatch();
  }

  // Called once the page has its module: what the rows need of it.
  function wire(context) {
    ctx = context;
    const body = document.getElementById('List1').tBodies[0];
    body.addEventListener('click', (event) => {
      const row = event.target.closest('tr');
      if (row) select(row.sectionRowIndex, 'clicked');
    });
    // A finger's double tap is a double click, which not every touch browser sends.
    // The double click that a browser may send after the taps is the same request.
    let lastTap = null, tappedAt = -Infinity;
    const watchFrom = (row) => ctx.act(() => watchRow(row.sectionRowIndex))();
    body.addEventListener('pointerup', (event) => {
      const row = event.target.closest('tr');
      if (!row || event.pointerType !== 'touch') return;
      const now = performance.now();
      if (lastTap && lastTap.row === row && now - lastTap.at < 500) {
        lastTap = null;
        tappedAt = now;
        watchFrom(row);
      } else {
        lastTap = { row, at: now };
      }
    });
    // The second press of a double click watches; it selects no word of the row.
    body.addEventListener('mousedown', (event) => { if (event.detail > 1) event.preventDefault(); });
    body.addEventListener('dblclick', (event) => {
      const row = event.target.closest('tr');
      if (row && performance.now() - tappedAt > 500) watchFrom(row);
    });
    body.addEventListener('keydown', (event) => {
      const row = event.target.closest('tr');
      if (!row) return;
      const moves = { ArrowDown: 1, ArrowUp: -1, Home: -Infinity, End: Infinity };
      if (event.key === 'Enter') {
        event.preventDefault();
        ctx.act(() => watchRow(row.sectionRowIndex))();
      } else if (event.key in moves) {
        event.preventDefault();
        const to = Number.isFinite(moves[event.key]) ? row.sectionRowIndex + moves[event.key]
          : moves[event.key] < 0 ? 0 : Infinity;
        select(to, true);
      }
    });
  }

  // The rows were built afresh from the module's texts: a new exercise, or a grading's result.
  function shown(next, opened) {
    view = next;
    if (opened) { selected = 0; watch = null; }
    rows().forEach((row) => {
      const cell = row.insertCell();
      cell.className = 'watched';
      cell.append(document.createTextNode(''));
    });
    watch = ctx.core.exerciseWatchState();
    select(selected);
    showWatch();
  }

  // "採点": the watch ends and its row no longer speaks of it.
  function grading() {
    ctx.core.exerciseGrading();
    watch = null;
    showWatch();
  }

  // After each change of the machine: the watched row follows its run.
  function follow() {
    if (!ctx || !view) return;
    if (!watch && shownNote === null) return;
    watch = ctx.core.exerciseWatchState();
    if ((watch ? `${watch.test} ${watch.note}` : null) !== shownNote) showWatch();
  }

  return { wire, shown, grading, follow };
})();
