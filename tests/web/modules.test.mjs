// The page's modules under Node, outside a browser: what it keeps, how it
// reads what it kept, the model's download, one command at a time.
import assert from "node:assert/strict";
import { before, test } from "node:test";

import { createZelk, cutAt } from "../../web/page/src/engine.mjs";
import { Entries } from "../../web/page/src/entries.mjs";
import { fetchModel, ModelError, modelFromScripts } from "../../web/page/src/model.mjs";
import { joinFault, splitFault, splitForms, wordListFault } from "../../web/page/src/options.mjs";
import { cutAtSeparator, wordCount, wordsOf } from "../../web/page/src/wordField.mjs";
import {
  DEFAULT_OPTIONS,
  EntryStore,
  ENTRIES_KEY,
  OPTIONS_KEY,
  readOptions,
  SafeStorage,
  SENTENCE_KEY,
  SENTENCE_LIMIT,
  UNREADABLE_PREFIX,
  writeOptions,
} from "../../web/page/src/storage.mjs";
import { keepSentence } from "../../web/page/src/sentence.mjs";
import { takeSharedText } from "../../web/page/src/share.mjs";
import { TaskRunner } from "../../web/page/src/tasks.mjs";
import { cli, engineFactory, siteData } from "./support.mjs";

// localStorage as a browser gives it, shared by the "tabs" made on it.
class MemoryStorage {
  constructor(values = {}) {
    this.values = new Map(Object.entries(values));
  }
  get length() {
    return this.values.size;
  }
  key(i) {
    return [...this.values.keys()][i] ?? null;
  }
  getItem(key) {
    return this.values.has(key) ? this.values.get(key) : null;
  }
  setItem(key, value) {
    this.values.set(key, String(value));
  }
  removeItem(key) {
    this.values.delete(key);
  }
}

let factory, data;
before(() => {
  factory = engineFactory();
  data = siteData();
});

// A tab of the page: its own engine, the browser's storage.
async function tab(storage) {
  const zelk = await createZelk(factory, data);
  const entries = new Entries(zelk, new EntryStore(new SafeStorage(storage), () => 1700000000000));
  return { zelk, entries, problem: entries.load() };
}

test("one bad stored line keeps the others and a copy of the whole, and says so", async () => {
  const stored = "好\t女子\n请\t讠青\n坏\n";
  const storage = new MemoryStorage({ [ENTRIES_KEY]: stored });
  const { zelk, entries, problem } = await tab(storage);
  assert.match(problem.text, /有 1 行无法读取（第 3 行：原始字和替换字之间没有制表符）/);
  assert.deepEqual(zelk.lookup("请"), { found: true, own: true, value: "讠青" });
  assert.equal(entries.save("林", "木木").text.startsWith("保存成功！"), true);
  assert.equal(storage.getItem(ENTRIES_KEY), "好\t女子\n请\t讠青\n林\t木木\n");
  assert.equal(storage.getItem(`${UNREADABLE_PREFIX}1700000000000`), stored, "the original is kept");
  // Saved again: the copy is not made twice.
  entries.save("林", "双木");
  assert.equal([...storage.values.keys()].filter((key) => key.startsWith(UNREADABLE_PREFIX)).length, 1);
});

test("two tabs keep each other's saves and deletions", async () => {
  const storage = new MemoryStorage({ [ENTRIES_KEY]: "甲\t一\n乙\t二\n" });
  const first = await tab(storage);
  const second = await tab(storage);
  assert.equal(first.entries.save("好", "女孑").text, "保存成功！");
  assert.equal(second.entries.save("林", "木木").text, "保存成功！");
  assert.equal(first.entries.remove("甲").text, "删除成功！");
  assert.equal(second.entries.save("乙", "二二").text, "保存成功！");
  assert.equal(storage.getItem(ENTRIES_KEY), "乙\t二二\n好\t女孑\n林\t木木\n");
  // The deletion in the first tab is not undone by the second's view of it.
  assert.deepEqual(second.zelk.lookup("甲"), { found: false });
  first.entries.load();
  assert.deepEqual(first.zelk.lookup("林"), { found: true, own: true, value: "木木" });
});

test("an import is read strictly, changes nothing when refused and says what it did", async () => {
  const storage = new MemoryStorage({ [ENTRIES_KEY]: "甲\t一\n" });
  const { entries } = await tab(storage);
  const gbk = Uint8Array.from([0xba, 0xc3, 9, 0xc5, 0xae, 0xd7, 0xd3, 10]);
  assert.equal(entries.import(gbk, "gbk.tsv").text, "无法导入，词条没有改动。gbk.tsv 第 1 行：这一行不是有效的 UTF-8 文本（请把文件存为 UTF-8）");
  assert.equal(storage.getItem(ENTRIES_KEY), "甲\t一\n");
  const many = new TextEncoder().encode("甲\t二\n" + "乙\t二\n".repeat(5000));
  assert.equal(entries.import(many, "many.tsv").text, "已导入：新增 1 条，修改 1 条；4999 行重复了前面的原始字，以最后一行为准。");
  assert.equal(storage.getItem(ENTRIES_KEY), "甲\t二\n乙\t二\n");
});

// localStorage with a quota, counted in code units as browsers count it.
class FullStorage extends MemoryStorage {
  constructor(values, quota) {
    super(values);
    this.quota = quota;
  }
  setItem(key, value) {
    let used = String(key).length + String(value).length;
    for (const [k, v] of this.values) if (k !== key) used += k.length + v.length;
    if (used > this.quota) throw new Error("QuotaExceededError");
    super.setItem(key, value);
  }
}

test("storage that refuses is said, never taken for success", async () => {
  const refusing = { getItem: () => null, setItem: () => { throw new Error("QuotaExceededError"); }, length: 0, key: () => null };
  const { entries } = await tab(refusing);
  assert.deepEqual(entries.save("好", "女孑"), {
    text: "没有保存：这个浏览器的存储已满或拒绝保存，词条没有改动。请导出词条，以免丢失。",
    error: true,
  });
  assert.equal(writeOptions(new SafeStorage(refusing), DEFAULT_OPTIONS), false);
});

test("a stored line that cannot be read is never dropped, with storage full", async () => {
  const stored = "好\t女子\n坏\n";
  const storage = new FullStorage({ [ENTRIES_KEY]: stored }, stored.length + ENTRIES_KEY.length + 8);
  const { entries, problem } = await tab(storage);
  assert.match(problem.text, /无法另存原来的内容/);
  assert.doesNotMatch(problem.text, /导出无法读取的原文/, "no copy is claimed that was not made");
  const saved = entries.save("林", "木木");
  assert.equal(saved.error, true);
  assert.match(saved.text, /^没有保存/);
  assert.equal(storage.getItem(ENTRIES_KEY), stored, "the unreadable line is still there");
  assert.match(entries.import(new TextEncoder().encode("林\t木木\n"), "a.tsv").text, /^没有保存/);
  assert.equal(storage.getItem(ENTRIES_KEY), stored);
  // Once there is room, the copy is made first and the save goes through.
  storage.quota = Infinity;
  assert.equal(entries.save("林", "木木").text.startsWith("保存成功！"), true);
  assert.equal(storage.getItem(`${UNREADABLE_PREFIX}1700000000000`), stored);
});

test("an import too large for storage is not kept, and no later save pretends it was", async () => {
  const storage = new FullStorage({ [ENTRIES_KEY]: "甲\t一\n" }, 2000);
  const { zelk, entries } = await tab(storage);
  const many = new TextEncoder().encode(Array.from({ length: 1000 }, (_, i) => `键${i}\t值${i}\n`).join(""));
  assert.deepEqual(entries.import(many, "many.tsv"), {
    text: "没有导入：这些词条放不进这个浏览器的存储（已满或被拒绝），词条没有改动。",
    error: true,
  });
  assert.deepEqual(zelk.lookup("键1"), { found: false }, "the page uses only what it kept");
  assert.equal(entries.save("好", "女孑").text, "保存成功！");
  assert.equal(storage.getItem(ENTRIES_KEY), "甲\t一\n好\t女孑\n");
});

// The sentence box as the page has it, with timers the test runs by hand.
function sentenceBox(value) {
  const listeners = [];
  return { value, addEventListener: (type, listener) => listeners.push(listener), type(text) {
    this.value = text;
    for (const listener of listeners) listener();
  } };
}
const manualTimers = () => ({ due: null, setTimeout(f) { this.due = f; return 1; }, clearTimeout() { this.due = null; }, run() { const f = this.due; this.due = null; f?.(); } });

test("the sentence is kept as it is typed, an empty one too, and said once when it cannot be", () => {
  const storage = new MemoryStorage();
  const said = [];
  const timers = manualTimers();
  const box = sentenceBox("拆功");
  keepSentence(new SafeStorage(storage), box, (text) => said.push(text), { timers });
  assert.equal(box.value, "拆功", "nothing stored: the example stays");
  box.type("请让");
  assert.equal(storage.getItem(SENTENCE_KEY), null, "kept once typing pauses");
  timers.run();
  assert.equal(storage.getItem(SENTENCE_KEY), "请让");
  box.type("");
  timers.run();
  const again = sentenceBox("拆功");
  keepSentence(new SafeStorage(storage), again, () => {}, { timers });
  assert.equal(again.value, "", "an empty stored sentence gives an empty box");
  box.type("长".repeat(SENTENCE_LIMIT + 1));
  timers.run();
  box.type("长".repeat(SENTENCE_LIMIT + 2));
  timers.run();
  assert.equal(storage.getItem(SENTENCE_KEY), null, "a sentence over the limit is not kept");
  assert.deepEqual(said, ["原始句子超过 1 MB，刷新或关闭页面后不会保留。"], "said once");
});

test("the user's entries take the space before the sentence", async () => {
  const storage = new FullStorage({ [SENTENCE_KEY]: "句".repeat(500) }, 520);
  const { entries } = await tab(storage);
  assert.equal(entries.save("好", "女孑").text, "保存成功！");
  assert.equal(storage.getItem(ENTRIES_KEY), "好\t女孑\n");
  assert.equal(storage.getItem(SENTENCE_KEY), null, "the draft made room");
});

test("options that are not what the page wrote give the defaults", () => {
  for (const raw of ["{", "null", "[]", "42", '"x"', '{"separator": 5}']) {
    const { options, unreadable } = readOptions(new SafeStorage(new MemoryStorage({ [OPTIONS_KEY]: raw })));
    assert.equal(unreadable, true, raw);
    assert.deepEqual(options, DEFAULT_OPTIONS, raw);
  }
  const storage = new SafeStorage(new MemoryStorage());
  assert.deepEqual(readOptions(storage), { options: DEFAULT_OPTIONS, unreadable: false });
  writeOptions(storage, { ...DEFAULT_OPTIONS, separator: " ", structures: true });
  assert.deepEqual(readOptions(storage).options, { ...DEFAULT_OPTIONS, separator: " ", structures: true });
  // The top-bottom set the page offered before: its choice chooses every structure.
  const topBottom = (stored) => readOptions(new SafeStorage(new MemoryStorage({ [OPTIONS_KEY]: stored }))).options.structures;
  assert.equal(topBottom('{"topBottom":true}'), true);
  assert.equal(topBottom('{"topBottom":false}'), false);
  assert.equal(topBottom('{"topBottom":true,"structures":false}'), false, "a later choice stands");
  // Options stored before markup was kept: kept by default.
  const older = new SafeStorage(new MemoryStorage({ [OPTIONS_KEY]: '{"topBottom":false,"separator":"","mark":"","only":"好"}' }));
  assert.deepEqual(readOptions(older), { options: { ...DEFAULT_OPTIONS, only: "好", keepMarkup: true }, unreadable: false });
});

test("the forms are judged by the engine and the fault is said in Chinese", async () => {
  const zelk = await createZelk(factory, data);
  assert.deepEqual(splitFault(zelk, { ...DEFAULT_OPTIONS, mark: "[]" }), {
    field: "mark",
    text: "标注格式里要有 {c}（原字）或 {p}（部件）",
  });
  assert.equal(splitFault(zelk, { ...DEFAULT_OPTIONS, mark: "{p}" }), null);
  assert.equal(joinFault(zelk, { ...DEFAULT_OPTIONS, separator: "丨" }).text, "还原用的分隔符里不能有汉字或部件");
  // 换法编号: empty is none; otherwise one rule with zelk-split --vary, which
  // takes or refuses each seed as the page does, and reads the same number.
  assert.equal(splitForms({ ...DEFAULT_OPTIONS, varySeed: "" }).vary, null);
  const seeds = ["0", "42", "00000000001", "4294967295", "0004294967295", " 7 ", " ", "7 ", "-1", "+1",
    "4294967296", "99999999999", "1.5", "1e3", "七", "０", "0x10", "12345678901", `${"0".repeat(40)}9`];
  for (const seed of seeds) {
    const page = splitFault(zelk, { ...DEFAULT_OPTIONS, varySeed: seed });
    let command;
    try {
      command = cli(["--vary", seed], "好的");
    } catch {
      command = null;
    }
    assert.equal(page === null, command !== null, `the page and zelk-split agree on ${JSON.stringify(seed)}`);
    if (page === null) {
      const vary = splitForms({ ...DEFAULT_OPTIONS, varySeed: seed }).vary;
      assert.equal(command, cli(["--vary", String(vary)], "好的"), seed);
    } else {
      assert.equal(page.field, "vary-seed", seed);
    }
  }
});

test("text is cut into parts that always advance and never split a surrogate pair", () => {
  const text = "a𠮷b😀😀";
  for (let step = 1; step <= text.length; step++) {
    const parts = [];
    for (let at = 0; at < text.length; ) {
      const end = cutAt(text, at, step);
      assert.ok(end > at, `step ${step} at ${at} advances`);
      parts.push(text.slice(at, end));
      at = end;
    }
    assert.equal(parts.join(""), text);
    for (const part of parts) assert.ok(!/^[\udc00-\udfff]|[\ud800-\udbff]$/.test(part), `step ${step}: ${part}`);
  }
});

test("a word field is counted and cut as its words are read, whatever separates them", () => {
  const fields = ["", " ", "精神", " 精神 ", "精神,好，人、民\u3000天\u00a0下\ufeff春\u2028风\r\n明", "a,,b  c\n\n", "𠮷𠮷 𠮷"];
  for (const field of fields) {
    assert.equal(wordCount(field), wordsOf(field).length, JSON.stringify(field));
    for (const step of [1, 2, 3, 5]) {
      const words = [];
      for (let at = 0; at < field.length; ) {
        const end = cutAtSeparator(field, at, step);
        assert.ok(end > at);
        words.push(...wordsOf(field.slice(at, end)));
        at = end;
      }
      assert.deepEqual(words, wordsOf(field), `${JSON.stringify(field)} in steps of ${step}`);
    }
  }
  // Counts are kept for the fields last read, never given for another.
  const only = "精神 好", keep = "骆驼", edited = "精神 好 阴阳";
  for (const [field, count] of [[only, 2], [keep, 1], [only, 2], [edited, 3], [keep, 1], [only, 2], [edited.slice(0, 4), 2]]) {
    assert.equal(wordCount(field), count, field);
  }
});

test("a long 只拆这些词 list is prepared in steps, in work that grows as the list", async () => {
  const zelk = await createZelk(factory, data);
  const characters = [..."精神好人民共和国天下春风明月江南骆驼阴阳"];
  let seed = 7;
  const next = () => ((seed = (seed * 48271) % 2147483647), seed % characters.length);
  const words = (count) =>
    Array.from({ length: count }, (_, i) => Array.from({ length: 2 + (i % 4) }, () => characters[next()]).join(""));
  const prepared = async (list) => {
    let pauses = 0;
    const scope = await zelk.wordScope(list, { wordStep: 5000, linkStep: 5000, pause: async () => pauses++ });
    const work = scope.work();
    scope.delete();
    return { pauses, work };
  };
  const small = words(50000);
  const large = [...small, ...words(50000)];
  const once = await prepared(small);
  const twice = await prepared(large);
  assert.ok(once.pauses >= 10, `the page may draw between steps (${once.pauses} pauses)`);
  assert.ok(twice.work <= once.work * 2.1, `twice the words, twice the work (${once.work}, ${twice.work})`);
  // A field's text, read a part at a time, makes the scope its words make.
  const field = large.map((word, i) => word + ["\n", " ", "，", "、", ",\u3000", "\t\r\n"][i % 6]).join("");
  assert.equal(wordCount(field), large.length);
  const fromField = await zelk.wordScope(field, { wordStep: 7777, linkStep: 5000 });
  const fromWords = await zelk.wordScope(large, { linkStep: 5000 });
  assert.equal(fromField.work(), fromWords.work());
  fromField.delete();
  fromWords.delete();
  assert.equal((await zelk.split("精神好，阴阳", { only: " 精神,\n阴阳、 " })).text, "米青礻申好，阝月阝日");
  // The engine cuts a field where wordsOf does, in parts of any size.
  const tricky = "精神\u3000阴阳\u00a0骆驼\ufeff人民\u2028好𠮷\r\n江南、,天下\t春风";
  const sentence = "精神好，阴阳骆驼人民好𠮷江南天下春风明月";
  const expected = (await zelk.split(sentence, { only: wordsOf(tricky) })).text;
  assert.notEqual(expected, (await zelk.split(sentence, { only: ["精神"] })).text);
  for (const wordStep of [1, 2, 3, 7, 100]) {
    assert.equal((await zelk.split(sentence, { only: tricky }, { wordStep })).text, expected, `in parts of ${wordStep}`);
  }
  // The split is the command line's, and a word at fault names the field.
  assert.equal((await zelk.split("精神好，阴阳", { only: ["精神", "阴阳"] })).text, "米青礻申好，阝月阝日");
  const fault = await zelk.split("好", { only: ["精神", "abc"] }).catch((error) => error);
  assert.deepEqual(wordListFault(fault), { field: "only", text: "“只拆这些词”里有不含汉字的词：“abc”" });
});

test("text shared to the page: the text and the link once each, never the title, and the address cleared", () => {
  const shared = (search) => {
    const calls = [];
    const location = { search, pathname: "/zelk/index.html", hash: "#x" };
    const text = takeSharedText(location, { state: null, replaceState: (...args) => calls.push(args[2]) });
    return { text, address: calls[0] };
  };
  assert.deepEqual(shared(""), { text: null, address: undefined });
  assert.deepEqual(shared("?text=%E5%A5%BD%20a&title=T&url=https%3A%2F%2Fa.b"), {
    text: "好 a https://a.b",
    address: "/zelk/index.html#x",
  });
  assert.deepEqual(shared("?text=see+https://a.b&url=https://a.b&v=2"), {
    text: "see https://a.b",
    address: "/zelk/index.html?v=2#x",
  });
  assert.deepEqual(shared("?title="), { text: "", address: "/zelk/index.html#x" });
  assert.deepEqual(shared("?text=%E7%B2%BE%E7%A5%9E&title=%E5%88%86%E4%BA%AB"), { text: "精神", address: "/zelk/index.html#x" });
});

test("the model's download says in Chinese what went wrong", async () => {
  const body = (chunks) => ({
    getReader: () => ({ read: async () => (chunks.length ? { done: false, value: chunks.shift() } : { done: true }) }),
  });
  const ok = async () => ({ ok: true, status: 200, headers: new Map([["Content-Length", "4"]]), body: body([Uint8Array.of(1, 2), Uint8Array.of(3, 4)]) });
  const seen = [];
  assert.deepEqual(await fetchModel(ok, "m", 4, (done, total) => seen.push([done, total])), Uint8Array.of(1, 2, 3, 4));
  assert.deepEqual(seen, [[2, 4], [4, 4]]);
  await assert.rejects(fetchModel(async () => ({ ok: false, status: 404 }), "m", 4), (e) => e instanceof ModelError && e.message === "服务器答复 404");
  await assert.rejects(fetchModel(async () => { throw new TypeError("Failed to fetch"); }, "m", 4), { message: "网络连接失败" });
});

test("the model from scripts: every part in order, or the missing one named", async () => {
  const global = { atob: (b) => Buffer.from(b, "base64").toString("latin1") };
  const parts = [Buffer.from([1, 2, 3]), Buffer.from([4, 5])];
  const load = async (name) => {
    const index = Number(name.slice(11, 13));
    if (name === "join-model-01.js" && global.fail) throw new Error("404");
    global.zelkModelChunk(index, parts[index].toString("base64"));
  };
  assert.deepEqual(await modelFromScripts(global, load, 2, 5), Uint8Array.of(1, 2, 3, 4, 5));
  assert.equal(global.zelkModelChunk, undefined);
  global.fail = true;
  await assert.rejects(modelFromScripts(global, load, 2, 5), { message: "join-model-01.js 无法读取" });
});

test("one command at a time, and the controls are locked while it runs", async () => {
  const states = [];
  const runner = new TaskRunner((busy) => states.push(busy));
  let release;
  const first = runner.run(() => new Promise((resolve) => (release = resolve)), assert.fail);
  assert.equal(await runner.run(async () => assert.fail("ran beside the first"), assert.fail), false);
  release();
  assert.equal(await first, true);
  const failures = [];
  assert.equal(await runner.run(async () => { throw new Error("x"); }, (e) => failures.push(e.message)), false);
  assert.deepEqual(failures, ["x"]);
  assert.deepEqual(states, [true, false, true, false]);
});
