// A picture of the page is not blank: the diagram is drawn, and a fetch in progress shows its
// lit paths in green and the clock lamp in red.
import assert from 'node:assert/strict';
import { choose, env, open, path, pick, press } from '../harness.mjs';

// Colours of a PNG, counted in the page itself.
const colours = (page, png, [x, y, w, h]) => page.evaluate(async (data, rect) => {
  // Decoded here, as the page's policy lets it fetch nothing, not even a data: address.
  const bytes = Uint8Array.from(atob(data), (c) => c.charCodeAt(0));
  const image = await createImageBitmap(new Blob([bytes], { type: 'image/png' }));
  const canvas = new OffscreenCanvas(image.width, image.height);
  const g = canvas.getContext('2d');
  g.drawImage(image, 0, 0);
  const pixels = g.getImageData(rect[0], rect[1], rect[2], rect[3]).data;
  const counts = {};
  for (let i = 0; i < pixels.length; i += 4) {
    const key = `${pixels[i]},${pixels[i + 1]},${pixels[i + 2]}`;
    counts[key] = (counts[key] || 0) + 1;
  }
  return counts;
}, png, [x, y, w, h]);

export const cases = {
  async diagramIsDrawnAndLit(browser) {
    const page = await open(browser);
    await pick(page, path.join(env.examples, 'countdown.hex'));
    await choose(page, 'M_option', 'O_5');
    await press(page, 'F3'); // the fetch: its lines stay lit for the clock wait
    const png = await page.screenshot({ encoding: 'base64' });
    await page.screenshot({ path: path.join(env.work, 'page.png') });
    const box = await page.$eval('#Diagram', (node) => {
      const r = node.getBoundingClientRect();
      return [Math.round(r.x), Math.round(r.y), Math.round(r.width), Math.round(r.height)];
    });
    const all = await colours(page, png, box);
    const count = (rgb) => all[rgb] || 0;
    assert.ok(Object.keys(all).length > 20, `a drawn diagram has many colours: ${Object.keys(all).length}`);
    assert.ok(count('192,192,192') > box[2] * box[3] / 3, 'the grey of the window');
    assert.ok(count('0,0,0') > 2000, 'black lines, frames and text');
    assert.ok(count('0,255,0') > 300, `lit paths in green: ${count('0,255,0')}`);
    assert.ok(count('255,0,0') > 50, `lit lamps in red: ${count('255,0,0')}`);

    // Where Line28 (PC to the address bus) runs, the picture is green.
    const line = await page.$eval('#Line28', (node) => {
      const r = node.getBoundingClientRect();
      return [Math.round(r.x) + 2, Math.round(r.y), Math.max(1, Math.round(r.width) - 4), Math.max(1, Math.round(r.height))];
    });
    const onLine = await colours(page, png, line);
    assert.ok((onLine['0,255,0'] || 0) > 0, JSON.stringify(onLine));
    assert.deepEqual(page.problems, []);
    await page.close();
  },
};

// What a screen reader finds in the main window and the memory map: every button, box and switch
// named, every lamp saying whether it is lit, and no block of the diagram taken for a button.
cases.everyControlHasAName = async (browser) => {
  const page = await open(browser);
  const tree = await page.accessibility.snapshot({ interestingOnly: false });
  const nodes = [];
  const walk = (n) => { nodes.push(n); (n.children || []).forEach(walk); };
  walk(tree);
  const controls = nodes.filter((n) => ['button', 'textbox', 'checkbox', 'spinbutton'].includes(n.role));
  const unnamed = controls.filter((n) => !n.name || !n.name.trim()).map((n) => n.role);
  assert.deepEqual(unnamed, [], 'every control named');
  const named = new Set(controls.map((n) => n.name));
  for (const name of ['プログラムカウンタ', 'アキュームレータ', '実行の記録', 'アドレス 00', 'アドレス 1D',
    '入力スイッチ ビット7', 'ステップ実行', 'メインメモリ']) assert.ok(named.has(name), name);
  const buttons = controls.filter((n) => n.role === 'button').map((n) => n.name);
  assert.ok(!buttons.includes('アドレスバス') && !buttons.includes('データバス'), 'blocks are not buttons');
  const lamps = await page.$$eval('#Diagram .lamp', (all) => all.map((n) => n.getAttribute('aria-label')));
  assert.ok(lamps.length > 40 && lamps.every((l) => /(点灯|消灯)$/.test(l)), lamps.join());
  // A fetch lights the fetch lamp, and its name says so.
  await page.keyboard.press('F3');
  await page.waitForFunction(() => document.getElementById('Shape10_1').getAttribute('aria-label') === 'フェッチ 点灯');
  assert.equal(await page.$eval('[id="Text3"]', (n) => n.getAttribute('aria-live')), 'polite');
  assert.deepEqual(page.problems, []);
  await page.close();
};

// The menus from the keyboard: Alt and a menu's letter opens it, the arrows move, Enter
// chooses, Escape closes.
cases.menusAnswerTheKeyboard = async (browser) => {
  const page = await open(browser);
  const openMenu = () => page.evaluate(() => document.querySelector('.menu.open')?.id || null);
  const focused = () => page.evaluate(() => document.activeElement.id);
  await page.keyboard.down('Alt');
  await page.keyboard.press('KeyR');
  await page.keyboard.up('Alt');
  assert.equal(await openMenu(), 'M_run');
  assert.equal(await focused(), 'R_step');
  await page.keyboard.press('ArrowDown');
  await page.keyboard.press('ArrowDown');
  assert.equal(await focused(), 'R_fe');
  await page.keyboard.press('ArrowRight');
  assert.equal(await openMenu(), 'M_asm');
  await page.keyboard.press('ArrowLeft');
  await page.keyboard.press('ArrowDown');
  await page.keyboard.press('ArrowDown');
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => window.zantoPage.draw().run.phases === 1);
  assert.equal(await openMenu(), null, 'a choice closes the menu');
  await page.keyboard.down('Alt');
  await page.keyboard.press('KeyO');
  await page.keyboard.up('Alt');
  assert.equal(await openMenu(), 'M_option');
  await page.keyboard.press('Escape');
  assert.equal(await openMenu(), null);
  assert.deepEqual(page.problems, []);
  await page.close();
};
