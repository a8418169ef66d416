// The page's service worker with the browser's caches stood in for: a build
// is one set, taken whole before it serves, and the sets of two builds
// never mix.
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import { test } from "node:test";
import vm from "node:vm";

import { site } from "./support.mjs";

// The caches of one origin, as CacheStorage keeps them.
class Caches {
  constructor() {
    this.stores = new Map();
  }
  async open(name) {
    if (!this.stores.has(name)) this.stores.set(name, new Map());
    const store = this.stores.get(name);
    const key = (request) => new URL(request.url ?? request, this.base).pathname;
    return {
      match: async (request) => store.get(key(request)),
      put: async (request, response) => void store.set(key(request), response),
      delete: async (request) => store.delete(key(request)),
    };
  }
  async keys() {
    return [...this.stores.keys()];
  }
  async delete(name) {
    return this.stores.delete(name);
  }
}

const response = (body, ok = true) => ({
  ok,
  body,
  status: ok ? 200 : 404,
  clone() {
    return this;
  },
  async arrayBuffer() {
    return typeof body === "string" ? new TextEncoder().encode(body).buffer : Uint8Array.from(body ?? []).buffer;
  },
});

// A worker of the built site at scope, as the browser runs it:
// {handlers, caches}. The host serves files (name: body); what it was asked,
// with the fetch's options, goes to requests.
function worker(caches, files, scope = "http://host/site/") {
  const handlers = {};
  const self = {
    location: new URL("sw.js", scope),
    registration: { scope },
    clients: { claim: async () => {} },
    addEventListener: (type, handler) => (handlers[type] = handler),
  };
  caches.base = scope;
  caches.requests = [];
  const fetch = async (url, options = {}) => {
    caches.requests.push({ url: url.url ?? url, cache: options.cache });
    const name = new URL(url.url ?? url, scope).pathname.slice(new URL(scope).pathname.length) || "index.html";
    return name in files ? response(files[name]) : response(null, false);
  };
  const source = fs.readFileSync(path.join(site, "sw.js"), "utf8");
  vm.runInNewContext(source, { self, caches, fetch, crypto: globalThis.crypto, URL, Promise, TypeError, Uint8Array, Array, console });
  return handlers;
}

async function run(handler, request) {
  let done;
  const event = { request, waitUntil: (promise) => (done = promise), respondWith: (promise) => (done = promise) };
  handler(event);
  return done;
}

const builtFiles = () => JSON.parse(/const FILES = (\[.*\]);/.exec(fs.readFileSync(path.join(site, "sw.js"), "utf8"))[1]);
const siteFile = (name) => fs.readFileSync(path.join(site, name));
const modelName = () => fs.readdirSync(site).find((name) => /^join-model-[0-9a-f]+\.bin$/.test(name));
// The host's files of this build, as they are in the site.
function builtSite() {
  const names = builtFiles().map(({ url }) => url).filter((url) => url !== "./");
  return Object.fromEntries([...names, modelName()].map((name) => [name, siteFile(name)]));
}
const get = (worker, url) => run(worker.fetch, { method: "GET", url });

test("a build's files are fetched past the HTTP cache, checked, and kept as one set", async () => {
  const files = builtFiles();
  const names = files.map(({ url }) => url);
  assert.ok(names.includes("app.js") && names.includes("zelk-engine.js") && names.includes("index.html"));
  assert.ok(!names.some((name) => name.startsWith("join-model")), "the model is kept when fetched, not before");
  assert.ok(files.every(({ sha256 }) => /^[0-9a-f]{64}$/.test(sha256)));
  const contents = builtSite();
  const caches = new Caches();
  const first = worker(caches, contents);
  await run(first.install);
  assert.ok(caches.requests.every((request) => request.cache === "reload"), "never from the HTTP cache");
  await run(first.activate);
  const [name] = await caches.keys();
  assert.match(name, /^zelk-http:\/\/host\/site\/-[0-9a-f]{16}$/);
  assert.equal((await get(first, "http://host/site/app.js")).body, contents["app.js"]);
  // The host changes under the page: what the worker kept is what it serves.
  const changed = { ...contents, "app.js": "app.js of the next build" };
  const again = worker(caches, changed);
  assert.equal((await get(again, "http://host/site/app.js")).body, contents["app.js"]);

  // A set that is not this build's, whole, is not installed: the old set stays.
  for (const broken of [changed, Object.fromEntries(Object.entries(contents).filter(([n]) => n !== "zelk-engine.js"))]) {
    const failed = worker(caches, broken);
    await assert.rejects(run(failed.install));
    assert.deepEqual(await caches.keys(), [name]);
  }
});

test("the model is kept only when it is whole, and a damaged copy is fetched again", async () => {
  const contents = builtSite();
  const model = modelName();
  const damaged = { ...contents, [model]: "<html>a host's error page</html>" };
  const caches = new Caches();
  const first = worker(caches, damaged);
  await run(first.install);
  await run(first.activate);
  const [name] = await caches.keys();
  assert.equal((await get(first, `http://host/site/${model}`)).body, damaged[model], "the page is told what came");
  assert.equal(caches.stores.get(name).has(`/site/${model}`), false, "but it is not kept");
  // A damaged copy already in the cache is dropped, and the whole one kept.
  caches.stores.get(name).set(`/site/${model}`, response("cut"));
  const mended = worker(caches, contents);
  assert.equal((await get(mended, `http://host/site/${model}`)).body, contents[model]);
  assert.equal(caches.stores.get(name).get(`/site/${model}`).body, contents[model]);
  assert.equal((await get(mended, `http://host/site/${model}`)).body, contents[model]);
});

test("a new build replaces its own copy's old set, and other copies keep theirs", async () => {
  const caches = new Caches();
  const contents = builtSite();
  const a = worker(caches, contents, "http://host/a/");
  await run(a.install);
  await run(a.activate);
  const old = "zelk-http://host/b/-0000000000000000";
  caches.stores.set(old, new Map([["/b/app.js", response("old app.js")]]));
  caches.stores.set("someone-else", new Map());
  const b = worker(caches, contents, "http://host/b/");
  await run(b.install);
  assert.ok((await caches.keys()).includes(old), "the old set serves until the new worker takes over");
  await run(b.activate);
  const names = await caches.keys();
  assert.ok(!names.includes(old));
  assert.equal(names.filter((n) => n.startsWith("zelk-http://host/a/")).length, 1, "the copy at /a/ keeps its set");
  assert.equal(names.filter((n) => n.startsWith("zelk-http://host/b/")).length, 1);
  assert.ok(names.includes("someone-else"), "other caches of the origin stay");
});
