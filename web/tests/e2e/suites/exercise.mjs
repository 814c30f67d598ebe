// The exercise self-check (F8) on the program in memory gives the score and the test results
// of zanto-cli grade; an exercise file with a mistake says where, as the command does.
import assert from 'node:assert/strict';
import { cli, closeMessage, env, messageText, open, path, pick, press, value,
  writeWork } from '../harness.mjs';

async function openExercise(page, file) {
  const input = await page.$('#ExercisePicker');
  await input.uploadFile(file);
}

const resultOf = (page) => page.evaluate(() => {
  const rows = [...document.querySelector('[id="exercise.Table"]').tBodies[0].rows];
  return {
    score: document.getElementById('exercise.Score').textContent,
    tests: rows.map((row) => [...row.cells].map((cell) => cell.textContent)),
  };
});

export const cases = {
  async scoresAsZantoCliGrade(browser) {
    for (const exercise of ['countdown-exercise.json', 'oil_control-exercise.json']) {
      const exerciseFile = path.join(env.examples, exercise);
      const page = await open(browser);
      await openExercise(page, exerciseFile);
      await page.waitForFunction(() => !document.getElementById('exercise').hidden);
      for (const program of ['countdown.hex', 'add.hex', 'oil_control.hex', 'multiply.asm']) {
        const file = path.join(env.examples, program);
        const expected = JSON.parse(cli('grade', '--json', exerciseFile, file).stdout);
        await pick(page, file);
        if (program.endsWith('.asm')) {
          await page.waitForFunction(() => document.getElementById('MessageBox').open);
          await closeMessage(page);
        }
        await press(page, 'F8');
        const shown = await resultOf(page);
        const where = `${exercise} / ${program}`;
        assert.equal(shown.score, `得点 ${expected.score} / ${expected.max}`, where);
        assert.equal(shown.tests.length, expected.tests.length, where);
        expected.tests.forEach((test, i) => {
          const [name, , mark, points, expectedText, found] = shown.tests[i];
          assert.equal(name, test.name, where);
          assert.equal(mark, test.passed ? '○' : '×', `${where}: ${test.name}`);
          assert.equal(points, String(test.points), `${where}: ${test.name}`);
          assert.equal(expectedText, test.expected, `${where}: ${test.name}`);
          assert.equal(found, test.found, `${where}: ${test.name}`);
        });
        const table = await value(page, 'exercise.Text');
        assert.ok(table.split('\n')[0] === cli('grade', exerciseFile, file).stdout.split('\n')[0], table);
      }
      assert.deepEqual(page.problems, []);
      await page.close();
    }
  },

  async aMistakeInTheExerciseIsNamed(browser) {
    const file = writeWork('hw3.json', '{"tests": [{"name": "t", "expect": {"acc": 256}}]}');
    const printed = cli('grade', file, path.join(env.examples, 'add.hex')).stderr.trim();
    const page = await open(browser);
    await openExercise(page, file);
    await page.waitForFunction(() => document.getElementById('MessageBox').open);
    const text = await messageText(page);
    assert.equal(`zanto-cli grade: ${text.replace(/^hw3\.json/, file)}`, printed);
    await closeMessage(page);
    await press(page, 'F8');
    assert.ok((await messageText(page)).startsWith('演習ファイルが開かれていません'));
    await page.close();
  },
};
