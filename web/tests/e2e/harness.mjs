// Drives the page in Debian's Chromium, headless, over its DevTools protocol, and runs
// zanto-cli beside it: each suite compares what the page shows with what the command prints.
import { execFileSync, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import { createRequire } from 'node:module';
import os from 'node:os';
import path from 'node:path';

// The packages are installed in a build folder (install-packages), not beside these files.
const packages = process.env.ZANTO_NODE_PACKAGES || path.dirname(new URL(import.meta.url).pathname);
const puppeteer = createRequire(path.join(packages, 'package.json'))('puppeteer-core');

export const env = {
  page: process.env.ZANTO_PAGE,
  cli: process.env.ZANTO_CLI,
  examples: process.env.ZANTO_EXAMPLES,
  work: process.env.ZANTO_WORK || fs.mkdtempSync(path.join(os.tmpdir(), 'zanto-e2e-')),
  chromium: process.env.CHROMIUM || '/usr/bin/chromium',
};
fs.mkdirSync(env.work, { recursive: true });
export const pageUrl = () => `file://${env.page}`;

// ZANTO_BROWSER=firefox drives Debian's firefox-esr over WebDriver BiDi instead.
export async function launch() {
  const profile = fs.mkdtempSync(path.join(env.work, 'profile-'));
  if (process.env.ZANTO_BROWSER === 'firefox') {
    const browser = await puppeteer.launch({ browser: 'firefox', protocol: 'webDriverBiDi',
      executablePath: process.env.FIREFOX || '/usr/bin/firefox-esr', headless: true,
      userDataDir: profile, defaultViewport: { width: 1280, height: 800 } });
    browser.profile = profile;
    return browser;
  }
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    `--user-data-dir=${profile}`, '--window-size=1280,800'];
  // Chromium's sandbox refuses to start as root; as any other user it stays on.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: env.chromium, headless: false, args, defaultViewport: { width: 1280, height: 800 },
    ignoreDefaultArgs: ['--enable-automation'],
  });
  browser.profile = profile;
  return browser;
}

// A page opened and started; its errors and any alert() fail the suite. Each page has a browser
// context of its own, so that what one case leaves in the browser's storage stays out of the
// next; a case that reopens the page passes the context of the first.
// storage: false makes the browser refuse the page its storage, as some private windows do.
export async function open(browser, url = pageUrl(), { context = null, storage = true } = {}) {
  const own = context === null;
  const where = own ? await browser.createBrowserContext() : context;
  const page = await where.newPage();
  page.zantoContext = where;
  if (own) page.once('close', () => where.close().catch(() => {}));
  page.problems = [];
  page.on('pageerror', (error) => page.problems.push(`page error: ${error.message}`));
  page.on('dialog', async (dialog) => {
    page.problems.push(`browser dialog: ${dialog.message()}`);
    await dialog.dismiss();
  });
  // What the page's security policy refused; every suite fails on it as on an error.
  await page.exposeFunction('zantoPolicyRefused', (what) =>
    page.problems.push(`refused by the page's policy: ${what}`));
  if (!storage) {
    await page.evaluateOnNewDocument(() => Object.defineProperty(window, 'localStorage', {
      get() { throw new DOMException('The operation is insecure.', 'SecurityError'); },
    }));
  }
  await page.evaluateOnNewDocument(() => document.addEventListener('securitypolicyviolation',
    (event) => window.zantoPolicyRefused(`${event.violatedDirective} ${event.blockedURI}`)));
  await page.goto(url);
  await page.evaluate(() => window.zantoPage.ready);
  // The page a case works in is the one in front, which takes the mouse and the keys.
  await page.bringToFront();
  return page;
}

export function cli(...args) {
  const run = spawnSync(env.cli, args, { encoding: 'utf8', maxBuffer: 64 * 1024 * 1024 });
  return { status: run.status, stdout: run.stdout, stderr: run.stderr };
}

const byId = (id) => `[id="${id}"]`;
export const value = (page, id) =>
  page.$eval(byId(id), (node) => ('value' in node ? node.value : node.textContent));
export const click = (page, id, options) => page.click(byId(id), options);
export const press = (page, key) => page.keyboard.press(key);
export async function choose(page, menu, item) {
  await click(page, menu);
  await click(page, item);
}
// The message box's text when it is open, else null.
export const messageText = (page) =>
  page.evaluate(() => (document.getElementById('MessageBox').open
    ? document.getElementById('MessageText').textContent : null));
export const closeMessage = (page) => click(page, 'MessageOk');
export const view = (page) => page.evaluate(() => window.zantoPage.draw());

// Downloads of the page land in a folder of their own; the file named is awaited there.
export async function downloadsTo(page, folder) {
  fs.rmSync(folder, { recursive: true, force: true });
  fs.mkdirSync(folder, { recursive: true });
  const session = await page.createCDPSession();
  await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: folder,
    browserContextId: page.browserContext().id });
  return async (name) => {
    const file = path.join(folder, name);
    for (let i = 0; i < 100 && !fs.existsSync(file); i++) await new Promise((r) => setTimeout(r, 50));
    return fs.readFileSync(file);
  };
}

// Loads a file through the page's own file picker.
export async function pick(page, file) {
  const input = await page.$('#FilePicker');
  const before = await page.evaluate(() => window.zantoPage.filesRead);
  await input.uploadFile(file);
  // The page reads the file after the picker's change event: wait until it has.
  await page.waitForFunction((count) => window.zantoPage.filesRead > count, {}, before);
}

export function writeWork(name, text) {
  const file = path.join(env.work, name);
  fs.writeFileSync(file, text);
  return file;
}

export const hex = (n) => n.toString(16).toUpperCase();

// A small generator of repeatable random numbers.
export function random(seed) {
  let s = seed >>> 0;
  return () => {
    s = (s * 1664525 + 1013904223) >>> 0;
    return s;
  };
}

export { fs, path, execFileSync };
