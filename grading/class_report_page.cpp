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
#tools{margin:0 0 .6em}
#tools input{font:inherit;padding:.2em .4em;width:18em;max-width:60%}
#shown{color:#555;margin-left:.6em}
table.subs{border-collapse:collapse;width:100%}
.subs th,.subs td{text-align:left;padding:.28em .5em;vertical-align:top}
.subs thead th{border-bottom:2px solid #888;white-space:nowrap}
.js .subs thead th{cursor:pointer;user-select:none}
.subs th[aria-sort=ascending]::after{content:" \25B2"}
.subs th[aria-sort=descending]::after{content:" \25BC"}
tbody.s>tr.r>td{border-top:1px solid #ddd}
.js tr.r{cursor:pointer}
.js tr.r:hover{background:#f3f6fa}
td.n{text-align:right;font-variant-numeric:tabular-nums}
td.f{overflow-wrap:anywhere;min-width:12em;max-width:28em}
.full{color:#1b6e3a;font-weight:bold}.err{color:#a3231f}
.note{display:block;color:#666;font-size:.85em}
.js tbody.s:not(.open)>tr.d{display:none}
tr.d>td{padding:0 .5em .7em 1.6em}
summary{color:#555;font-size:.9em;cursor:pointer}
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
tbody.s,.charts,img.plot{break-inside:avoid}
.subs th::after{content:none!important}
.js tr.r:hover{background:none}
}
)css";

const char *const kClassReportScript = R"js(
"use strict";
document.documentElement.classList.add("js");
(function () {
  var table = document.getElementById("submissions");
  var bodies = Array.prototype.slice.call(table.tBodies);
  var tools = document.getElementById("tools");
  var filter = document.getElementById("filter");
  var shown = document.getElementById("shown");
  tools.hidden = false;

  function unfold(body, open) {
    body.classList.toggle("open", open);
    var details = body.querySelector("details");
    if (details) details.open = open;
  }
  function rowOf(event) {
    var row = event.target.closest("tr.r");
    return row && table.contains(row) ? row : null;
  }
  table.addEventListener("click", function (event) {
    var row = rowOf(event);
    if (row) unfold(row.parentNode, !row.parentNode.classList.contains("open"));
  });
  table.addEventListener("keydown", function (event) {
    var row = rowOf(event);
    if (!row || (event.key !== "Enter" && event.key !== " ")) return;
    event.preventDefault();
    unfold(row.parentNode, !row.parentNode.classList.contains("open"));
  });

  var heads = table.tHead.rows[0].cells;
  var collator = new Intl.Collator(undefined, {numeric: true});
  Array.prototype.forEach.call(heads, function (head, column) {
    head.tabIndex = 0;
    function sort() {
      var ascending = head.getAttribute("aria-sort") !== "ascending";
      Array.prototype.forEach.call(heads, function (h) { h.removeAttribute("aria-sort"); });
      head.setAttribute("aria-sort", ascending ? "ascending" : "descending");
      var numeric = head.dataset.type === "number";
      var keyed = bodies.map(function (body, index) {
        var cell = body.rows[0].cells[column];
        return {body: body, index: index,
                key: numeric ? parseFloat(cell.dataset.v) : cell.textContent};
      });
      keyed.sort(function (a, b) {
        var d = numeric ? a.key - b.key : collator.compare(a.key, b.key);
        return (ascending ? d : -d) || a.index - b.index;
      });
      var fragment = document.createDocumentFragment();
      bodies = keyed.map(function (k) { fragment.appendChild(k.body); return k.body; });
      table.appendChild(fragment);
    }
    head.addEventListener("click", sort);
    head.addEventListener("keydown", function (event) {
      if (event.key === "Enter") sort();
    });
  });

  filter.addEventListener("input", function () {
    var words = filter.value.trim().toLowerCase();
    var count = 0;
    bodies.forEach(function (body) {
      var hit = !words || body.rows[0].textContent.toLowerCase().indexOf(words) >= 0;
      body.hidden = !hit;
      count += hit ? 1 : 0;
    });
    shown.textContent = words ? count + " of " + bodies.length + " shown" : "";
  });
})();
)js";

} // namespace zanto
