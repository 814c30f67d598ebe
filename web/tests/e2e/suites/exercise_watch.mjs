// Watching a test from the exercise window (Form8) and the detail of a row: a double click or
// Enter on a row sets the page's machine up for that test as the desktop's watch does, the row's
// column "この実行" follows the run, and the detail under the rows shows the texts of the grading,
// a plant test's curve (the samples of zanto-cli's own run of the plant) and a pad test's digits.
import assert from 'node:assert/strict';
import { choose, cli, click, closeMessage, env, messageText, open, path, pick, press, view } from '../harness.mjs';

async function openExercise(page, file) {
  const input = await page.$('#ExercisePicker');
  await input.uploadFile(file);
  await page.waitForFunction((name) => document.getElementById('Form8.Caption').textContent
    .includes(name), {}, path.basename(file));
}
const gradingEnds = (page) =>
  page.waitForFunction(() => document.getElementById('ProgressBar1').hidden, { timeout: 60000 });
async function grade(page) {
  await press(page, 'F8');
  await gradingEnds(page);
}
const rowSelector = (i) => `#List1 tbody tr:nth-child(${i + 1})`;
const watchedCell = (page, i) =>
  page.$eval(rowSelector(i), (row) => row.cells[row.cells.length - 1].textContent);
async function waitForCell(page, i, text) {
  try {
    await page.waitForFunction((selector, wanted) => {
      const row = document.querySelector(selector);
      return row && row.cells[row.cells.length - 1].textContent === wanted;
    }, { timeout: 30000 }, rowSelector(i), text);
  } catch (error) {
    // The row's text as it stands, to say what it was instead.
    assert.equal(await watchedCell(page, i), text, `row ${i}`);
    throw error;
  }
}
const examples = (name) => path.join(env.examples, name);
// A double click on a row, as the mouse gives it in Chromium and in Firefox alike.
async function doubleClick(page, i) {
  const box = await (await page.$(rowSelector(i))).boundingBox();
  await page.mouse.click(box.x + 40, box.y + box.height / 2, { count: 2 });
}

export const cases = {
  // countdown.hex passes every test: a watch loads the words with the test's memory change,
  // runs to FFH in as many phases as zanto-cli grade counted, and a reset ends it.
  async aWatchLoadsTheTestAndItsRowFollowsTheRun(browser) {
    const exercise = examples('countdown-exercise.json');
    const graded = JSON.parse(cli('grade', '--json', exercise, examples('countdown.hex')).stdout);
    const page = await open(browser);
    await choose(page, 'M_option', 'O_0'); // the fastest clock; a change of speed would end a watch
    await pick(page, examples('countdown.hex'));
    await openExercise(page, exercise);
    await grade(page);
    const loaded = (await view(page)).machine.mem;

    // "counts down from COUNT" sets 06H to 3.
    await doubleClick(page, 1);
    await waitForCell(page, 1, '実行中 (0 フェーズ)');
    let shown = await view(page);
    assert.equal(shown.run.stepmode, true);
    assert.equal(shown.run.phases, 0);
    assert.deepEqual(shown.machine.mem, loaded.map((w, a) => (a === 6 ? 3 : w)));
    assert.match(await page.$eval('[id="Form8.Label2"]', (n) => n.textContent),
      /^「counts down from COUNT」を用意しました．F3 で 1 フェーズずつ/);
    await press(page, 'F3');
    await waitForCell(page, 1, '実行中 (1 フェーズ)');
    await press(page, 'F2');
    await waitForCell(page, 1, `この実行は期待どおりです (${graded.tests[1].phases} フェーズ)`);
    shown = await view(page);
    assert.equal(shown.machine.halted, true);
    assert.equal(shown.machine.outport, 0);
    // The detail of the watched row says the same.
    assert.match(await page.$eval('[id="Form8.Label3"]', (n) => n.textContent),
      /この実行: この実行は期待どおりです \(23 フェーズ\)$/);
    assert.equal(await watchedCell(page, 0), '', 'only the watched row speaks of it');

    await click(page, 'Command3'); // リセット
    await waitForCell(page, 1, 'リセットで見るのを終えました');

    // From the keyboard: the selected row takes the focus, the arrows move, Enter watches.
    await page.focus(rowSelector(1));
    await press(page, 'ArrowDown');
    assert.equal(await page.evaluate(() => document.activeElement.sectionRowIndex), 2);
    assert.deepEqual(await page.$$eval('#List1 tbody tr', (all) =>
      all.map((row) => [row.tabIndex, row.getAttribute('aria-current')])),
    [[-1, null], [-1, null], [0, 'true'], [-1, null], [-1, null]], 'one row in the Tab order');
    assert.match(await page.$eval('[id="Form8.Label3"]', (n) => n.textContent), /^counts down from C8H/);
    await press(page, 'Enter');
    await waitForCell(page, 2, '実行中 (0 フェーズ)');
    assert.equal(await watchedCell(page, 1), '');
    assert.equal((await view(page)).machine.mem[6], 0xC8);
    // Tab goes on from the rows to the detail.
    await press(page, 'Tab');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'Form8.Detail');

    // A new "採点" ends the watch and clears its row.
    await press(page, 'F2');
    await grade(page);
    assert.equal(await watchedCell(page, 2), '');
    assert.equal((await view(page)).run.stepmode, true);
    assert.deepEqual(page.problems, []);
    await page.close();
  },

  // add.hex fails "counts down from 5" at its first output: the watch runs straight to the phase
  // before the difference zanto-cli names and stops there; the next step is the mistake.
  async aFailedTestIsWatchedFromItsFirstDifference(browser) {
    const exercise = examples('countdown-exercise.json');
    const graded = JSON.parse(cli('grade', '--json', exercise, examples('add.hex')).stdout);
    const difference = Number(/\(フェーズ (\d+)\)$/.exec(graded.tests[0].found)[1]);
    const page = await open(browser);
    await pick(page, examples('add.hex'));
    await openExercise(page, exercise);
    await grade(page);
    await doubleClick(page, 0);
    await waitForCell(page, 0, `フェーズ ${difference - 1} まで実行して止めました．` +
      `次のフェーズ ${difference} (F3) が最初の違いです`);
    let shown = await view(page);
    assert.equal(shown.run.phases, difference);
    assert.equal(shown.run.stepmode, true);
    assert.equal(shown.run.clock, 1, 'the clock is put back to 0.5 s');
    await choose(page, 'M_option', 'O_0');
    // The speed change reset the machine: the watch has ended.
    await waitForCell(page, 0, 'リセットで見るのを終えました');
    await doubleClick(page, 0);
    await waitForCell(page, 0, `フェーズ ${difference - 1} まで実行して止めました．` +
      `次のフェーズ ${difference} (F3) が最初の違いです`);
    await press(page, 'F2');
    await waitForCell(page, 0, `この実行は期待と違います: ${graded.tests[0].found}`);
    shown = await view(page);
    assert.equal(shown.machine.halted, true);

    // Memory edited since the grading: a watch would throw the edit away, so it is refused.
    await page.focus('[id="Text1_10"]');
    await page.$eval('[id="Text1_10"]', (box) => box.select());
    await page.keyboard.type('7');
    await doubleClick(page, 1);
    await page.waitForFunction(() => document.getElementById('MessageBox').open);
    assert.equal(await messageText(page), 'メモリの語が「採点」のあとで変わっています．\n' +
      'もう一度「採点」(F8) してから，テストを見てください．');
    await closeMessage(page);
    assert.equal((await view(page)).machine.mem[10], 7, 'the edit stays');
    assert.deepEqual(page.problems, []);
    await page.close();
  },

  // The detail of a plant test draws the plant's steps as graded: every point is a sample of
  // zanto-cli's run of the same words with the plant for the test's 600 s, and the range the
  // test expects is drawn from 10 s to 600 s.
  async aPlantTestsDetailDrawsTheGradedCurve(browser) {
    const exercise = examples('oil_control-exercise.json');
    const run = JSON.parse(cli('run', '--json', '--device', 'plant:600', examples('oil_control.hex')).stdout);
    const page = await open(browser);
    await pick(page, examples('oil_control.hex'));
    await openExercise(page, exercise);
    // Before grading the detail has the test's name and worth only.
    assert.equal(await page.$eval('[id="Form8.Label3"]', (n) => n.textContent),
      'heats up and holds (2 点)まだ採点していません．');
    assert.equal(await page.$('[id="Form8.Picture1"]'), null);
    await grade(page);
    const drawn = await page.evaluate(() => {
      const pairs = (id) => document.getElementById(id).getAttribute('points').split(' ')
        .map((p) => p.split(',').map(Number));
      const line = (id) => ['x1', 'x2', 'y1', 'y2'].map((a) => Number(document.getElementById(id).getAttribute(a)));
      return { temperature: pairs('Form8.Temperature'), heater: pairs('Form8.Heater'),
        lo: line('Form8.Expect_lo'), hi: line('Form8.Expect_hi'),
        text: document.getElementById('Form8.Label3').textContent };
    });
    const series = run.plant.series;
    assert.equal(drawn.temperature.length, series.length);
    assert.equal(series.length, 3000);
    series.forEach((sample, i) => {
      const [s, t] = drawn.temperature[i];
      assert.ok(Math.abs(s - sample.time_s) < 1e-6 && Math.abs(t - sample.T) < 1e-3,
        `point ${i}: drawn ${s},${t}; zanto-cli ${sample.time_s},${sample.T}`);
      assert.equal(drawn.heater[i][1], sample.heater, `heater at point ${i}`);
    });
    assert.deepEqual(drawn.lo, [10, 600, 94, 94]);
    assert.deepEqual(drawn.hi, [10, 600, 106, 106]);
    assert.match(drawn.text, /^heats up and holds \(2 点\)合格期待: /);

    // Watching it turns external I/O on and shows the page's plant, driven by the output port.
    await doubleClick(page, 0);
    await waitForCell(page, 0, '実行中 (0 フェーズ)');
    const shown = await view(page);
    assert.equal(shown.run.extio, true);
    assert.equal(await page.$eval('#Kesmo', (n) => n.hidden), false);
    assert.equal(await page.$eval('[id="Kesmo.Option1"]', (n) => n.checked), true);
    assert.deepEqual(page.problems, []);
    await page.close();
  },

  // A pad test's detail shows the two digits expected and found; its watch plays the test's key
  // (85H from 500 ms) on the input port as the program reads it, so the output port, the pad's
  // digits, turns to 85H once the key's moment has come.
  async aPadTestShowsItsDigitsAndItsWatchPlaysTheKeys(browser) {
    const exercise = examples('pad_echo-exercise.json');
    const graded = JSON.parse(cli('grade', '--json', exercise, examples('pad_echo.hex')).stdout);
    assert.equal(graded.tests[0].passed, true);
    const page = await open(browser);
    await choose(page, 'M_option', 'O_0');
    await pick(page, examples('pad_echo.hex'));
    await openExercise(page, exercise);
    await grade(page);
    const digits = await page.evaluate(() => ['Form8.PadExpected', 'Form8.PadFound'].map((id) => {
      const lit = [[], []];
      for (const segment of document.getElementById(id).querySelectorAll('.segment.lit')) {
        const [digit, number] = segment.dataset.segment.split('_').map(Number);
        lit[digit].push(number);
      }
      return { lit, label: document.getElementById(id).getAttribute('aria-label') };
    }));
    // Segments 0 to 6: lower right, lower left, upper right, upper left, bottom, middle, top.
    const eight = [0, 1, 2, 3, 4, 5, 6], five = [0, 3, 4, 5, 6];
    assert.deepEqual(digits, [{ lit: [eight, five], label: '期待 85H' },
      { lit: [eight, five], label: '結果 85H' }]);
    assert.match(await page.$eval('[id="Form8.Label3"]', (n) => n.textContent),
      /パッドの表示　期待 85H　結果 85H$/);

    await doubleClick(page, 0);
    await waitForCell(page, 0, '実行中 (0 フェーズ)');
    assert.match(await page.$eval('[id="Form8.Label2"]', (n) => n.textContent),
      /パッドのキーは，プログラムが読むときに入力ポートに出ます．出力ポートがパッドの表示です．$/);
    for (let i = 0; i < 20; i++) await press(page, 'F3');
    await waitForCell(page, 0, '実行中 (20 フェーズ)');
    assert.equal((await view(page)).machine.outport, 0, 'no key yet at 100 ms');
    await press(page, 'F2');
    await waitForCell(page, 0, 'この実行は期待どおりです (400 フェーズ)');
    const shown = await view(page);
    assert.equal(shown.machine.outport, 0x85);
    assert.equal(shown.run.stepmode, true, 'the watch stops the run at the grader\'s limit');
    assert.deepEqual(page.problems, []);
    await page.close();
  },
};
