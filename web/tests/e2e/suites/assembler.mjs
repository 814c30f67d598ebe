// A source assembled in the page's assembler panel loads the words of zanto-cli asm's
// machine-code file and shows its log; a source with errors shows them and loads nothing.
import assert from 'node:assert/strict';
import { cli, click, closeMessage, env, fs, messageText, open, path, pick, value, view,
  writeWork } from '../harness.mjs';

const lines = (text) => text.split(/\r?\n/);

async function assembleInPage(page, source) {
  await click(page, 'M_asm');
  await click(page, 'A_asm');
  await page.$eval('[id="asm.Source"]', (node, text) => { node.value = text; }, source);
  await click(page, 'asm.Command1');
  const message = await messageText(page);
  await closeMessage(page);
  return message;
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

      assert.equal(await assembleInPage(page, source), 'アセンブルが完了しました．', name);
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
    const errorLines = run.stderr.split('\n').map((l) => l.match(/: error: (.*)$/))
      .filter((m) => m).map((m) => m[1]);
    assert.ok(errorLines.length >= 2, run.stderr);

    const page = await open(browser);
    await pick(page, path.join(env.examples, 'countdown.hex'));
    const before = (await view(page)).machine.mem;
    assert.equal(await assembleInPage(page, source), 'エラーがあります．機械語ファイルは作られません．');
    assert.deepEqual((await view(page)).machine.mem, before, 'memory as it was');
    const listing = await value(page, 'asm.Listing');
    for (const line of errorLines) assert.ok(listing.includes(line), `${line} in the listing`);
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
    const mem = (await view(page)).machine.mem;
    words.forEach((word, i) => assert.equal(mem[i], parseInt(word, 16)));
    await page.close();
  },
};
