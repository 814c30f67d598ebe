// node run.mjs SUITE: runs the cases of suites/SUITE.mjs against one browser, each on a page of
// its own, and fails when a case throws or a page reported an error.
import fs from 'node:fs';
import { launch } from './harness.mjs';

const name = process.argv[2];
const suite = await import(`./suites/${name}.mjs`);
const browser = await launch();
let failed = 0;
try {
  for (const [caseName, run] of Object.entries(suite.cases)) {
    const started = Date.now();
    try {
      await run(browser);
      console.log(`ok   ${name}/${caseName} (${Date.now() - started} ms)`);
    } catch (error) {
      failed++;
      console.log(`FAIL ${name}/${caseName}: ${error.stack || error}`);
    }
  }
} finally {
  await browser.close();
  fs.rmSync(browser.profile, { recursive: true, force: true });
}
process.exit(failed ? 1 : 0);
