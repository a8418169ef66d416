// The browser edition in real browsers, Debian's chromium and firefox-esr
// (driven by puppeteer-core): served from a static host on the loopback
// address and opened straight from disk.
import assert from "node:assert/strict";
import fs from "node:fs";
import http from "node:http";
import path from "node:path";
import { after, before, describe, test } from "node:test";

import puppeteer from "puppeteer-core";

import { cli, realText, site, work } from "./support.mjs";

const BROWSERS = {
  chrome: {
    executablePath: "/usr/bin/chromium",
    args: ["--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage", "--no-first-run",
      "--disable-background-networking", "--disable-component-update", "--disable-sync"],
  },
  firefox: { executablePath: "/usr/bin/firefox-esr", args: [] },
};

const TYPES = { ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8", ".css": "text/css",
  ".png": "image/png", ".bin": "application/octet-stream", ".txt": "text/plain; charset=utf-8",
  ".json": "application/manifest+json", ".webmanifest": "application/manifest+json" };

// A static host for the site on a free loopback port. Under /missing-engine/
// the engine is missing; under /damaged-model/ the join model is damaged;
// under /damaged-once/ it is damaged at its first request only, which the
// host tells the browser to keep for an hour, and whole after.
function serve() {
  const requests = [];
  let damagedOnce = true;
  const server = http.createServer((request, response) => {
    let url = decodeURIComponent(new URL(request.url, "http://x").pathname);
    requests.push(url);
    let variant = "";
    for (const prefix of ["/missing-engine", "/damaged-model", "/damaged-once"]) {
      if (url.startsWith(prefix + "/")) {
        variant = prefix;
        url = url.slice(prefix.length);
      }
    }
    const file = path.join(site, url === "/" ? "index.html" : url);
    if (!file.startsWith(site) || !fs.existsSync(file) || (variant === "/missing-engine" && url === "/zelk-engine.js")) {
      response.writeHead(404).end();
      return;
    }
    let bytes = fs.readFileSync(file);
    const model = /^\/join-model-[0-9a-f]+\.bin$/.test(url);
    const damaged = model && (variant === "/damaged-model" || (variant === "/damaged-once" && damagedOnce));
    if (model && variant === "/damaged-once") damagedOnce = false;
    if (damaged) {
      bytes = Buffer.from(bytes);
      bytes[bytes.length >> 1] ^= 1;
    }
    const headers = { "Content-Type": TYPES[path.extname(file)] ?? "application/octet-stream", "Content-Length": bytes.length };
    if (variant === "/damaged-once") headers["Cache-Control"] = "max-age=3600";
    response.writeHead(200, headers);
    response.end(bytes);
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve({ server, requests })));
}

const text = realText(150000);
let host;
before(async () => {
  host = await serve();
  host.origin = `http://127.0.0.1:${host.server.address().port}`;
});
after(() => host.server.close());

for (const [name, launch] of Object.entries(BROWSERS)) {
  describe(`the page in ${name}`, () => {
    let browser;
    before(async () => {
      // No limit on the start or on a call: a loaded machine is no failure.
      browser = await puppeteer.launch({ browser: name, headless: true, timeout: 0, protocolTimeout: 0, ...launch });
    });
    after(async () => browser?.close());

    // A page in a fresh context of its own (its own storage), with what it
    // reports in its console kept: {page, errors, context}.
    // full: the rest of the origin's storage taken, to the last code unit.
    async function open(url = `${host.origin}/index.html`, { context, storage, full = false } = {}) {
      context ??= await browser.createBrowserContext();
      const page = await context.newPage();
      // Waits last as long as what they wait for takes: the runner's own
      // limit ends a real hang, and a loaded machine is no failure.
      page.setDefaultTimeout(0);
      page.setDefaultNavigationTimeout(0);
      const errors = [];
      page.on("console", (message) => message.type() === "error" && errors.push(message.text()));
      page.on("pageerror", (error) => errors.push(String(error)));
      if (storage) {
        await page.goto(`${host.origin}/NOTICE.txt`);
        await page.evaluate((values, full) => {
          for (const [key, value] of Object.entries(values)) localStorage.setItem(key, value);
          let i = 0;
          for (let size = 1 << 20; full && size >= 1; ) {
            try {
              localStorage.setItem(`filler.${i++}`, "x".repeat(size));
            } catch {
              size >>= 1;
            }
          }
        }, storage, full);
      }
      await page.goto(url);
      return { page, errors, context };
    }
    const ready = (page) => page.waitForFunction(() => document.body.dataset.ready === "true");
    const value = (page, id) => page.$eval(`#${id}`, (element) => element.value);
    // The result box shows the beginning of a long result and says its length.
    const shownResult = async (page, expected) => {
      const shown = await value(page, "result");
      assert.ok(shown.length > 0 && expected.startsWith(shown), "the box shows the result's beginning");
      assert.equal(await page.$eval("#result", (box) => Number(box.dataset.length)), expected.length);
    };
    const textOf = (page, id) => page.$eval(`#${id}`, (element) => element.textContent);
    const setValue = (page, id, text) =>
      page.$eval(`#${id}`, (element, text) => {
        element.value = text;
        element.dispatchEvent(new Event("input"));
      }, text);
    const waitText = (page, id, expected) =>
      page.waitForFunction((id, expected) => document.getElementById(id).textContent.includes(expected), {}, id, expected);
    // 还原 of the text in the sentence box: the result once it is done.
    const readBack = async (page, text) => {
      await setValue(page, "sentence", text);
      await page.click("#join");
      await waitText(page, "status", "已还原");
      return value(page, "result");
    };
    const idle = (page) => page.waitForFunction(() => !document.body.hasAttribute("aria-busy"));

    test("type, split, copy and read back", async () => {
      const { page, context, errors } = await open();
      await ready(page);
      await setValue(page, "sentence", "");
      await page.type("#sentence", "请让精神好，abc");
      await page.click("#split");
      await page.waitForFunction(() => document.getElementById("result").value !== "");
      assert.equal(await value(page, "result"), "讠青讠上米青礻申女子，abc");
      await page.click("#copy");
      await page.waitForFunction(() => document.getElementById("status").textContent !== "");
      if (name === "chrome") {
        await context.overridePermissions(host.origin, ["clipboard-read", "clipboard-write"]);
        assert.equal(await textOf(page, "status"), "已复制到剪贴板。");
        assert.equal(await page.evaluate(() => navigator.clipboard.readText()), "讠青讠上米青礻申女子，abc");
      }
      // Ctrl+Enter splits, from the keyboard.
      await setValue(page, "sentence", "林");
      await page.focus("#sentence");
      await page.keyboard.down("Control");
      await page.keyboard.press("Enter");
      await page.keyboard.up("Control");
      await page.waitForFunction(() => document.getElementById("result").value === "木木");
      // 还原 fetches the model the first time.
      assert.equal(await readBack(page, "讠青讠上米青礻申女子"), "请让精神好");
      // 还原 of a sentence that was never split reads nothing back: said, and
      // the result stays.
      await setValue(page, "sentence", "林");
      await page.click("#split");
      await page.waitForFunction(() => document.getElementById("result").value === "木木");
      await page.click("#join");
      await waitText(page, "status", "原始句子里没有拆分过的字可以还原");
      assert.equal(await value(page, "result"), "木木");
      assert.deepEqual(errors, []);
      await context.close();
    });

    test("the user's entries are kept across reloads", async () => {
      const { page, context } = await open();
      await ready(page);
      await page.click("#ku");
      await setValue(page, "key", "好");
      await setValue(page, "value", "女孑");
      await page.click("#save");
      await waitText(page, "panel-status", "保存成功");
      await page.reload();
      await ready(page);
      await setValue(page, "sentence", "好");
      await page.click("#split");
      await page.waitForFunction(() => document.getElementById("result").value === "女孑");
      await page.click("#ku");
      await setValue(page, "key", "好");
      await setValue(page, "value", "");
      await page.click("#lookup");
      await waitText(page, "panel-status", "你自己的词条");
      assert.equal(await value(page, "value"), "女孑");
      await page.click("#delete");
      assert.match(await textOf(page, "confirm"), /确定删除【好】吗？/);
      await page.click("#confirm-yes");
      await waitText(page, "panel-status", "删除成功");
      await page.click("#delete");
      await waitText(page, "panel-status", "没有你自己的词条");
      await context.close();
    });

    test("one bad stored line keeps the good ones, and the original can be exported", async () => {
      const stored = "好\t女孑\n请\t讠靑\n坏\n";
      const { page, context } = await open(undefined, { storage: { "zelk.userEntries": stored } });
      await ready(page);
      assert.match(await textOf(page, "status"), /有 1 行无法读取（第 3 行：原始字和替换字之间没有制表符）/);
      await page.click("#ku");
      await setValue(page, "key", "林");
      await setValue(page, "value", "双木");
      await page.click("#save");
      await waitText(page, "panel-status", "保存成功");
      const kept = await page.evaluate(() => {
        const copies = Object.keys(localStorage).filter((key) => key.startsWith("zelk.userEntries.unreadable."));
        return { entries: localStorage.getItem("zelk.userEntries"), copies: copies.map((key) => localStorage.getItem(key)) };
      });
      assert.deepEqual(kept, { entries: "好\t女孑\n请\t讠靑\n林\t双木\n", copies: [stored] });
      assert.equal(await page.$eval("#export-unreadable", (button) => button.hidden), false);
      await context.close();
    });

    test("with storage full, an unreadable line is never dropped and no save or option pretends", async () => {
      const stored = "好\t女孑\n坏\n";
      const { page, context } = await open(undefined, { storage: { "zelk.userEntries": stored }, full: true });
      await ready(page);
      assert.match(await textOf(page, "status"), /无法另存原来的内容/);
      await page.click("#ku");
      await setValue(page, "key", "林");
      await setValue(page, "value", "双木");
      await page.click("#save");
      await waitText(page, "panel-status", "没有保存");
      assert.equal(await page.evaluate(() => localStorage.getItem("zelk.userEntries")), stored);
      assert.equal(await page.$eval("#export-unreadable", (button) => button.hidden), true, "no copy is offered that was not made");
      await setValue(page, "separator", " ");
      await waitText(page, "status", "拆分方式无法保存在这个浏览器里");
      await context.close();
    });

    test("two tabs keep each other's entries", async () => {
      const first = await open();
      await ready(first.page);
      const second = await open(undefined, { context: first.context });
      await ready(second.page);
      for (const [{ page }, key, replacement] of [[first, "好", "女孑"], [second, "林", "双木"]]) {
        await page.bringToFront();
        await page.click("#ku");
        await setValue(page, "key", key);
        await setValue(page, "value", replacement);
        await page.click("#save");
        await waitText(page, "panel-status", "保存成功");
      }
      // The browser hands one tab's write to another tab's storage in its own
      // time: awaited (a lost entry would never arrive, and the test's limit
      // ends it).
      await first.page.waitForFunction(() => localStorage.getItem("zelk.userEntries") === "好\t女孑\n林\t双木\n");
      // The first tab took the second's entry over without a reload.
      await first.page.bringToFront();
      await setValue(first.page, "sentence", "好林");
      await first.page.click("#split");
      await first.page.waitForFunction(() => document.getElementById("result").value === "女孑双木");
      await first.context.close();
    });

    test("an import names the line at fault and refuses what is no UTF-8", async () => {
      const { page, context } = await open();
      await ready(page);
      await page.click("#ku");
      const upload = async (fileName, bytes) => {
        const file = path.join(work, fileName);
        fs.writeFileSync(file, bytes);
        await setValue(page, "panel-status", "");
        const input = await page.$("#import");
        await input.uploadFile(file);
        await page.waitForFunction(() => document.getElementById("panel-status").textContent !== "");
        return textOf(page, "panel-status");
      };
      assert.equal(await upload("damaged.tsv", "甲\t一\n坏的一行\n"), "无法导入，词条没有改动。damaged.tsv 第 2 行：原始字和替换字之间没有制表符");
      assert.match(await upload("gbk.tsv", Buffer.from([0xba, 0xc3, 9, 0xc5, 0xae, 0xd7, 0xd3, 10])), /gbk\.tsv 第 1 行：这一行不是有效的 UTF-8 文本/);
      assert.equal(await page.evaluate(() => localStorage.getItem("zelk.userEntries")), null, "nothing stored");
      assert.equal(await upload("good.tsv", "甲\t一口\n"), "已导入：新增 1 条，修改 0 条。");
      await context.close();
    });

    test("options the page did not write give the defaults, and the page starts", async () => {
      for (const stored of ["{", "null"]) {
        const { page, context } = await open(undefined, { storage: { "zelk.options": stored } });
        await ready(page);
        assert.equal(await textOf(page, "status"), "浏览器里保存的拆分方式无法读取，已恢复默认设置。");
        assert.equal(await page.$eval("#split", (button) => button.disabled), false);
        await context.close();
      }
    });

    test("find by parts and coverage", async () => {
      const { page, context } = await open();
      await ready(page);
      await setValue(page, "parts", "女 子");
      await page.click("#find");
      assert.equal(await page.$eval("#found li", (item) => item.textContent), "好女子");
      await setValue(page, "parts", "木");
      await page.click("#find");
      assert.deepEqual(await page.$$eval("#found li", (items) => items.slice(0, 3).map((item) => item.textContent[0])), ["相", "机", "林"]);
      await setValue(page, "parts", "shui gu yue");
      await page.click("#find");
      assert.equal(await page.$eval("#found li", (item) => item.textContent), "湖氵胡", "by the parts' pinyin");
      // The Rime package, downloaded as a zip made in the page.
      await page.evaluate(() => {
        URL.createObjectURL = (blob) => {
          self.downloaded = blob;
          return "about:blank";
        };
        HTMLAnchorElement.prototype.click = function () {
          self.downloadedName = this.download;
        };
      });
      await page.click("#rime");
      const zipped = await page.evaluate(async () => [self.downloadedName, self.downloaded.type, [...new Uint8Array(await self.downloaded.arrayBuffer())].slice(0, 4)]);
      assert.deepEqual(zipped, ["zelk-rime.zip", "application/zip", [0x50, 0x4b, 3, 4]]);
      assert.match(await textOf(page, "rime-status"), /^已生成 zelk-rime\.zip（\d+ 个文件）/);
      await setValue(page, "sentence", "好好人人人，一 abc");
      await page.click("#coverage");
      assert.equal(await textOf(page, "coverage-summary"), "汉字 6 个，可拆分 2 个（33.33%）。");
      await context.close();
    });

    test("the same results as the command line, and a long join not disturbed by other controls", async () => {
      const { page, context } = await open();
      await ready(page);
      await setValue(page, "sentence", text);
      await setValue(page, "separator", " ");
      await page.click("#split");
      await idle(page);
      await shownResult(page, cli(["--keep-markup", "--separator", " "], text));
      const splitText = cli([], text.repeat(3));
      await setValue(page, "sentence", splitText);
      await setValue(page, "separator", "");
      await page.click("#join");
      // While it runs: what would change the dictionary is locked, and what
      // else the page does may go on.
      await page.waitForFunction(() => document.body.hasAttribute("aria-busy"));
      assert.equal(await page.$eval("#structures", (box) => box.disabled), true);
      // Clicked as the page's own events: what each shows moves the others
      // while a mouse would still be on its way.
      for (const id of ["find", "coverage", "ku", "lookup"]) await page.$eval(`#${id}`, (control) => control.click());
      await page.$eval("#structures", (box) => box.click());
      await waitText(page, "status", "已还原");
      await shownResult(page, cli(["--join", "--keep-markup"], splitText));
      await context.close();
    });

    // How long the page holds is measured in bench/web_bench.mjs; here, what
    // can be seen without a clock: it shows its progress, runs timers
    // between the parts, and answers again once the split is done.
    test("a long paste is split in parts, the page drawing between them", async () => {
      const { page, context } = await open();
      await ready(page);
      const long = "请让精神好，骆驼难捉狗。".repeat(90000).slice(0, 1000000);
      await setValue(page, "sentence", long);
      const seen = await page.evaluate(() => new Promise((done) => {
        let ticks = 0, progressShown = false;
        const timer = setInterval(() => {
          if (!document.body.hasAttribute("aria-busy")) return;
          ticks++;
          progressShown ||= !document.getElementById("progress").hidden;
        }, 0);
        document.getElementById("split").click();
        const wait = () => (document.body.hasAttribute("aria-busy") ? setTimeout(wait, 0)
          : (clearInterval(timer), done({ ticks, progressShown, enabled: !document.getElementById("split").disabled })));
        setTimeout(wait, 0);
      }));
      // The box shows the result's beginning, and says how long it is; 复制
      // copies the whole.
      const whole = cli(["--keep-markup"], long);
      await shownResult(page, whole);
      assert.equal((await value(page, "result")).length, 100000);
      assert.match(await textOf(page, "status"), /^结果很长，共 1,833,334 个字符，框里只显示开头 100,000 个；“复制”复制全部。$/);
      if (name === "chrome") {
        await context.overridePermissions(host.origin, ["clipboard-read", "clipboard-write"]);
        await page.click("#copy");
        await waitText(page, "status", "已复制到剪贴板。");
        assert.equal(await page.evaluate(() => navigator.clipboard.readText()), whole);
      }
      assert.ok(seen.ticks >= 2, `timers ran ${seen.ticks} times while the split ran`);
      assert.deepEqual({ progressShown: seen.progressShown, enabled: seen.enabled }, { progressShown: true, enabled: true });
      await context.close();
    });

    test("a missing script and a damaged model are said in Chinese", async () => {
      const missing = await open(`${host.origin}/missing-engine/index.html`);
      await waitText(missing.page, "status", "zelk-engine.js 无法载入");
      await missing.context.close();
      const damaged = await open(`${host.origin}/damaged-model/index.html`);
      await ready(damaged.page);
      await setValue(damaged.page, "sentence", "女子");
      await damaged.page.click("#join");
      await waitText(damaged.page, "status", "还原模型无法载入：还原模型文件已损坏或不完整。已绕过浏览器缓存重新下载，仍然如此");
      await damaged.context.close();
      // Damaged once, kept by the browser's cache for an hour: fetched again
      // past the cache, and read back.
      const once = await open(`${host.origin}/damaged-once/index.html`);
      await ready(once.page);
      assert.equal(await readBack(once.page, "女子"), "好");
      await once.context.close();
    });

    test("只拆这些词 splits as zelk-split --only, and is kept across reloads", async () => {
      const { page, context } = await open();
      await ready(page);
      await setValue(page, "sentence", text.slice(0, 20000));
      await setValue(page, "only", "春风，明月 江南\n天下");
      await setValue(page, "separator", " ");
      await page.click("#split");
      await idle(page);
      const args = ["--keep-markup", "--only", "春风", "--only", "明月", "--only", "江南", "--only", "天下", "--separator", " "];
      assert.equal(await value(page, "result"), cli(args, text.slice(0, 20000)));
      await page.reload();
      await ready(page);
      assert.equal(await value(page, "only"), "春风，明月 江南\n天下");
      await setValue(page, "only", "abc");
      await page.click("#split");
      await waitText(page, "status", "“只拆这些词”里有不含汉字的词：“abc”");
      await context.close();
    });

    test("a post keeps its markup by default, as zelk-split --keep-markup, and 不拆这些词 its words", async () => {
      const { page, context } = await open();
      await ready(page);
      const post = "回复@李明明：哈哈[微笑] #精神好# https://例子.中国/路径?q=好\n" + text.slice(0, 5000);
      assert.equal(await page.$eval("#keep-markup", (box) => box.checked), true);
      await setValue(page, "sentence", post);
      await setValue(page, "keep", "精神 中国");
      await page.click("#split");
      await idle(page);
      assert.equal(await value(page, "result"), cli(["--keep-markup", "--keep", "精神", "--keep", "中国"], post));
      await page.$eval("#keep-markup", (box) => box.click());
      await setValue(page, "keep", "");
      await page.click("#split");
      await idle(page);
      assert.equal(await value(page, "result"), cli([], post), "unchecked: a plain zelk-split");
      await page.reload();
      await ready(page);
      assert.equal(await page.$eval("#keep-markup", (box) => box.checked), false, "kept with the options");
      await setValue(page, "keep", "abc");
      await page.click("#split");
      await waitText(page, "status", "“不拆这些词”里有不含汉字的词：“abc”");
      assert.equal(await page.evaluate(() => document.activeElement.id), "keep");
      await context.close();
    });

    test("每个词只拆一个字 needs words to split, and splits as zelk-split --one-per-word", async () => {
      const { page, context } = await open();
      await ready(page);
      assert.equal(await page.$eval("#one-per-word", (box) => box.disabled), true);
      await setValue(page, "only", "文件 设置 一个");
      assert.equal(await page.$eval("#one-per-word", (box) => box.disabled), false);
      await page.$eval("#one-per-word", (box) => box.click());
      const sentence = `${text.slice(0, 20000)}\n一个文件`;
      await setValue(page, "sentence", sentence);
      await page.click("#split");
      await page.waitForFunction(() => document.getElementById("result").value !== "");
      await idle(page);
      const args = ["--keep-markup", "--only", "文件", "--only", "设置", "--only", "一个", "--one-per-word"];
      assert.equal(await value(page, "result"), cli(args, sentence));
      assert.match(await textOf(page, "status"), /处词里没有可拆的字/, "一个 has no character to split");
      await context.close();
    });

    test("换一种 splits with a new seed, as zelk-split --vary, and 所有结构都拆 as --with structures", async () => {
      const { page, context } = await open();
      await ready(page);
      await page.$eval("#structures", (box) => box.click());
      const sentence = text.slice(0, 5000);
      await setValue(page, "sentence", sentence);
      await page.click("#vary-new");
      await page.waitForFunction(() => document.getElementById("result").value !== "");
      await idle(page);
      const seed = await value(page, "vary-seed");
      assert.match(seed, /^[0-9]+$/);
      const varied = await value(page, "result");
      assert.equal(varied, cli(["--keep-markup", "--vary", seed], sentence, { set: "structures" }));
      assert.notEqual(varied, cli(["--keep-markup"], sentence, { set: "structures" }));
      // A seed that is no number is said at its field, and nothing is split.
      await setValue(page, "vary-seed", "七");
      await page.click("#split");
      await waitText(page, "vary-seed-fault", "换法编号只能写数字，0 到 4294967295（留空则不换）。");
      assert.equal(await value(page, "result"), varied);
      await context.close();
    });

    test("text shared to the page is split on arrival, and a reload does not share it again", async () => {
      const shared = "回复@王五：精神好[微笑]";
      const query = new URLSearchParams({ text: shared, url: "https://例子.中国/好" });
      const { page, context } = await open(`${host.origin}/index.html?${query}`);
      await ready(page);
      await page.waitForFunction(() => document.getElementById("result").value !== "");
      await idle(page);
      assert.equal(await value(page, "sentence"), `${shared} https://例子.中国/好`);
      assert.equal(await value(page, "result"), cli(["--keep-markup"], `${shared} https://例子.中国/好`));
      assert.equal(await page.evaluate(() => location.search), "");
      await page.reload();
      await ready(page);
      assert.equal(await value(page, "sentence"), `${shared} https://例子.中国/好`, "kept as the sentence");
      assert.equal(await value(page, "result"), "");
      await context.close();
    });

    test("installs as an app and works offline after one visit", async () => {
      const own = await serve();
      const origin = `http://127.0.0.1:${own.server.address().port}`;
      const { page, context, errors } = await open(`${origin}/index.html`);
      await ready(page);
      const manifest = await page.evaluate(async () => {
        const link = document.querySelector('link[rel="manifest"]');
        const response = await fetch(link.href);
        const body = await response.json();
        const icons = await Promise.all(body.icons.map(async (icon) => {
          const image = await fetch(new URL(icon.src, link.href));
          const bitmap = await createImageBitmap(await image.blob());
          return `${icon.sizes}:${bitmap.width}x${bitmap.height}`;
        }));
        return { name: body.name, display: body.display, start: body.start_url, theme: body.theme_color, icons, share: body.share_target };
      });
      assert.deepEqual(manifest, {
        name: "澄墨拆字",
        display: "standalone",
        start: "./index.html",
        theme: "#2f6b4f",
        icons: ["192x192:192x192", "512x512:512x512"],
        share: { action: "./index.html", method: "GET", params: { text: "text", title: "title", url: "url" } },
      });
      await page.evaluate(() => navigator.serviceWorker.ready);
      await page.waitForFunction(() => navigator.serviceWorker.controller !== null || (location.reload(), false), { polling: 2000 });
      await ready(page);
      // Read back once, so that the model is kept too.
      await readBack(page, "女子");
      own.server.closeAllConnections();
      await new Promise((resolve) => own.server.close(resolve));
      await page.reload();
      await ready(page);
      await setValue(page, "sentence", "请让精神好");
      await page.click("#split");
      await page.waitForFunction(() => document.getElementById("result").value === "讠青讠上米青礻申女子");
      assert.equal(await readBack(page, "讠青讠上米青礻申女子"), "请让精神好");
      assert.deepEqual(errors, []);
      await context.close();
    });

    test("换一种 and a stored seed split offline without the join model; what needs it says so", async () => {
      const own = await serve();
      const origin = `http://127.0.0.1:${own.server.address().port}`;
      const { page, context, errors } = await open(`${origin}/index.html`);
      await ready(page);
      await page.evaluate(() => navigator.serviceWorker.ready);
      await page.waitForFunction(() => navigator.serviceWorker.controller !== null || (location.reload(), false), { polling: 2000 });
      await ready(page);
      await page.click("#split");
      await page.waitForFunction(() => document.getElementById("result").value !== "");
      own.server.closeAllConnections();
      await new Promise((resolve) => own.server.close(resolve));
      await page.reload();
      await ready(page);
      const sentence = text.slice(0, 3000);
      await setValue(page, "sentence", sentence);
      await page.click("#vary-new");
      await page.waitForFunction(() => document.getElementById("vary-seed").value !== "" && !document.body.hasAttribute("aria-busy"));
      const seed = await value(page, "vary-seed");
      const varied = cli(["--keep-markup", "--vary", seed], sentence);
      assert.equal(await value(page, "result"), varied);
      assert.equal(await textOf(page, "status"), "");
      // A reload keeps the seed, and 拆分 splits with it.
      await page.reload();
      await ready(page);
      assert.equal(await value(page, "vary-seed"), seed);
      await setValue(page, "sentence", sentence);
      await page.click("#split");
      await page.waitForFunction((varied) => document.getElementById("result").value === varied, {}, varied);
      // What needs the model names itself, and what does not goes on.
      await setValue(page, "only", "精神");
      await page.$eval("#one-per-word", (box) => box.click());
      await page.click("#split");
      await waitText(page, "status", "“每个词只拆一个字”需要先联网使用一次");
      await page.$eval("#one-per-word", (box) => box.click());
      await setValue(page, "only", "");
      await page.click("#split");
      await page.waitForFunction((varied) => document.getElementById("result").value === varied && document.getElementById("status").textContent === "", {}, varied);
      assert.ok(!own.requests.some((url) => /join-model/.test(url)), "the model was never asked for");
      // Only 每个词只拆一个字's own try at the model, offline, fails to load.
      assert.deepEqual(errors.filter((error) => !/join-model|ERR_FAILED/.test(error)), []);
      await context.close();
    });

    test("the sentence is kept across reloads, an empty one too", async () => {
      const { page, context } = await open();
      await ready(page);
      assert.equal(await value(page, "sentence"), "拆功，阴阳，请让精神好，骆驼，难捉狗", "nothing kept: the example");
      const keptAs = (text) => page.waitForFunction((text) => localStorage.getItem("zelk.sentence") === text, {}, text);
      await setValue(page, "sentence", "请让精神好\n骆驼");
      await keptAs("请让精神好\n骆驼");
      await page.reload();
      await ready(page);
      assert.equal(await value(page, "sentence"), "请让精神好\n骆驼");
      await setValue(page, "sentence", "");
      await keptAs("");
      await page.reload();
      await ready(page);
      assert.equal(await value(page, "sentence"), "");
      await context.close();
    });

    test("on a phone the result stands under the buttons and the options fold", async () => {
      const { page, context } = await open();
      await page.setViewport({ width: 390, height: 844 });
      await ready(page);
      const place = (id) => page.$eval(`#${id}`, (element) => element.getBoundingClientRect().toJSON());
      const [split, ku, result] = [await place("split"), await place("ku"), await place("result")];
      assert.equal(ku.top, split.top, "库 stays on the buttons' row");
      assert.ok(result.top - split.bottom < 100, `the result starts ${result.top - split.bottom} px under the buttons`);
      assert.equal(await page.$eval("#options", (details) => details.open), false);
      assert.equal(await textOf(page, "options-summary"), "默认");
      await page.click("#options > summary");
      await setValue(page, "separator", " ");
      await page.click("#split");
      await waitText(page, "options-summary", "分隔符“ ”");
      // A bad 换法编号 is said beside the field, in view; 换一种 at the foot
      // of the options brings the result it changed into view.
      const inView = (id) => page.$eval(`#${id}`, (element) => {
        const box = element.getBoundingClientRect();
        return box.top >= 0 && box.bottom <= innerHeight;
      });
      await setValue(page, "sentence", text.slice(0, 2000));
      for (const seed of ["abc", "-1", "99999999999"]) {
        await page.evaluate(() => scrollTo(0, 0));
        await setValue(page, "vary-seed", seed);
        await page.click("#split");
        await page.waitForSelector("#vary-seed-fault");
        assert.equal(await textOf(page, "vary-seed-fault"), "换法编号只能写数字，0 到 4294967295（留空则不换）。", seed);
        assert.ok(await inView("vary-seed-fault"), `the message about ${seed} is in view`);
      }
      await setValue(page, "vary-seed", "");
      await page.click("#vary-new");
      await page.waitForFunction(() => document.getElementById("vary-seed").value !== "" && !document.body.hasAttribute("aria-busy"));
      assert.equal(await page.$("#vary-seed-fault"), null, "the next command clears the message");
      assert.ok(await inView("result"), "the varied result is in view");
      assert.equal(await value(page, "result"), cli(["--keep-markup", "--separator", " ", "--vary", await value(page, "vary-seed")], text.slice(0, 2000)));
      await page.setViewport({ width: 1000, height: 800 });
      await page.waitForFunction(() => document.getElementById("options").open);
      await context.close();
    });

    test("each command clears what an earlier one said", async () => {
      const { page, context } = await open();
      await ready(page);
      await page.click("#split");
      await page.waitForFunction(() => document.getElementById("result").value !== "");
      await page.click("#copy");
      await waitText(page, "status", "已复制");
      await page.click("#split");
      await page.waitForFunction(() => !document.body.hasAttribute("aria-busy") && !document.getElementById("status").textContent.includes("已复制"));
      await page.click("#ku");
      await setValue(page, "key", "林");
      await setValue(page, "value", "双木");
      await page.click("#save");
      await waitText(page, "panel-status", "保存成功");
      await page.click("#delete");
      await page.waitForFunction(() => !document.getElementById("confirm").hidden);
      assert.equal(await textOf(page, "panel-status"), "", "no 保存成功！ under the delete question");
      await context.close();
    });

    test("offline before any use, 还原 says it needs one use with a network; installed, it needs none", async () => {
      const own = await serve();
      const origin = `http://127.0.0.1:${own.server.address().port}`;
      const { page, context } = await open(`${origin}/index.html`);
      await ready(page);
      await page.evaluate(() => navigator.serviceWorker.ready);
      await page.waitForFunction(() => navigator.serviceWorker.controller !== null || (location.reload(), false), { polling: 2000 });
      await ready(page);
      // Installed: the first split fetches the model in the background.
      await page.evaluate(() => window.dispatchEvent(new Event("appinstalled")));
      await page.click("#split");
      await page.waitForFunction(async () => {
        for (const name of await caches.keys()) {
          const cache = await caches.open(name);
          if ((await cache.keys()).some((request) => /join-model-[0-9a-f]+\.bin$/.test(request.url))) return true;
        }
        return false;
      }, { polling: 200 });
      own.server.closeAllConnections();
      await new Promise((resolve) => own.server.close(resolve));
      await page.reload();
      await ready(page);
      assert.equal(await readBack(page, "讠青讠上米青礻申女子"), "请让精神好");
      await context.close();

      const other = await serve();
      const otherOrigin = `http://127.0.0.1:${other.server.address().port}`;
      const fresh = await open(`${otherOrigin}/index.html`);
      await ready(fresh.page);
      other.server.closeAllConnections();
      await new Promise((resolve) => other.server.close(resolve));
      await setValue(fresh.page, "sentence", "女子");
      await fresh.page.click("#join");
      await waitText(fresh.page, "status", "还原需要先联网使用一次");
      await fresh.context.close();
    });

    test("a narrow screen, nothing from another origin, no error in the console", async () => {
      host.requests.length = 0;
      const { page, context, errors } = await open();
      await page.setViewport({ width: 360, height: 800 });
      await ready(page);
      await page.click("#ku");
      assert.ok(await page.evaluate(() => document.documentElement.scrollWidth - document.documentElement.clientWidth) <= 0, "the page scrolls sideways at 360 px");
      for (const id of ["sentence", "result", "key", "value", "separator", "mark", "parts"]) {
        assert.ok(await page.$eval(`#${id}`, (element) => element.labels.length > 0 && element.labels[0].textContent.trim() !== ""), id);
      }
      assert.ok(host.requests.length > 0);
      assert.match(await page.$eval('meta[http-equiv="Content-Security-Policy"]', (meta) => meta.content), /default-src 'none'/);
      assert.deepEqual(errors, []);
      await context.close();
    });

    test("opened from disk: split and read back, no error in the console", async () => {
      const { page, context, errors } = await open(`file://${path.join(site, "index.html")}`);
      await ready(page);
      assert.equal(await readBack(page, "女子木木"), "好林");
      assert.deepEqual(errors, []);
      await context.close();
    });
  });
}
