'use strict';
// The module embedded in the page, and its C interface as methods. Every rule of the machine,
// the assembler and the devices is the module's; the page only shows what it returns.

const ZantoCore = (() => {
  const encoder = new TextEncoder();
  const decoder = new TextDecoder();

  // The module asks for nothing but a few file calls of its C library, which print nothing
  // here; a message to standard error still reaches the console.
  function wasiImports(memory) {
    const ENOSYS = 52;
    return {
      fd_close: () => ENOSYS,
      fd_seek: () => ENOSYS,
      fd_write: (fd, iovs, count, written) => {
        const view = new DataView(memory().buffer);
        let text = '';
        let total = 0;
        for (let i = 0; i < count; i++) {
          const base = view.getUint32(iovs + 8 * i, true);
          const length = view.getUint32(iovs + 8 * i + 4, true);
          text += decoder.decode(new Uint8Array(memory().buffer, base, length));
          total += length;
        }
        if (fd === 2 && text.trim()) console.error(text);
        view.setUint32(written, total, true);
        return 0;
      },
    };
  }

  function moduleBytes() {
    const text = self.document.getElementById('ZantoModule').textContent.trim();
    const binary = atob(text);
    const bytes = new Uint8Array(binary.length);
    for (let i = 0; i < binary.length; i++) bytes[i] = binary.charCodeAt(i);
    return bytes;
  }

  // bytes: the module's own (a worker is given them); progress(done, total): told while a
  // grading runs.
  async function load(bytes = moduleBytes(), progress = () => {}) {
    let exports = null;
    const imports = { wasi_snapshot_preview1: wasiImports(() => exports.memory),
      zanto: { progress } };
    const { instance } = await WebAssembly.instantiate(bytes, imports);
    exports = instance.exports;
    exports._initialize();
    return new Core(exports);
  }

  class Core {
    constructor(exports) {
      this.e = exports;
    }

    // Text in: copied into the module's input buffer.
    put(text) {
      const bytes = encoder.encode(text);
      const at = this.e.zanto_input(bytes.length);
      new Uint8Array(this.e.memory.buffer, at, bytes.length).set(bytes);
      return bytes.length;
    }
    // Text out: the output buffer at the pointer returned.
    text(at) {
      return decoder.decode(new Uint8Array(this.e.memory.buffer, at, this.e.zanto_output_length()));
    }
    json(at) {
      return JSON.parse(this.text(at));
    }

    diagram() { return this.json(this.e.zanto_diagram()); }
    help() { return this.json(this.e.zanto_help()); }
    compactDiagram() { return this.json(this.e.zanto_compact_diagram()); }
    compactInput(text) { this.put(text); return this.json(this.e.zanto_compact_input()); }
    sizeSwitch() { return this.e.zanto_size_switch() === 1; }
    view() { return this.json(this.e.zanto_view()); }
    changes() { return this.e.zanto_changes() >>> 0; }
    advance(ms) { return this.e.zanto_advance(ms); }
    untilNext() { return this.e.zanto_until_next(); }

    stepMode(on) { this.e.zanto_step_mode(on ? 1 : 0); }
    runphase() { this.e.zanto_runphase(); }
    reset() { this.e.zanto_reset(); }
    clock(speed) { this.e.zanto_clock(speed); }
    stepBack() { this.e.zanto_step_back(); }
    messageClosed() { this.e.zanto_message_closed(); }
    toggleBreakpoint(address) { this.e.zanto_breakpoint(address); }
    clearBreakpoints() { this.e.zanto_clear_breakpoints(); }
    setSwitch(bit, on) { this.e.zanto_switch(bit, on ? 1 : 0); }
    extio(on) { this.e.zanto_extio(on ? 1 : 0); }

    wordEdit(address, text) { this.put(text); return this.e.zanto_word_edit(address); }
    commentEdit(text) { this.put(text); this.e.zanto_comment_edit(); }
    newProgram() { this.e.zanto_new_program(); }
    useCatalogue(entries) { this.put(entries); this.e.zanto_catalogue(); }
    memory(twoDigits) { return this.json(this.e.zanto_memory(twoDigits ? 1 : 0)); }

    loadHex(name, text) {
      const nameLength = encoder.encode(name).length;
      this.put(name + text);
      return this.json(this.e.zanto_load_hex(nameLength));
    }
    saveHex() { return this.text(this.e.zanto_save_hex()); }
    assemble(source) { this.put(source); return this.json(this.e.zanto_assemble()); }
    analyze(source) { this.put(source); return this.json(this.e.zanto_analyze()); }
    editorAssemble(source) { this.put(source); return this.json(this.e.zanto_editor_assemble()); }
    runningLine() { return this.e.zanto_running_line(); }
    sourceHeadBytes() { return this.e.zanto_source_head_bytes(); }
    screenSource(head, fileBytes) { this.put(head); return this.json(this.e.zanto_screen_source(fileBytes)); }
    sourceFile(source) { this.put(source); return this.text(this.e.zanto_source_file()); }

    link(source) { this.put(source); return this.json(this.e.zanto_link()); }
    openLink(fragment) { this.put(fragment); return this.json(this.e.zanto_open_link()); }

    padKeys() { return this.json(this.e.zanto_pad_keys()); }
    padShow(on) { this.e.zanto_pad_show(on ? 1 : 0); }
    padKey(code) { this.e.zanto_pad_key(code); }
    padStop(on) { this.e.zanto_pad_stop(on ? 1 : 0); }

    plantShow(on) { this.e.zanto_plant_show(on ? 1 : 0); }
    plantExternal(on) { this.e.zanto_plant_external(on ? 1 : 0); }
    plantRaise() { this.e.zanto_plant_raise(); }
    plantLower() { this.e.zanto_plant_lower(); }
    plantPower(text) { this.put(text); this.e.zanto_plant_power(); }
    plantAmbient(text) { this.put(text); this.e.zanto_plant_ambient(); }
    plantClearGraph() { this.e.zanto_plant_clear_graph(); }
    plantGraph() { return this.json(this.e.zanto_plant_graph()); }

    putBytes(bytes) {
      const at = this.e.zanto_input(bytes.length);
      new Uint8Array(this.e.memory.buffer, at, bytes.length).set(bytes);
    }
    // The exercise file's own bytes, as the desktop reads them.
    exerciseOpen(name, bytes) {
      const nameBytes = encoder.encode(name);
      const all = new Uint8Array(nameBytes.length + bytes.length);
      all.set(nameBytes);
      all.set(bytes, nameBytes.length);
      this.putBytes(all);
      return this.json(this.e.zanto_exercise_open(nameBytes.length));
    }
    trainerOpen(program) { this.put(program); return this.json(this.e.zanto_trainer_open()); }
    trainerClose(program) { this.put(program); this.e.zanto_trainer_close(); }
    trainerScene(program) { this.put(program); return this.json(this.e.zanto_trainer_scene()); }
    trainerClick(program, name) { this.put(`${program}\n${name}`); this.e.zanto_trainer_click(); }
    trainerTick(program, name, on) { this.put(`${program}\n${name}`); this.e.zanto_trainer_tick(on ? 1 : 0); }
    trainerType(program, name, text) { this.put(`${program}\n${name}\n${text}`); this.e.zanto_trainer_type(); }
    trainerMessageClosed(program) { this.put(program); this.e.zanto_trainer_message_closed(); }
    trainerAdvance(program, ms) { this.put(program); return this.e.zanto_trainer_advance(ms); }
    trainerSave(program) { this.put(program); return this.text(this.e.zanto_trainer_save()); }
    trainerRestore(program, kept) { this.put(`${program}\n${kept}`); return this.e.zanto_trainer_restore() === 1; }

    exerciseGrade() { return this.json(this.e.zanto_exercise_grade()); }
    exerciseGrading() { this.e.zanto_exercise_grading(); }
    exerciseWatch(test, firstDifference) {
      return this.json(this.e.zanto_exercise_watch(test, firstDifference ?? -1));
    }
    exerciseWatchState() { return this.json(this.e.zanto_exercise_watch_state()); }
  }

  return { load, moduleBytes };
})();
