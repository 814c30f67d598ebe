// A picture of the page is not blank: the diagram is drawn, and a fetch in progress shows its
// lit paths in green and the clock lamp in red.
import assert from 'node:assert/strict';
import { choose, env, open, path, pick, press } from '../harness.mjs';

// Colours of a PNG, counted in the page itself.
const colours = (page, png, [x, y, w, h]) => page.evaluate(async (data, rect) => {
  // Decoded here, as the page's policy lets it fetch nothing, not even a data: address.
  const bytes = Uint8Array.from(atob(data), (c) => c.charCodeAt(0));
  const image = await createImageBitmap(new Blob([bytes], { type: 'image/png' }));
  const canvas = new OffscreenCanvas(image.width, image.height);
  const g = canvas.getContext('2d');
  g.drawImage(image, 0, 0);
  const pixels = g.getImageData(rect[0], rect[1], rect[2], rect[3]).data;
  const counts = {};
  for (let i = 0; i < pixels.length; i += 4) {
    const key = `${pixels[i]},${pixels[i + 1]},${pixels[i + 2]}`;
    counts[key] = (counts[key] || 0) + 1;
  }
  return counts;
}, png, [x, y, w, h]);

export const cases = {
  async diagramIsDrawnAndLit(browser) {
    const page = await open(browser);
    await pick(page, path.join(env.examples, 'countdown.hex'));
    await choose(page, 'M_option', 'O_5');
    await press(page, 'F3'); // the fetch: its lines stay lit for the clock wait
    const png = await page.screenshot({ encoding: 'base64' });
    await page.screenshot({ path: path.join(env.work, 'page.png') });
    const box = await page.$eval('#Diagram', (node) => {
      const r = node.getBoundingClientRect();
      return [Math.round(r.x), Math.round(r.y), Math.round(r.width), Math.round(r.height)];
    });
    const all = await colours(page, png, box);
    const count = (rgb) => all[rgb] || 0;
    assert.ok(Object.keys(all).length > 20, `a drawn diagram has many colours: ${Object.keys(all).length}`);
    assert.ok(count('192,192,192') > box[2] * box[3] / 3, 'the grey of the window');
    assert.ok(count('0,0,0') > 2000, 'black lines, frames and text');
    assert.ok(count('0,255,0') > 300, `lit paths in green: ${count('0,255,0')}`);
    assert.ok(count('255,0,0') > 50, `lit lamps in red: ${count('255,0,0')}`);

    // Where Line28 (PC to the address bus) runs, the picture is green.
    const line = await page.$eval('#Line28', (node) => {
      const r = node.getBoundingClientRect();
      return [Math.round(r.x) + 2, Math.round(r.y), Math.max(1, Math.round(r.width) - 4), Math.max(1, Math.round(r.height))];
    });
    const onLine = await colours(page, png, line);
    assert.ok((onLine['0,255,0'] || 0) > 0, JSON.stringify(onLine));
    assert.deepEqual(page.problems, []);
    await page.close();
  },
};
