// The browser test of the web page: Debian's chromium, driven by playwright-core, runs the
// built page served on 127.0.0.1, and the canvas is compared with the headless shots of the
// same keys. The building and the installing are platform/browser/test/run.sh's.
//
// node browser_test.mjs --site DIR --vuk BINARY --modules DIR --out DIR
import { spawnSync } from "node:child_process";
import { mkdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { createRequire } from "node:module";
import { join } from "node:path";
import { fileURLToPath } from "node:url";
import { parseArgs } from "node:util";

import { serve } from "../serve.mjs";
import { readIndexedPng, writeRgbaPng } from "./png.mjs";

const kWidth = 640;
const kHeight = 480;
const kChromiumFlags = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                        "--disable-background-networking", "--disable-component-update",
                        "--disable-sync"];
const kWaitMs = 30000;  // the longest any single step may take

// The suggested run: examples/suggested.keys, characters and line breaks to be typed as they
// stand, cut into the introduction's key with the entries of YA, XB and STEP, the keys of the
// two waiting sweeps and the entry of AP; and the counts that examples/suggested.md states.
const kExamples = new URL("../../../examples/", import.meta.url);
const kSuggestedKeysFile = fileURLToPath(new URL("suggested.keys", kExamples));
const kCounts = Object.fromEntries(
  [...readFileSync(new URL("suggested.md", kExamples), "utf8")
    .matchAll(/^\| `([a-z_]+)` \| (\d+) \|/gm)].map((m) => [m[1], Number(m[2])]));
const kSuggested = (() => {
  const keys = readFileSync(kSuggestedKeysFile, "utf8");
  let start = 0;
  for (let line = 0; line < 3; line++) start = keys.indexOf("\n", start) + 1;
  const sweepsEnd = start + kCounts.presses;
  return { start: keys.slice(0, start), sweeps: keys.slice(start, sweepsEnd),
           ap: keys.slice(sweepsEnd) };
})();
// The single-key waits compared: the introduction, the first, a middle and the last position
// of each key-driven sweep, and (kept on screen by ?hold) the final picture.
const kIntroductionWait = 1;
const kComparedWaits = [1, 2, 1 + Math.floor(kCounts.last_fixed_shot / 2),
                        kCounts.last_fixed_shot, kCounts.last_fixed_shot + 1,
                        kCounts.last_moving_shot];
const kFinalWait = kCounts.final_shot;

const { values: args } = parseArgs({
  options: { site: { type: "string" }, vuk: { type: "string" },
             modules: { type: "string" }, out: { type: "string" } },
});
for (const name of ["site", "vuk", "modules", "out"]) {
  if (!args[name]) {
    console.error(`browser_test: --${name} is missing`);
    process.exit(2);
  }
}
const { chromium } = createRequire(join(args.modules, "index.js"))("playwright-core");
rmSync(args.out, { recursive: true, force: true });
mkdirSync(args.out, { recursive: true });

let passed = 0;
let failed = 0;
const problems = [];

function check(condition, what) {
  if (!condition) problems.push(what);
  return condition;
}

// --- the headless shots of the same keys --------------------------------------------------

// The keys of the typed texts: "\n" is Enter, "\b" Backspace, "\t" Tab, "\u2191" the Up arrow.
const kKeyNames = { "\n": "Enter", "\b": "Backspace", "\t": "Tab", "\u2191": "ArrowUp" };
const kScriptNames = { "\b": "{Backspace}", "\t": "{Tab}", "\u2191": "{Up}" };

function keyScript(texts) {
  return [...texts.join("")].map((ch) => kScriptNames[ch] ?? ch).join("");
}

// The shots of a headless run with `keys` (["--keys", SCRIPT] or ["--keys-file", FILE]).
function headlessShots(name, keys, expectedStatus) {
  const dir = join(args.out, `${name}-shots`);
  rmSync(dir, { recursive: true, force: true });
  const run = spawnSync(args.vuk, ["--headless", ...keys, "--shots", dir], { encoding: "utf8" });
  if (run.status !== expectedStatus) {
    throw new Error(`${args.vuk} --headless (${name}) exited ${run.status}, not ` +
                    `${expectedStatus}: ${run.stderr}`);
  }
  return (wait) => readIndexedPng(readFileSync(join(dir, `${String(wait).padStart(4, "0")}.png`)));
}

// --- the page -------------------------------------------------------------------------------

function chromiumOnPath() {
  for (const name of ["chromium", "chromium-browser"]) {
    const found = spawnSync("sh", ["-c", `command -v ${name}`], { encoding: "utf8" });
    if (found.status === 0) return found.stdout.trim();
  }
  throw new Error("no chromium on PATH: install the Debian package chromium");
}

async function canvasPixels(page) {
  const base64 = await page.evaluate(() => {
    const canvas = document.getElementById("screen");
    const bytes = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
    let text = "";
    for (let i = 0; i < bytes.length; i += 0x8000) {
      text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    }
    return btoa(text);
  });
  return Buffer.from(base64, "base64");
}

// Compares the canvas with a picture; on a difference writes the canvas and a diff (wrong
// pixels magenta, the rest dimmed) next to the shots.
async function compareCanvas(page, expected, label) {
  const actual = await canvasPixels(page);
  let wrong = 0;
  const diff = Buffer.alloc(actual.length);
  for (let i = 0; i < actual.length; i += 4) {
    const same = actual[i] === expected.rgba[i] && actual[i + 1] === expected.rgba[i + 1] &&
                 actual[i + 2] === expected.rgba[i + 2];
    if (!same) wrong++;
    diff[i] = same ? actual[i] >> 2 : 255;
    diff[i + 1] = same ? actual[i + 1] >> 2 : 0;
    diff[i + 2] = same ? actual[i + 2] >> 2 : 255;
    diff[i + 3] = 255;
  }
  if (wrong > 0) {
    const stem = join(args.out, label.replace(/[^a-z0-9]+/gi, "-"));
    writeFileSync(`${stem}-canvas.png`, writeRgbaPng(kWidth, kHeight, actual));
    writeFileSync(`${stem}-diff.png`, writeRgbaPng(kWidth, kHeight, diff));
    console.log(`  ${label}: ${wrong} pixels differ; see ${stem}-canvas.png and -diff.png`);
  }
  return check(wrong === 0, `${label}: the canvas differs from the headless shot`);
}

// A page of the test, whose script errors and console errors are problems of `label`.
async function newPage(browser, label, viewport) {
  const page = await browser.newPage({ viewport });
  page.on("pageerror", (error) => problems.push(`${label}: page error: ${error.message}`));
  page.on("console", (message) => {
    if (message.type() === "error") problems.push(`${label}: console: ${message.text()}`);
  });
  return page;
}

function status(page) {
  return page.evaluate(() => ({ ...window.vuk }));
}

// Waits for `condition(arg)` in the page; a time-out says what the page was doing.
async function waitInPage(page, what, condition, arg) {
  try {
    await page.waitForFunction(condition, arg, { timeout: kWaitMs, polling: 5 });
  } catch (error) {
    const state = await page.evaluate(() => ({ ...window.vuk,
                                               focus: document.activeElement?.id || "none" }))
      .catch(() => "the page is gone");
    throw new Error(`waiting for ${what}: ${error.message.split("\n")[0]}; the page: ` +
                    JSON.stringify(state));
  }
}

// Waits until the program waits for a key after `afterWaits` waits of this run.
async function nextWait(page, afterWaits) {
  await waitInPage(page, `wait ${afterWaits + 1}`,
                   (n) => window.vuk.waiting !== "" && window.vuk.waits > n, afterWaits);
  return status(page);
}

// Types `text` one key at each wait of the program, as the headless run presses them.
async function typeAtWaits(page, text) {
  const s = await status(page);
  let seen = s.waiting ? s.waits - 1 : s.waits;
  for (const ch of text) {
    seen = (await nextWait(page, seen)).waits;
    await page.keyboard.press(kKeyNames[ch] ?? ch);
  }
}

async function waitForSingleKeyWait(page, n) {
  await waitInPage(page, `single-key wait ${n}`, (count) =>
    window.vuk.waiting === "key" && window.vuk.singleKeyWaits === count, n);
}

// The empty text display: black, with the cursor (light grey) on the two bottom pixel lines
// of the first cell.
function emptyTextDisplay() {
  const rgba = Buffer.alloc(kWidth * kHeight * 4);
  for (let i = 3; i < rgba.length; i += 4) rgba[i] = 255;
  for (const y of [14, 15]) {
    for (let x = 0; x < 8; x++) rgba.fill(170, (y * kWidth + x) * 4, (y * kWidth + x) * 4 + 3);
  }
  return { rgba };
}

async function checkEnd(page, kind, label) {
  await waitInPage(page, "the end", () => window.vuk.end !== "");
  const s = await status(page);
  check(s.end === kind, `${label}: the run ended "${s.end}", not "${kind}"`);
  await compareCanvas(page, emptyTextDisplay(), `${label}: the empty text display`);
  const offer = await page.evaluate(() => ({
    shown: !document.getElementById("ended").hidden,
    focused: document.activeElement?.id,
    text: document.getElementById("again").textContent,
  }));
  check(offer.shown && offer.focused === "again" && offer.text.length > 0,
        `${label}: the way to run again is not shown and focused (${JSON.stringify(offer)})`);
}

// --- the runs ---------------------------------------------------------------------------------

// The suggested values through to the end, the final picture kept by ?hold.
async function suggestedRun(browser, url) {
  const shot = headlessShots("suggested", ["--keys-file", kSuggestedKeysFile], 0);
  const page = await newPage(browser, "suggested", { width: 1300, height: 1000 });
  await page.goto(`${url}?hold`);
  await waitForSingleKeyWait(page, kIntroductionWait);
  check(await page.evaluate(() => document.activeElement?.id) === "screen",
        "suggested: the canvas has no focus when the page opens");
  const scale = await page.evaluate(() => document.getElementById("screen").style.width);
  check(scale === "1280px", `suggested: the canvas is ${scale} wide, not 2 x 640 px`);
  await compareCanvas(page, shot(1), "suggested: introduction page");
  await typeAtWaits(page, kSuggested.start);

  // Shot n waits for key n - 2 of the sweeps.
  for (let wait = 2; wait < kFinalWait; wait++) {
    await waitForSingleKeyWait(page, wait);
    if (kComparedWaits.includes(wait)) {
      await compareCanvas(page, shot(wait), `suggested: single-key wait ${wait}`);
    }
    const key = kSuggested.sweeps[wait - 2];
    await page.keyboard.press(kKeyNames[key] ?? key);
  }

  // The ellipsograph runs without waits: every one of its positions (as many as the fixed
  // centrode's) gets a frame.
  const framesBefore = (await status(page)).presents;
  const sweepStart = Date.now();
  await typeAtWaits(page, kSuggested.ap);
  await waitForSingleKeyWait(page, kFinalWait);
  const frames = (await status(page)).presents - framesBefore;
  console.log(`  the ellipsograph: ${frames} frames in ${((Date.now() - sweepStart) / 1000).toFixed(2)} s`);
  check(frames >= kCounts.fixed_positions, `suggested: the ellipsograph showed ${frames} ` +
        `frames, fewer than its ${kCounts.fixed_positions} positions`);
  await compareCanvas(page, shot(kFinalWait), "suggested: the final picture (held)");
  await page.keyboard.press("x");
  await checkEnd(page, "normal", "suggested");
  await page.close();
}

// YA = 0 stops with "Division by zero"; after its key wait the end, then a run again. YA is
// typed as 9, a Backspace, a Tab (blanks, which the reading skips), the Up arrow, which only
// beeps, and 0: neither Backspace nor Tab may leave the page or its canvas.
async function errorRun(browser, url) {
  const entries = ["x", "9\b\t\u21910\n", "60\n", "5\n"];
  const shot = headlessShots("error", ["--keys", keyScript([...entries, "x"])], 1);
  const page = await newPage(browser, "error", { width: 800, height: 600 });
  await page.goto(url);
  await waitForSingleKeyWait(page, kIntroductionWait);
  const before = await page.evaluate(() => {
    window.vukMarker = "still here";
    return { url: location.href, history: history.length };
  });
  await typeAtWaits(page, entries.join(""));
  await waitForSingleKeyWait(page, 2);
  const after = await page.evaluate(() => ({ url: location.href, history: history.length,
                                             marker: window.vukMarker,
                                             focused: document.activeElement?.id }));
  check(after.url === before.url && after.history === before.history &&
        after.marker === "still here", `error: Backspace left the page (${after.url})`);
  check(after.focused === "screen", `error: Tab moved the focus to "${after.focused}"`);
  check((await status(page)).beeps === 1, "error: the Up arrow in the entry did not beep");
  await compareCanvas(page, shot(2), "error: the key wait of the error stop");
  await page.keyboard.press("x");
  await checkEnd(page, "error", "error");
  check((await status(page)).message === "Division by zero",
        `error: the message is "${(await status(page)).message}"`);

  await page.click("#again");
  await waitForSingleKeyWait(page, kIntroductionWait);
  const s = await status(page);
  check(s.runs === 2 && s.end === "", "error: running again did not start a second run");
  check(await page.evaluate(() => document.activeElement?.id) === "screen",
        "error: the canvas has no focus in the second run");
  await compareCanvas(page, shot(1), "error: introduction page of the second run");
  await page.close();
}

const server = await serve(args.site);
const url = `http://127.0.0.1:${server.address().port}/`;
const browser = await chromium.launch({ executablePath: chromiumOnPath(), headless: true,
                                        args: kChromiumFlags });
let crashed = null;
try {
  for (const [name, run] of [["suggested values", suggestedRun], ["error stop", errorRun]]) {
    const started = Date.now();
    const before = problems.length;
    try {
      await run(browser, url);
    } catch (error) {
      problems.push(`${name}: ${error.message}`);
    }
    const ok = problems.length === before;
    if (ok) passed++;
    else failed++;
    console.log(`${ok ? "PASS" : "FAIL"} ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
  }
} catch (error) {
  crashed = error;
} finally {
  await browser.close();
  server.close();
}
for (const problem of problems) console.log(`  ${problem}`);
if (crashed) console.log(`  ${crashed.stack}`);
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed === 0 && !crashed ? 0 : 1);
