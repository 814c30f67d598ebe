// The oil plant panel, trading the port text with the machine at the page's 10 ms ticks, shows
// after 60 simulated seconds what zanto-cli run --device plant:60 prints.
import assert from 'node:assert/strict';
import { choose, cli, click, env, hex, open, path, pick, press, value } from '../harness.mjs';

export const cases = {
  async sixtySecondsOfOilControl(browser) {
    const file = path.join(env.examples, 'oil_control.hex');
    const printed = cli('run', file, '--device', 'plant:60').stdout;
    const [, T, heater] = printed.match(/plant after 60 s: T=([\d.]+) degrees, heater ([0-9A-F]+)H/);
    const registers = printed.match(/^PC=.*$/m)[0];

    const page = await open(browser);
    await pick(page, file);
    // Simulated time from here on, starting on a plant step as the command's run does.
    await page.evaluate(() => {
      const page = window.zantoPage;
      page.hold();
      page.simulate(200 - (page.draw().run.now % 200));
    });
    await choose(page, 'M_parts', 'P_plant');
    await click(page, 'Kesmo.Option1');
    await choose(page, 'M_option', 'O_en');
    await choose(page, 'M_option', 'O_0');
    await press(page, 'F2');
    const shown = await page.evaluate(() => window.zantoPage.simulate(60000));

    assert.equal(await value(page, 'Kesmo.Text2'), T);
    assert.equal(await value(page, 'Kesmo.Text5'), `${heater}H`);
    const m = shown.machine;
    assert.equal(`PC=${hex(m.pc)} ACC=${hex(m.acc)} ALU=${hex(m.alu)} IR=${hex(m.ir)}` +
      ` CARRY=${m.carry ? 1 : 0} Z=${m.z ? 1 : 0} OUT=${hex(m.outport)} PC wraps=0`, registers);
    assert.equal(shown.run.phases, 12000);
    // The graph holds the 300 points of the minute.
    const drawn = await page.$eval('[id="Kesmo.Picture1"]', (canvas) => {
      const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
      let red = 0;
      for (let i = 0; i < data.length; i += 4) red += data[i] > 200 && data[i + 1] < 60 ? 1 : 0;
      return red;
    });
    assert.ok(drawn > 250, `red graph pixels: ${drawn}`);
    assert.deepEqual(page.problems, []);
    await page.close();
  },
};

// The pad's held key reaches the program through the same port text, and its digits show what
// the program writes back.
cases.padKeyReachesTheProgram = async (browser) => {
  const page = await open(browser);
  await pick(page, path.join(env.examples, 'pad_echo.hex'));
  await choose(page, 'M_parts', 'P_pad');
  await choose(page, 'M_option', 'O_en');
  await choose(page, 'M_option', 'O_0');
  await press(page, 'F2');
  const key = await page.$('[id="Lunip.Command1_10"]');
  const box = await key.boundingBox();
  await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
  await page.mouse.down();
  await page.waitForFunction(() => document.getElementById('Lunip.Text5').value === '8AH',
    { timeout: 5000 });
  assert.equal(await value(page, 'Lunip.Text4'), '8AH');
  assert.equal((await page.evaluate(() => window.zantoPage.draw())).machine.outport, 0x8A);
  await page.mouse.up();
  // Painted at the fastest clock's pace, within 40 ms.
  await page.waitForFunction(() => document.getElementById('Lunip.Text4').value === '0H',
    { timeout: 5000 });
  assert.equal(await value(page, 'Lunip.Text5'), '8AH', 'the digits keep the last key');
  assert.deepEqual(page.problems, []);
  await page.close();
};
