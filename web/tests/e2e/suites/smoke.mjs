// The page's first steps in any browser (run in Firefox as well as Chromium): it opens and is
// ready, runs examples/countdown.hex to its stop with the outputs zanto-cli gives, opens a link,
// and F7 steps a phase back.
import assert from 'node:assert/strict';
import { choose, cli, click, env, fs, messageText, open, pageUrl, path, pick, press,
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

// The examples menu opens a built-in example as the file of that name would open.
cases.examplesOpenAsTheirFiles = async (browser) => {
  const page = await open(browser);
  const items = await page.$$eval('#ExampleItems button', (b) => b.map((n) => n.textContent));
  const files = fs.readdirSync(env.examples)
    .filter((f) => /\.(hex|asm)$|-exercise\.json$/.test(f)).sort();
  assert.deepEqual(items, files);
  await choose(page, 'M_examples', 'Example.countdown.hex');
  await page.waitForFunction(() => window.zantoPage.draw().machine.mem[0] !== 0);
  const words = fs.readFileSync(path.join(env.examples, 'countdown.hex'), 'utf8').split(/\r?\n/)
    .slice(1).filter((l) => l !== '').map((w) => Number.parseInt(w, 16));
  assert.deepEqual((await view(page)).machine.mem.slice(0, words.length), words);
  await choose(page, 'M_examples', 'Example.countdown-exercise.json');
  await page.waitForFunction(() => !document.getElementById('Form8').hidden);
  await choose(page, 'M_examples', 'Example.add.asm');
  await page.waitForFunction(() => document.getElementById('MessageBox').open);
  assert.equal(await messageText(page), 'アセンブルが完了しました．');
  assert.deepEqual(page.problems, []);
  await page.close();
};

// The help window: the instructions as the module names them, and every key the menus show.
cases.helpShowsTheInstructionsAndTheKeys = async (browser) => {
  const page = await open(browser);
  await choose(page, 'M_help', 'Help_open');
  const rows = await page.$$eval('[id="Help.Instructions"] tbody tr',
    (all) => all.map((r) => [...r.cells].map((c) => c.textContent)));
  assert.deepEqual(rows.map((r) => r[1]), ['ADD', 'SUB', 'NAND', 'SHIFT', 'LD', 'ST', 'JPC', 'JPNZ', 'HALT']);
  assert.equal(rows[4][0], '100 aaaaa');
  const keys = await page.$$eval('[id="Help.Keys"] tbody tr', (all) => all.map((r) => r.cells[0].textContent));
  for (const key of ['F1', 'F2', 'F3', 'F4', 'F5', 'F6', 'F7', 'F8', 'Ctrl+H', 'Ctrl+S']) assert.ok(keys.includes(key), key);
  await click(page, 'Help.Close');
  assert.equal(await page.$eval('[id="Help"]', (n) => n.hidden), true);
  assert.deepEqual(page.problems, []);
  await page.close();
};
