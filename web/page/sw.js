// The page's service worker: keeps the page's files, and the join model once
// fetched, so that after one visit the page loads, splits and reads back
// with the network gone. Each build is one set under a name of its own (the
// version below, a hash of the files), scoped to this copy of the page: a
// new build's worker takes its whole set, every file fetched past the
// browser's HTTP cache and checked against the build's list, before it
// serves anything; the old set of this copy goes only when no page of it is
// open, so that a page never mixes files of two builds, and other copies of
// the page on the same origin keep theirs.
// assemble.mjs fills in VERSION and FILES (address and SHA-256 of each).
"use strict";

const VERSION = "dev";
const FILES = [];
const PREFIX = `zelk-${self.registration ? self.registration.scope : self.location.href}-`;
const CACHE = PREFIX + VERSION;
// Kept when first fetched rather than at install: most visits never read
// text back, and the model is large (an installed app fetches it once after
// its first split, so that 还原 works offline). Its name carries the start of its
// SHA-256, checked before it is kept or served from the cache.
const MODEL = /\/join-model-([0-9a-f]{16})\.bin$/;

async function sha256(response) {
  const digest = await crypto.subtle.digest("SHA-256", await response.clone().arrayBuffer());
  return Array.from(new Uint8Array(digest), (byte) => byte.toString(16).padStart(2, "0")).join("");
}

// This build's file at url, from the host and not from the HTTP cache, as
// the build made it; anything else fails the installation.
async function fetchChecked({ url, sha256: expected }) {
  const response = await fetch(url, { cache: "reload" });
  if (!response.ok) throw new TypeError(`${url}: ${response.status}`);
  if ((await sha256(response)) !== expected) throw new TypeError(`${url} is not this build's`);
  return response;
}

self.addEventListener("install", (event) => {
  event.waitUntil(
    (async () => {
      const responses = await Promise.all(FILES.map(fetchChecked));
      const cache = await caches.open(CACHE);
      try {
        await Promise.all(FILES.map(({ url }, i) => cache.put(url, responses[i])));
      } catch (error) {
        await caches.delete(CACHE);
        throw error;
      }
    })(),
  );
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((names) => Promise.all(names.filter((name) => name.startsWith(PREFIX) && name !== CACHE).map((name) => caches.delete(name))))
      .then(() => self.clients.claim()),
  );
});

// Whether a model's bytes are those its name promises.
async function modelIsWhole(response, pathname) {
  return response.ok && (await sha256(response)).startsWith(MODEL.exec(pathname)[1]);
}

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  const { pathname } = new URL(request.url);
  event.respondWith(
    caches.open(CACHE).then(async (cache) => {
      const kept = await cache.match(request, { ignoreSearch: true });
      if (kept && !MODEL.test(pathname)) return kept;
      if (kept && (await modelIsWhole(kept, pathname))) return kept;
      if (kept) await cache.delete(request, { ignoreSearch: true });
      const response = await fetch(request);
      if (MODEL.test(pathname) && (await modelIsWhole(response, pathname))) await cache.put(request, response.clone());
      return response;
    }),
  );
});
