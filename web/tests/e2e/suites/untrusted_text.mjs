// What a file or a link holds is shown as text: a file name and a comment made of markup stay
// letters on the screen, and nothing of them runs.
import assert from 'node:assert/strict';
import { closeMessage, messageText, open, pageUrl, pick, value, writeWork } from '../harness.mjs';

const kName = '<img src=x onerror=alert(1)>.hex';
const kComment = '<b>太字</b><img src=y onerror=alert(2)><script>alert(3)</script>';

const injected = (page) => page.evaluate(() =>
  document.querySelectorAll('img, b, script:not([id]), #MessageText *, #MemoryMap *:not(input):not(div):not(button)').length);

export const cases = {
  async aBadFileNamedWithMarkup(browser) {
    const page = await open(browser);
    await pick(page, writeWork(kName, 'comment\r\n1F\r\n100\r\n'));
    await page.waitForFunction(() => document.getElementById('MessageBox').open);
    const text = await messageText(page);
    assert.ok(text.startsWith(kName + '\n'), text);
    assert.equal(await page.$eval('#MessageText', (node) => node.children.length), 0);
    await closeMessage(page);
    assert.equal(await injected(page), 0);
    assert.deepEqual(page.problems, []);
    await page.close();
  },

  async aGoodFileNamedWithMarkupAndAMarkupComment(browser) {
    const page = await open(browser);
    await pick(page, writeWork(kName, `${kComment}\r\n86\r\nFF\r\n`));
    await page.waitForFunction(() => document.querySelector('[id="Form2.Text2"]').value !== '');
    assert.equal(await value(page, 'Form2.Text2'), kComment);
    assert.equal(await value(page, 'Form3.Text4'), kName);
    assert.equal(await injected(page), 0);
    assert.deepEqual(page.problems, []);
    await page.close();
  },

  async aLinkWithAMarkupComment(browser) {
    const page = await open(browser,
      `${pageUrl()}#p=${'00'.repeat(30)}&c=${encodeURIComponent(kComment)}`);
    assert.equal(await messageText(page), null);
    assert.equal(await value(page, 'Form2.Text2'), kComment);
    await page.click('#CopyLink');
    const link = await value(page, 'LinkText');
    const again = await open(browser, link);
    assert.equal(await value(again, 'Form2.Text2'), kComment);
    assert.equal(await injected(page) + await injected(again), 0);
    assert.deepEqual([...page.problems, ...again.problems], []);
    await page.close();
    await again.close();
  },
};
