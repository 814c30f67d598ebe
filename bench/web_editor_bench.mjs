// The page's source editor: from one key typed into a source of N lines to its marks, listing
// column and error list shown anew (the input handler, the module's translation and the
// editor's update, with a layout forced), not counting the editor's rest of 150 ms before it
// translates; and the timers the page sets in 3 s at rest after typing. Run through
// bench/web_editor_bench.
import { launch, open } from '../web/tests/e2e/harness.mjs';

const browser = await launch();
const page = await open(browser);
await page.click('#M_asm');
await page.click('#A_asm');

for (const lines of [30, 101, 200]) {
  const figures = await page.evaluate((n) => {
    const body = ['LOOP%: LD   COUNT', '  ; count down', '  SUB  ONE', '  JPNZ LOOP%', '  ST   &H1F'];
    const text = [';bench'];
    for (let i = 1; i < n - 3; i++) text.push(body[i % 5].replace('%', String(Math.floor(i / 5))));
    text.push('  ADDD 1', 'COUNT: DB 5', 'ONE: DB 1');
    const area = document.getElementById('EditorText');
    const editor = window.zantoPage.editor;
    area.value = text.join('\n');
    editor.analyzeNow();
    const ms = [];
    for (let k = 0; k < 200; k++) {
      const start = performance.now();
      area.value = `a${area.value}`;
      area.dispatchEvent(new Event('input'));
      editor.analyzeNow();
      void document.getElementById('EditorErrors').offsetHeight;
      ms.push(performance.now() - start);
      area.value = area.value.slice(1);
      area.dispatchEvent(new Event('input'));
    }
    ms.sort((a, b) => a - b);
    return { median: ms[100], worst: ms[199], marks: document.querySelectorAll('#EditorErrors li').length };
  }, lines);
  console.log(`keystroke  ${String(lines).padStart(3)} lines: median ${figures.median.toFixed(2)} ms,` +
    ` worst ${figures.worst.toFixed(2)} ms over 200 keys (${figures.marks} marks; target 100 ms, twice the desktop's)`);
}

await page.click('#EditorText');
await page.keyboard.type('HALT\n');
await new Promise((resolve) => setTimeout(resolve, 1000));
const timers = await page.evaluate(() => new Promise((resolve) => {
  let count = 0;
  const { setTimeout: st, setInterval: si, requestAnimationFrame: raf } = window;
  window.setTimeout = (...a) => { count++; return st(...a); };
  window.setInterval = (...a) => { count++; return si(...a); };
  window.requestAnimationFrame = (...a) => { count++; return raf(...a); };
  st(() => {
    Object.assign(window, { setTimeout: st, setInterval: si, requestAnimationFrame: raf });
    resolve(count);
  }, 3000);
}));
console.log(`rest       ${timers} timers set by the page in 3 s after typing (target 0)`);
await browser.close();
