// What a screen reader and a keyboard find in the trainers' windows and the pad: every button,
// box and switch named, lamps saying whether they are lit, Tab in reading order, the pad's keys
// from the keyboard; and at 200 % zoom no control lies on another or is cut off.
import assert from 'node:assert/strict';
import { choose, click, env, open, path, pick, press, value } from '../harness.mjs';

const trainers = [['ALU', 'P_alu'], ['REG', 'P_reg'], ['TRAVI', 'P_pc'], ['MEMORY', 'P_mem'],
  ['CONTROL', 'P_con'], ['GELBO', 'P_port']];

// Names a student hears for some controls of each window, as its captions say.
const expectedNames = {
  ALU: { checkbox: ['アキュームレータ ビット7', '8ビット　データ ビット0', '上位３ビット ビット2', '全部０または１'],
    textbox: ['アキュームレータ', 'メインメモリより', '算術論理演算装置(ALU)'],
    button: ['クロック入力', 'リセット', '閉じる'],
    img: ['キャリー 消灯', 'ゼロ 消灯', 'クロック 消灯', '下位５ビット(全て) 消灯', 'アキュームレータ ビット0 消灯'] },
  REG: { checkbox: ['スイッチ ビット7', '入力スイッチ', 'LED　ON: 接続　OFF: 開放', 'トライステートバッファ　ON: 読出　OFF: 書込'],
    textbox: ['レジスタ'], button: ['クロック', 'リセット', '閉じる'],
    img: ['LED ビット0 消灯', 'D-FF ビット7 消灯'] },
  TRAVI: { checkbox: ['命令レジスタ ビット4'], textbox: ['命令レジスタ', 'プログラムカウンタ'],
    button: ['カウントアップ', 'ジャンプ命令実行'], img: ['プログラムカウンタ ビット4 消灯'] },
  MEMORY: { textbox: ['00', '1D', 'アドレスバス', 'データバス'], button: ['書込', '読出', 'クロック'],
    img: ['1D ビット7 消灯'] },
  CONTROL: { checkbox: ['オペコード ビット7', 'オペランド ビット0', 'キャリー', 'ゼロ'],
    textbox: ['ステータス（状態）レジスタ', '次の状態'], button: ['クロック', '強制停止', '00H'] },
  GELBO: { checkbox: ['入力ポート ビット7'], radio: ['00H - 1DH', '1EH', '1FH'],
    textbox: ['アドレスデコーダより', 'データバス'], img: ['出力ポート ビット0 消灯'] },
  Lunip: { button: ['0', '9', 'A', 'F', 'ENTER', '+', '-', '*', '/', 'CL', '閉じる'],
    textbox: ['LED入力(16進数)', 'キー出力(16進数)', 'クリップボードの文字列'], checkbox: ['外部入出力停止'] },
};
// Blocks of the diagrams, which do nothing when clicked.
const blocks = ['算術論理演算装置(ALU)', 'アドレスデコーダ', '+1', 'DECODER', 'NOT', 'デコーダ'];

// The accessibility tree of one window, as roles and names.
async function tree(page, id) {
  const root = await page.$(`[id="${id}"]`);
  const top = await page.accessibility.snapshot({ root, interestingOnly: false });
  const nodes = [];
  const walk = (n) => { nodes.push(n); (n.children || []).forEach(walk); };
  walk(top);
  return nodes;
}

export const cases = {};

cases.everyTrainerControlIsNamed = async (browser) => {
  const page = await open(browser);
  for (const [program, item] of trainers) await choose(page, 'M_parts', item);
  await choose(page, 'M_parts', 'P_pad');
  for (const program of [...trainers.map(([p]) => p), 'Lunip']) {
    const nodes = await tree(page, program);
    const controls = nodes.filter((n) => ['button', 'textbox', 'checkbox', 'radio'].includes(n.role));
    assert.ok(controls.length > 3, `${program}: ${controls.length} controls`);
    const unnamed = controls.filter((n) => !n.name || !n.name.trim()).map((n) => n.role);
    assert.deepEqual(unnamed, [], `${program}: every control named`);
    const lamps = await page.$$eval(`[id="${program}"] .lamp`, (all) => all.map((n) => n.getAttribute('aria-label')));
    assert.ok(lamps.every((l) => /^\S.* (点灯|消灯)$/.test(l)), `${program}: ${lamps.join()}`);
    for (const [role, names] of Object.entries(expectedNames[program])) {
      const have = new Set(nodes.filter((n) => n.role === role || (role === 'img' && n.role === 'image'))
        .map((n) => n.name));
      for (const name of names) assert.ok(have.has(name), `${program}: ${role} "${name}" among ${[...have].join('|')}`);
    }
    const buttons = new Set(controls.filter((n) => n.role === 'button').map((n) => n.name));
    for (const block of blocks) assert.ok(!buttons.has(block), `${program}: the block ${block} is no button`);
  }
  assert.deepEqual(page.problems, []);
  await page.close();
};

// A lamp's name follows its state as the window changes it.
cases.lampsSayWhetherTheyAreLit = async (browser) => {
  const page = await open(browser);
  const lamp = (id) => page.$eval(`[id="${id}"]`, (n) => n.getAttribute('aria-label'));
  await choose(page, 'M_parts', 'P_alu');
  await click(page, 'ALU.Check6_0');
  assert.equal(await lamp('ALU.Shape6_0'), 'アキュームレータ ビット0 点灯');
  assert.equal(await lamp('ALU.Shape6_1'), 'アキュームレータ ビット1 消灯');
  await click(page, 'ALU.Check1');
  assert.equal(await lamp('ALU.Shape5_4'), '下位５ビット(全て) 点灯');
  await choose(page, 'M_parts', 'P_reg');
  // The LED box is ticked at start: with the input switch on, the LED shows the switches.
  await click(page, 'REG.Check4');
  await click(page, 'REG.Check3_7');
  assert.equal(await lamp('REG.Shape3_7'), 'LED ビット7 点灯');
  const nodes = await tree(page, 'REG');
  assert.ok(nodes.some((n) => ['img', 'image'].includes(n.role) && n.name === 'LED ビット7 点灯'), 'in the tree too');
  assert.deepEqual(page.problems, []);
  await page.close();
};

// Tab visits every enabled control of a window once, line by line from the top and left to
// right within a line, and the control it reaches shows that it has focus.
cases.tabFollowsReadingOrder = async (browser) => {
  const page = await open(browser);
  for (const [program, item] of [...trainers, ['Lunip', 'P_pad']]) {
    await choose(page, 'M_parts', item);
    // Option buttons are one stop, the chosen one; the arrow keys move among them.
    const reachable = await page.$$eval(`[id="${program}"] :is(button, input)`,
      (all) => all.filter((n) => !n.disabled && n.tabIndex >= 0 && (n.type !== 'radio' || n.checked))
        .map((n) => n.id).sort());
    // From the window itself, as a click on its caption would leave it.
    await page.$eval(`[id="${program}"]`, (win) => { win.tabIndex = -1; win.focus(); });
    const visited = [];
    for (;;) {
      await page.keyboard.press('Tab');
      const at = await page.evaluate((id) => {
        const n = document.activeElement;
        if (!n.closest(`[id="${id}"]`)) return null;
        const r = n.getBoundingClientRect();
        const style = getComputedStyle(n);
        return { id: n.id, x: r.x, y: r.y, h: r.height, outline: style.outlineStyle, width: parseFloat(style.outlineWidth) };
      }, program);
      if (!at) break;
      visited.push(at);
      assert.ok(visited.length <= reachable.length, `${program}: Tab stays in a loop`);
    }
    assert.deepEqual(visited.map((v) => v.id).sort(), reachable, `${program}: every control once`);
    for (let k = 1; k < visited.length; k++) {
      const [a, b] = [visited[k - 1], visited[k]];
      const inside = (y, r) => y >= r.y && y < r.y + r.h;
      const sameLine = inside(a.y + a.h / 2, b) && inside(b.y + b.h / 2, a);
      assert.ok(sameLine ? b.x > a.x : b.y + b.h / 2 > a.y + a.h / 2,
        `${program}: ${a.id} then ${b.id}`);
    }
    for (const v of visited) assert.ok(v.outline !== 'none' && v.width >= 2, `${program}: focus shows on ${v.id}`);
    if (program === 'ALU') {
      await page.focus('[id="ALU.Command6"]');
      await page.keyboard.press('Tab');
      await page.keyboard.down('Shift');
      await page.keyboard.press('Tab');
      await page.keyboard.up('Shift');
      await page.screenshot({ path: path.join(env.work, 'trainer-focus.png') });
    }
  }
  assert.deepEqual(page.problems, []);
  await page.close();
};

// Each keyboard key holds the pad key whose caption it types, as the mouse does: the key byte
// the program reads is the same either way.
cases.padKeysFromTheKeyboard = async (browser) => {
  const page = await open(browser);
  await pick(page, path.join(env.examples, 'pad_echo.hex'));
  await choose(page, 'M_parts', 'P_pad');
  await choose(page, 'M_option', 'O_en');
  await choose(page, 'M_option', 'O_0');
  await press(page, 'F2');
  const released = () => page.waitForFunction(() => document.getElementById('Lunip.Text4').value === '0H',
    { timeout: 5000 });
  const held = async () => {
    await page.waitForFunction(() => document.getElementById('Lunip.Text4').value !== '0H', { timeout: 5000 });
    return value(page, 'Lunip.Text4');
  };
  const keys = [['0', 'Command1_0'], ['9', 'Command1_9'], ['a', 'Command1_10'], ['F', 'Command1_15'],
    ['Enter', 'Command2_0'], ['+', 'Command2_1'], ['-', 'Command2_2'], ['*', 'Command2_3'],
    ['/', 'Command2_4'], ['Delete', 'Command2_5']];
  for (const [key, button] of keys) {
    const box = await (await page.$(`[id="Lunip.${button}"]`)).boundingBox();
    await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
    await page.mouse.down();
    const byMouse = await held();
    await page.mouse.up();
    await released();
    // The click left focus in the pad's window; the keyboard key now stands for the pad key.
    await page.keyboard.down(key);
    assert.equal(await held(), byMouse, `${key} holds ${button}`);
    assert.ok(await page.$eval(`[id="Lunip.${button}"]`, (n) => n.classList.contains('pressed')), `${key} shows ${button} pressed`);
    await page.keyboard.up(key);
    await released();
  }
  // Space holds the pad key that has focus; outside the pad's window the keys are not the pad's.
  await page.focus('[id="Lunip.Command1_7"]');
  await page.keyboard.down(' ');
  const seven = await held();
  await page.keyboard.up(' ');
  await released();
  const box = await (await page.$('[id="Lunip.Command1_7"]')).boundingBox();
  await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
  await page.mouse.down();
  assert.equal(await held(), seven);
  await page.mouse.up();
  await released();
  await page.focus('[id="Command6"]');
  await page.keyboard.down('5');
  await new Promise((resolve) => setTimeout(resolve, 200));
  assert.equal(await value(page, 'Lunip.Text4'), '0H', 'a key outside the pad does not press it');
  await page.keyboard.up('5');
  assert.deepEqual(page.problems, []);
  await page.close();
};

// At 1280 x 800, and zoomed to 200 %, where the page lays out in 640 x 400 CSS pixels at two
// device pixels each as a browser's zoom does: in the menu bar, the main window, the memory map
// and each trainer no two controls overlap and none reaches outside its window or past its own
// box, and the page does not scroll sideways.
const screens = [['1280x800', { width: 1280, height: 800, deviceScaleFactor: 1 }],
  ['zoom-200', { width: 640, height: 400, deviceScaleFactor: 2 }]];
cases.nothingOverlapsAtFullSizeAndDoubleZoom = async (browser) => {
  for (const [screen, viewport] of screens) await nothingOverlaps(browser, screen, viewport);
};
async function nothingOverlaps(browser, screen, viewport) {
  const page = await open(browser);
  await page.setViewport(viewport);
  for (const [, item] of trainers) await choose(page, 'M_parts', item);
  // The windows shrink to the narrower page on the next frame.
  await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
  const faults = await page.evaluate(() => {
    const found = [];
    const textBox = (n) => {
      const range = document.createRange();
      range.selectNodeContents(n);
      return range.getBoundingClientRect();
    };
    const controls = 'button, input, textarea, select, .lamp, .label, .capbox, .title, .block, label';
    if (document.documentElement.scrollWidth > innerWidth) found.push('the page scrolls sideways');
    for (const id of ['MenuBar', 'Form1', 'Form2', 'ALU', 'REG', 'TRAVI', 'MEMORY', 'CONTROL', 'GELBO']) {
      const win = document.getElementById(id);
      const frame = win.getBoundingClientRect();
      const all = [...win.querySelectorAll(controls)].filter((n) => (n.closest('.window') || n.closest('#MenuBar')) === win
        && n.getClientRects().length && !n.closest('.menu-items')
        // a check box's own box stands inside its caption's
        && !(n.tagName === 'INPUT' && n.closest('label')));
      const boxes = all.map((n) => ({ n, r: n.getBoundingClientRect() }));
      for (const { n, r } of boxes) {
        if (r.left < frame.left - 0.5 || r.right > frame.right + 0.5 || r.top < frame.top - 0.5 || r.bottom > frame.bottom + 0.5)
          found.push(`${id}: ${n.id || n.textContent} reaches outside its window`);
        if (n.scrollWidth > n.clientWidth + 1 && !['INPUT', 'TEXTAREA'].includes(n.tagName))
          found.push(`${id}: ${n.id || n.textContent} is cut (${n.scrollWidth} > ${n.clientWidth})`);
      }
      for (let i = 0; i < boxes.length; i++)
        for (let j = i + 1; j < boxes.length; j++) {
          const [a, b] = [boxes[i], boxes[j]];
          if (a.n.contains(b.n) || b.n.contains(a.n)) continue;
          // A block's captions stand inside it (the decoder's outputs): there the texts must
          // not meet.
          const holds = (o, i) => o.n.classList.contains('block') && i.r.left >= o.r.left && i.r.right <= o.r.right
            && i.r.top >= o.r.top && i.r.bottom <= o.r.bottom;
          const [ra, rb] = holds(a, b) || holds(b, a) ? [textBox(a.n), textBox(b.n)] : [a.r, b.r];
          const w = Math.min(ra.right, rb.right) - Math.max(ra.left, rb.left);
          const h = Math.min(ra.bottom, rb.bottom) - Math.max(ra.top, rb.top);
          if (w > 0.5 && h > 0.5) found.push(`${id}: ${a.n.id || a.n.textContent} overlaps ${b.n.id || b.n.textContent}`);
        }
    }
    return found;
  });
  await page.screenshot({ path: path.join(env.work, `${screen}.png`), fullPage: true });
  await page.$eval('[id="CONTROL"]', (n) => n.scrollIntoView());
  await page.screenshot({ path: path.join(env.work, `${screen}-controller.png`) });
  assert.deepEqual(faults, [], screen);
  assert.deepEqual(page.problems, []);
  await page.close();
}
