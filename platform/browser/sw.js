// The page's service worker: one build of the page is kept as a unit, so the page opens and
// runs offline after a first visit. The build's files are put whole into a cache named after
// the build when this worker is installed (a build that does not fit is not kept at all),
// and the caches of other builds are dropped once it takes over; nothing is ever put in the
// cache file by file, so one build's vuk.js never meets another's vuk.wasm there.
//
// The files that change with a build carry their content's digest in their name
// (vuk.<digest>.wasm and so on, written by the build into the page and into this worker), so
// the copies the page has just loaded are this build's: the install takes them from the
// browser's own cache instead of downloading them again, and asks the server only about the
// others (index.html, the manifest, the icons), which it answers 304 when they have not
// changed. index.html must name this build's files (its own, which name the rest), or
// nothing is kept.
// The build's name and its files are stamped in below by stamp.mjs.
"use strict";

const kPrefix = "vuk-page-";
const kCache = kPrefix + "@VUK_BUILD@";
const kFiles = ["@VUK_FILES@"];
// The build's files the page names itself (its style, its loader and the first page; the
// loader names the program's).
const kNamedByPage = ["@VUK_PAGE_NAMES@"];
const kAddressed = /\.[0-9a-f]{16}\.[a-z]+$/;

self.addEventListener("install", (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(kCache);
    try {
      await cache.addAll(kFiles);
      // The page's files, named in it: those of this build, or of a newer one on the server
      // that this worker must not keep with its own.
      for (const page of ["./", "index.html"]) {
        const text = await (await cache.match(page)).text();
        if (!kNamedByPage.every((file) => text.includes(file))) {
          throw new Error("the server's page is of another build");
        }
      }
    } catch (error) {
      await caches.delete(kCache);  // too little room, the server went, another build: none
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

// A content-addressed file is its content for ever: the kept copy first. Anything else asks
// the network first (the browser revalidates what it has, so a new build is seen at once),
// and this build's kept copy when the network fails. A file is kept once whatever its
// address's options (?keys=... and the like).
self.addEventListener("fetch", (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== "GET" || url.origin !== self.location.origin) return;
  url.search = "";
  event.respondWith((async () => {
    const cache = await caches.open(kCache);
    if (kAddressed.test(url.pathname)) {
      const kept = await cache.match(url.href);
      if (kept) return kept;
    }
    try {
      return await fetch(request);
    } catch (error) {
      const kept = await cache.match(url.href);
      if (kept) return kept;
      throw error;
    }
  })());
});
