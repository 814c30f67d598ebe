// The page in real time, as a student sees it: the memory map shows a word a program stores at
// the fastest clock, a breakpoint stop looks as on the desktop (also on the port words), each
// half-pulse of the clock lamp lasts its clock wait, also after the page was held up, and F7 in
// automatic mode ends the run at once, in the middle of a clock wait.
import assert from 'node:assert/strict';
import { choose, click, env, open, pageUrl, path, pick, press, value } from '../harness.mjs';

const add = path.join(env.examples, 'add.hex');

// The times (performance.now) at which the clock lamp was lit and cleared, recorded in the page.
const watchClockLamp = (page) => page.evaluate(() => {
  window.lampChanges = [];
  const lamp = document.getElementById('Shape10_3');
  let lit = lamp.classList.contains('lit');
  new MutationObserver(() => {
    const now = lamp.classList.contains('lit');
    if (now !== lit) window.lampChanges.push({ at: performance.now(), on: now });
    lit = now;
  }).observe(lamp, { attributes: true, attributeFilter: ['class'] });
});
const lampChanges = (page) => page.evaluate(() => window.lampChanges);

// The half-pulses between the changes recorded: each lamp-on time, and each lamp-off time within
// a phase (the gap before the next phase's first pulse includes Timer1's tick).
function halfPulses(changes) {
  const halves = [];
  for (let i = 1; i < changes.length; i++)
    if (!changes[i].on) halves.push(changes[i].at - changes[i - 1].at);
  return halves;
}

export const cases = {
  async theMemoryMapShowsAStoredWordAtTheFastestClock(browser) {
    const page = await open(browser);
    await pick(page, add);
    await click(page, 'Command1'); // the memory map, shown while the program runs
    assert.equal(await value(page, 'Text1_7'), '0'); // as loaded: no leading zero
    await choose(page, 'M_option', 'O_0');
    await press(page, 'F2');
    await page.waitForFunction(() => window.zantoPage.draw().machine.halted, { timeout: 10000 });
    await page.waitForFunction(() => document.getElementById('Text1_7').value === '2A',
      { timeout: 2000 });
    // A step back over the ST 7 (behind the stop's fetch, ST 1FH and its fetch) puts the old
    // word back in its box.
    await press(page, 'F1');
    for (let k = 0; k < 4; k++) await press(page, 'F7');
    assert.equal((await page.evaluate(() => window.zantoPage.draw())).machine.mem[7], 0);
    assert.equal(await value(page, 'Text1_7'), '00');
    assert.deepEqual(page.problems, []);
    await page.close();
  },

  // Fitting the windows to a narrow page measures them, which forces a layout: a run's pictures
  // must not cause it, while a window shown still does.
  async aRunDoesNotMeasureTheWindowsAtEachPicture(browser) {
    const page = await open(browser, `${pageUrl()}#p=9DE0${'00'.repeat(27)}01&clock=fastest`);
    await page.evaluate(() => {
      window.windowMeasures = 0;
      const own = Object.getOwnPropertyDescriptor(HTMLElement.prototype, 'offsetWidth');
      Object.defineProperty(HTMLElement.prototype, 'offsetWidth', { configurable: true, get() {
        if (this.classList.contains('window')) window.windowMeasures++;
        return own.get.call(this);
      } });
    });
    await press(page, 'F2');
    const start = (await page.evaluate(() => window.zantoPage.draw())).run.phases;
    await new Promise((resolve) => setTimeout(resolve, 1000));
    const ran = (await page.evaluate(() => window.zantoPage.draw())).run.phases - start;
    assert.ok(ran > 50, `${ran} phases ran`);
    assert.equal(await page.evaluate(() => window.windowMeasures), 0);
    await choose(page, 'M_parts', 'P_alu'); // a window opened: the windows are fitted again
    await page.waitForFunction(() => window.windowMeasures > 0, { timeout: 2000 });
    assert.deepEqual(page.problems, []);
    await page.close();
  },

  async aBreakpointStopIsShownAsOnTheDesktop(browser) {
    const page = await open(browser);
    await pick(page, add);
    await click(page, 'Command1');
    await click(page, 'Text1_3', { button: 'right' });
    await choose(page, 'M_option', 'O_0');
    await press(page, 'F2');
    await page.waitForFunction(() => window.zantoPage.draw().run.stepmode, { timeout: 10000 });
    assert.equal(await value(page, 'StatusBar1'), 'アドレス 03H のブレークポイントで停止しました．');
    assert.equal(await value(page, 'Text25'), '3');
    assert.equal(await page.$eval('#Text25', (node) => node.classList.contains('marked')), true);
    // The next phase takes the sign away.
    await press(page, 'F3');
    assert.equal(await value(page, 'StatusBar1'), '');
    assert.equal(await page.$eval('#Text25', (node) => node.classList.contains('marked')), false);
    await page.close();
  },

  async thePortWordsTakeBreakpoints(browser) {
    const page = await open(browser);
    await click(page, 'Command1');
    await click(page, 'Text1_30', { button: 'right' });
    await click(page, 'Text1_31', { button: 'right' });
    const marks = await page.evaluate(() => window.zantoPage.core.memory(false).marks);
    assert.deepEqual([marks[30], marks[31]], [true, true]);
    assert.equal(await page.$eval('#Text1_31', (node) => node.classList.contains('mark')), true);
    // A jump to the input port stops there before the fetch: JPNZ 1EH at 0, Z being clear.
    await page.evaluate(() => {
      const box = document.getElementById('Text1_0');
      box.value = 'FE';
      box.dispatchEvent(new Event('input'));
    });
    await choose(page, 'M_option', 'O_0');
    await press(page, 'F2');
    await page.waitForFunction(() => window.zantoPage.draw().run.stepmode, { timeout: 10000 });
    assert.equal(await value(page, 'StatusBar1'), 'アドレス 1EH のブレークポイントで停止しました．');
    assert.equal(await value(page, 'Text25'), '入力ポート');
    await page.close();
  },

  async everyHalfPulseLastsItsClockWait(browser) {
    const page = await open(browser);
    await pick(page, add);
    await watchClockLamp(page); // "0.5 秒" from the start
    await press(page, 'F2');
    await page.waitForFunction(() => window.lampChanges.length >= 9, { timeout: 15000 });
    for (const half of halfPulses(await lampChanges(page)))
      assert.ok(Math.abs(half - 500) <= 50, `a half-pulse of ${half.toFixed(0)} ms at 0.5 s`);

    // Held up for three seconds (a busy tab, a debugger): the run catches up, and the next
    // half-pulses come on time again.
    await page.evaluate(() => {
      const until = performance.now() + 3000;
      while (performance.now() < until) { /* the page's thread is busy */ }
      window.lampChanges = [];
    });
    await page.waitForFunction(() => window.lampChanges.length >= 5, { timeout: 15000 });
    const after = halfPulses(await lampChanges(page)).slice(1);
    assert.ok(after.length >= 1);
    for (const half of after)
      assert.ok(Math.abs(half - 500) <= 50, `after a hold, a half-pulse of ${half.toFixed(0)} ms`);
    await page.close();
  },

  async f7InAutomaticModeEndsTheRunInAClockWait(browser) {
    const page = await open(browser);
    await pick(page, add);
    await choose(page, 'M_option', 'O_10');
    await press(page, 'F2');
    await page.waitForFunction(() => window.zantoPage.draw().run.running, { timeout: 5000 });
    await page.waitForFunction(() => document.getElementById('Shape10_3').classList.contains('lit'),
      { timeout: 5000 });
    await press(page, 'F7');
    const run = (await page.evaluate(() => window.zantoPage.draw())).run;
    assert.equal(run.stepmode, true, 'the run ended');
    assert.equal(run.running, false, 'the phase in its wait was dropped');
    assert.equal(await page.$eval('#Command6', (node) => node.classList.contains('selected')), true);
    assert.deepEqual(page.problems, []);
    await page.close();
  },
};
