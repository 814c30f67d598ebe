// Work kept in the browser: memory, comment, breakpoints, source, clock, the open windows and the
// opened exercise survive a reload and a closed tab; a link replaces them and says so; "新規 機械語入力"
// still clears and leaves the trainers as they are; where storage is refused the page works and
// says it cannot keep the work.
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
    breakpoints: await page.evaluate(() =>
      [...Array(30).keys()].filter((i) => document.getElementById(`Text1_${i}`).classList.contains('mark'))),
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
    for (const word of ['Text1_3', 'Text1_17']) await page.click(`[id="${word}"]`, { button: 'right' });
    const before = await work(page);
    assert.equal(before.mem[20], 0x3A);
    assert.deepEqual(before.breakpoints, [3, 17]);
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

  // The trainers keep their switches, registers, lamps and lit paths, each through its own
  // model; "新規 機械語入力" leaves them alone, as it leaves the desktop's trainer programs; a
  // window closed is not opened again.
  async theTrainersKeepTheirState(browser) {
    const context = await browser.createBrowserContext();
    const page = await open(browser, pageUrl(), { context });
    const again = async () => {
      await page.reload();
      await page.evaluate(() => window.zantoPage.ready);
    };
    const trainer = (program) => page.evaluate((prefix) => {
      const all = [...document.querySelectorAll(`[id^="${prefix}"]`)];
      const names = (list) => list.map((n) => n.id.slice(prefix.length)).sort();
      return {
        ticked: names(all.filter((n) => n.type === 'checkbox' && n.checked)),
        boxes: Object.fromEntries(all.filter((n) => n.tagName === 'INPUT' && n.type === 'text')
          .map((n) => [n.id.slice(prefix.length), n.value])),
        lamps: names(all.filter((n) => n.classList.contains('lamp') && n.classList.contains('lit'))),
        lines: names(all.filter((n) => n.tagName === 'line' && n.classList.contains('lit'))),
      };
    }, `${program}.`);
    const waitDone = (program) => page.waitForFunction((p) => !window.zantoPage.core.trainerScene(p).waiting, {}, program);

    await choose(page, 'M_parts', 'P_alu');
    // ACC 0DH, data 06H, SUB, one clock.
    for (const id of ['Check6_0', 'Check6_2', 'Check6_3', 'Check3_1', 'Check3_2', 'Check5_0'])
      await click(page, `ALU.${id}`);
    await click(page, 'ALU.Command6');
    await new Promise((resolve) => setTimeout(resolve, 250));
    await click(page, 'ALU.Command6');
    await waitDone('ALU');
    await choose(page, 'M_parts', 'P_pc');
    for (const id of ['Command3', 'Command3', 'Command3']) await click(page, `TRAVI.${id}`);
    await click(page, 'TRAVI.Check1_2');
    await waitDone('TRAVI');
    const alu = await trainer('ALU');
    const travi = await trainer('TRAVI');
    assert.deepEqual(alu.ticked, ['Check3_1', 'Check3_2', 'Check5_0', 'Check6_0', 'Check6_2', 'Check6_3']);
    assert.equal(travi.boxes.Text20, '3');

    await again();
    assert.deepEqual(await trainer('ALU'), alu, 'the ALU after a reload');
    assert.deepEqual(await trainer('TRAVI'), travi, 'the counter after a reload');
    // Its model came back too, not only what it showed: the next clock goes on from it.
    await click(page, 'TRAVI.Command3');
    await waitDone('TRAVI');
    assert.equal(await value(page, 'TRAVI.Text20'), '4');

    await choose(page, 'M_file', 'H_new');
    await again();
    assert.deepEqual(await trainer('ALU'), alu, '"新規 機械語入力" leaves the trainers alone');

    await click(page, 'ALU.Command4');
    await again();
    assert.equal(await page.$('[id="ALU"]'), null, 'a closed trainer stays closed');
    assert.equal(await value(page, 'TRAVI.Text20'), '4');
    assert.deepEqual(page.problems, []);
    await page.close();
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
