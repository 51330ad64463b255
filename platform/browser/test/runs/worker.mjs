// The service worker keeps one build as a unit: a new build on the server replaces the kept
// one whole, and the old one goes; a cache too small keeps nothing and the page still runs;
// a damaged vuk.wasm (forced into the cache) shows the failure box, not a blank page.
import { spawnSync } from "node:child_process";
import { readFileSync, rmSync, writeFileSync } from "node:fs";
import { join } from "node:path";

import { serve } from "../../serve.mjs";
import { args, check, compareCanvas, headlessShots, kIntroductionWait, kWaitMs, newPage,
        waitForSingleKeyWait, waitInPage } from "../support.mjs";

// The files the worker of `site` keeps, as its build names them (vuk.<digest>.wasm, ...).
function keptFiles(site) {
  const list = /const kFiles = \[([^\]]*)\]/.exec(readFileSync(join(site, "sw.js"), "utf8"))[1];
  return JSON.parse(`[${list}]`).filter((f) => f !== "./");
}

// The names of the page's caches and whether each holds every file of the page as `site`
// has it now (one build, whole).
async function pageCaches(page, site) {
  const files = keptFiles(site);
  const now = Object.fromEntries(files.map((f) => [f, readFileSync(join(site, f)).toString("base64")]));
  return page.evaluate(async (want) => {
    const names = (await caches.keys()).filter((n) => n.startsWith("vuk-page"));
    const whole = [];
    for (const name of names) {
      const cache = await caches.open(name);
      let same = true;
      for (const [file, bytes] of Object.entries(want)) {
        const kept = await cache.match(file);
        const data = kept ? new Uint8Array(await kept.arrayBuffer()) : null;
        let text = "";
        if (data) for (let i = 0; i < data.length; i += 8192) text += String.fromCharCode(...data.subarray(i, i + 8192));
        if (!data || btoa(text) !== bytes) same = false;
      }
      whole.push(same);
    }
    return { names, whole };
  }, now);
}

async function controlled(page) {
  await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    while (!navigator.serviceWorker.controller) await new Promise((r) => setTimeout(r, 20));
  });
}

export default async function run(browser) {
  const site = join(args.out, "worker-site");
  rmSync(site, { recursive: true, force: true });
  spawnSync("cp", ["-a", args.site, site]);
  const server = await serve(site);
  const own = `http://127.0.0.1:${server.address().port}/`;
  const page = await newPage(browser, "worker", { width: 800, height: 600 },
                             { errorsExpected: true });
  await page.goto(own);
  await waitForSingleKeyWait(page, kIntroductionWait);
  await controlled(page);
  const first = await pageCaches(page, site);
  check(first.names.length === 1 && first.whole[0],
        `worker: not one whole build kept (${JSON.stringify(first)})`);

  // A new build: another page and another worker, as a new build's are.
  writeFileSync(join(site, "index.html"),
                readFileSync(join(site, "index.html"), "utf8") + "<!-- a new build -->\n");
  const worker = readFileSync(join(site, "sw.js"), "utf8");
  writeFileSync(join(site, "sw.js"), worker.replace(/kPrefix \+ "[0-9a-f]+"/,
                                                    'kPrefix + "0123456789abcdef"'));
  await page.evaluate(async () => (await navigator.serviceWorker.getRegistration()).update());
  const kept = await page.evaluate(async (ms) => {
    const until = Date.now() + ms;
    let names = [];
    while (Date.now() < until) {
      names = (await caches.keys()).filter((n) => n.startsWith("vuk-page"));
      if (names.join() === "vuk-page-0123456789abcdef") break;
      await new Promise((r) => setTimeout(r, 20));
    }
    return names;
  }, kWaitMs);
  check(kept.join() === "vuk-page-0123456789abcdef",
        `worker: the old build's cache stays beside the new one (${kept})`);
  const second = await pageCaches(page, site);
  check(second.names.length === 1 && second.whole[0],
        `worker: the new build is not kept whole in place of the old (${JSON.stringify(second)})`);

  // Offline, a vuk.wasm that is not the build's in the cache (a damaged copy under its
  // name): the box says the page failed.
  server.closeAllConnections();
  await new Promise((resolve) => server.close(resolve));
  const wasm = keptFiles(site).find((f) => f.endsWith(".wasm"));
  await page.evaluate(async (name) => {
    const cache = await caches.open("vuk-page-0123456789abcdef");
    await cache.put(name, new Response(new Uint8Array([0, 97, 115, 109, 1, 0, 0, 0, 1]),
                                       { headers: { "Content-Type": "application/wasm" } }));
  }, wasm);
  await page.goto(own);
  await page.waitForSelector("#failed", { timeout: kWaitMs }).catch(() => {});
  const failed = await page.textContent("#failed").catch(() => "");
  check(failed.length > 0, "worker: a vuk.wasm of another build leaves the page blank");
  await page.close();

  // A quota too small for the build: nothing is kept, and the page runs all the same.
  const small = await serve(args.site);
  const origin = `http://127.0.0.1:${small.address().port}`;
  const tight = await newPage(browser, "worker: small quota", { width: 800, height: 600 });
  const cdp = await tight.context().newCDPSession(tight);
  await cdp.send("Storage.overrideQuotaForOrigin", { origin, quotaSize: 64 * 1024 });
  await tight.goto(`${origin}/?keys=x`);
  await waitInPage(tight, "the entry of YA with a small quota", () => window.vuk.waiting === "entry");
  // The worker's install, which fails, has had time enough.
  await tight.waitForTimeout(2000);
  const left = await tight.evaluate(async () => ({
    names: await caches.keys(),
    active: !!(await navigator.serviceWorker.getRegistration())?.active,
  }));
  check(!left.names.some((n) => n.startsWith("vuk-page")) && !left.active,
        `worker: a build that does not fit is kept in part (${JSON.stringify(left)})`);
  await compareCanvas(tight, headlessShots("quota", ["--keys", "x"], 3)(2), "worker: small quota");
  await tight.close();
  small.closeAllConnections();
  small.close();
}
