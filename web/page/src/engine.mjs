// The engine (WebAssembly, zelk-engine.js) as the page uses it: the shipped
// dictionary sets loaded, text split and read back in parts so that the page
// stays responsive, and every fault a value with a code (EngineFault).

import { cutAtSeparator, separatorUnits } from "./wordField.mjs";

// A fault the engine found: fault.code names it ("NoTab"), fault.line and
// fault.text say where; messages.mjs words it.
export class EngineFault extends Error {
  constructor(fault) {
    super(fault.code);
    this.fault = fault;
  }
}

function checked(result) {
  if (result && result.fault) throw new EngineFault(result.fault);
  return result;
}

// The end of the part of text from start of about step code units that ends
// on a whole character: always past start, whatever the step.
export function cutAt(text, start, step) {
  const end = start + Math.max(1, step);
  if (end >= text.length) return text.length;
  const unit = text.charCodeAt(end - 1);
  if (unit < 0xd800 || unit > 0xdbff) return end;
  // A surrogate pair is not cut: it ends the part, or starts the next.
  return end - 1 > start ? end - 1 : end + 1;
}

// How long one step of a long task may hold the page: well within the 50 ms
// after which a page stops feeling responsive, with the yield between steps
// (a few ms) a small share of the whole.
const STEP_TIME = 20; // ms
// A word field whose room in the engine takes a step of its own to make.
const LONG_FIELD = 1 << 16; // code units

// The size of the next step, from the size of the last and the time it took:
// at most twice the last, as what a unit costs may change along the text.
const nextSize = (size, took) =>
  Math.round(Math.min(Math.max(size * Math.min(STEP_TIME / Math.max(took, 1), 2), 1024), 1 << 20));

// Does work from 0 to total in steps, awaiting pause(done, total) between
// them: step(at, size) does about size units from at and gives where it
// stopped. The first step is of about first units, and each next one is
// sized by the time the last took, so that a step holds the page about
// STEP_TIME whatever the machine and the options; with fixed, every step is
// of about fixed units instead (the tests cut the work where they choose).
async function inTimedSteps(total, { first, fixed, pause }, step) {
  let size = fixed ?? first;
  for (let at = 0; at < total; ) {
    const start = performance.now();
    const end = step(at, size);
    if (fixed === undefined) size = nextSize(end - at, performance.now() - start);
    at = end;
    if (pause && at < total) await pause(at, total);
  }
}

// Runs a task object of the engine over text in parts (inTimedSteps, in code
// units, step the fixed size), calling progress(done, total) between parts;
// the task is freed however the run ends. finish: the task's last call,
// when it has one.
async function inParts(task, text, { first, step, progress }, finish) {
  try {
    const parts = [];
    await inTimedSteps(text.length, { first, fixed: step, pause: progress }, (at, size) => {
      const end = cutAt(text, at, size);
      parts.push(task.push(text.slice(at, end)));
      return end;
    });
    if (finish) parts.push(finish(task));
    return parts.join("");
  } finally {
    task.delete();
  }
}

export class Zelk {
  // engine: the module's Engine; module: the module, for its other classes.
  constructor(engine, module) {
    this.engine = engine;
    this.module = module;
    this.chosen = "";
  }

  // The names of every fault the engine can give.
  errorCodes() {
    return this.engine.constructor.errorCodes();
  }

  // The set chosen beyond the base sets (a name of data/sets.tsv), "" for
  // none: for the lookups, finding and coverage, and the splits that name
  // no set.
  chooseSet(name) {
    checked(this.engine.chooseSet(name));
    this.chosen = name;
  }

  // The user's entries as stored: {count, faults}, the good lines kept.
  loadUserEntries(tsv) {
    return this.engine.loadUserEntries(tsv ?? "");
  }
  userEntries() {
    return this.engine.userEntries();
  }
  // A file's bytes (Uint8Array), read strictly as zelk-dict import reads
  // it: {added, changed, repeated}; throws EngineFault and changes nothing
  // when a line is at fault.
  importUserEntries(bytes, name) {
    return checked(this.engine.importUserEntries(bytes, name));
  }
  // {found: false} or {found: true, own, value}.
  lookup(key) {
    return this.engine.lookup(key);
  }
  save(key, value) {
    this.engine.save(key, value);
  }
  // Whether the user had an entry for the key.
  remove(key) {
    return this.engine.remove(key);
  }

  // The engine judges the output forms and the words: a fault, or null.
  markFault(mark) {
    return this.engine.checkMark(mark).fault ?? null;
  }
  separatorFault(separator) {
    return this.engine.checkReadBackSeparator(separator).fault ?? null;
  }

  // The words a split is limited to: an array of words, or a word field's
  // text (its words as wordsOf gives them), built in timed steps
  // (inTimedSteps) with run.pause() between them, so that a list of any
  // length never holds the page; with wordStep (words, or code units of a
  // field) and linkStep, in steps of that size. The engine's scope, to be
  // freed with delete(); with keepWords, it holds the words too (for one
  // character per word). Throws EngineFault for a word without a Chinese
  // character, or for no word at all.
  async wordScope(words, { wordStep, linkStep, pause, keepWords = false } = {}) {
    const scope = new this.module.ScopeTask(keepWords);
    try {
      const field = typeof words === "string";
      const separators = field ? separatorUnits() : null;
      if (field) {
        scope.reserve(words.length);
        // The room for a long field's words is made in a step of its own.
        if (pause && words.length > LONG_FIELD) await pause();
      }
      await inTimedSteps(words.length, { first: field ? 1 << 14 : 2000, fixed: wordStep, pause }, (at, size) => {
        if (!field) {
          const end = Math.min(at + size, words.length);
          checked(scope.add(words.slice(at, end)));
          return end;
        }
        const end = cutAtSeparator(words, at, size);
        checked(scope.addField(words.slice(at, end), separators));
        return end;
      });
      while (!(linkStep === undefined ? scope.linkFor(STEP_TIME) : scope.link(linkStep))) {
        if (pause) await pause();
      }
      checked(scope.finish());
      return scope;
    } catch (error) {
      scope.delete();
      throw error;
    }
  }

  // Splits text as zelk-split does: only the words of `only` when it is an
  // array (one character of each with onePerWord, the model loaded), never
  // those of `keep`, markup kept with keepMarkup: {text, ambiguous, whole},
  // whole the occurrences left whole by onePerWord. run.progress(done, total) is awaited between parts, and
  // with done 0 while the words are prepared. A fault of a list says which
  // (error.list: "only" or "keep").
  // vary: a seed (--vary; needs the shipped alternatives, not the model), or null.
  // set: the set chosen for it (as chooseSet), or undefined for the one chosen.
  async split(text, { set, separator = null, mark = null, only = null, keep = null, keepMarkup = false, onePerWord = false, vary = null } = {}, run = {}) {
    const pause = run.progress && (() => run.progress(0, text.length));
    const scopes = [];
    try {
      const scopeOf = async (words, list) => {
        if (!words) return null;
        try {
          const scope = await this.wordScope(words, { ...run, pause, keepWords: list === "only" && onePerWord });
          scopes.push(scope);
          return scope;
        } catch (error) {
          if (error instanceof EngineFault) error.list = list;
          throw error;
        }
      };
      const onlyScope = await scopeOf(only, "only");
      const keepScope = await scopeOf(keep, "keep");
      // The engine's SplitRequest, field by field.
      const request = {
        set: set ?? this.chosen,
        only: onlyScope,
        keep: keepScope,
        onePerWord: Boolean(onePerWord),
        keepMarkup: Boolean(keepMarkup),
        seed: vary,
        separator,
        mark,
      };
      const { task } = checked(this.engine.startSplit(request));
      let ambiguous = false;
      let whole = 0;
      const result = await inParts(task, text, { first: 1 << 15, ...run }, (done) => {
        const rest = done.finish();
        ambiguous = done.ambiguous();
        whole = done.whole();
        return rest;
      });
      return { text: result, ambiguous, whole };
    } finally {
      for (const scope of scopes) scope.delete();
    }
  }

  loadModel(bytes) {
    checked(this.engine.loadModel(bytes));
  }
  modelLoaded() {
    return this.engine.modelLoaded();
  }
  // Reads split text back as zelk-split --join does (keepMarkup as
  // --keep-markup).
  async join(text, { separator = "", keepMarkup = false } = {}, run = {}) {
    const { task } = checked(this.engine.startJoin({ set: this.chosen, separator, keepMarkup: Boolean(keepMarkup) }));
    return inParts(task, text, { first: 1 << 13, ...run }, (done) => done.finish());
  }

  // [{character, parts}], the most frequent first.
  find(parts, exact) {
    return this.engine.find(parts, Boolean(exact));
  }
  // The same for the parts' pinyin (nv zi); null when what was typed is
  // not pinyin.
  findByPinyin(typed) {
    return this.engine.findByPinyin(typed);
  }
  // The Rime package of the dictionary as the page splits with it:
  // [{path, text: Uint8Array}].
  rimePackage() {
    return checked(this.engine.rimePackage(this.rimeFilter));
  }
  // {chinese, split, whole: [[character, count]]}.
  coverage(text, most = 30) {
    return this.engine.coverage(text, most);
  }
}

// The engine with the shipped sets (data: zelk-data.js's ZELK_DATA).
export async function createZelk(factory, data) {
  const module = await factory();
  const engine = new module.Engine();
  for (const { name, tsv } of data.sets) checked(engine.setSet(name, tsv));
  engine.setRanks(data.ranks);
  engine.setReadings(data.readings);
  const zelk = new Zelk(engine, module);
  zelk.rimeFilter = data.rimeFilter;
  return zelk;
}
