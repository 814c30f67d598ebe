// The trainers of "パーツ" in the page against the desktop's trainer windows: the same actions
// go to the page and to the desktop window (driven offscreen by trainer_probe), and after each
// one every lamp, box, lit line, selected button and ticked switch must agree.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { choose, click, open } from '../harness.mjs';

const probe = process.env.ZANTO_TRAINER_PROBE;

// What the desktop window shows after each action.
function desktop(program, actions) {
  const input = actions.map((a) => a.join(' ')).join('\n') + '\n';
  const run = spawnSync(probe, [program], { input, encoding: 'utf8',
    env: { ...process.env, QT_QPA_PLATFORM: 'offscreen' } });
  assert.equal(run.status, 0, run.stderr);
  return run.stdout.trim().split('\n').map((line) => JSON.parse(line));
}

// What the page shows, read from its elements as a student sees them.
const shown = (page, program) => page.evaluate((prefix) => {
  const box = document.getElementById('MessageBox');
  const name = (n) => n.id.slice(prefix.length);
  const all = [...document.querySelectorAll(`[id^="${prefix}"]`)];
  const sorted = (list) => list.map(name).sort();
  const heads = all.filter((n) => n.id.includes('.head'));
  return {
    lamps: sorted(all.filter((n) => n.classList.contains('lamp') && n.classList.contains('lit'))),
    boxes: Object.fromEntries(all.filter((n) => n.tagName === 'INPUT' && n.type === 'text')
      .map((n) => [name(n), n.value])),
    lines: sorted(all.filter((n) => n.tagName === 'line' && !n.id.includes('.head')
      && n.classList.contains('lit'))),
    selected: sorted(all.filter((n) => n.tagName === 'BUTTON' && n.classList.contains('selected'))),
    ticked: sorted(all.filter((n) => (n.type === 'checkbox' || n.type === 'radio') && n.checked)),
    disabled: sorted(all.filter((n) => n.disabled)),
    readOnly: sorted(all.filter((n) => n.tagName === 'INPUT' && n.type === 'text' && n.readOnly
      && !n.classList.contains('hex'))),
    refused: Object.fromEntries(all.filter((n) => n.classList.contains('refused'))
      .map((n) => [name(n), n.title])),
    message: box.open ? document.getElementById('MessageText').textContent : '',
    litLabels: sorted(all.filter((n) => n.classList.contains('label') && n.classList.contains('lit'))),
    alarm: sorted(all.filter((n) => n.tagName === 'BUTTON' && n.classList.contains('alarm'))),
    // An arrowhead lights with its shaft.
    strayHeads: heads.filter((h) => h.classList.contains('lit') !== document.getElementById(
      h.id.replace(/\.head\d$/, '')).classList.contains('lit')).map(name),
  };
}, `${program}.`);

async function inPage(page, program, [action, name, arg, running]) {
  const id = `${program}.${name}`;
  if (action === 'click') await click(page, id);
  else if (action === 'ok') await click(page, 'MessageOk');
  else if (action === 'tick') {
    if (await page.$eval(`[id="${id}"]`, (n) => n.checked) !== (arg === 1)) await click(page, id);
  } else if (action === 'type') {
    await page.click(`[id="${id}"]`, { clickCount: 3 });
    if (arg === '') await page.keyboard.press('Backspace');
    else await page.keyboard.type(arg);
  } else if (action === 'wait') await new Promise((resolve) => setTimeout(resolve, name));
  // The window's clock waits end before the next action, as the desktop's handler returns.
  if (running) return;
  await page.waitForFunction((p) => !window.zantoPage.core.trainerScene(p).waiting, {}, program);
}

async function compare(browser, program, item, actions) {
  const page = await open(browser);
  await choose(page, 'M_parts', item);
  const expected = desktop(program, actions);
  for (const [k, action] of actions.entries()) {
    await inPage(page, program, action);
    // While the clock runs free, what shows depends on the moment; it is compared once it stops.
    if (action[3] === 'running') continue;
    const seen = await shown(page, program);
    assert.deepEqual(seen.strayHeads, [], `${action.join(' ')}: arrowheads with their shafts`);
    delete seen.strayHeads;
    assert.deepEqual(seen, expected[k], `after action ${k + 1}: ${action.join(' ')}`);
  }
  assert.deepEqual(page.problems, []);
  return page;
}

const bits = (prefix, value, count = 8) =>
  [...Array(count).keys()].map((bit) => ['tick', `${prefix}_${bit}`, (value >> bit) & 1]);
const clockOnce = [['click', 'Command6', '', 'running'], ['wait', 250, '', 'running'],
  ['click', 'Command6']];

export const cases = {
  async controllerAgreesWithTheDesktop(browser) {
    const clocks = (n) => new Array(n).fill(['click', 'Command9']);
    const page = await compare(browser, 'CONTROL', 'P_con', [
      // ADD: fetch, increment, the two execute steps, the next fetch.
      ...clocks(5),
      // JPC with the carry set, then clear; JPNZ with zero clear.
      ...bits('Check1', 0xC4 >> 0).map(([a, n, v]) => [a, n.replace(/_(\d)$/, (m, b) => `_${7 - b}`), v]),
      ['tick', 'Check2', 1], ...clocks(4), ['tick', 'Check2', 0], ...clocks(3),
      // All bits high: the forced stop takes the clock.
      ...[0, 1, 2, 3, 4, 5, 6, 7].map((i) => ['tick', `Check1_${i}`, 1]), ...clocks(3),
      ['click', 'Command13'],
    ]);
    await page.close();
  },

  async onAPhoneTheWindowsStackAndFitTheWidth(browser) {
    const page = await open(browser);
    await page.setViewport({ width: 390, height: 844, isMobile: true, hasTouch: true });
    await choose(page, 'M_parts', 'P_alu');
    await new Promise((resolve) => setTimeout(resolve, 200));
    const fit = await page.evaluate(() => ({
      page: document.documentElement.scrollWidth,
      viewport: window.innerWidth,
      windows: [...document.querySelectorAll('#Desk > .window:not([hidden])')].map((w) => {
        const box = w.getBoundingClientRect();
        return { id: w.id, left: box.left, right: box.right, top: box.top, bottom: box.bottom };
      }),
    }));
    assert.equal(fit.page, fit.viewport, 'no sideways scrolling');
    assert.ok(fit.windows.length >= 3, JSON.stringify(fit.windows));
    for (const [k, w] of fit.windows.entries()) {
      assert.ok(w.left >= 0 && w.right <= fit.viewport, `${w.id} within the width`);
      if (k) assert.ok(w.top >= fit.windows[k - 1].bottom, `${w.id} below the one before`);
    }
    // A switch of the shrunken trainer still answers a tap.
    await page.tap('[id="ALU.Check6_1"]');
    assert.deepEqual((await page.evaluate(() => window.zantoPage.core.trainerScene('ALU'))).boxes.Text18, '2');
    assert.deepEqual(page.problems, []);
    await page.close();
  },

  async registerAgreesWithTheDesktop(browser) {
    const page = await compare(browser, 'REG', 'P_reg', [
      // The switches onto the bus, clocked into the register, shown on the LEDs.
      ...bits('Check3', 0x96), ['tick', 'Check4', 1], ['wait', 120], ['click', 'Command6'],
      ['wait', 120],
      // Both drivers on the bus: the message, then the other box cleared.
      ['tick', 'Check1', 1], ['wait', 120], ['ok'], ['wait', 120],
      ['tick', 'Check4', 1], ['ok'], ['wait', 120],
      ['tick', 'Check2', 0], ['wait', 120], ['click', 'Command3'], ['wait', 120],
    ]);
    await page.close();
  },

  async portAgreesWithTheDesktop(browser) {
    const page = await compare(browser, 'GELBO', 'P_port', [
      // The input port's switches drive the bus; the clock goes nowhere.
      ...bits('Check3', 0xA5), ['click', 'Command6'],
      ['click', 'Option2'], ['tick', 'Check3_7', 0],
      // The output port latches the bus; above FFH it is refused.
      ['click', 'Option3'], ['type', 'Text4', '3C'], ['click', 'Command6'],
      ['type', 'Text4', '100'], ['click', 'Command6'], ['type', 'Text4', 'FF'], ['click', 'Command6'],
      ['click', 'Option1'], ['type', 'Text4', '12'], ['click', 'Command6'],
      ['click', 'Command3'],
    ]);
    await page.close();
  },

  async memoryAgreesWithTheDesktop(browser) {
    const page = await compare(browser, 'MEMORY', 'P_mem', [
      // Write 3CH into 01H and A5 into 1DH, a word above FFH into 05H.
      ['click', 'Command1_1'], ['type', 'Text2_0', '3c'], ['click', 'Command5'],
      ['click', 'Command1_8'], ['type', 'Text2_0', 'A5'], ['click', 'Command5'],
      ['type', 'Text2_1', '5'], ['type', 'Text2_0', '1FF'], ['click', 'Command5'],
      // A cell typed into, then read back with the address typed and pressed.
      ['type', 'Text1_3', '7'], ['click', 'Command6_1'], ['type', 'Text2_1', '3'],
      ['click', 'Command1_1'], ['click', 'Command1_1'], ['type', 'Text2_1', '1D'],
      ['click', 'Command5'], ['type', 'Text2_1', '10'], ['click', 'Command5'],
      ['click', 'Command6_0'], ['type', 'Text2_0', ''], ['click', 'Command3'],
    ]);
    await page.close();
  },

  async counterAgreesWithTheDesktop(browser) {
    const page = await compare(browser, 'TRAVI', 'P_pc', [
      ['click', 'Command3'], ['click', 'Command3'],
      ...bits('Check1', 0x1E, 5), ['click', 'Command4'], ['click', 'Command3'], ['click', 'Command3'],
      ['tick', 'Check1_4', 0], ['click', 'Command4'],
      ['click', 'Command1'],
    ]);
    await page.close();
  },

  async aluAgreesWithTheDesktop(browser) {
    const page = await compare(browser, 'ALU', 'P_alu', [
      // ADD 5AH + C3H: a carry out.
      ...bits('Check6', 0x5A), ...bits('Check3', 0xC3), ...bits('Check5', 0, 3), ...clockOnce,
      // SUB of equal operands: zero.
      ...bits('Check3', 0x5A), ...bits('Check5', 1, 3), ...clockOnce,
      // NAND keeps the carry it is given.
      ...bits('Check5', 2, 3), ...clockOnce,
      // SHIFT left, then right with the five address bits all ones.
      ...bits('Check5', 3, 3), ...clockOnce,
      ['tick', 'Check1', 1], ...clockOnce,
      // Another code passes the accumulator and keeps both flags.
      ...bits('Check5', 6, 3), ...clockOnce,
      ['click', 'Command3'],
    ]);
    // "閉じる" closes the window.
    await click(page, 'ALU.Command4');
    assert.equal(await page.$('[id="ALU"]'), null);
    await page.close();
  },
};
