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
ol.bars li{display:grid;grid-template-columns:minmax(6em,1fr) minmax(6em,12em) 8.5em;gap:.7em;align-items:center;padding:.12em 0}
ol.bars .name{overflow-wrap:anywhere}
svg.bar{width:100%;height:1em;display:block}
.bar .track{fill:#e4e4e4}.bar .fill{fill:#3c9a5f}
.pct{font-variant-numeric:tabular-nums;color:#444;white-space:nowrap}
ol.bars .phases{grid-column:2/4;margin-top:-.3em;font-size:.85em;color:#555}
.hidden-test{font-size:.85em;color:#8a4b00}
#identical li{overflow-wrap:anywhere}
#identical .why{color:#555;font-size:.85em}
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
  var body = table.tBodies[0];
  var rows = Array.prototype.slice.call(body.rows); // the submissions' rows, in the order shown
  var tools = document.getElementById("tools");
  var filter = document.getElementById("filter");
  var shown = document.getElementById("shown");
  tools.hidden = false;

  var details = null; // what the rows unfold to, read at the first unfolding
  function element(tag, className, text) {
    var e = document.createElement(tag);
    if (className) e.className = className;
    if (text !== undefined) e.textContent = text;
    return e;
  }
  function build(main) {
    if (!details) details = JSON.parse(document.getElementById("details").textContent);
    var entry = details[+main.dataset.i];
    var row = element("tr", "d"), cell = element("td");
    cell.colSpan = main.cells.length;
    if (entry.error) cell.appendChild(element("pre", "err", entry.error));
    var table = element("table", "t"), head = table.createTHead().insertRow();
    ["Test", "Points", "Expected", "Found"].forEach(function (title) {
      head.appendChild(element("th", "", title));
    });
    var tests = table.createTBody();
    entry.tests.forEach(function (test) {
      var tr = tests.insertRow();
      tr.className = test[3] ? "pass" : "fail";
      tr.appendChild(element("td", "", test[0]));
      tr.appendChild(element("td", "v", test[1] + "/" + test[2]));
      [4, 5].forEach(function (i) {
        var td = element("td", i === 5 ? "v" : "");
        td.appendChild(element("pre", "", test[i]));
        tr.appendChild(td);
      });
      if (test[6]) {
        var plot = tests.insertRow().insertCell();
        plot.colSpan = 4;
        var image = element("img", "plot");
        image.alt = "oil temperature of " + test[0];
        image.src = "data:image/png;base64," + test[6];
        plot.appendChild(image);
      }
    });
    cell.appendChild(table);
    if (entry.plots_left_out)
      cell.appendChild(element("p", "note", entry.plots_left_out));
    row.appendChild(cell);
    main.unfolded = row;
    main.after(row);
  }
  function unfold(main, open) {
    main.classList.toggle("open", open);
    if (open && !main.unfolded) build(main);
  }
  function rowOf(event) {
    var row = event.target.closest("tr.r");
    return row && table.contains(row) ? row : null;
  }
  table.addEventListener("click", function (event) {
    var row = rowOf(event);
    if (row) unfold(row, !row.classList.contains("open"));
  });
  table.addEventListener("keydown", function (event) {
    var row = rowOf(event);
    if (!row || (event.key !== "Enter" && event.key !== " ")) return;
    event.preventDefault();
    unfold(row, !row.classList.contains("open"));
  });

  var heads = table.tHead.rows[0].cells;
  // Texts in natural order: "s9" before "s10", letter case aside. Intl.Collator would do it, but
  // its first use loads locale data for a second in some browsers.
  var chunks = /(\d+)|(\D+)/g;
  function natural(a, b) {
    var x = a.toLowerCase().match(chunks) || [], y = b.toLowerCase().match(chunks) || [];
    for (var i = 0; i < x.length && i < y.length; i++) {
      if (x[i] === y[i]) continue;
      var dx = /^\d/.test(x[i]), dy = /^\d/.test(y[i]);
      if (dx && dy) return (+x[i] - +y[i]) || (x[i].length - y[i].length);
      return x[i] < y[i] ? -1 : 1;
    }
    return x.length - y.length;
  }
  Array.prototype.forEach.call(heads, function (head, column) {
    head.tabIndex = 0;
    function sort() {
      var ascending = head.getAttribute("aria-sort") !== "ascending";
      Array.prototype.forEach.call(heads, function (h) { h.removeAttribute("aria-sort"); });
      head.setAttribute("aria-sort", ascending ? "ascending" : "descending");
      var numeric = head.dataset.type === "number";
      var keyed = rows.map(function (row, index) {
        var cell = row.cells[column];
        return {row: row, index: index,
                key: numeric ? parseFloat(cell.dataset.v) : cell.textContent};
      });
      keyed.sort(function (a, b) {
        var d = numeric ? a.key - b.key : natural(a.key, b.key);
        return (ascending ? d : -d) || a.index - b.index;
      });
      var fragment = document.createDocumentFragment();
      rows = keyed.map(function (k) {
        fragment.appendChild(k.row);
        if (k.row.unfolded) fragment.appendChild(k.row.unfolded);
        return k.row;
      });
      body.appendChild(fragment);
    }
    head.addEventListener("click", sort);
    head.addEventListener("keydown", function (event) {
      if (event.key === "Enter") sort();
    });
  });

  filter.addEventListener("input", function () {
    var words = filter.value.trim().toLowerCase();
    var count = 0;
    rows.forEach(function (row) {
      var hit = !words || row.textContent.toLowerCase().indexOf(words) >= 0;
      row.hidden = !hit;
      if (row.unfolded) row.unfolded.hidden = !hit;
      count += hit ? 1 : 0;
    });
    shown.textContent = words ? count + " of " + rows.length + " shown" : "";
  });
})();
)js";

} // namespace zanto
