// Work kept in the browser: memory, comment, source, clock, the open windows and the opened
// exercise survive a reload and a closed tab; a link replaces them and says so; "新規 機械語入力"
// still clears; where storage is refused the page works and says it cannot keep the work.
import assert from 'node:assert/strict';
import { choose, click, closeMessage, env, messageText, open, pageUrl, path, pick, value,
  view } from '../harness.mjs';

const kSource = '; kept\n  LD A\nA: DB 5\n';
const visible = (page) => page.evaluate(() =>
  [...document.querySelectorAll('#Desk > .window')].filter((w) => !w.hidden).map((w) => w.id).sort());
const checkedClock = (page) => page.evaluate(() =>
  ['O_0', 'O_5', 'O_2', 'O_10'].filter((id) => document.getElementById(id).classList.contains('checked')));

async function work(page) {
  return {
    mem: (await view(page)).machine.mem.slice(0, 30),
    comment: await value(page, 'Form2.Text2'),
    source: await value(page, 'EditorText'),
    clock: await checkedClock(page),
    windows: await visible(page),
    exercise: await page.$eval('[id="Form8.Label1"]', (n) => n.textContent),
  };
}

export const cases = {
  async reloadAndAClosedTabKeepTheWork(browser) {
    // One browser profile for both tabs.
    const context = await browser.createBrowserContext();
    const page = await open(browser, pageUrl(), { context });
    await pick(page, path.join(env.examples, 'countdown.hex'));
    await page.click('[id="Text1_20"]', { clickCount: 3 });
    await page.keyboard.type('3a');
    await choose(page, 'M_option', 'O_2');
    await choose(page, 'M_asm', 'A_asm');
    await page.click('[id="EditorText"]');
    await page.keyboard.type(kSource);
    await (await page.$('#ExercisePicker')).uploadFile(path.join(env.examples, 'countdown-exercise.json'));
    await page.waitForFunction(() => !document.getElementById('Form8').hidden);
    await choose(page, 'M_parts', 'P_alu');
    const before = await work(page);
    assert.equal(before.mem[20], 0x3A);
    assert.ok(before.exercise.length > 0);
    assert.ok(before.windows.includes('ALU') && before.windows.includes('Form8'), before.windows);

    await page.reload();
    await page.evaluate(() => window.zantoPage.ready);
    assert.equal(await messageText(page), null);
    assert.deepEqual(await work(page), before, 'after a reload');

    // The tab closed, the page opened again in the same browser.
    await page.close();
    const again = await open(browser, pageUrl(), { context });
    assert.deepEqual(await work(again), before, 'after the tab was closed');

    // "新規 機械語入力" clears, and the cleared memory is what is kept.
    await choose(again, 'M_file', 'H_new');
    await again.reload();
    await again.evaluate(() => window.zantoPage.ready);
    assert.deepEqual((await view(again)).machine.mem.slice(0, 30), new Array(30).fill(0));
    assert.deepEqual([...page.problems, ...again.problems], []);
    await again.close();
    await context.close();
  },

  async aLinkReplacesTheKeptWorkAndSaysSo(browser) {
    const context = await browser.createBrowserContext();
    const page = await open(browser, pageUrl(), { context });
    await pick(page, path.join(env.examples, 'countdown.hex'));
    await page.close();
    const program = '86BF2D96EF0001FF' + '00'.repeat(22);
    const linked = await open(browser, `${pageUrl()}#p=${program}`, { context });
    assert.match(await messageText(linked), /置き換えられました/);
    await closeMessage(linked);
    assert.equal((await view(linked)).machine.mem[0], 0x86);
    assert.equal(await linked.evaluate(() => location.hash), '', 'a reload does not open the link again');
    await linked.click('[id="Text1_1"]', { clickCount: 3 });
    await linked.keyboard.type('C0');
    await linked.reload();
    await linked.evaluate(() => window.zantoPage.ready);
    const mem = (await view(linked)).machine.mem;
    assert.deepEqual([mem[0], mem[1]], [0x86, 0xC0], 'the link\'s program as edited');
    await linked.close();
    await context.close();
  },

  async refusedStorageStillWorksAndSaysSo(browser) {
    const page = await open(browser, pageUrl(), { storage: false });
    assert.match(await messageText(page), /ブラウザに作業を保存できません/);
    await closeMessage(page);
    await pick(page, path.join(env.examples, 'countdown.hex'));
    await choose(page, 'M_option', 'O_0');
    await click(page, 'Command7');
    await page.waitForFunction(() => window.zantoPage.draw().machine.halted, { timeout: 10000 });
    assert.deepEqual(page.problems, []);
    await page.close();
  },
};
