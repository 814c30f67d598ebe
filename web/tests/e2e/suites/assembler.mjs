// A source assembled in the page's assembler panel (the source editor) loads the words of
// zanto-cli asm's machine-code file and shows its log; a source with errors shows them at the
// lines zanto-cli names and loads nothing.
import assert from 'node:assert/strict';
import { cli, click, closeMessage, env, fs, messageText, open, path, pick, value, view,
  writeWork } from '../harness.mjs';

const lines = (text) => text.split(/\r?\n/);

// The source put into the editor as a paste, then "アセンブルして読み込む": its status line.
async function assembleInPage(page, source) {
  await click(page, 'M_asm');
  await click(page, 'A_asm');
  await page.$eval('#EditorText', (node, text) => {
    node.value = text;
    node.dispatchEvent(new Event('input'));
  }, source);
  await click(page, 'EditorAssemble');
  return value(page, 'EditorCounts');
}

export const cases = {
  async examplesGiveTheWordsOfZantoCliAsm(browser) {
    const page = await open(browser);
    for (const name of ['add', 'countdown', 'echo', 'multiply', 'oil_control', 'pad_echo']) {
      const source = fs.readFileSync(path.join(env.examples, `${name}.asm`), 'utf8');
      const file = writeWork(`${name}.asm`, source);
      const run = cli('asm', file);
      assert.equal(run.status, 0, run.stderr);
      const hexLines = lines(fs.readFileSync(file.replace(/asm$/, 'hex'), 'utf8'));
      const log = fs.readFileSync(file.replace(/asm$/, 'log'), 'utf8');

      assert.ok((await assembleInPage(page, source)).startsWith('アセンブルが完了しました．'), name);
      const mem = (await view(page)).machine.mem;
      const words = hexLines.slice(1).filter((l) => l !== '').slice(0, 30);
      words.forEach((word, i) => assert.equal(mem[i], parseInt(word, 16), `${name} word ${i}`));
      assert.equal(await value(page, 'Form2.Text2'), hexLines[0], `${name} comment`);
      assert.equal(await value(page, 'asm.Listing'), log.replace(/\r\n/g, '\n'), `${name} log`);
    }
    assert.deepEqual(page.problems, []);
    await page.close();
  },

  async errorsAreListedAndNothingIsLoaded(browser) {
    const source = 'BAD SOURCE\r\n  LD FOO\r\n  JUMP 3\r\n  ST &H1F\r\n  HALT\r\n';
    const file = writeWork('errors.asm', source);
    const run = cli('asm', file);
    assert.equal(run.status, 1);
    // FILE:LINE:COLUMN: error: TEXT, the TEXT being the log's error line.
    const errors = run.stderr.split('\n').map((l) => l.match(/:(\d+):\d+: error: (.*)$/))
      .filter((m) => m).map((m) => ({ line: m[1], text: m[2] }));
    const errorLines = errors.map((e) => e.text);
    assert.ok(errorLines.length >= 2, run.stderr);

    const page = await open(browser);
    await pick(page, path.join(env.examples, 'countdown.hex'));
    const before = (await view(page)).machine.mem;
    assert.equal(await assembleInPage(page, source), 'エラーがあります．機械語ファイルは作られません．');
    assert.deepEqual((await view(page)).machine.mem, before, 'memory as it was');
    const listing = await value(page, 'asm.Listing');
    for (const line of errorLines) assert.ok(listing.includes(line), `${line} in the listing`);
    // Each error at the line zanto-cli names, with the translator's text.
    const entries = await page.$$eval('#EditorErrors li:not(.warning)',
      (items) => items.map((li) => ({ line: li.dataset.line, text: li.textContent })));
    assert.deepEqual(entries.map((e) => e.line), errors.map((e) => e.line));
    entries.forEach((e, i) => assert.ok(e.text.endsWith(errors[i].text), e.text));
    await page.close();
  },

  async anAsmFileOpenedIsAssembled(browser) {
    const page = await open(browser);
    const file = writeWork('pick.asm', fs.readFileSync(path.join(env.examples, 'add.asm'), 'utf8'));
    cli('asm', file);
    const words = lines(fs.readFileSync(file.replace(/asm$/, 'hex'), 'utf8')).slice(1).filter((l) => l);
    await pick(page, file);
    await page.waitForFunction(() => document.getElementById('MessageBox').open);
    assert.equal(await messageText(page), 'アセンブルが完了しました．');
    await closeMessage(page);
    assert.ok((await value(page, 'EditorCounts')).startsWith('アセンブルが完了しました．'));
    assert.equal(await value(page, 'SourceEditor'), 'ソースエディタ — pick.asm');
    const mem = (await view(page)).machine.mem;
    words.forEach((word, i) => assert.equal(mem[i], parseInt(word, 16)));
    await page.close();
  },
};
