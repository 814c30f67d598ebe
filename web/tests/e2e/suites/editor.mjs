// The page's source editor as a student uses it: a source typed key by key with a typo on line
// 3, marked there with the translator's text and listed beside the lines as zanto-cli asm's log
// lists it; the typo mended; the two traps warned of; Ctrl+Enter loading what zanto-cli asm
// writes; the lit line following the loop in step mode; a gutter breakpoint stopping a run.
import assert from 'node:assert/strict';
import { choose, cli, click, env, fs, open, path, press, view, writeWork } from '../harness.mjs';

const countdownWithTypo = [
  ';Count down', '        LD    COUNT', 'LOOP:   STT   &H1F', '        SUB   ONE',
  '        JPNZ  LOOP', '        ST    &H1F', '        HALT', 'COUNT:  DB    5', 'ONE:    DB    1',
];

async function openEditor(page) {
  await click(page, 'M_asm');
  await click(page, 'A_asm');
  await click(page, 'EditorText');
}
// The editor's translation once typing has rested.
const settled = (page) => page.waitForFunction(() => !window.zantoPage.editor.pending);
const entries = (page) => page.$$eval('#EditorErrors li', (items) =>
  items.map((li) => ({ line: Number(li.dataset.line), text: li.textContent, warning: li.classList.contains('warning') })));
const listing = (page) => page.$$eval('#EditorListing > div', (rows) => rows.map((r) => r.textContent));
const runningLine = (page) => page.evaluate(() => {
  window.zantoPage.draw();
  const rows = [...document.getElementById('EditorHighlight').children];
  const lit = rows.map((r, i) => (r.classList.contains('running') ? i + 1 : 0)).filter((n) => n);
  return lit.length === 1 ? lit[0] : lit.length ? -1 : 0;
});
const machineCodeLines = (log) => {
  const lines = log.split('\r\n');
  return lines.slice(lines.indexOf('機械語出力結果') + 1).filter((l) => l !== '');
};

async function loadCountdown(page) {
  const source = fs.readFileSync(path.join(env.examples, 'countdown.asm'), 'utf8');
  await openEditor(page);
  await page.$eval('#EditorText', (node, text) => {
    node.value = text;
    node.dispatchEvent(new Event('input'));
  }, source);
  await page.keyboard.down('Control');
  await press(page, 'Enter');
  await page.keyboard.up('Control');
  return source;
}

export const cases = {
  async aTypoIsMarkedAtItsLineAndTheListingIsZantoCliAsms(browser) {
    const page = await open(browser);
    await openEditor(page);
    await page.keyboard.type(countdownWithTypo.join('\n') + '\n');
    await settled(page);
    const file = writeWork('typo.asm', countdownWithTypo.join('\r\n') + '\r\n');
    const run = cli('asm', file);
    assert.equal(run.status, 1);
    const [, line, text] = run.stderr.match(/typo\.asm:(\d+):\d+: error: (.*)/);
    assert.equal(line, '3');
    assert.deepEqual(await entries(page), [{ line: 3, text: `3行目　エラー：${text}`, warning: false }]);
    assert.ok(await page.$eval('#EditorGutter > div:nth-child(3)', (g) => g.classList.contains('error')));
    assert.equal(await page.$eval('#EditorGutter > div:nth-child(3)', (g) => g.title), text);

    const log = fs.readFileSync(file.replace(/asm$/, 'log'), 'utf8');
    const rows = await listing(page);
    assert.deepEqual(rows.filter((r) => r !== ''), machineCodeLines(log));
    assert.equal(rows[4], 'アドレス=3  機械語=E1'); // line 5, JPNZ LOOP

    // The entry takes the caret to its line, where the typo is mended.
    await page.click('#EditorErrors li');
    for (let i = 0; i < 10; i++) await press(page, 'ArrowRight');
    await press(page, 'Delete');
    await settled(page);
    assert.deepEqual(await entries(page), []);
    assert.equal(await page.$eval('#EditorCounts', (n) => n.textContent), 'エラーも警告もありません');
    assert.deepEqual(page.problems, []);
    await page.close();
  },

  async theTwoTrapsAreWarnedOf(browser) {
    const page = await open(browser);
    await openEditor(page);
    await page.keyboard.type('LOOP: ADD 1\n  JPC LOOP ; back\n  ADD 5 ; why: here\n');
    await settled(page);
    const warnings = (await entries(page)).filter((e) => e.warning);
    assert.deepEqual(warnings.map((w) => w.line), [2, 3]);
    assert.match(warnings[0].text, /コメントもオペランドのラベル名の一部/);
    assert.match(warnings[1].text, /コメントの中の「:」/);
    await page.close();
  },

  async ctrlEnterLoadsWhatZantoCliAsmWrites(browser) {
    const page = await open(browser);
    const source = await loadCountdown(page);
    const file = writeWork('countdown.asm', source);
    assert.equal(cli('asm', file).status, 0);
    const hexLines = fs.readFileSync(file.replace(/asm$/, 'hex'), 'utf8').split('\r\n');
    const shown = await view(page);
    hexLines.slice(1, -1).forEach((word, i) => assert.equal(shown.machine.mem[i], parseInt(word, 16)));
    assert.equal(await page.$eval('[id="Form2.Text2"]', (n) => n.value), hexLines[0]);
    assert.equal(shown.machine.pc, 0);
    assert.equal(await runningLine(page), 3);
    await page.close();
  },

  async stepModeLightsTheLineAroundTheLoop(browser) {
    const page = await open(browser);
    await choose(page, 'M_option', 'O_0');
    await loadCountdown(page);
    await page.click('#Diagram');
    for (const line of [3, 4, 5, 6, 4, 5, 6, 4]) {
      await press(page, 'F3'); // fetch
      await page.waitForFunction(() => !window.zantoPage.draw().machine.fetchphase);
      assert.equal(await runningLine(page), line);
      await press(page, 'F3'); // execute
      await page.waitForFunction(() => window.zantoPage.draw().machine.fetchphase);
    }
    await page.close();
  },

  async aGutterBreakpointStopsTheAutomaticRun(browser) {
    const page = await open(browser);
    await choose(page, 'M_option', 'O_0');
    await loadCountdown(page);
    await page.click('#EditorGutter > div:nth-child(5)'); // SUB ONE, address 2
    let marks = await page.evaluate(() => window.zantoPage.core.memory(false).marks);
    assert.deepEqual(marks.map((m, i) => (m ? i : -1)).filter((i) => i >= 0), [2]);
    assert.ok(await page.$eval('#EditorGutter > div:nth-child(5)', (g) => g.classList.contains('breakpoint')));
    assert.ok(await page.$eval('[id="Text1_2"]', (box) => box.classList.contains('mark')), 'the memory map frames 02');
    await page.click('#EditorGutter > div:nth-child(2)'); // a comment line: nothing to mark
    marks = await page.evaluate(() => window.zantoPage.core.memory(false).marks);
    assert.equal(marks.filter((m) => m).length, 1);

    await click(page, 'Command7');
    await page.waitForFunction(() => window.zantoPage.draw().run.stepmode);
    const stopped = await view(page);
    assert.equal(stopped.machine.pc, 2);
    assert.ok(stopped.machine.fetchphase);
    assert.equal(await runningLine(page), 5);
    await page.close();
  },

  async restingOnAMnemonicSaysWhatItDoes(browser) {
    const page = await open(browser);
    await openEditor(page);
    await page.keyboard.type('LOOP: JPNZ LOOP\n  FOO 1\n');
    await settled(page);
    const tipAt = async (line, text) => {
      const box = await page.evaluate((l, t) => {
        const span = [...document.getElementById('EditorHighlight').children[l - 1].children]
          .find((s) => s.textContent === t);
        const r = span.getBoundingClientRect();
        return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
      }, line, text);
      await page.mouse.move(box.x, box.y);
      return page.$eval('#EditorText', (n) => n.title);
    };
    assert.equal(await tipAt(1, 'JPNZ'), 'JPNZ: Z が 0 なら a へ飛ぶ');
    assert.equal(await tipAt(2, 'FOO'), 'アドレス1に文法エラーがあります．');
    assert.equal(await tipAt(1, 'LOOP:'), '');
    await page.close();
  },

  async atRestNothingWaits(browser) {
    const page = await open(browser);
    await openEditor(page);
    await page.keyboard.type('HALT');
    assert.ok(await page.evaluate(() => window.zantoPage.editor.pending));
    await settled(page);
    assert.equal(await page.evaluate(() => window.zantoPage.editor.pending), false);
    await page.close();
  },
};
