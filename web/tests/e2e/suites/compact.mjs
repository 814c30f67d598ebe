// The compact window's input box in the page against the desktop's (driven offscreen by
// compact_probe): the same texts typed, LD 1EH run, and the input port, the ACC box and the
// sign of a refused text must agree.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { choose, click, hex, open, press, value, view } from '../harness.mjs';

const probe = process.env.ZANTO_COMPACT_PROBE;

function desktop(texts) {
  const run = spawnSync(probe, [], { input: texts.map((t) => JSON.stringify(t)).join('\n') + '\n',
    encoding: 'utf8', env: { ...process.env, QT_QPA_PLATFORM: 'offscreen' } });
  assert.equal(run.status, 0, run.stderr);
  return run.stdout.trim().split('\n').map((line) => JSON.parse(line));
}

// Valid, invalid and too long, in an order where a refused text has a last value to keep.
const kTexts = ['2', '1F', 'ff', ' a g', '3C', '1FF', 'zz', '00000000000000000042',
  '123456789ABCDEF0123', '', 'ＦＦ', '7', '100'];

// The whole text at once, as a paste puts it (and as the probe puts it): no port tick reads it
// half typed.
async function paste(page, id, text) {
  await page.focus(`[id="${id}"]`);
  await page.evaluate((t) => {
    document.activeElement.select();
    document.execCommand(t === '' ? 'delete' : 'insertText', false, t);
  }, text);
}

async function typeInto(page, id, text) {
  await page.click(`[id="${id}"]`, { clickCount: 3 });
  await page.keyboard.press('Backspace');
  if (text !== '') await page.keyboard.type(text);
}

export const cases = {
  async typedInputAgreesWithTheDesktop(browser) {
    const expected = desktop(kTexts);
    const page = await open(browser);
    await page.evaluate(() => {
      const core = window.zantoPage.core;
      core.wordEdit(0, '9E'); // LD 1EH
      core.wordEdit(1, 'FF');
    });
    await press(page, 'F5');
    await choose(page, 'M_option', 'O_0');
    const box = 'Form7.Text16';
    assert.equal(await page.$eval(`[id="${box}"]`, (n) => n.readOnly || n.disabled), false, 'the box takes typing');
    for (const [k, text] of kTexts.entries()) {
      await paste(page, box, text);
      // One port tick reads the box (a wait that ends unmet leaves the difference to the
      // comparison below); then the two phases of LD 1EH.
      await page.waitForFunction((v) => window.zantoPage.draw().machine.inport === v, { timeout: 2000 },
        expected[k].inport).catch(() => {});
      await new Promise((resolve) => setTimeout(resolve, 20));
      await click(page, 'Form7.Command14');
      await click(page, 'Form7.Command14');
      const seen = await view(page);
      const sign = await page.$eval(`[id="${box}"]`, (n) => ({ refused: n.title, marked: n.classList.contains('refused') }));
      // The reason is also said under the window, for a finger that has no pointer to rest.
      assert.equal(await page.$eval('[id="Form7.InputNote"]', (n) => (n.hidden ? '' : n.textContent)), sign.refused);
      assert.deepEqual({ inport: seen.machine.inport, acc: await value(page, 'Form7.Text18'), ...sign },
        expected[k], `typed ${JSON.stringify(text)}`);
      assert.equal(await value(page, box), text, 'the box keeps what was typed');
      await click(page, 'Form7.Command3');
    }
    assert.deepEqual(page.problems, []);
    await page.close();
  },

  // With external I/O on the box is greyed out and shows the port's value; after "許可しない"
  // it is the student's again and holds that value, which stays the input until it is edited.
  async externalIoTakesTheBoxAndGivesItBack(browser) {
    const page = await open(browser);
    await press(page, 'F5');
    await typeInto(page, 'Form7.Text16', '1FF');
    assert.equal(await page.$eval('[id="Form7.Text16"]', (n) => n.classList.contains('refused')), true);
    await choose(page, 'M_parts', 'P_pad');
    await choose(page, 'M_option', 'O_en');
    // The pad's key 5 held down.
    const code = await page.evaluate(() => window.zantoPage.core.padKeys().digits[5]);
    const key = await (await page.$('[id="Lunip.Command1_5"]')).boundingBox();
    await page.mouse.move(key.x + key.width / 2, key.y + key.height / 2);
    await page.mouse.down();
    await page.waitForFunction((c) => window.zantoPage.draw().machine.inport === c, {}, code);
    const during = await page.$eval('[id="Form7.Text16"]', (n) => ({ disabled: n.disabled, value: n.value,
      refused: n.classList.contains('refused') }));
    assert.deepEqual(during, { disabled: true, value: hex(code), refused: false });
    // "許可しない" with the key still held, so that the last value shown is the key's.
    await page.evaluate(() => document.getElementById('O_disen').click());
    await page.mouse.up();
    await new Promise((resolve) => setTimeout(resolve, 60));
    assert.deepEqual(await page.$eval('[id="Form7.Text16"]', (n) => [n.disabled, n.value]), [false, hex(code)]);
    assert.equal((await view(page)).machine.inport, code, 'the value shown stays the input');
    assert.deepEqual(page.problems, []);
    await page.close();
  },
};
