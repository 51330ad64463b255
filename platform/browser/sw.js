// The page's service worker: one build of the page is kept as a unit, so the page opens and
// runs offline after a first visit. The build's files are fetched whole into a cache named
// after the build when this worker is installed (a build that does not fit is not kept at
// all), and the caches of other builds are dropped once it takes over; nothing is ever put
// in the cache file by file, so one build's vuk.js never meets another's vuk.wasm there.
// @VUK_BUILD@ is the build's own, stamped in by sw_stamp.cmake: a new build is a new worker.
"use strict";

const kPrefix = "vuk-page-";
const kCache = kPrefix + "@VUK_BUILD@";
const kFiles = ["./", "index.html", "page.css", "load.js", "vuk.js", "vuk.wasm",
                "manifest.webmanifest", "icon-192.png", "icon-512.png", "icon-maskable-512.png"];

self.addEventListener("install", (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(kCache);
    try {
      // From the server itself, not from the browser's HTTP cache: all of this build.
      await cache.addAll(kFiles.map((file) => new Request(file, { cache: "reload" })));
    } catch (error) {
      await caches.delete(kCache);  // too little room, or the server went: nothing half kept
      throw error;
    }
    await self.skipWaiting();
  })());
});

self.addEventListener("activate", (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith("vuk-page") && name !== kCache) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

// The network first, so a new build is seen at once; this build's kept copy when the network
// fails. A file is kept once whatever its address's options (?keys=... and the like).
self.addEventListener("fetch", (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== "GET" || url.origin !== self.location.origin) return;
  url.search = "";
  event.respondWith((async () => {
    try {
      return await fetch(request);
    } catch (error) {
      const kept = await (await caches.open(kCache)).match(url.href);
      if (kept) return kept;
      throw error;
    }
  })());
});
