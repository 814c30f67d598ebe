// The memory map as the desktop reads it: each keystroke stores the Hexvalue of the box when it
// is at most FFH; a right click marks a breakpoint, where an automatic run stops; "保存" writes
// the machine-code file; "新規 機械語入力" clears memory and the comment.
import assert from 'node:assert/strict';
import { choose, click, closeMessage, env, messageText, open, path, pick, press, value,
  view } from '../harness.mjs';

const word = async (page, i) => (await view(page)).machine.mem[i];

// The file a download would save: its name and text. The page's policy lets it fetch nothing,
// not even its own blob: addresses, so the blobs are kept as they are made.
async function captureDownloads(page) {
  await page.evaluate(() => {
    window.downloads = [];
    const blobs = new Map();
    const make = URL.createObjectURL;
    URL.createObjectURL = (blob) => {
      const url = make(blob);
      blobs.set(url, blob);
      return url;
    };
    HTMLAnchorElement.prototype.click = function () {
      const name = this.download;
      blobs.get(this.href).text().then((text) => window.downloads.push({ name, text }));
    };
  });
}

export const cases = {
  async typingStoresAsTheDesktopReads(browser) {
    const page = await open(browser);
    const box = '[id="Text1_5"]';
    // Keys typed into an emptied box, and the word after each.
    const table = [
      ['1F', [0x01, 0x1F]],
      ['100', [0x01, 0x10, 0x10]],
      ['ff', [0x0F, 0xFF]],
      ['G', [0x00]],
      [' 2x', [0x00, 0x02, 0x02]],
    ];
    for (const [keys, words] of table) {
      await page.click(box, { clickCount: 3 });
      await page.keyboard.press('Backspace');
      assert.equal(await word(page, 5), 0, 'an empty box stores 0');
      for (let k = 0; k < keys.length; k++) {
        await page.keyboard.type(keys[k]);
        assert.equal(await word(page, 5), words[k], `${keys} after ${keys.slice(0, k + 1)}`);
      }
      assert.equal(await value(page, 'Text1_5'), keys, 'the box keeps what was typed');
    }
    assert.deepEqual(page.problems, []);
    await page.close();
  },

  async breakpointStopsTheRunAndSaveWritesTheFile(browser) {
    const page = await open(browser);
    await pick(page, path.join(env.examples, 'countdown.hex'));
    await page.click('[id="Text1_4"]', { button: 'right' });
    assert.equal(await page.$eval('[id="Text1_4"]', (node) => node.classList.contains('mark')), true);
    await choose(page, 'M_option', 'O_0');
    await press(page, 'F2');
    await page.waitForFunction(() => window.zantoPage.draw().run.stepmode, { timeout: 10000 });
    const m = (await view(page)).machine;
    assert.equal(m.pc, 4);
    assert.equal(m.fetchphase, true);
    assert.equal(m.halted, false);

    await captureDownloads(page);
    await choose(page, 'M_file', 'H_open');
    await page.click('[id="Form3.Text4"]', { clickCount: 3 });
    await page.keyboard.press('Backspace');
    await click(page, 'Form3.Command5');
    assert.equal(await messageText(page), 'ファイル名が入力されていません．');
    await closeMessage(page);
    await page.type('[id="Form3.Text4"]', 'mine.hex');
    await click(page, 'Form3.Command5');
    await page.waitForFunction(() => window.downloads.length === 1);
    const [saved] = await page.evaluate(() => window.downloads);
    const mem = (await view(page)).machine.mem;
    assert.equal(saved.name, 'mine.hex');
    assert.equal(saved.text, ['Count down from 5 to 0 on the output port',
      ...mem.slice(0, 30).map((w) => w.toString(16).toUpperCase())].join('\r\n') + '\r\n');
    await page.close();
  },

  async newProgramClearsMemoryAndComment(browser) {
    const page = await open(browser);
    await pick(page, path.join(env.examples, 'multiply.hex'));
    await page.keyboard.down('Control');
    await page.keyboard.press('h');
    await page.keyboard.up('Control');
    const shown = await view(page);
    assert.deepEqual(shown.machine.mem.slice(0, 30), new Array(30).fill(0));
    // The open window keeps its texts until it is made anew.
    assert.notEqual(await value(page, 'Text1_0'), '00');
    await click(page, 'Form2.Command1');
    await click(page, 'Command1');
    assert.equal(await value(page, 'Text1_0'), '00');
    assert.equal(await value(page, 'Form2.Text2'), '');
    await page.close();
  },
};

// A touch screen has no right button and no function keys: a long press marks a breakpoint and
// the keys' buttons stand under the menu bar.
cases.aFingerMarksBreakpointsAndPressesTheKeys = async (browser) => {
  const page = await open(browser);
  await page.setViewport({ width: 390, height: 844, isMobile: true, hasTouch: true });
  await page.waitForFunction(() => !document.getElementById('TouchKeys').hidden);
  const marks = () => page.evaluate(() => window.zantoPage.core.memory(false).marks);
  const box = await (await page.$('[id="Text1_4"]')).boundingBox();
  await page.touchscreen.touchStart(box.x + 5, box.y + 5);
  await new Promise((resolve) => setTimeout(resolve, 800));
  await page.touchscreen.touchEnd();
  assert.equal((await marks())[4], true, 'marked by a long press');
  // A short tap only puts the caret in the box.
  await page.tap('[id="Text1_4"]');
  assert.equal((await marks())[4], true);
  const keys = await page.$$eval('#TouchKeys button', (buttons) => buttons.map((b) => b.id));
  assert.deepEqual(keys, ['Touch.F2', 'Touch.F3', 'Touch.F4', 'Touch.F6', 'Touch.F7', 'Touch.F8']);
  await page.tap('[id="Touch.F3"]');
  await page.waitForFunction(() => window.zantoPage.draw().run.phases === 1);
  assert.deepEqual(page.problems, []);
  await page.close();
};

// The breakpoint mode: while its button is on, a tap (or a click) on a memory word marks or
// unmarks it, the ports' too, and the words take no typing; off again, a tap only puts the caret
// in the box and typing writes the word.
cases.theBreakpointModeMarksWordsByATap = async (browser) => {
  const page = await open(browser);
  await page.setViewport({ width: 390, height: 844, isMobile: true, hasTouch: true });
  await page.tap('[id="Command1"]');
  await page.waitForFunction(() => !document.getElementById('Form2').hidden);
  const marks = () => page.evaluate(() => window.zantoPage.core.memory(false).marks);
  const mode = '[id="Form2.Breakmode"]';
  const pressed = () => page.$eval(mode, (n) => [n.getAttribute('aria-pressed'), n.classList.contains('selected')]);
  assert.equal(await page.$eval(mode, (n) => n.textContent), 'ブレーク\nポイント設定');
  assert.deepEqual(await pressed(), ['false', false]);

  await page.tap(mode);
  assert.deepEqual(await pressed(), ['true', true]);
  // Each tap, and the marks it leaves on the addresses named.
  for (const [address, marked] of [[4, [4]], [31, [4, 31]], [4, [31]], [0, [0, 31]]]) {
    await page.tap(`[id="Text1_${address}"]`);
    const now = await marks();
    assert.deepEqual(now.flatMap((m, i) => (m ? [i] : [])), marked, `after a tap on ${address}`);
    assert.equal(await page.$eval(`[id="Text1_${address}"]`, (n) => n.classList.contains('mark')),
      marked.includes(address), `the box of ${address} shows its mark`);
  }
  await page.keyboard.type('5');
  assert.equal((await view(page)).machine.mem[0], 0, 'no typing into a word in the mode');

  await page.tap(mode);
  assert.deepEqual(await pressed(), ['false', false]);
  await page.tap('[id="Text1_4"]');
  assert.deepEqual((await marks()).flatMap((m, i) => (m ? [i] : [])), [0, 31], 'a tap only puts the caret there');
  await page.click('[id="Text1_4"]', { clickCount: 3 });
  await page.keyboard.type('3C');
  assert.equal((await view(page)).machine.mem[4], 0x3C);

  // The mouse as well, on a wide screen.
  await page.setViewport({ width: 1280, height: 900 });
  await page.click(mode);
  await page.click('[id="Text1_7"]');
  assert.equal((await marks())[7], true);
  await page.click(mode);
  await page.click('[id="Text1_7"]');
  assert.equal((await marks())[7], true, 'the mode is off again');
  assert.deepEqual(page.problems, []);
  await page.close();
};
