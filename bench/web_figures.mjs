// The web page's figures: the sizes of the built page (also gzip'd, as a server would send
// them), the time from opening it to the introduction on screen (a first visit and a visit
// again), and the CPU it takes while the introduction waits for a key, over 5 s: the main
// thread's busy time (Chromium's performance metrics) and the CPU time of all the browser's
// processes. bench/web_figures.sh builds the page and runs this.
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
const pageScript = new URL("../platform/browser/page.js", import.meta.url);
console.log(`  (vuk.js holds the page's script, page.js: ${kib(statSync(pageScript).size)} of source)`);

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
await browser.close();
server.close();

console.log(`start to the introduction on screen, median of ${runs}:`);
console.log(`  first visit ${median(first).toFixed(0)} ms, visit again ${median(again).toFixed(0)} ms`);
console.log(`waiting for a key, over ${kIdleSeconds} s, median of ${runs}:`);
console.log(`  the page's main thread busy ${(median(mainThread) * 100).toFixed(3)} % of the time`);
console.log(`  all the browser's processes ${(median(processes) * 100).toFixed(2)} % of a core ` +
            "(the headless browser's own work included)");
