// "1 フェーズ戻る" (F7) puts the page back as it stood before each phase, and after an
// automatic run reaches the state zanto-cli run --back reports.
import assert from 'node:assert/strict';
import { choose, cli, env, open, path, pick, press } from '../harness.mjs';

const countdown = path.join(env.examples, 'countdown.hex');

// Everything the main window shows: box texts, lit lamps and lines, trace and mnemonic.
const shown = (page) => page.evaluate(() => {
  const boxes = {};
  document.querySelectorAll('#Diagram input, #Diagram textarea').forEach((node) => {
    boxes[node.id] = node.type === 'checkbox' ? node.checked : node.value;
  });
  const lit = [...document.querySelectorAll('#Diagram .lit')].map((node) => node.id).sort();
  return { boxes, lit };
});

export const cases = {
  async stepsBackThroughEachPhase(browser) {
    const page = await open(browser);
    await pick(page, countdown);
    await choose(page, 'M_option', 'O_0');
    const before = [await shown(page)];
    for (let phase = 0; phase < 20; phase++) {
      await press(page, 'F3');
      before.push(await shown(page));
    }
    assert.notDeepEqual(before[20], before[0]);
    for (let phase = 19; phase >= 0; phase--) {
      await press(page, 'F7');
      assert.deepEqual(await shown(page), before[phase], `back to before phase ${phase + 1}`);
    }
    assert.equal(await page.$eval('#R_back', (node) => node.disabled), true,
      'nothing left to go back to');
    assert.deepEqual(page.problems, []);
    await page.close();
  },

  async afterAnAutomaticRunAsZantoCliBack(browser) {
    const page = await open(browser);
    await pick(page, countdown);
    await choose(page, 'M_option', 'O_0');
    await press(page, 'F2');
    await page.waitForFunction(() => window.zantoPage.draw().machine.halted, { timeout: 10000 });
    // In automatic mode a step back over the stop would run on at once.
    await press(page, 'F1');
    for (let k = 0; k < 3; k++) await press(page, 'F7');
    const m = (await page.evaluate(() => window.zantoPage.draw())).machine;
    const expected = JSON.parse(cli('run', countdown, '--back', '3', '--json').stdout);
    assert.deepEqual(
      [m.pc, m.acc, m.alu, m.ir, m.carry, m.z, m.outport, m.fetchphase, m.halted, m.mem],
      [expected.pc, expected.acc, expected.alu, expected.ir, expected.carry, expected.z,
        expected.outport, expected.fetchphase, expected.halted, expected.mem]);
    await page.close();
  },
};
