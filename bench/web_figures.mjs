// The web page's figures: the sizes of the built page (as a server sends them, compressed at
// build time), the bytes a first visit and an online visit again take from the server, the
// time from opening it to the introduction on screen (a first visit, against a blank canvas
// page of the same server, and a visit again), the CPU it takes while the introduction waits
// for a key, over 5 s: the main thread's busy time (Chromium's performance metrics) and the
// CPU time of all the browser's processes; and the lesson player's: going to any moment of
// the suggested run, to the last moment of a STEP 0.1 lesson (against the same WebAssembly in
// Node.js, --node), the moments a second the timeline shows when dragged, the ellipsograph
// stepped through after a jump against a fresh step, and a long entry typed by ?keys=; what
// if's: a value changed and the new lesson's same moment shown, and the new lessons a second a
// dragged value gives. Last,
// the table of the figures that have targets. bench/web_figures.sh builds the page and runs
// this.
//
// node bench/web_figures.mjs --site DIR --modules DIR [--runs N] [--node vuk_moments_node.js]
//   [--json FILE]: the figures with targets also written to FILE, for bench/run's table
import { existsSync, mkdtempSync, readFileSync, readdirSync, rmSync, statSync, writeFileSync }
  from "node:fs";
import { tmpdir } from "node:os";
import { spawnSync } from "node:child_process";
import { createRequire } from "node:module";
import { join, resolve } from "node:path";
import { parseArgs } from "node:util";

import { serve } from "../platform/browser/serve.mjs";

const kIdleSeconds = 5;
const { values: args } = parseArgs({
  options: { site: { type: "string" }, modules: { type: "string" }, runs: { type: "string" },
             node: { type: "string" }, json: { type: "string" } },
});
if (!args.site || !args.modules) {
  console.error("usage: node bench/web_figures.mjs --site DIR --modules DIR [--runs N]");
  process.exit(2);
}
const runs = Number(args.runs || 5);
const { chromium } = createRequire(join(resolve(args.modules), "index.js"))("playwright-core");

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const kib = (bytes) => `${(bytes / 1024).toFixed(1)} KiB`;

console.log("the built page (the sizes served: brotli where the build made it):");
let total = 0;
let totalPacked = 0;
const files = readdirSync(args.site).filter((name) => !/\.(br|gz)$/.test(name)).sort();
const packedSize = (name) => {
  const br = join(args.site, `${name}.br`);
  return existsSync(br) ? statSync(br).size : statSync(join(args.site, name)).size;
};
for (const name of files) {
  const bytes = statSync(join(args.site, name)).size;
  total += bytes;
  totalPacked += packedSize(name);
  console.log(`  ${name.padEnd(28)} ${kib(bytes).padStart(11)}  sent ${kib(packedSize(name)).padStart(10)}`);
}
console.log(`  ${"all".padEnd(28)} ${kib(total).padStart(11)}  sent ${kib(totalPacked).padStart(10)}`);
const browserFolder = new URL("../platform/browser/", import.meta.url);
const pageScripts = readdirSync(browserFolder).filter((name) => /^page(_\w+)?\.js$/.test(name));
const pageBytes = pageScripts.reduce((sum, name) => sum + statSync(new URL(name, browserFolder)).size, 0);
console.log(`  (vuk.js holds the page's script, page.js and its parts: ${kib(pageBytes)} of source)`);

// The moment the program's first page is on the canvas, on the page's own clock from its
// navigation: the build's picture of it drawn before the program runs (load.js), or the
// introduction's wait begun; looked for at every animation frame, so it is the frame that
// shows it. (The browser tests check that the picture is the program's page.)
const kWatch = () => {
  const look = () => {
    if ((window.vukFirstPage && window.vukFirstPage.drawn) ||
        (window.vuk && window.vuk.singleKeyWaits === 1)) {
      window.vukShownAt = performance.now();
    } else {
      requestAnimationFrame(look);
    }
  };
  requestAnimationFrame(look);
};

// The bytes the server sends, counted on its sockets.
const counted = (server) => {
  const sockets = new Set();
  let closed = 0;
  server.on("connection", (socket) => {
    sockets.add(socket);
    socket.on("close", () => {
      closed += socket.bytesWritten;
      sockets.delete(socket);
    });
  });
  return () => closed + [...sockets].reduce((sum, socket) => sum + socket.bytesWritten, 0);
};
const server = await serve(args.site);
const sent = counted(server);
const url = `http://127.0.0.1:${server.address().port}/`;
// A blank canvas page of the same server, for the first picture of a cold start: its canvas
// filled at once, the frame that shows it noted as the page's own is.
const blankSite = mkdtempSync(join(tmpdir(), "vuk-blank-"));
writeFileSync(join(blankSite, "index.html"), "<!doctype html><canvas width=640 height=480></canvas>" +
  "<script>document.querySelector('canvas').getContext('2d').fillRect(0, 0, 640, 480);" +
  "requestAnimationFrame(() => { window.vukShownAt = performance.now(); });</script>\n");
const blankServer = await serve(blankSite);
const blankUrl = `http://127.0.0.1:${blankServer.address().port}/`;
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
const blank = [];
const firstBytes = [];
const againBytes = [];
const mainThread = [];
const processes = [];
for (let run = 0; run < runs; run++) {
  // The blank page's first picture and the page's, each in a fresh profile, one after the
  // other.
  const blankContext = await browser.newContext({ viewport: { width: 1280, height: 900 } });
  const blankPage = await blankContext.newPage();
  await blankPage.goto(blankUrl);
  await blankPage.waitForFunction(() => window.vukShownAt !== undefined, null, { timeout: 30000 });
  blank.push(await blankPage.evaluate(() => window.vukShownAt));
  await blankContext.close();
  const context = await browser.newContext({ viewport: { width: 1280, height: 900 } });
  await context.addInitScript(kWatch);
  const page = await context.newPage();
  for (const [times, bytes] of [[first, firstBytes], [again, againBytes]]) {
    const before = sent();
    await page.goto(url);
    await page.waitForFunction(() => window.vukShownAt !== undefined, null, { timeout: 30000 });
    times.push(await page.evaluate(() => window.vukShownAt));
    // The service worker's install, after the first visit, is part of it.
    await page.evaluate(async () => {
      await navigator.serviceWorker.ready;
      while (!navigator.serviceWorker.controller) await new Promise((r) => setTimeout(r, 20));
    });
    await page.waitForTimeout(300);
    bytes.push(sent() - before);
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
// Stepping forward through the ellipsograph after a jump to its start, against a fresh step
// (a jump to the moment before, then the step), over the same moments.
const ellipsographPositions = Number(/^\| `ellipsograph_positions` \| (\d+) \|/m
  .exec(readFileSync(new URL("../examples/suggested.md", import.meta.url), "utf8"))[1]);
const firstPosition = known - 1 - ellipsographPositions;  // the end is the last moment
const positions = [...Array(known - 2 - firstPosition).keys()].map((i) => firstPosition + 1 + i);
await goTo(suggested.page, [0, firstPosition]);
const stepped = await goTo(suggested.page, positions);
const fresh = [];
for (const m of positions.filter((_, i) => i % 8 === 0)) {
  await goTo(suggested.page, [0, m - 1]);
  fresh.push((await goTo(suggested.page, [m]))[0]);
}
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

// A long entry typed by the page's address: the time from opening it to its wait.
const longEntry = [];
for (let run = 0; run < Math.min(runs, 3); run++) {
  const context = await browser.newContext({ viewport: { width: 1280, height: 900 } });
  const page = await context.newPage();
  const start = Date.now();
  await page.goto(`${url}?keys=${encodeURIComponent("{x*10000}")}`);
  await page.waitForFunction(() => window.vuk && window.vuk.waiting === "entry", null,
                             { timeout: 60000, polling: 5 });
  longEntry.push(Date.now() - start);
  await context.close();
}

// The same WebAssembly in Node.js, without the page: the last moment of STEP 0.1.
let nodeToEnd = NaN;
if (args.node) {
  const out = spawnSync(process.execPath, [args.node, "5"], { encoding: "utf8" }).stdout;
  const found = /step0\.1 moments \d+ last ([\d.]+)/.exec(out);
  if (found) nodeToEnd = Number(found[1]);
}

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
const slowestChange = async (lesson, at, changes) => {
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
const apAtEnd = await slowestChange("200,60,5,100", "end", [[3, "104.4"]]);
const atBase40 = await slowestChange("200,60,5,100", "base-40",
                                     [[0, "150"], [1, "90"], [2, "4"]]);
const fineAtEnd = await slowestChange("200,60,0.5,100", "end",
                                      [[0, "150"], [1, "90"], [2, "0.6"]]);
const dragging = await whatIfPage("200,60,5,100", "base-40");
const dragStarted = Date.now();
for (let xb = 0; xb <= 100; xb += 2) await change(dragging.page, 1, String(xb));
const lessonsASecond = 51 / ((Date.now() - dragStarted) / 1000);
await dragging.context.close();

await browser.close();
server.close();
blankServer.close();
rmSync(blankSite, { recursive: true, force: true });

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

// The figures with their targets, one line each.
const rows = [];
const row = (figure, measured, target, within) => rows.push([figure, measured, target,
                                                            within ? "ok" : "MISSED"]);
const keptFiles = JSON.parse(`[${/const kFiles = \[([^\]]*)\]/
  .exec(readFileSync(join(args.site, "sw.js"), "utf8"))[1]}]`).filter((f) => f !== "./");
const ownBytes = keptFiles.reduce((sum, f) => sum + packedSize(f), 0) + packedSize("sw.js");
const firstRatio = median(firstBytes) / ownBytes;
row(`first visit: bytes sent (the page's own, compressed: ${kib(ownBytes)})`,
    `${kib(median(firstBytes))} (${firstRatio.toFixed(2)}x)`, "<= 1.05x", firstRatio <= 1.05);
row("online visit again: bytes sent", kib(median(againBytes)), "<= 10 KiB",
    median(againBytes) <= 10 * 1024);
const pictureRatio = median(first) / median(blank);
row(`first picture of a cold start (blank canvas page ${median(blank).toFixed(0)} ms)`,
    `${median(first).toFixed(0)} ms (${pictureRatio.toFixed(2)}x)`, "<= 1.5x",
    pictureRatio <= 1.5);
const replay = median(toEnd);
const replayRatio = replay / nodeToEnd;
row(`replay to the last moment of STEP 0.1 (node ${nodeToEnd.toFixed(0)} ms)`,
    `${replay.toFixed(0)} ms (${replayRatio.toFixed(2)}x)`, "<= 1.6x, <= 150 ms",
    replayRatio <= 1.6 && replay <= 150);
row("timeline dragged over the suggested run", `${dragged.toFixed(0)} moments/s`, ">= 60",
    dragged >= 60);
const late = median(stepped.slice(-20));
const stepRatio = late / median(fresh);
row(`ellipsograph stepped after a jump, last 20 (fresh step ${median(fresh).toFixed(1)} ms)`,
    `${late.toFixed(1)} ms (${stepRatio.toFixed(2)}x)`, "<= 1.5x", stepRatio <= 1.5);
row("?keys={x*10000} to its wait", `${median(longEntry)} ms`, "<= 1000 ms",
    median(longEntry) <= 1000);
row("what if: AP changed at the end of the suggested lesson", `${apAtEnd.toFixed(1)} ms`,
    "<= 60 ms", apAtEnd <= 60);
row("what if: YA, XB or STEP changed at base 40, slowest", `${atBase40.toFixed(1)} ms`,
    "<= 60 ms", atBase40 <= 60);
row("what if: YA, XB or STEP changed at the end of STEP 0.5, slowest",
    `${fineAtEnd.toFixed(0)} ms`, "<= 300 ms", fineAtEnd <= 300);
row("what if: XB dragged at base 40", `${lessonsASecond.toFixed(0)} lessons/s`, ">= 20",
    lessonsASecond >= 20);
console.log("the figures and their targets:");
const widths = [0, 1, 2].map((i) => Math.max(...rows.map((r) => r[i].length)));
for (const r of rows) console.log(`  ${r.map((c, i) => (i < 3 ? c.padEnd(widths[i]) : c)).join("  ")}`);
if (args.json) {
  writeFileSync(args.json, JSON.stringify(rows.map((r) => ({
    figure: r[0], measured: r[1], target: r[2], within: r[3] === "ok" }))));
}
