// The exercise window (Form8) on the program in memory shows the simulator's caption, rows and
// status line with the score and the test results of zanto-cli grade; an exercise file with a
// mistake says where, as the command does, and leaves the open exercise as it was.
import assert from 'node:assert/strict';
import { choose, cli, click, closeMessage, env, messageText, open, pageUrl, path, pick, press,
  value, view, writeWork } from '../harness.mjs';

async function openExercise(page, file) {
  const input = await page.$('#ExercisePicker');
  await input.uploadFile(file);
}

// What the window shows: its caption, title and status line, and per row the lamp's state and
// the texts of its columns.
const shownWindow = (page) => page.evaluate(() => {
  const text = (id) => document.getElementById(id).textContent;
  const rows = [...document.getElementById('List1').tBodies[0].rows];
  return {
    hidden: document.getElementById('Form8').hidden,
    caption: text('Form8.Caption'),
    title: text('Form8.Label1'),
    status: text('Form8.Label2'),
    rows: rows.map((row) => ({
      lamp: row.cells[0].querySelector('.lamp').className,
      cells: [...row.cells].map((cell) => cell.textContent),
    })),
  };
});

const kPrompt = '「採点」(F8) で，いまメモリにある語を採点します．';

// The window as the simulator shows it, from what zanto-cli grade prints: --json for the score
// and the tests' texts, --gradescope for each test's worth.
function expectedWindow(exerciseFile, program) {
  const graded = JSON.parse(cli('grade', '--json', exerciseFile, program).stdout);
  const worth = JSON.parse(cli('grade', '--gradescope', exerciseFile, program).stdout).tests
    .map((test) => test.max_score);
  return {
    graded,
    worth,
    caption: `課題 — ${path.basename(exerciseFile)} — ${graded.score}/${graded.max}`,
    status: `メモリの語 (00H〜1DH) を採点しました: ${graded.max} 点中 ${graded.score} 点．`,
    rows: graded.tests.map((test, i) => ({
      lamp: test.passed ? 'lamp passed' : 'lamp failed',
      cells: [test.passed ? '合格' : '不合格', `${test.points}/${worth[i]}`, test.name,
        test.passed ? '' : test.expected, test.passed ? '' : (test.error || test.found), ''],
    })),
  };
}

// Grading runs in the page's worker: the window shows its result once the progress bar is gone.
const gradingEnds = (page) =>
  page.waitForFunction(() => document.getElementById('ProgressBar1').hidden, { timeout: 60000 });

export const cases = {
  async windowShowsWhatZantoCliGradeGives(browser) {
    // The examples' exercises, and one without a title, with points that are not whole and a
    // test name that looks like HTML.
    const odd = writeWork('odd.json', JSON.stringify({
      tests: [
        { name: 'halts <b>fast</b>', points: 2.5, expect: { halted: true, max_phases_used: 40 } },
        { name: 'ACC is 5', points: 0.25, expect: { acc: 5 } },
      ],
    }));
    const exercises = [path.join(env.examples, 'countdown-exercise.json'),
      path.join(env.examples, 'oil_control-exercise.json'), odd];
    for (const exerciseFile of exercises) {
      const page = await open(browser);
      await openExercise(page, exerciseFile);
      await page.waitForFunction(() => !document.getElementById('Form8').hidden);
      // Before the first grading: the file's name alone, empty lamps and "-/POINTS".
      const before = await shownWindow(page);
      const first = expectedWindow(exerciseFile, path.join(env.examples, 'countdown.hex'));
      assert.equal(before.caption, `課題 — ${path.basename(exerciseFile)}`);
      assert.equal(before.status, kPrompt);
      assert.deepEqual(before.rows, first.graded.tests.map((test, i) => ({
        lamp: 'lamp', cells: ['', `-/${first.worth[i]}`, test.name, '', '', ''],
      })));
      // The title as the grading table's first line names the exercise.
      const header = cli('grade', exerciseFile, odd).stdout.split('\n')[0];
      assert.equal(before.title, header.replace(/ \(\d+ tests?, [\d.]+ points?\)$/, ''), header);

      for (const program of ['countdown.hex', 'add.hex', 'oil_control.hex', 'multiply.asm']) {
        const file = path.join(env.examples, program);
        const expected = expectedWindow(exerciseFile, file);
        await pick(page, file);
        if (program.endsWith('.asm')) {
          await page.waitForFunction(() => document.getElementById('MessageBox').open);
          await closeMessage(page);
        }
        await press(page, 'F8');
        await gradingEnds(page);
        const shown = await shownWindow(page);
        const where = `${path.basename(exerciseFile)} / ${program}`;
        assert.equal(shown.caption, expected.caption, where);
        assert.equal(shown.status, expected.status, where);
        assert.deepEqual(shown.rows, expected.rows, where);
      }
      // Reopening drops the score until the next grading.
      await openExercise(page, exerciseFile);
      await page.waitForFunction(() => !document.getElementById('Form8.Caption').textContent.includes('/'));
      assert.equal((await shownWindow(page)).rows[0].cells[1].startsWith('-/'), true);
      assert.deepEqual(page.problems, []);
      await page.close();
    }
  },

  async menuAndButtonsAreTheSimulators(browser) {
    const page = await open(browser);
    const texts = await page.evaluate(() => ['#M_exercise > .menu-title', '#X_open', '#X_grade',
      '[id="Form8.Command1"]', '[id="Form8.Command3"]']
      .map((selector) => document.querySelector(selector).textContent));
    assert.deepEqual(texts, ['課題', '課題を開く...', '採点', '採点', '閉じる']);
    assert.equal(await page.$eval('#X_grade', (node) => node.dataset.key), 'F8');
    const headers = await page.$$eval('#List1 th', (cells) => cells.map((cell) => cell.textContent));
    assert.deepEqual(headers, ['', '得点', 'テスト', '期待', '結果', 'この実行']);

    // "採点" from the menu and from the window's button grade the words as they stand: an edit
    // in the memory map is graded by the next press.
    const exerciseFile = path.join(env.examples, 'countdown-exercise.json');
    await openExercise(page, exerciseFile);
    await page.waitForFunction(() => !document.getElementById('Form8').hidden);
    await pick(page, path.join(env.examples, 'add.hex'));
    await choose(page, 'M_exercise', 'X_grade');
    await gradingEnds(page);
    const add = expectedWindow(exerciseFile, path.join(env.examples, 'add.hex'));
    assert.equal((await shownWindow(page)).caption, add.caption);
    assert.equal(add.caption, '課題 — countdown-exercise.json — 2/6');
    await pick(page, path.join(env.examples, 'countdown.hex'));
    assert.equal((await shownWindow(page)).caption, add.caption, 'no grading before 採点');
    await click(page, 'Form8.Command1');
    await gradingEnds(page);
    assert.equal((await shownWindow(page)).caption, '課題 — countdown-exercise.json — 6/6');
    await click(page, 'Form8.Command3');
    assert.equal((await shownWindow(page)).hidden, true);
    assert.deepEqual(page.problems, []);
    await page.close();
  },

  // The students' copy of an exercise with hidden and generated tests: F8 scores the visible
  // test and says what waits; the teacher's file, whose reference solution lies beside it, is
  // refused with the key, as the page reads one file.
  async aStudentsCopyScoresTheVisibleTests(browser) {
    const teacher = path.join(env.examples, 'sum-exercise.json');
    const copy = path.join(env.work, 'sum-student.json');
    assert.equal(cli('exercise', 'student-copy', teacher, '-o', copy).status, 0);
    const page = await open(browser);
    await openExercise(page, copy);
    await page.waitForFunction(() => !document.getElementById('Form8').hidden);
    await pick(page, path.join(env.examples, 'sum-solution.hex'));
    await press(page, 'F8');
    await gradingEnds(page);
    const shown = await shownWindow(page);
    assert.equal(shown.rows.length, 1);
    assert.equal(shown.status, 'メモリの語 (00H〜1DH) を採点しました: 2 点中 2 点．\n' +
      '隠しテスト 51 件 (51 点) は提出後に採点されます');
    await openExercise(page, teacher);
    // The file is read after the picker's change event: wait for the box it opens.
    await page.waitForFunction(() => document.getElementById('MessageBox').open);
    assert.equal(await messageText(page), '課題ファイルを開けませんでした．\n' +
      'sum-exercise.json: key reference: sum-solution.asm: the page reads no file beside the ' +
      'exercise; give the reference\'s words');
    await closeMessage(page);
    assert.equal((await shownWindow(page)).rows.length, 1, 'the copy stays open');
    assert.deepEqual(page.problems, []);
    await page.close();
  },

  async aMistakeInTheExerciseIsNamedAndTheOpenOneStays(browser) {
    const file = writeWork('hw3.json', '{"tests": [{"name": "t", "expect": {"acc": 256}}]}');
    const printed = cli('grade', file, path.join(env.examples, 'add.hex')).stderr.trim();
    const page = await open(browser);
    // With no exercise open, "採点" says so and the window stays shut.
    await press(page, 'F8');
        await gradingEnds(page);
    assert.equal(await messageText(page),
      '課題が開かれていません．\n「課題を開く...」で課題ファイルを開いてください．');
    await closeMessage(page);
    assert.equal((await shownWindow(page)).hidden, true);

    const good = path.join(env.examples, 'countdown-exercise.json');
    await openExercise(page, good);
    await page.waitForFunction(() => !document.getElementById('Form8').hidden);
    await pick(page, path.join(env.examples, 'add.hex'));
    await press(page, 'F8');
        await gradingEnds(page);
    const before = await shownWindow(page);

    await openExercise(page, file);
    await page.waitForFunction(() => document.getElementById('MessageBox').open);
    const [head, line, ...rest] = (await messageText(page)).split('\n');
    assert.equal(head, '課題ファイルを開けませんでした．');
    assert.deepEqual(rest, []);
    assert.equal(`zanto-cli grade: ${line.replace(/^hw3\.json/, file)}`, printed);
    await closeMessage(page);
    assert.deepEqual(await shownWindow(page), before, 'the open exercise stays as it was');
    await press(page, 'F8');
        await gradingEnds(page);
    assert.equal(await messageText(page), null);
    assert.deepEqual(await shownWindow(page), before);
    assert.deepEqual(page.problems, []);
    await page.close();
  },
};

// A grading of 10^9 phases runs in the worker: the page answers meanwhile, shows the progress,
// and "中止" ends it.
cases.aLongGradingLeavesThePageAnsweringAndStops = async (browser) => {
  const file = writeWork('forever.json', JSON.stringify({ title: 'forever', max_phases: 1000000000,
    tests: [{ name: 'stops', expect: { halted: true } }] }));
  // LD 1DH; JPNZ 00H with 1DH = 1: the jump is always taken.
  const page = await open(browser, `${pageUrl()}#p=9DE0${'00'.repeat(27)}01`);
  await openExercise(page, file);
  await page.waitForFunction(() => !document.getElementById('Form8').hidden);
  await press(page, 'F8');
  await page.waitForFunction(() => document.getElementById('ProgressBar1').value > 0, { timeout: 30000 });
  assert.equal(await value(page, 'Form8.Label2'), '採点しています...');
  // A phase by "フェッチ/実行" while the grading goes on.
  const started = Date.now();
  await click(page, 'Command14');
  const phases = (await view(page)).run.phases;
  const answered = Date.now() - started;
  console.log(`     a click answered in ${answered} ms during the grading`);
  assert.ok(phases >= 1, 'the phase ran');
  assert.equal(await page.$eval('[id="ProgressBar1"]', (n) => n.hidden), false, 'still grading');
  const progress = await page.$eval('[id="ProgressBar1"]', (n) => n.value);
  await click(page, 'Form8.Command2');
  assert.equal(await value(page, 'Form8.Label2'), '採点を中止しました．');
  assert.equal(await page.$eval('[id="ProgressBar1"]', (n) => n.hidden), true);
  assert.ok(progress > 0 && progress < 1000, `${progress}`);
  assert.deepEqual(page.problems, []);
  await page.close();
};
