'use strict';
// The detail of a row of the exercise window: its texts as the module writes them, a plant
// test's temperature and heater curves and a pad test's two digits, expected and found. Every
// number drawn comes from the module; the curves are SVG in the plant's own units (seconds,
// degrees, heater byte), scaled by their view boxes, so each point is a sample as graded.

const ExerciseDetail = (() => {
  const kSvg = 'http://www.w3.org/2000/svg';
  function svg(tag, attributes = {}, parent = null) {
    const node = document.createElementNS(kSvg, tag);
    for (const [key, value] of Object.entries(attributes)) node.setAttribute(key, value);
    if (parent) parent.appendChild(node);
    return node;
  }
  function html(tag, className, text, parent) {
    const node = document.createElement(tag);
    if (className) node.className = className;
    if (text !== undefined) node.textContent = text;
    parent.appendChild(node);
    return node;
  }

  // The plot: temperature above, heater under it, the range the test expects as two green lines.
  const kWidth = 640, kLeft = 44, kRight = 8, kTop = 8, kTempHeight = 200, kGap = 18, kHeaterHeight = 60;
  function plantPlot(plant, parent) {
    const points = plant.points;
    const duration = Math.max(points.length ? points[points.length - 1][0] : 0, 0.2);
    // 0 to 200 degrees as the plant window's graph and the desktop's plot, wider when the oil
    // goes beyond.
    let lo = 0, hi = 200;
    for (const [, t] of points) { lo = Math.min(lo, t); hi = Math.max(hi, t); }
    lo = Math.floor(lo / 10) * 10;
    hi = Math.ceil(hi / 10) * 10;
    const plotWidth = kWidth - kLeft - kRight;
    const height = kTop + kTempHeight + kGap + kHeaterHeight + 20;
    const root = svg('svg', { id: 'Form8.Picture1', viewBox: `0 0 ${kWidth} ${height}`, role: 'img',
      'aria-label': T('温度 %1〜%2 ℃，%3 秒', String(lo), String(hi), String(duration)) }, parent);
    svg('rect', { x: kLeft, y: kTop, width: plotWidth, height: kTempHeight, class: 'frame' }, root);
    svg('rect', { x: kLeft, y: kTop + kTempHeight + kGap, width: plotWidth, height: kHeaterHeight,
      class: 'frame' }, root);
    const label = (x, y, text, anchor = 'end') => {
      const t = svg('text', { x, y, 'text-anchor': anchor, class: 'axis' }, root);
      t.textContent = text;
    };
    label(kLeft - 4, kTop + 10, `${hi}℃`);
    label(kLeft - 4, kTop + kTempHeight, `${lo}℃`);
    label(kLeft - 4, kTop + kTempHeight + kGap + 10, 'FFH');
    label(kLeft - 4, kTop + kTempHeight + kGap + kHeaterHeight, '0');
    label(kLeft, height - 4, '0 s', 'start');
    label(kWidth - kRight, height - 4, `${duration} s`);

    // Each band a view box in the plant's units, flipped so that up is hotter.
    const band = (y, h, bottom, range, id) => {
      const box = svg('svg', { x: kLeft, y, width: plotWidth, height: h, preserveAspectRatio: 'none',
        viewBox: `0 ${-(bottom + range)} ${duration} ${range}` }, root);
      return svg('g', { id, transform: 'scale(1,-1)' }, box);
    };
    const temperature = band(kTop, kTempHeight, lo, hi - lo, 'Form8.TemperatureBand');
    const heater = band(kTop + kTempHeight + kGap, kHeaterHeight, 0, 255, 'Form8.HeaterBand');
    svg('polyline', { id: 'Form8.Temperature', class: 'temperature', 'vector-effect': 'non-scaling-stroke',
      points: points.map(([s, t]) => `${s},${t}`).join(' ') }, temperature);
    svg('polyline', { id: 'Form8.Heater', class: 'heater', 'vector-effect': 'non-scaling-stroke',
      points: points.map(([s, , h]) => `${s},${h}`).join(' ') }, heater);
    // The range expected, over the curve: over the span from_s to to_s, and from settle_s to
    // the end.
    if (plant.expect) {
      const { fromS, toS, settleS } = plant.expect;
      const starts = [fromS, settleS].filter((s) => s !== null);
      const from = starts.length ? Math.min(...starts) : 0;
      const to = settleS !== null ? duration : (toS ?? duration);
      for (const [edge, value] of [['lo', plant.expect.lo], ['hi', plant.expect.hi]])
        svg('line', { id: `Form8.Expect_${edge}`, x1: from, x2: to, y1: value, y2: value,
          class: 'expect', 'vector-effect': 'non-scaling-stroke' }, temperature);
    }
  }

  // Two seven-segment digits, segments numbered as the pad's (0 to 6).
  function digits(id, caption, shown, parent) {
    const box = html('figure', 'digits', undefined, parent);
    const root = svg('svg', { id, viewBox: '0 0 112 100', role: 'img',
      'aria-label': `${caption} ${shown.text}` }, box);
    const t = 6, h = 32, v = 34;
    const bars = (x, y) => [[x + t + h, y + 2 * t + v, t, v], [x, y + 2 * t + v, t, v],
      [x + t + h, y + t, t, v], [x, y + t, t, v], [x + t, y + 2 * t + 2 * v, h, t],
      [x + t, y + t + v, h, t], [x + t, y, h, t]];
    [12, 62].forEach((x, d) => {
      const lit = new Set(shown.lit[d]);
      bars(x, 7).forEach(([bx, by, bw, bh], segment) =>
        svg('rect', { x: bx, y: by, width: bw, height: bh, 'data-segment': `${d}_${segment}`,
          class: lit.has(segment) ? 'segment lit' : 'segment' }, root));
    });
    html('figcaption', null, `${caption} ${shown.text}`, box);
  }

  // detail: one element of the module's "details"; watchLine: the watched row's line, or ''.
  function render(container, detail, watchLine) {
    container.replaceChildren();
    if (!detail) return;
    const text = html('div', null, undefined, container);
    text.id = 'Form8.Label3';
    html('strong', null, detail.heading, text);
    for (const line of detail.lines) html('div', null, line, text);
    // The watch's line, changed in place at every phase of a watched run (setWatchLine).
    html('div', 'watched', undefined, text).append(document.createTextNode(watchLine));
    if (detail.pad) {
      const pad = html('div', 'pad-digits', undefined, container);
      digits('Form8.PadExpected', T('期待'), detail.pad.expected, pad);
      digits('Form8.PadFound', T('結果'), detail.pad.found, pad);
    }
    if (detail.plant) plantPlot(detail.plant, container);
  }

  function setWatchLine(container, watchLine) {
    const line = container.querySelector('.watched');
    if (line && line.firstChild.data !== watchLine) line.firstChild.data = watchLine;
  }

  return { render, setWatchLine };
})();
