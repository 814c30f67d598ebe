// A link made by "リンクをコピー" opens its program, comment and clock in another page; a link
// written by hand does too; a malformed one opens an empty machine and says why.
import assert from 'node:assert/strict';
import { choose, click, closeMessage, env, hex, messageText, open, pageUrl, path, pick, value,
  view } from '../harness.mjs';

async function words(page) {
  const all = [];
  for (let i = 0; i < 30; i++) all.push(await value(page, `Text1_${i}`));
  return all;
}
const checkedClock = (page) => page.evaluate(() =>
  ['O_0', 'O_5', 'O_2', 'O_10'].filter((id) => document.getElementById(id).classList.contains('checked')));

export const cases = {
  async copiedLinkOpensTheSameProgram(browser) {
    const page = await open(browser);
    await pick(page, path.join(env.examples, 'multiply.hex'));
    // Typed on top of the loaded program: a word and the comment.
    await page.click('[id="Text1_29"]', { clickCount: 3 });
    await page.keyboard.type('7e');
    await page.click('[id="Form2.Text2"]', { clickCount: 3 });
    await page.keyboard.type('掛け算 & 100% <テスト>');
    await choose(page, 'M_option', 'O_2');
    await click(page, 'CopyLink');
    const link = await value(page, 'LinkText');
    assert.ok(link.startsWith(pageUrl() + '#p='), link);
    const mem = (await view(page)).machine.mem.slice(0, 30);
    assert.equal(mem[29], 0x7E);

    const other = await open(browser, link);
    assert.equal(await messageText(other), null);
    const shown = await view(other);
    assert.deepEqual(shown.machine.mem.slice(0, 30), mem);
    assert.deepEqual(await words(other), mem.map((w) => hex(w).padStart(2, '0')));
    assert.equal(await value(other, 'Form2.Text2'), '掛け算 & 100% <テスト>');
    assert.deepEqual(await checkedClock(other), ['O_2']);
    assert.deepEqual([...page.problems, ...other.problems], []);
    await page.close();
    await other.close();
  },

  async handWrittenLinkWithClock(browser) {
    const program = '86BF2D96EF0001FF' + '00'.repeat(22);
    const page = await open(browser, `${pageUrl()}#clock=fastest&p=${program.toLowerCase()}&c=a%20b`);
    assert.deepEqual(await checkedClock(page), ['O_0']);
    assert.equal(await value(page, 'Text1_0'), '86');
    assert.equal(await value(page, 'Text1_7'), 'FF');
    assert.equal(await value(page, 'Form2.Text2'), 'a b');
    await page.close();
  },

  async malformedLinksSayWhy(browser) {
    const good = '86BF2D96EF0001FF' + '00'.repeat(22);
    const table = [
      ['p=86BF', '60桁ですが，4桁あります'],
      [`p=${good.slice(0, 10)}XY${good.slice(12)}`, '11桁目が16進数の数字ではありません'],
      [`p=${good}&clock=1`, 'fastest，0.5，2，10 のどれか'],
      [`p=${good}&c=%E3%81`, 'UTF-8の文字になっていません'],
      ['c=only', 'プログラム（p=）がありません'],
      ['hello', 'プログラム（p=）がありません'],
      [`p=${good}&p=${good.replace('86', '87')}`, 'プログラム（p=）が2回あります'],
    ];
    for (const [fragment, why] of table) {
      const page = await open(browser, `${pageUrl()}#${fragment}`);
      const text = await messageText(page);
      assert.ok(text && text.includes(why), `${fragment}: ${text}`);
      await closeMessage(page);
      const shown = await view(page);
      assert.deepEqual(shown.machine.mem, new Array(32).fill(0), fragment);
      assert.equal(await value(page, 'Form2.Text2'), '');
      assert.deepEqual(await checkedClock(page), ['O_5'], 'the clock stays as at start');
      await page.close();
    }
  },
};
