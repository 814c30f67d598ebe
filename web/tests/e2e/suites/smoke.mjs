// The page's first steps in any browser (run in Firefox as well as Chromium): it opens and is
// ready, runs examples/countdown.hex to its stop with the outputs zanto-cli gives, opens a link,
// and F7 steps a phase back.
import assert from 'node:assert/strict';
import { choose, cli, click, env, messageText, open, pageUrl, path, pick, press,
  view } from '../harness.mjs';

export const cases = {
  async opensReady(browser) {
    const page = await open(browser);
    assert.equal(await messageText(page), null);
    assert.equal((await view(page)).run.stepmode, true);
    assert.deepEqual(page.problems, []);
    await page.close();
  },

  async runsCountdownToItsStop(browser) {
    const file = path.join(env.examples, 'countdown.hex');
    const expected = cli('run', file).stdout.match(/^outputs: (.*)$/m)[1];
    const page = await open(browser);
    await pick(page, file);
    await page.waitForFunction(() => window.zantoPage.draw().machine.mem[0] !== 0);
    await choose(page, 'M_option', 'O_0');
    await click(page, 'Command7');
    await page.waitForFunction(() => window.zantoPage.draw().machine.halted, { timeout: 20000 });
    const shown = await view(page);
    assert.equal(shown.machine.outport, Number.parseInt(expected.trim().split(/\s+/).pop(), 16));
    assert.deepEqual(page.problems, []);
    await page.close();
  },

  async opensALinkAndStepsBack(browser) {
    const program = '86BF2D96EF0001FF' + '00'.repeat(22);
    const page = await open(browser, `${pageUrl()}#p=${program}`);
    assert.equal((await view(page)).machine.mem[0], 0x86);
    await press(page, 'F3');
    await page.waitForFunction(() => window.zantoPage.draw().run.canStepBack, { timeout: 10000 });
    await page.waitForFunction(() => !window.zantoPage.draw().run.running, { timeout: 10000 });
    assert.equal((await view(page)).machine.pc, 1, 'the fetch advanced PC');
    await press(page, 'F7');
    await page.waitForFunction(() => window.zantoPage.draw().machine.pc === 0, { timeout: 10000 });
    assert.deepEqual(page.problems, []);
    await page.close();
  },
};
