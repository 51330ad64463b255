// The page's service worker: every file of the page is fetched from the network when it can
// be and kept, so the page opens and runs offline after a first visit.
"use strict";

const kCache = "vuk-page";
const kFiles = ["./", "index.html", "vuk.js", "vuk.wasm", "manifest.webmanifest",
                "icon-192.png", "icon-512.png", "icon-maskable-512.png"];

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(kCache).then((cache) => cache.addAll(kFiles))
    .then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(self.clients.claim());
});

// The network first, so a new build is seen at once; the kept copy when it fails. A file is
// kept once whatever its address's options (?keys=... and the like).
self.addEventListener("fetch", (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== "GET" || url.origin !== self.location.origin) return;
  url.search = "";
  event.respondWith((async () => {
    const cache = await caches.open(kCache);
    try {
      const response = await fetch(request);
      if (response.ok) await cache.put(url.href, response.clone());
      return response;
    } catch (error) {
      const kept = await cache.match(url.href);
      if (kept) return kept;
      throw error;
    }
  })());
});
