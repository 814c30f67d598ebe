#include "grading/class_report_page.h"

namespace zanto {

const char *const kClassReportStyle = R"css(
:root{font-family:system-ui,"IPAGothic","IPAPGothic","Noto Sans CJK JP",sans-serif;color:#222;background:#fff}
body{margin:1.5em auto;max-width:72em;padding:0 1em}
h1{font-size:1.45em;margin:0 0 .25em}
h2{font-size:1.05em;margin:0 0 .5em}
.facts{color:#555;margin:0 0 1.2em}
.charts{display:flex;flex-wrap:wrap;gap:1.5em 3em;margin-bottom:1.5em}
.charts>section{flex:1 1 24em;min-width:0}
svg.hist{width:100%;max-width:30em;height:auto;display:block}
.hist rect{fill:#4a7fb5}.hist text{font-size:11px;fill:#333}.hist line{stroke:#888}
ol.bars{list-style:none;padding:0;margin:0}
ol.bars li{display:grid;grid-template-columns:minmax(6em,1fr) minmax(6em,12em) minmax(8.5em,max-content);gap:.7em;align-items:center;padding:.12em 0}
ol.bars .name{overflow-wrap:anywhere}
svg.bar{width:100%;height:1em;display:block}
.bar .track{fill:#e4e4e4}.bar .fill{fill:#3c9a5f}
.pct{font-variant-numeric:tabular-nums;color:#444;white-space:nowrap}
ol.bars .phases{grid-column:2/4;margin-top:-.3em;font-size:.85em;color:#555}
.hidden-test{font-size:.85em;color:#8a4b00}
#identical li{overflow-wrap:anywhere}
#identical .why{color:#555;font-size:.85em}
#identical summary h2{display:inline;cursor:pointer}
#identical{margin-top:1.2em}
#tools{margin:0 0 .6em}
#tools input{font:inherit;padding:.2em .4em;width:18em;max-width:60%}
#shown{color:#555;margin-left:.6em}
table.subs{border-collapse:collapse;width:100%}
.subs th,.subs td{text-align:left;padding:.28em .5em;vertical-align:top}
.subs thead th{border-bottom:2px solid #888;white-space:nowrap}
.js .subs thead th{cursor:pointer;user-select:none}
.subs th[aria-sort=ascending]::after{content:" \25B2"}
.subs th[aria-sort=descending]::after{content:" \25BC"}
tr.r>td{border-top:1px solid #ddd}
.js tr.r{cursor:pointer}
.js tr.r:hover{background:#f3f6fa}
td.n{text-align:right;font-variant-numeric:tabular-nums}
td.f{overflow-wrap:anywhere;min-width:18em;max-width:30em}
.full{color:#1b6e3a;font-weight:bold}.err{color:#a3231f}
.note{display:block;color:#666;font-size:.85em}
tr.d{display:none}tr.r.open:not([hidden])+tr.d:not([hidden]){display:table-row}
tr.gap>td{padding:0;border:0}
tr.d>td{padding:0 .5em .7em 1.6em}
table.t{border-collapse:collapse;margin:.35em 0;font-size:.92em;width:100%}
.t th,.t td{border:1px solid #ddd;padding:.2em .45em;text-align:left;vertical-align:top}
.t tr.pass .v{color:#1b6e3a}.t tr.fail .v{color:#a3231f}
pre{white-space:pre-wrap;overflow-wrap:anywhere;margin:0;font:inherit}
img.plot{max-width:100%;height:auto;display:block;margin:.3em 0}
@media print{
@page{size:A4;margin:12mm}
body{max-width:none;margin:0;padding:0;font-size:9.5pt}
#tools{display:none}
thead{display:table-header-group}
tr.r,.charts,img.plot{break-inside:avoid}
.subs th::after{content:none!important}
.js tr.r:hover{background:none}
}
)css";

const char *const kClassReportScript = R"js(
"use strict";
document.documentElement.classList.add("js");
(function () {
  var table = document.getElementById("submissions");
  var tools = document.getElementById("tools");
  var filter = document.getElementById("filter");
  var shown = document.getElementById("shown");
  table.hidden = false;
  tools.hidden = false;

  function element(tag, className, text) {
    var e = document.createElement(tag);
    if (className) e.className = className;
    if (text !== undefined) e.textContent = text;
    return e;
  }

  // Every submission in the first order: [file, note, score, max, score class, failed,
  // phases], its row once laid out, and its unfolded details once built.
  var records = JSON.parse(document.getElementById("rows").textContent).map(function (data, i) {
    return {i: i, data: data, row: null, unfolded: null, text: null};
  });
  function rowOf(record) {
    if (record.row) return record.row;
    var d = record.data, row = element("tr", "r"), file = element("td", "f", d[0]);
    row.tabIndex = 0;
    row.record = record;
    if (d[1]) file.appendChild(element("span", "note", d[1]));
    row.appendChild(file);
    [[d[2], d[4]], [d[3], ""], [d[6], ""]].forEach(function (number) {
      var cell = element("td", "n" + (number[1] ? " " + number[1] : ""), number[0]);
      cell.dataset.v = number[0];
      row.appendChild(cell);
    });
    var failed = element("td");
    if (d[4] === "err") failed.appendChild(element("span", "err", d[5]));
    else failed.textContent = d[5];
    row.appendChild(failed);
    return (record.row = row);
  }
  // What the filter searches: the row's text, as the row shows it.
  function textOf(record) {
    var d = record.data;
    if (record.text === null) record.text = (d[0] + d[1] + d[2] + d[3] + d[5]).toLowerCase();
    return record.text;
  }

  // The rows shown stand in blocks of a hundred, one tbody each. Only the blocks near the view
  // hold their rows; the others hold one empty row of their height, so that the page scrolls
  // as if all were there. A class of 100,000 is then some thousand elements, not half a million.
  var kBlock = 100;
  var rowHeight = 30, measured = false; // a row's height, until one block has been measured
  var order = records.slice(); // sorted
  var visible = order;          // sorted and filtered
  var blocks = [];
  var printing = false;
  // A class of a few hundred is laid out whole: it costs little, and the browser's own find
  // then sees every row wherever the table stands on the page.
  var whole = records.length <= 1000;
  function empty(block) {
    var gap = element("tr", "gap"), cell = element("td");
    cell.colSpan = 5;
    cell.style.height = block.height + "px";
    gap.appendChild(cell);
    block.body.replaceChildren(gap);
    block.filled = false;
  }
  function fill(block) {
    var fragment = document.createDocumentFragment();
    block.records.forEach(function (record) {
      fragment.appendChild(rowOf(record));
      if (record.unfolded) fragment.appendChild(record.unfolded);
    });
    block.body.replaceChildren(fragment);
    block.filled = true;
  }
  function measure() {
    if (measured) return;
    var sample = blocks.filter(function (block) {
      return block.filled && block.records.length === kBlock &&
             block.records.every(function (record) { return !record.unfolded; });
    })[0];
    if (!sample) return;
    measured = true;
    rowHeight = sample.body.getBoundingClientRect().height / kBlock;
    blocks.forEach(function (block) {
      if (block.filled) return;
      block.height = block.records.length * rowHeight;
      empty(block);
    });
  }
  // Fills the blocks near the view (all of them to print) and empties those far from it.
  function update() {
    for (var pass = 0; pass < 4; pass++) {
      var view = window.innerHeight, changed = false;
      var boxes = blocks.map(function (block) { return block.body.getBoundingClientRect(); });
      blocks.forEach(function (block, k) {
        var near = printing || whole || (boxes[k].bottom > -view && boxes[k].top < 2 * view);
        if (near && !block.filled) {
          fill(block);
          changed = true;
        } else if (!near && block.filled) {
          block.height = boxes[k].height;
          empty(block);
          changed = true;
        }
      });
      if (!changed) break;
      measure();
    }
  }
  function layOut() {
    blocks.forEach(function (block) { block.body.remove(); });
    blocks = [];
    var fragment = document.createDocumentFragment();
    for (var at = 0; at < visible.length; at += kBlock) {
      var block = {body: document.createElement("tbody"), records: visible.slice(at, at + kBlock)};
      block.height = block.records.length * rowHeight;
      empty(block);
      fragment.appendChild(block.body);
      blocks.push(block);
    }
    table.appendChild(fragment);
    update();
  }
  var pending = false;
  function soon() {
    if (pending) return;
    pending = true;
    requestAnimationFrame(function () {
      pending = false;
      update();
    });
  }
  window.addEventListener("scroll", soon, {passive: true});
  window.addEventListener("resize", soon);
  window.addEventListener("beforeprint", function () { printing = true; update(); });
  window.addEventListener("afterprint", function () { printing = false; update(); });

  var details = null; // what the rows unfold to, read at the first unfolding
  function build(record) {
    if (!details) details = JSON.parse(document.getElementById("details").textContent);
    var texts = details.texts, entry = details.entries[record.i];
    var row = element("tr", "d"), cell = element("td");
    cell.colSpan = 5;
    if (texts[entry[0]]) cell.appendChild(element("pre", "err", texts[entry[0]]));
    var table = element("table", "t"), head = table.createTHead().insertRow();
    ["Test", "Points", "Expected", "Found"].forEach(function (title) {
      head.appendChild(element("th", "", title));
    });
    var tests = table.createTBody();
    entry[2].forEach(function (test) {
      var tr = tests.insertRow();
      tr.className = test[3] ? "pass" : "fail";
      tr.appendChild(element("td", "", texts[test[0]]));
      tr.appendChild(element("td", "v", test[1] + "/" + test[2]));
      [4, 5].forEach(function (i) {
        var td = element("td", i === 5 ? "v" : "");
        td.appendChild(element("pre", "", texts[test[i]]));
        tr.appendChild(td);
      });
      if (test[6]) {
        var plot = tests.insertRow().insertCell();
        plot.colSpan = 4;
        var image = element("img", "plot");
        image.alt = "oil temperature of " + texts[test[0]];
        image.src = "data:image/png;base64," + test[6];
        plot.appendChild(image);
      }
    });
    cell.appendChild(table);
    if (texts[entry[1]]) cell.appendChild(element("p", "note", texts[entry[1]]));
    row.appendChild(cell);
    record.unfolded = row;
    record.row.after(row);
  }
  function unfold(main, open) {
    main.classList.toggle("open", open);
    if (open && !main.record.unfolded) build(main.record);
  }
  function mainRowOf(event) {
    var row = event.target.closest("tr.r");
    return row && row.record && table.contains(row) ? row : null;
  }
  table.addEventListener("click", function (event) {
    var row = mainRowOf(event);
    if (row) unfold(row, !row.classList.contains("open"));
  });
  table.addEventListener("keydown", function (event) {
    var row = mainRowOf(event);
    if (!row || (event.key !== "Enter" && event.key !== " ")) return;
    event.preventDefault();
    unfold(row, !row.classList.contains("open"));
  });

  var heads = table.tHead.rows[0].cells;
  // Texts in natural order: "s9" before "s10", letter case aside. Intl.Collator would do it, but
  // its first use loads locale data for a second in some browsers. Each text is cut into its
  // runs of digits and of other characters once per sort, not once per comparison.
  var runs = /(\d+)|(\D+)/g;
  function runsOf(text) {
    return (text.toLowerCase().match(runs) || []).map(function (run) {
      return /^\d/.test(run) ? {digits: true, text: run, value: +run} : {text: run};
    });
  }
  function natural(x, y) {
    for (var i = 0; i < x.length && i < y.length; i++) {
      if (x[i].text === y[i].text) continue;
      if (x[i].digits && y[i].digits)
        return (x[i].value - y[i].value) || (x[i].text.length - y[i].text.length);
      return x[i].text < y[i].text ? -1 : 1;
    }
    return x.length - y.length;
  }
  // Each column's text, as its cell shows it.
  var columnText = [
    function (d) { return d[0] + d[1]; }, function (d) { return d[2]; },
    function (d) { return d[3]; },
    // A submission that could not run has no phases and sorts after every other.
    function (d) { return d[6] === "" ? "1e18" : d[6]; }, function (d) { return d[5]; }];
  Array.prototype.forEach.call(heads, function (head, column) {
    head.tabIndex = 0;
    function sort() {
      var ascending = head.getAttribute("aria-sort") !== "ascending";
      Array.prototype.forEach.call(heads, function (h) { h.removeAttribute("aria-sort"); });
      head.setAttribute("aria-sort", ascending ? "ascending" : "descending");
      var numeric = head.dataset.type === "number";
      var keyed = order.map(function (record, index) {
        var text = columnText[column](record.data);
        return {record: record, index: index, key: numeric ? parseFloat(text) : runsOf(text)};
      });
      keyed.sort(function (a, b) {
        var d = numeric ? a.key - b.key : natural(a.key, b.key);
        return (ascending ? d : -d) || a.index - b.index;
      });
      order = keyed.map(function (k) { return k.record; });
      applyFilter();
    }
    head.addEventListener("click", sort);
    head.addEventListener("keydown", function (event) {
      if (event.key === "Enter") sort();
    });
  });

  // A row the filter leaves out leaves the table, and its details with it.
  function applyFilter() {
    var words = filter.value.trim().toLowerCase();
    visible = [];
    order.forEach(function (record) {
      var hit = !words || textOf(record).indexOf(words) >= 0;
      if (record.row) record.row.hidden = !hit;
      if (record.unfolded) record.unfolded.hidden = !hit;
      if (hit) visible.push(record);
    });
    shown.textContent = words ? visible.length + " of " + records.length + " shown" : "";
    layOut();
  }
  filter.addEventListener("input", applyFilter);
  layOut();
})();
)js";

} // namespace zanto
