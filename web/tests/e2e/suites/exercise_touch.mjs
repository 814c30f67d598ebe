// The exercise window on a phone: 390 x 844 with a touch screen. A double tap on a row watches
// its test, the page stays where it was scrolled to while the row and the detail change, and the
// window flows within the page's width.
import assert from 'node:assert/strict';
import { env, open, path, pick, press } from '../harness.mjs';

export const cases = {
  async aDoubleTapWatchesAndThePageStaysWhereItWas(browser) {
    const page = await open(browser);
    await page.emulate({ viewport: { width: 390, height: 844, isMobile: true, hasTouch: true },
      userAgent: 'Mozilla/5.0 (Linux; Android 13) Mobile' });
    await page.reload();
    await page.evaluate(() => window.zantoPage.ready);
    await pick(page, path.join(env.examples, 'countdown.hex'));
    await (await page.$('#ExercisePicker')).uploadFile(path.join(env.examples, 'countdown-exercise.json'));
    await page.waitForFunction(() => !document.getElementById('Form8').hidden);
    await press(page, 'F8');
    await page.waitForFunction(() => document.getElementById('ProgressBar1').hidden, { timeout: 60000 });

    const row = '#List1 tbody tr:nth-child(2)';
    await page.$eval(row, (node) => node.scrollIntoView({ block: 'center' }));
    const before = await page.evaluate(() => window.scrollY);
    assert.ok(before > 0, 'the window is below the first screen');
    const box = await (await page.$(row)).boundingBox();
    await page.touchscreen.tap(box.x + 40, box.y + box.height / 2);
    await new Promise((resolve) => setTimeout(resolve, 60));
    await page.touchscreen.tap(box.x + 40, box.y + box.height / 2);
    await page.waitForFunction((selector) => {
      const cells = document.querySelector(selector).cells;
      return cells[cells.length - 1].textContent === '実行中 (0 フェーズ)';
    }, { timeout: 10000 }, row);
    assert.equal(await page.evaluate(() => window.scrollY), before, 'not sent back to the top');
    assert.match(await page.$eval('[id="Form8.Label3"]', (n) => n.textContent), /^counts down from COUNT/);
    const widths = await page.evaluate(() => [document.documentElement.scrollWidth, window.innerWidth,
      document.getElementById('Form8').getBoundingClientRect().right]);
    assert.ok(widths[0] <= widths[1] && widths[2] <= widths[1], `no sideways scrolling: ${widths}`);
    assert.deepEqual(page.problems, []);
    await page.close();
  },
};
