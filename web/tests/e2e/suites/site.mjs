// The page for a web host (site/ beside zanto.html): served over HTTP from localhost, it names
// its manifest, its service worker keeps it, and it opens again with the network gone.
import assert from 'node:assert/strict';
import http from 'node:http';
import { fs, open, path, env } from '../harness.mjs';

const site = path.join(path.dirname(env.page), 'site');
const types = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript',
  '.webmanifest': 'application/manifest+json', '.png': 'image/png', '.svg': 'image/svg+xml' };

// A static server of the site's files alone.
function serve() {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname).replace(/^\/+/, '') || 'index.html';
    const file = path.join(site, path.basename(name));
    if (!fs.existsSync(file)) {
      response.writeHead(404);
      response.end();
      return;
    }
    response.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
    response.end(fs.readFileSync(file));
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

export const cases = {
  async worksOfflineAfterTheFirstVisit(browser) {
    for (const name of ['index.html', 'sw.js', 'manifest.webmanifest', 'zanto-256.png'])
      assert.ok(fs.existsSync(path.join(site, name)), name);
    const manifest = JSON.parse(fs.readFileSync(path.join(site, 'manifest.webmanifest'), 'utf8'));
    assert.equal(manifest.start_url, './index.html');
    assert.ok(manifest.icons.some((i) => i.sizes === '256x256'));

    const server = await serve();
    const url = `http://127.0.0.1:${server.address().port}/index.html`;
    const page = await open(browser, url);
    assert.equal(await page.$eval('link[rel="manifest"]', (l) => l.getAttribute('href')), 'manifest.webmanifest');
    await page.evaluate(() => navigator.serviceWorker.ready);
    // The worker controls the page once it has claimed it.
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 10000 });
    server.close();
    await page.setOfflineMode(true);
    await page.reload();
    await page.evaluate(() => window.zantoPage.ready);
    assert.equal((await page.evaluate(() => window.zantoPage.draw())).run.stepmode, true);
    assert.deepEqual(page.problems, []);
    await page.setOfflineMode(false);
    await page.close();
  },
};
