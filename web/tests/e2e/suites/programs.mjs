// Programs run in the page phase by phase give the trace texts, registers and memory that
// zanto-cli run prints for them: the examples and random ones.
import assert from 'node:assert/strict';
import { choose, cli, closeMessage, env, fs, hex, messageText, open, path, pick, press, random,
  value, view, writeWork } from '../harness.mjs';

const kPcMessage = 'PCの値がメモリ領域を越えました．';
const kPhases = 150;

// zanto-cli's trace, one text per phase, as the trace box shows it at the end of the phase: a
// forced stop replaces the fetch's text, and the program counter message is a box of its own.
function phasesOf(trace) {
  const phases = [];
  // The summary after the trace: how the run stopped, the registers and the outputs.
  const summary = /^(stopped at |phase limit reached|PC=|outputs:)/;
  for (const line of trace.split('\n').filter((l) => l !== '' && !summary.test(l))) {
    if (line === kPcMessage) {
      phases[phases.length - 1].message = true;
    } else if (line === '[強制停止]') {
      phases[phases.length - 1].lines = [line];
    } else if (line.startsWith('[')) {
      phases.push({ lines: [line], message: false });
    } else {
      phases[phases.length - 1].lines.push(line);
    }
  }
  return phases.map((p) => ({ text: p.lines.join('\n'), message: p.message }));
}

function programs() {
  const table = [];
  for (const [name, input] of [['countdown', 0], ['add', 0], ['multiply', 0], ['echo', 0xA5],
    ['pad_echo', 0x83], ['oil_control', 0x40]]) {
    table.push({ name, file: path.join(env.examples, `${name}.hex`), input });
  }
  const next = random(7);
  for (let k = 0; k < 8; k++) {
    const words = Array.from({ length: 30 }, () => next() & 0xFF);
    const text = [`random ${k}`, ...words.map(hex)].join('\r\n') + '\r\n';
    table.push({ name: `random${k}.hex`, file: writeWork(`random${k}.hex`, text), input: next() & 0xFF });
  }
  return table;
}

async function setSwitches(page, input) {
  for (let bit = 0; bit < 8; bit++)
    if ((input >> bit) & 1) await page.click(`[id="Check1_${bit}"]`);
  await page.waitForFunction((want) => window.zantoPage.draw().machine.inport === want, {}, input);
}

async function runOne(browser, program) {
  const expectedTrace = phasesOf(cli('run', program.file, '--trace', '--max-phases', `${kPhases}`,
    '--input', hex(program.input)).stdout);
  const expected = JSON.parse(cli('run', program.file, '--json', '--stats', '--max-phases',
    `${kPhases}`, '--input', hex(program.input)).stdout);
  assert.equal(expectedTrace.length, expected.phases);

  const page = await open(browser);
  await pick(page, program.file);
  await choose(page, 'M_option', 'O_0');
  await setSwitches(page, program.input);
  for (let phase = 0; phase < expected.phases; phase++) {
    await press(page, 'F3');
    const where = `${program.name}, phase ${phase + 1}`;
    assert.equal(await value(page, 'Text3'), expectedTrace[phase].text, where);
    const box = await messageText(page);
    assert.equal(box, expectedTrace[phase].message ? kPcMessage : null, where);
    if (box) await closeMessage(page);
  }
  const shown = await view(page);
  const m = shown.machine;
  const got = { pc: m.pc, acc: m.acc, alu: m.alu, ir: m.ir, carry: m.carry, z: m.z,
    outport: m.outport, fetchphase: m.fetchphase, halted: m.halted };
  const want = { pc: expected.pc, acc: expected.acc, alu: expected.alu, ir: expected.ir,
    carry: expected.carry, z: expected.z, outport: expected.outport,
    fetchphase: expected.fetchphase, halted: expected.halted };
  assert.deepEqual(got, want, program.name);
  // The boxes a student reads: ACC and the output port, and every word in a memory map
  // opened anew.
  assert.equal(await value(page, 'Text18'), hex(expected.acc));
  assert.equal(await value(page, 'Text19'), hex(expected.outport));
  // The counter beside the status line counts as zanto-cli run --stats does.
  assert.equal(await page.$eval('[id="RunCounts"]', (e) => e.textContent),
    `フェーズ ${expected.stats.phases}　命令 ${expected.stats.instructions}`, program.name);
  await page.click('[id="Form2.Command1"]');
  await page.click('[id="Command1"]');
  for (let i = 0; i < 30; i++)
    assert.equal(await value(page, `Text1_${i}`), hex(expected.mem[i]).padStart(2, '0'), `word ${i}`);
  assert.deepEqual(page.problems, []);
  await page.close();
}

export const cases = Object.fromEntries(programs().map((p) => [p.name, (b) => runOne(b, p)]));
