// The calls of the web engine on a loaded core module (zorvane-core.js): used by the
// worker in the browser and directly by the node tests. Plain data in, plain data out.
(function (root) {
  'use strict';

  const TOOL_COMMANDS = {
    simulate: 'simulate', price: 'price', catchRange: 'catch-range', estimate: 'estimate',
    abilitySearch: 'ability-search', species: 'species',
  };

  function toArgs(input) {
    if (input && Array.isArray(input.args)) return input.args.map(String);
    const args = [];
    for (const [key, value] of Object.entries(input || {})) {
      const option = '--' + key.replace(/[A-Z]/g, (c) => '-' + c.toLowerCase());
      const values = Array.isArray(value) ? value : [value];
      for (const v of values) {
        if (v === false || v === null || v === undefined) continue;
        args.push(option);
        if (v !== true) args.push(String(v));
      }
    }
    return args;
  }

  const DECODER = new TextDecoder('utf-8');

  // A request longer than this (characters) is refused: no calculation needs a fraction of it.
  const MAX_REQUEST = 1 << 20;
  const TOO_LONG = '輸入太長，請只貼上寵物的能力';
  // An imported file larger than this is refused (the core reads no settings file over 4 MB).
  const MAX_FILE = 4 << 20;
  // Half of a UTF-16 pair: not text (it would be stored as U+FFFD, silently changing the entry).
  const LONE_SURROGATE = /[\ud800-\udbff](?![\udc00-\udfff])|(?:^|[^\ud800-\udbff])[\udc00-\udfff]/;
  const FILE_TOO_LONG = '檔案太大（超過 4 MB），不是寵物庫檔案';

  class CoreCalls {
    // Loads the core through its factory (createZorvaneCore); options go to the loader.
    static async load(factory, options) {
      let calls = null;
      const module = await factory(Object.assign({
        print: (line) => { if (calls && calls.out) calls.out.push(line); },
        printErr: (line) => { if (calls && calls.err) calls.err.push(line); },
      }, options || {}));
      calls = new CoreCalls(module);
      return calls;
    }

    constructor(module) {
      this.module = module;
      this.out = null;
      this.err = null;
      try { module.FS.mkdir('/data'); } catch (e) { /* exists */ }
      // This calculator's session in the core: the recording run and everything a
      // calculation keeps live there, nowhere else.
      this.session = module._zv_open();
    }

    // The raw JSON text of one calculation request (what `zorvane-cli calc --batch` prints).
    calculateJson(request, onProgress) {
      const m = this.module;
      const text = typeof request === 'string' ? request : JSON.stringify(request);
      if (text.length > MAX_REQUEST) return JSON.stringify({ error: TOO_LONG });
      m.onProgress = onProgress ? (count, elapsedMs) => onProgress({ count, elapsedMs }) : null;
      // On the heap, not the stack: a long pasted text must not overflow the core's stack.
      const size = m.lengthBytesUTF8(text) + 1;
      const buffer = m._malloc(size);
      try {
        m.stringToUTF8(text, buffer, size);
        const ptr = m.ccall('zv_calculate', 'number', ['number', 'number'], [this.session, buffer]);
        // The answers can run to hundreds of kilobytes: decoded at their known length.
        return DECODER.decode(m.HEAPU8.subarray(ptr, ptr + m._zv_result_size(this.session)));
      } finally {
        m._free(buffer);
        m.onProgress = null;
      }
    }

    // A calculation's JSON text as the core wrote it ({ json }), or { fault } with the result
    // to give when the core failed inside the call. The worker posts the text as it is: a
    // string crosses to the page far faster than the object parsed from it.
    calculateText(input, onProgress) {
      try {
        return { json: this.calculateJson(input, onProgress) };
      } catch (e) {
        // The core stopped in the middle of a call: its memory can no longer be trusted.
        return { fault: { ok: false, fault: true, error: '計算引擎發生錯誤：' + String(e && e.message || e) } };
      }
    }

    calculate(input, onProgress) {
      const text = this.calculateText(input, onProgress);
      return text.fault || CoreCalls.calculationResult(text.json);
    }

    // The result of a calculation from its JSON text (the API module in the page does the same
    // with the text the worker posts).
    static calculationResult(json) {
      const r = JSON.parse(json);
      if (r.error !== undefined) return { ok: false, error: r.error };
      if (r.stopped) return { ok: true, stopped: true };
      return Object.assign({ ok: true }, r, { json });
    }

    // Any zorvane-cli command: its exit status and printed lines.
    command(args) {
      const m = this.module;
      const list = (args || []).map(String);
      const bytes = [];
      const enc = new TextEncoder();
      for (const a of list) { for (const b of enc.encode(a)) bytes.push(b); bytes.push(0); }
      const ptr = m._malloc(bytes.length + 1);
      m.HEAPU8.set(bytes, ptr);
      this.out = [];
      this.err = [];
      let status;
      try {
        status = m.ccall('zv_command', 'number', ['number', 'number'], [ptr, bytes.length]);
      } catch (e) {
        status = -1;
        this.err.push('計算引擎發生錯誤：' + String(e && e.message || e));
      } finally {
        m._free(ptr);
      }
      const result = { ok: status === 0, status, lines: this.out, errorLines: this.err };
      this.out = this.err = null;
      if (status !== 0) result.error = result.errorLines.join('\n') || '指令失敗';
      return result;
    }

    // The species search as the core writes it (zorvane-cli species --json): plain objects,
    // never the printed lines read back. A search that finds nothing is an error object.
    searchSpecies(text, options) {
      const edition = options && typeof options.edition === 'string' && options.edition ? ['--edition', options.edition] : [];
      const r = this.command(['species', '--json', '--data-dir', '/data', ...edition, String(text == null ? '' : text)]);
      if (!r.ok) return r;
      let parsed;
      try {
        parsed = JSON.parse(r.lines.join(''));
      } catch (e) {
        return { ok: false, error: '計算引擎的寵物清單讀不出來' };
      }
      const limit = options && Number.isInteger(options.limit) && options.limit > 0 ? options.limit : 50;
      const matches = Array.isArray(parsed.matches) ? parsed.matches.slice(0, limit) : [];
      return { ok: true, matches };
    }

    // One species by its exact name or key (simplified characters too), as a plain object.
    // options.edition: the table whose grades are wanted (原版 or 永恆初心).
    species(name, options) {
      const edition = options && options.edition;
      const r = this.searchSpecies(String(name == null ? '' : name).trim() + ' ', { limit: 50, edition });
      if (!r.ok) return r;
      const wanted = String(name).trim();
      const match = r.matches.find((s) => s.name === wanted || s.key === wanted) || r.matches[0];
      if (!match) return { ok: false, error: '找不到寵物 ' + wanted };
      return Object.assign({ ok: true }, match);
    }

    // A tool or the simulation: the command's own JSON (--json) as plain fields, or its error.
    tool(name, input) {
      if (!TOOL_COMMANDS[name]) return { ok: false, error: '未知的工具 ' + name };
      const r = this.command([TOOL_COMMANDS[name], ...toArgs(input), '--json']);
      if (!r.ok) return { ok: false, error: r.error };
      try {
        return Object.assign({ ok: true }, JSON.parse(r.lines.join('')));
      } catch (e) {
        return { ok: false, error: '計算引擎的結果讀不出來' };
      }
    }

    setDataFile(name, text) {
      if (!/^[A-Za-z0-9_.-]+$/.test(name)) return { ok: false, error: '檔名不正確' };
      this.module.FS.writeFile('/data/' + name, String(text));
      return { ok: true };
    }

    dataFile(name) {
      if (!/^[A-Za-z0-9_.-]+$/.test(name)) return { ok: false, error: '檔名不正確' };
      try {
        return { ok: true, text: this.module.FS.readFile('/data/' + name, { encoding: 'utf8' }) };
      } catch (e) {
        return { ok: true, text: '' };
      }
    }

    // One step of the warm-up (0, 1, …): the first prepares the calculator with the data
    // files placed so far; each runs a calculation in a scratch calculator, so that the
    // player's first one is as fast as later ones. Returns whether another step follows.
    warmUp(step = 0) {
      try { return this.module._zv_warm_up(this.session, step) === 1; } catch (e) { return false; /* only a head start */ }
    }

    // The user-defined species of a spetdata.ini (text or bytes, decoded by the core as the
    // desktop program decodes it), as the calculator would load them, with the file's text
    // (made UTF-8) and whether it had to be converted.
    parseCustomSpecies(content) {
      const m = this.module;
      let path = null;
      try {
        path = this.scratchFile('spetdata.ini', content);
        if (!path) return { ok: false, error: '檔案太大（超過 4 MB），不是自製寵物檔案' };
        const ptr = m.ccall('zv_custom_species', 'number', ['number', 'string'], [this.session, path]);
        return Object.assign({ ok: true }, JSON.parse(m.UTF8ToString(ptr)));
      } catch (e) {
        return { ok: false, error: '無法讀取自定義寵物：' + String(e && e.message || e) };
      } finally {
        if (path) try { m.FS.unlink(path); } catch (e) { /* not written */ }
      }
    }

    // Places an imported file's text (a string, or its bytes as a Uint8Array/ArrayBuffer, which
    // the core decodes as the desktop program does: UTF-8, GBK, UTF-16) at a scratch path.
    scratchFile(name, content) {
      const m = this.module;
      try { m.FS.mkdir('/scratch'); } catch (e) { /* exists */ }
      const path = '/scratch/' + name;
      let data = content === undefined || content === null ? '' : content;
      if (data instanceof ArrayBuffer) data = new Uint8Array(data);
      else if (ArrayBuffer.isView(data)) data = new Uint8Array(data.buffer, data.byteOffset, data.byteLength);
      else data = String(data);
      if (data.length > MAX_FILE) return null;
      m.FS.writeFile(path, data);
      return path;
    }

    // The pet library of a mypet.ini (text or bytes), read by the core as the desktop program
    // reads it: the entries with the sightings the page kept for each, the lines left out
    // (warnings, unlisted), whether the file has a library section, and the file's text
    // (made UTF-8; converted says it was not UTF-8).
    parseLibrary(content) {
      const m = this.module;
      let path = null;
      try {
        path = this.scratchFile('mypet.ini', content);
        if (!path) return { ok: false, error: FILE_TOO_LONG };
        const ptr = m.ccall('zv_library', 'number', ['number', 'string'], [this.session, path]);
        const r = JSON.parse(m.UTF8ToString(ptr));
        return r.error ? { ok: false, error: r.error } : Object.assign({ ok: true }, r);
      } catch (e) {
        return { ok: false, error: '無法讀取寵物庫：' + String(e && e.message || e) };
      } finally {
        if (path) try { m.FS.unlink(path); } catch (e) { /* not written */ }
      }
    }

    // A mypet.ini text holding these library entries (their `text`, in order, as 編號1, 編號2, …)
    // and the sightings of each (its `sightings`, a list of texts) in their own section, written
    // by the core as the desktop program writes it. options.base: the mypet.ini to write into
    // (its other sections stay as they are); without it a new file.
    formatLibrary(entries, options) {
      const sightings = Array.isArray(entries)
        ? entries.map((e) => (e && typeof e === 'object' && Array.isArray(e.sightings) ? e.sightings.map(String) : []))
        : [];
      return this.writeEntries('zv_write_library', 'mypet-out.ini', '隻', '寵物庫', entries, options, sightings);
    }

    // The same for user-defined species: a spetdata.ini holding these entries (their `text`, the
    // value after 編號N=) in order, with 數量; options.base as for formatLibrary.
    formatCustomSpecies(entries, options) {
      return this.writeEntries('zv_write_custom_species', 'spetdata-out.ini', '種', '自製寵物', entries, options);
    }

    writeEntries(coreCall, scratchName, unit, what, entries, options, sightings) {
      const m = this.module;
      const tooLong = '檔案太大（超過 4 MB），不是' + what + '檔案';
      if (!Array.isArray(entries)) return { ok: false, error: what + '資料必須是清單' };
      const values = [];
      for (let i = 0; i < entries.length; ++i) {
        const e = entries[i];
        const text = e && typeof e === 'object' ? e.text : e;
        if (typeof text !== 'string') return { ok: false, error: '第' + (i + 1) + unit + '寵物沒有資料' };
        if (text.indexOf('\u0000') >= 0 || LONE_SURROGATE.test(text)) return { ok: false, error: '第' + (i + 1) + unit + '寵物的資料不是正確的文字' };
        values.push(text);
      }
      let path = null;
      const buffers = [];
      // On the heap, not the stack: a library's texts can be long.
      const onHeap = (text) => {
        const size = m.lengthBytesUTF8(text) + 1;
        const at = m._malloc(size);
        buffers.push(at);
        m.stringToUTF8(text, at, size);
        return at;
      };
      try {
        path = this.scratchFile(scratchName, options && options.base !== undefined ? options.base : '');
        if (!path) return { ok: false, error: tooLong };
        const joined = values.map((v) => v + '\u0000').join('');
        const seen = sightings ? JSON.stringify(sightings) : '';
        if (joined.length + seen.length > MAX_FILE) return { ok: false, error: tooLong };
        const buffer = onHeap(joined);
        const args = [this.session, path, buffer, m.lengthBytesUTF8(joined)];
        const types = ['number', 'string', 'number', 'number'];
        if (sightings) { args.push(onHeap(seen)); types.push('number'); }
        const ptr = m.ccall(coreCall, 'number', types, args);
        const error = m.UTF8ToString(ptr);
        if (error) return { ok: false, error };
        return { ok: true, text: m.FS.readFile(path, { encoding: 'utf8' }) };
      } catch (e) {
        return { ok: false, error: '無法寫出' + what + '：' + String(e && e.message || e) };
      } finally {
        for (const at of buffers) m._free(at);
        if (path) try { m.FS.unlink(path); } catch (e) { /* not written */ }
      }
    }

    // The program's version text.
    version() {
      try {
        return { ok: true, version: this.module.UTF8ToString(this.module._zv_version()) };
      } catch (e) {
        return { ok: false, error: String(e && e.message || e) };
      }
    }

    // The tools, each a command of the core.
    price(input) { return this.tool('price', input); }
    catchRange(input) { return this.tool('catchRange', input); }
    estimate(input) { return this.tool('estimate', input); }
    abilitySearch(input) { return this.tool('abilitySearch', input); }
    simulate(input) { return this.tool('simulate', input); }

    // op: one of OPERATIONS; args: its arguments (a calculation also gets onProgress).
    call(op, args, onProgress) {
      if (!OPERATIONS.includes(op)) return { ok: false, error: '未知的操作 ' + op };
      const list = Array.isArray(args) ? args : [];
      return op === 'calculate' ? this.calculate(list[0], onProgress) : this[op](...list);
    }
  }

  // The web engine's calls, listed once: the worker answers these and the API module
  // (engine.js) offers them.
  const OPERATIONS = ['calculate', 'searchSpecies', 'species', 'simulate', 'price', 'catchRange', 'estimate',
    'abilitySearch', 'parseCustomSpecies', 'parseLibrary', 'formatLibrary', 'formatCustomSpecies', 'version',
    'setDataFile', 'dataFile', 'command'];
  CoreCalls.OPERATIONS = OPERATIONS;

  if (typeof module !== 'undefined' && module.exports) module.exports = { CoreCalls };
  else root.ZorvaneCoreCalls = CoreCalls;
})(typeof self !== 'undefined' ? self : this);
