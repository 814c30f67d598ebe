// What once lost a student's work or let the browser take over: F5, leaving with unsaved work,
// a huge or binary file opened as a source, a source that could not be saved or shared, and a
// page without a security policy.
import assert from 'node:assert/strict';
import { choose, cli, click, closeMessage, downloadsTo, env, fs, messageText, open, path, pageUrl,
  pick, press, value, view, writeWork } from '../harness.mjs';

const kSource = ';足し算\r\n  LD A\r\n  ADD B\r\n  ST &H1F\r\n  DB &HFF\r\nA: DB 5\r\nB: DB 7\r\n';
// A text box holds its lines with LF alone.
const shown = (text) => text.replace(/\r\n/g, '\n');

async function typeSource(page, text) {
  await choose(page, 'M_asm', 'A_asm');
  await page.$eval('[id="EditorText"]', (node, t) => {
    node.value = t;
    node.dispatchEvent(new Event('input'));
  }, text);
}

// Closing the page answers whether it asked first, staying on it when it did.
async function asksOnLeaving(page) {
  page.removeAllListeners('dialog');
  let asked = false;
  page.on('dialog', async (dialog) => {
    asked = dialog.type() === 'beforeunload';
    await dialog.dismiss();
  });
  await page.close({ runBeforeUnload: true });
  await new Promise((resolve) => setTimeout(resolve, 300));
  return asked;
}

export const cases = {
  async f5StaysInThePage(browser) {
    const page = await open(browser);
    await page.evaluate(() => { window.stillHere = true; });
    const taken = await page.evaluate(() => !document.body.dispatchEvent(
      new KeyboardEvent('keydown', { key: 'F5', bubbles: true, cancelable: true })));
    assert.ok(taken, 'the page takes F5 from the browser');
    assert.equal(await page.evaluate(() => window.stillHere), true, 'not reloaded');
    assert.deepEqual(page.problems, []);
    await page.close();
  },

  // F5 is "サイズ変更": the compact window, with a machine of its own on the same memory.
  async f5ShowsTheCompactWindow(browser) {
    const file = path.join(env.examples, 'countdown.hex');
    const run = cli('run', file).stdout;
    const page = await open(browser);
    await pick(page, file);
    await page.waitForFunction(() => window.zantoPage.draw().machine.mem[0] !== 0);
    await choose(page, 'M_option', 'O_0');
    for (let k = 0; k < 3; k++) await press(page, 'F3');
    await page.waitForFunction(() => window.zantoPage.draw().machine.pc === 2);
    const hidden = (id) => page.$eval(`[id="${id}"]`, (n) => n.hidden);

    await page.keyboard.press('F5');
    assert.equal(await hidden('Form7'), false);
    assert.equal(await hidden('Form1'), true);
    assert.equal(await value(page, 'Form7.Text20'), '0', 'its own machine, at its start');
    // Its own clock too: the fastest, chosen while it is shown.
    await choose(page, 'M_option', 'O_0');
    await click(page, 'Form7.Command7');
    await page.waitForFunction(() => window.zantoPage.draw().machine.halted, { timeout: 20000 });
    await new Promise((resolve) => setTimeout(resolve, 100));
    assert.equal(await value(page, 'Form7.Text3'), '[強制停止]');
    // The PC box shows PC as the stopping fetch's last redraw left it, as in the full window.
    assert.match(run, new RegExp(` ACC=${await value(page, 'Form7.Text18')} `));
    assert.match(run, new RegExp(`OUT=${await value(page, 'Form7.Text19')} `));
    assert.equal(await page.$eval('[id="Form7.Shape10_0"]', (n) => n.classList.contains('lit')), true);

    // Back by the menu: the full window was reset when it was left; memory is as it was.
    await choose(page, 'M_option', 'R_size');
    assert.equal(await hidden('Form1'), false);
    const shown = await view(page);
    assert.equal(shown.compact, false);
    assert.equal(shown.machine.pc, 0);
    assert.equal(await value(page, 'Text1_0'), '86');
    assert.deepEqual(page.problems, []);
    await page.close();
  },

  async leavingWithUnsavedWorkAsks(browser) {
    // Where the browser keeps the work, leaving loses nothing and asks nothing.
    const kept = await open(browser);
    await kept.click('[id="Text1_3"]', { clickCount: 3 });
    await kept.keyboard.type('7E');
    assert.equal(await asksOnLeaving(kept), false, 'kept in the browser');

    // Where it cannot: nothing typed, the page closes at once.
    const refused = { storage: false };
    const empty = await open(browser, pageUrl(), refused);
    await closeMessage(empty); // "cannot keep the work"
    assert.equal(await asksOnLeaving(empty), false, 'nothing to lose');

    const typed = await open(browser, pageUrl(), refused);
    await closeMessage(typed);
    await typed.click('[id="Text1_3"]', { clickCount: 3 });
    await typed.keyboard.type('7E');
    assert.equal(await asksOnLeaving(typed), true, 'a word typed');
    assert.equal((await view(typed)).machine.mem[3], 0x7E, 'still open, with the word');

    // Saved as a file: nothing left to lose.
    await downloadsTo(typed, path.join(env.work, 'saved'));
    await choose(typed, 'M_file', 'H_open');
    await typed.$eval('[id="Form3.Text4"]', (node) => { node.value = 'typed.hex'; });
    await click(typed, 'Form3.Command5');
    assert.equal(await asksOnLeaving(typed), false, 'saved');

    const source = await open(browser, pageUrl(), refused);
    await closeMessage(source);
    await typeSource(source, kSource);
    assert.equal(await asksOnLeaving(source), true, 'a source typed');
    await source.close();
  },

  async hugeOrBinarySourceIsRefusedAndTheTextStays(browser) {
    const lines = writeWork('lines.asm', '  ADD A\r\n'.repeat(15 * 1024 * 1024 / 9));
    const binary = Buffer.alloc(15.7 * 1024 * 1024);
    for (let i = 0; i < binary.length; i++) binary[i] = (i * 2654435761) >>> 24;
    binary.write('\x7FELF', 0, 'latin1');
    const elf = writeWork('binary.asm', binary);
    const table = [
      [lines, '102行目：ソースファイルは101行までです．アセンブルしません．'],
      [elf, '1行目に文字以外のデータがあります．ソースファイルではありません．'],
    ];
    for (const [file, why] of table) {
      assert.notEqual(cli('asm', file).status, 0, 'zanto-cli asm refuses it too');
      const page = await open(browser);
      await typeSource(page, kSource);
      const started = Date.now();
      await pick(page, file);
      await page.waitForFunction(() => document.getElementById('MessageBox').open);
      const ms = Date.now() - started;
      console.log(`     ${path.basename(file)} (${fs.statSync(file).size} bytes) refused in ${ms} ms`);
      assert.equal(await messageText(page), `${path.basename(file)}\n${why}`);
      await closeMessage(page);
      assert.equal(await value(page, 'EditorText'), shown(kSource), 'the student\'s text stays');
      assert.deepEqual(page.problems, []);
      await page.close();
    }
  },

  async sourceIsSavedAsAsmAndAssemblesAsInThePage(browser) {
    const page = await open(browser);
    const folder = path.join(env.work, 'source');
    const downloaded = await downloadsTo(page, folder);
    await typeSource(page, kSource.replace(/\r\n/g, '\n'));
    await click(page, 'asm.SaveSource');
    const bytes = await downloaded('untitled.asm');
    assert.equal(bytes.toString('utf8'), kSource, 'UTF-8, every line ending CR LF');
    await page.close();

    const run = cli('asm', path.join(folder, 'untitled.asm'));
    assert.equal(run.status, 0, run.stderr);
    const other = await open(browser);
    await typeSource(other, kSource);
    // Loading through the editor shows no box: its count line says what was loaded.
    await click(other, 'EditorAssemble');
    const words = fs.readFileSync(path.join(folder, 'untitled.hex'), 'utf8').split('\r\n').slice(1, -1);
    const mem = (await view(other)).machine.mem;
    words.forEach((word, i) => assert.equal(mem[i], parseInt(word, 16), `word ${i}`));
    await other.close();
  },

  async shareLinkCarriesTheSource(browser) {
    const page = await open(browser);
    const source = `${kSource}; 50% & <b>#</b>\r\n`;
    await typeSource(page, source);
    await click(page, 'CopyLink');
    const link = await value(page, 'LinkText');
    assert.match(link, /&s=[^&#]+$/);
    const other = await open(browser, link);
    assert.equal(await messageText(other), null);
    assert.equal(await other.$eval('[id="asm"]', (node) => node.hidden), false, 'the editor shows it');
    assert.equal(await value(other, 'EditorText'), shown(source));
    assert.deepEqual([...page.problems, ...other.problems], []);
    await page.close();
    await other.close();

    // Too long for a link: the link carries the program alone and says so.
    const long = await open(browser);
    await typeSource(long, `${'; あいうえおかきくけこ'.repeat(20)}\r\n`.repeat(100));
    await click(long, 'CopyLink');
    assert.match(await messageText(long), /ソースが長すぎる/);
    await closeMessage(long);
    assert.doesNotMatch(await value(long, 'LinkText'), /&s=/);
    await long.close();
  },

  async policyAllowsNothingFromOutside(browser) {
    const page = await open(browser);
    const policy = await page.$eval('meta[http-equiv="Content-Security-Policy"]', (m) => m.content);
    assert.match(policy, /default-src 'none'/);
    assert.doesNotMatch(policy, /'unsafe-inline'|'unsafe-eval'|https?:|\*/);
    // The page works under it: a program loaded and run to its stop, a link made.
    await pick(page, path.join(env.examples, 'countdown.hex'));
    await choose(page, 'M_option', 'O_0');
    await click(page, 'Command7');
    await page.waitForFunction(() => window.zantoPage.draw().machine.halted, { timeout: 10000 });
    await click(page, 'CopyLink');
    assert.ok((await value(page, 'LinkText')).startsWith(pageUrl()));
    assert.deepEqual(page.problems, [], 'nothing refused');
    // A script put in by text, as a hostile comment might, does not run.
    const ran = await page.evaluate(() => new Promise((resolve) => {
      window.injected = false;
      const script = document.createElement('script');
      script.textContent = 'window.injected = true';
      document.addEventListener('securitypolicyviolation', () => resolve(window.injected), { once: true });
      document.body.appendChild(script);
      setTimeout(() => resolve(window.injected), 1000);
    }));
    assert.equal(ran, false);
    await page.close();
  },
};
