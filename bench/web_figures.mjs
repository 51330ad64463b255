// The web page's figures: the sizes of the built page (also gzip'd, as a server would send
// them), the time from opening it to the introduction on screen (a first visit and a visit
// again), the CPU it takes while the introduction waits for a key, over 5 s: the main
// thread's busy time (Chromium's performance metrics) and the CPU time of all the browser's
// processes; and the lesson player's: going to any moment of the suggested run, to the last
// moment of a STEP 0.1 lesson, and the moments a second the timeline shows when dragged; and
// what if's: a value changed and the new lesson's same moment shown, and the new lessons a
// second a dragged value gives.
// bench/web_figures.sh builds the page and runs this.
//
// node bench/web_figures.mjs --site DIR --modules DIR [--runs N]
import { readFileSync, readdirSync, statSync } from "node:fs";
import { createRequire } from "node:module";
import { join, resolve } from "node:path";
import { parseArgs } from "node:util";
import { gzipSync } from "node:zlib";

import { serve } from "../platform/browser/serve.mjs";

const kIdleSeconds = 5;
const { values: args } = parseArgs({
  options: { site: { type: "string" }, modules: { type: "string" }, runs: { type: "string" } },
});
if (!args.site || !args.modules) {
  console.error("usage: node bench/web_figures.mjs --site DIR --modules DIR [--runs N]");
  process.exit(2);
}
const runs = Number(args.runs || 5);
const { chromium } = createRequire(join(resolve(args.modules), "index.js"))("playwright-core");

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const kib = (bytes) => `${(bytes / 1024).toFixed(1)} KiB`;

console.log("the built page:");
let total = 0;
let totalGzip = 0;
for (const name of readdirSync(args.site).sort()) {
  const bytes = statSync(join(args.site, name)).size;
  const gzip = gzipSync(readFileSync(join(args.site, name)), { level: 9 }).length;
  total += bytes;
  totalGzip += gzip;
  console.log(`  ${name.padEnd(22)} ${kib(bytes).padStart(11)}  gzip ${kib(gzip).padStart(10)}`);
}
console.log(`  ${"all".padEnd(22)} ${kib(total).padStart(11)}  gzip ${kib(totalGzip).padStart(10)}`);
const browserFolder = new URL("../platform/browser/", import.meta.url);
const pageScripts = readdirSync(browserFolder).filter((name) => /^page(_\w+)?\.js$/.test(name));
const pageBytes = pageScripts.reduce((sum, name) => sum + statSync(new URL(name, browserFolder)).size, 0);
console.log(`  (vuk.js holds the page's script, page.js and its parts: ${kib(pageBytes)} of source)`);

// The moment the introduction's wait began, on the page's own clock from its navigation:
// looked for at every animation frame, so it is the frame that shows it.
const kWatch = () => {
  const look = () => {
    if (window.vuk && window.vuk.singleKeyWaits === 1) window.vukShownAt = performance.now();
    else requestAnimationFrame(look);
  };
  requestAnimationFrame(look);
};

const server = await serve(args.site);
const url = `http://127.0.0.1:${server.address().port}/`;
const browser = await chromium.launch({
  executablePath: "/usr/bin/chromium", headless: true,
  args: ["--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
         "--disable-component-update", "--disable-sync"],
});
const browserCdp = await browser.newBrowserCDPSession();
const processCpu = async () => {
  const { processInfo } = await browserCdp.send("SystemInfo.getProcessInfo");
  return processInfo.reduce((sum, p) => sum + p.cpuTime, 0);
};

const first = [];
const again = [];
const mainThread = [];
const processes = [];
for (let run = 0; run < runs; run++) {
  const context = await browser.newContext({ viewport: { width: 1280, height: 900 } });
  await context.addInitScript(kWatch);
  const page = await context.newPage();
  for (const times of [first, again]) {
    await page.goto(url);
    await page.waitForFunction(() => window.vukShownAt !== undefined, null, { timeout: 30000 });
    times.push(await page.evaluate(() => window.vukShownAt));
  }
  const cdp = await context.newCDPSession(page);
  await cdp.send("Performance.enable");
  await page.waitForTimeout(500);
  const busy = async () => (await cdp.send("Performance.getMetrics")).metrics
    .find((m) => m.name === "TaskDuration").value;
  const busyBefore = await busy();
  const cpuBefore = await processCpu();
  await page.waitForTimeout(kIdleSeconds * 1000);
  mainThread.push((await busy() - busyBefore) / kIdleSeconds);
  processes.push((await processCpu() - cpuBefore) / kIdleSeconds);
  await context.close();
}
// The player. The time from the timeline's input to the moment shown: the page's player
// state is set by the program right after it has put the moment's picture on the canvas, and
// its setter notes when.
const kMomentWatch = () => {
  window.vukShownAt = {};
  const watch = () => {
    const state = window.vukPlayer;
    if (!state) return setTimeout(watch, 10);
    let current = state.current;
    Object.defineProperty(state, "current", {
      get: () => current,
      set: (value) => {
        current = value;
        window.vukShownAt[value] = performance.now();
      },
    });
  };
  watch();
};
// Goes to each of `moments` in turn (awaiting each), in the page; gives each one's time.
const goTo = (page, moments) => page.evaluate(async (list) => {
  const slider = document.getElementById("player-timeline");
  const times = [];
  for (const m of list) {
    delete window.vukShownAt[m];
    const start = performance.now();
    slider.value = String(m);
    slider.dispatchEvent(new Event("input"));
    while (window.vukShownAt[m] === undefined) await new Promise((r) => setTimeout(r, 0));
    times.push(window.vukShownAt[m] - start);
  }
  return times;
}, moments);
const playerPage = async (keys) => {
  const context = await browser.newContext({ viewport: { width: 1280, height: 900 } });
  await context.addInitScript(kMomentWatch);
  const page = await context.newPage();
  await page.goto(`${url}?keys=${encodeURIComponent(keys)}`);
  await page.waitForFunction(() => window.vukPlayer && window.vukPlayer.known > 0, null,
                             { timeout: 60000 });
  return { context, page };
};
const suggestedKeys = readFileSync(new URL("../examples/suggested.keys", import.meta.url), "utf8");
const suggested = await playerPage(suggestedKeys);
await suggested.page.waitForFunction(() => window.vuk.end === "normal", null, { timeout: 60000 });
const known = await suggested.page.evaluate(() => window.vukPlayer.known);
const every = [...Array(known).keys()];
const backwards = await goTo(suggested.page, [...every].reverse());  // each a fresh replay
const dragStart = Date.now();
await goTo(suggested.page, every);  // dragged from the start to the end, moment by moment
const dragged = known / ((Date.now() - dragStart) / 1000);
await suggested.context.close();

// (a letter a position: the address stays within what a server takes)
const fineKeys = `x200\n60\n0.1\n${"k".repeat(6284 + 3142)}100\n`;
const fine = await playerPage(fineKeys);
const fineKnown = await fine.page.evaluate(() => window.vukPlayer.known);
const toEnd = [];
for (let run = 0; run < Math.min(runs, 3); run++) {
  await goTo(fine.page, [0]);
  toEnd.push((await goTo(fine.page, [fineKnown - 1]))[0]);
}
await fine.context.close();

// What if: a value changed in its field and the new lesson shown at the same moment; the page
// says the new values once the program stands at that moment.
const change = (page, entry, value) => page.evaluate(async (c) => {
  const field = document.getElementById(`what-if-${c.id}`);
  const start = performance.now();
  field.value = c.value;
  field.dispatchEvent(new Event("change"));
  const shown = () => window.vuk.whatIf.values[c.entry] === c.value &&
                      (window.vuk.waiting !== "" || window.vuk.end !== "");
  while (!shown()) await new Promise((r) => setTimeout(r, 0));
  return performance.now() - start;
}, { entry: entry, id: ["ya", "xb", "step", "ap"][entry], value: value });
const whatIfPage = async (lesson, at) => {
  const context = await browser.newContext({ viewport: { width: 1280, height: 900 } });
  const page = await context.newPage();
  await page.goto(`${url}?lesson=${lesson}&at=${at}`);
  await page.waitForFunction(() => window.vuk.whatIf && window.vuk.whatIf.values[0] !== "",
                             null, { timeout: 60000 });
  return { context, page };
};
const slowest = async (lesson, at, changes) => {
  const times = [];
  for (const [entry, value] of changes) {
    const p = await whatIfPage(lesson, at);
    const each = [];
    for (let run = 0; run < Math.min(runs, 3); run++) {
      each.push(await change(p.page, entry, value));
      await change(p.page, entry, String(lesson.split(",")[entry]));
    }
    times.push(median(each));
    await p.context.close();
  }
  return Math.max(...times);
};
const apAtEnd = await slowest("200,60,5,100", "end", [[3, "104.4"]]);
const atBase40 = await slowest("200,60,5,100", "base-40", [[0, "150"], [1, "90"], [2, "4"]]);
const fineAtEnd = await slowest("200,60,0.5,100", "end", [[0, "150"], [1, "90"], [2, "0.6"]]);
const dragging = await whatIfPage("200,60,5,100", "base-40");
const dragStarted = Date.now();
for (let xb = 0; xb <= 100; xb += 2) await change(dragging.page, 1, String(xb));
const lessonsASecond = 51 / ((Date.now() - dragStarted) / 1000);
await dragging.context.close();

await browser.close();
server.close();

console.log(`start to the introduction on screen, median of ${runs}:`);
console.log(`  first visit ${median(first).toFixed(0)} ms, visit again ${median(again).toFixed(0)} ms`);
console.log(`waiting for a key, over ${kIdleSeconds} s, median of ${runs}:`);
console.log(`  the page's main thread busy ${(median(mainThread) * 100).toFixed(3)} % of the time`);
console.log(`  all the browser's processes ${(median(processes) * 100).toFixed(2)} % of a core ` +
            "(the headless browser's own work included)");
console.log("the lesson player, going to a moment by a fresh silent run of the kept keys:");
console.log(`  any of the ${known} moments of the suggested run: slowest ` +
            `${Math.max(...backwards).toFixed(1)} ms, median ${median(backwards).toFixed(1)} ms ` +
            "(target <= 50 ms)");
console.log(`  the last of the ${fineKnown} moments of STEP 0.1, from the introduction: ` +
            `median ${median(toEnd).toFixed(0)} ms of ${toEnd.length} (target <= 500 ms)`);
console.log(`  the timeline dragged over the suggested run: ${dragged.toFixed(0)} moments a ` +
            "second (target >= 20)");
console.log("what if, a value changed and the same moment of the new lesson shown:");
console.log(`  AP at the end of the suggested lesson: ${apAtEnd.toFixed(1)} ms (target <= 60 ms)`);
console.log(`  YA, XB or STEP at its base 40, slowest: ${atBase40.toFixed(1)} ms (target <= 60 ms)`);
console.log(`  YA, XB or STEP at the end of STEP 0.5, slowest: ${fineAtEnd.toFixed(0)} ms ` +
            "(target <= 300 ms)");
console.log(`  XB dragged at base 40: ${lessonsASecond.toFixed(0)} new lessons a second ` +
            "(target >= 20)");
