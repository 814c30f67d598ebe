// The web edition's figures: the module's and the page's size, the time until the page is
// ready, and what the browser's processes spend of a core running 200 phases a second at the
// fastest clock, at rest and with the ALU trainer's clock running free, beside what the same
// browser spends on a page that changes one dot as often. Run through bench/web_page_bench.
import fs from 'node:fs';
import path from 'node:path';
import { env, launch, open, pageUrl } from '../web/tests/e2e/harness.mjs';

const seconds = Number(process.env.ZANTO_BENCH_SECONDS || 20);
const module = path.join(path.dirname(env.page), 'zanto_core.wasm');
const kib = (bytes) => `${(bytes / 1024).toFixed(1)} KiB`;
console.log(`module      ${kib(fs.statSync(module).size)} (${fs.statSync(module).size} bytes; limit 1 MiB)`);
console.log(`whole page  ${kib(fs.statSync(env.page).size)} (${fs.statSync(env.page).size} bytes; limit 2 MiB)`);

// Processor time of a process and its descendants, in clock ticks (/proc, Linux).
function ticks(root) {
  const children = new Map();
  const own = new Map();
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    let stat;
    try { stat = fs.readFileSync(`/proc/${entry}/stat`, 'utf8'); } catch { continue; }
    const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
    const pid = Number(entry);
    const parent = Number(fields[1]);
    own.set(pid, Number(fields[11]) + Number(fields[12]));
    if (!children.has(parent)) children.set(parent, []);
    children.get(parent).push(pid);
  }
  let sum = 0;
  const stack = [root];
  while (stack.length) {
    const pid = stack.pop();
    sum += own.get(pid) || 0;
    stack.push(...(children.get(pid) || []));
  }
  return sum;
}
const kTicksPerSecond = 100; // USER_HZ on Linux

const browser = await launch();
const readies = [];
for (let k = 0; k < 7; k++) {
  const page = await open(browser);
  readies.push(await page.evaluate(() => window.zantoPage.readyMs));
  await page.close();
}
readies.sort((a, b) => a - b);
console.log(`page ready  ${readies[3].toFixed(0)} ms median of 7 from the start of navigation` +
  ` (fastest ${readies[0].toFixed(0)}, slowest ${readies[6].toFixed(0)}; limit 300 ms)`);

// LD 1DH; JPNZ 00H: LD leaves Z clear, so the jump is always taken and the loop never stops.
const page = await open(browser, `${pageUrl()}#p=9DE0${'00'.repeat(27)}01&clock=fastest`);
await page.bringToFront();
console.log(`page shown  ${await page.evaluate(() => document.visibilityState)}`);
// Pictures shown: the moments at which the page changed an element (a mutation observer's
// callbacks); a picture that only put a new value into a box is not counted.
await page.evaluate(() => {
  window.benchPictures = 0;
  new MutationObserver(() => { window.benchPictures++; }).observe(document.body,
    { subtree: true, childList: true, attributes: true, characterData: true });
});
const pictures = () => page.evaluate(() => window.benchPictures);
await page.keyboard.press('F2');
await new Promise((resolve) => setTimeout(resolve, 2000)); // settle
const pid = browser.process().pid;
const before = { ticks: ticks(pid), phases: (await page.evaluate(() => window.zantoPage.draw())).run.phases,
  pictures: await pictures(), at: Date.now() };
await new Promise((resolve) => setTimeout(resolve, seconds * 1000));
const after = { ticks: ticks(pid), phases: (await page.evaluate(() => window.zantoPage.draw())).run.phases,
  pictures: await pictures(), at: Date.now() };
const elapsed = (after.at - before.at) / 1000;
if ((await page.evaluate(() => window.zantoPage.draw())).run.message) throw new Error('the loop met a message');
const cpu = (after.ticks - before.ticks) / kTicksPerSecond / elapsed;
console.log(`最速 run    ${((after.phases - before.phases) / elapsed).toFixed(1)} phases/s over ${elapsed.toFixed(1)} s` +
  ` (target 200)`);
console.log(`processor   ${(cpu * 100).toFixed(1)} % of one core, all browser processes together (limit 5 %)`);
const fastPictures = (after.pictures - before.pictures) / elapsed;
console.log(`            (${fastPictures.toFixed(1)} pictures a second)`);

// What the browser spends over the benchmark's span; returns the pictures a second that
// shown() counted meanwhile.
async function cpuOver(what, shown = async () => 0) {
  await new Promise((resolve) => setTimeout(resolve, 1000)); // settle
  const start = { ticks: ticks(pid), pictures: await shown(), at: Date.now() };
  await new Promise((resolve) => setTimeout(resolve, seconds * 1000));
  const spanned = (Date.now() - start.at) / 1000;
  const spent = (ticks(pid) - start.ticks) / kTicksPerSecond / spanned;
  console.log(`${what} ${(spent * 100).toFixed(1)} % of one core, all browser processes together`);
  return ((await shown()) - start.pictures) / spanned;
}
await page.keyboard.press('F1');
await cpuOver('at rest    ');
// The machine stopped, the ALU trainer's clock running free: a clock every 100 ms, each with
// its two waits of 0.1 s.
await page.click('[id="M_parts"]');
await page.click('[id="P_alu"]');
await page.click('[id="ALU.Check6_0"]');
await page.click('[id="ALU.Command6"]');
const clocks = await page.evaluate(() => window.zantoPage.core.trainerScene('ALU').changes);
const aluPictures = await cpuOver('ALU clock  ', pictures);
const ran = (await page.evaluate(() => window.zantoPage.core.trainerScene('ALU').changes)) - clocks;
console.log(`            (${ran} scene changes of the trainer meanwhile, ${aluPictures.toFixed(1)} pictures a` +
  ` second; limit 2 % of a core)`);
await page.close();

// The browser's own floor: a page that changes nothing but the colour of one small dot, as often
// as the page above showed a new picture. Whatever the page does, each picture costs the
// browser at least this much (its frame, compositing and display).
const dotPage = path.join(env.work, 'one-dot.html');
fs.writeFileSync(dotPage, `<!doctype html><meta charset="utf-8"><body>
<div id="dot" style="position:absolute;left:10px;top:10px;width:12px;height:12px;border-radius:6px"></div>
<script>
  let lit = false;
  const every = Number(location.hash.slice(1));
  setInterval(() => { lit = !lit; dot.style.background = lit ? 'red' : 'white'; }, every);
  window.zantoPage = { ready: Promise.resolve() };
</script>`);
for (const [what, perSecond] of [['最速 run', fastPictures], ['ALU clock', aluPictures]]) {
  if (!(perSecond > 0)) continue; // nothing shown: no floor to compare with
  const dot = await open(browser, `file://${dotPage}#${Math.round(1000 / perSecond)}`);
  await cpuOver(`one dot    `);
  console.log(`            (the floor for ${perSecond.toFixed(1)} pictures a second, as the ${what} above)`);
  await dot.close();
}
await browser.close();
fs.rmSync(browser.profile, { recursive: true, force: true });
