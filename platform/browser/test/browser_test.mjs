// The browser test of the web page: Debian's chromium, driven by playwright-core, runs the
// built page served on 127.0.0.1, and the canvas is compared with the headless shots of the
// same keys, whether typed, tapped or given by the page's address; around the canvas the
// status line, the text mirror, the end bar and its link, the words' language, the scaling,
// the phone and tablet layouts, the icons and the hidden page are checked.
// The building and the installing are platform/browser/test/run.sh's.
//
// node browser_test.mjs --site DIR --vuk BINARY --modules DIR --out DIR
import { spawnSync } from "node:child_process";
import { mkdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { createRequire } from "node:module";
import { join } from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";
import { parseArgs } from "node:util";

import { serve } from "../serve.mjs";
import { readIndexedPng, readPng, writeRgbaPng } from "./png.mjs";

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
// of each key-driven sweep; then the shot of the end, the final picture.
const kIntroductionWait = 1;
const kComparedWaits = [1, 2, 1 + Math.floor(kCounts.last_fixed_shot / 2),
                        kCounts.last_fixed_shot, kCounts.last_fixed_shot + 1,
                        kCounts.last_moving_shot];
const kEndShot = kCounts.final_shot;
const kLesson = {
  introduction: "vuk \u00B7 introduzione \u00B7 un tasto per proseguire",
  ya: "vuk \u00B7 YA: scrivi il numero e premi Invio",
  firstFixed: `vuk \u00B7 base 1/${kCounts.fixed_positions} \u00B7 un tasto per proseguire`,
  ap: "vuk \u00B7 AP: scrivi il numero e premi Invio",
  end: "vuk \u00B7 fine",
  held: "vuk \u00B7 fine \u00B7 un tasto per terminare",
};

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

// Compares a picture's pixels with another's; on a difference writes the picture and a diff
// (wrong pixels magenta, the rest dimmed) next to the shots.
function comparePixels(actual, expected, label) {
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
  return check(wrong === 0, `${label}: the picture differs from the headless shot`);
}

// A picture averaged down to `width` x `height` (fractional) screen pixels, read from
// (`dx`, `dy`) in them: each of the `outWidth` x `outHeight` pixels the mean of the page
// pixels whose centres fall in it.
function averagedDown(picture, width, height, dx, dy, outWidth, outHeight) {
  const sums = new Float64Array(outWidth * outHeight * 4);
  for (let y = 0; y < kHeight; y++) {
    const oy = Math.floor((y + 0.5) * height / kHeight - dy);
    if (oy < 0 || oy >= outHeight) continue;
    for (let x = 0; x < kWidth; x++) {
      const ox = Math.floor((x + 0.5) * width / kWidth - dx);
      if (ox < 0 || ox >= outWidth) continue;
      const o = (oy * outWidth + ox) * 4;
      const i = (y * kWidth + x) * 4;
      for (let c = 0; c < 3; c++) sums[o + c] += picture.rgba[i + c];
      sums[o + 3] += 1;
    }
  }
  const rgba = Buffer.alloc(outWidth * outHeight * 4);
  for (let o = 0; o < rgba.length; o += 4) {
    for (let c = 0; c < 3; c++) rgba[o + c] = sums[o + 3] ? sums[o + c] / sums[o + 3] : 0;
    rgba[o + 3] = 255;
  }
  return { width: outWidth, height: outHeight, rgba };
}

// The mean absolute difference of two pictures of one size, over every colour channel.
function meanDifference(a, b) {
  let total = 0;
  for (let i = 0; i < a.rgba.length; i += 4) {
    for (let c = 0; c < 3; c++) total += Math.abs(a.rgba[i + c] - b.rgba[i + c]);
  }
  return total / (a.width * a.height * 3);
}

async function compareCanvas(page, expected, label) {
  return comparePixels(await canvasPixels(page), expected, label);
}

// A page of the test, whose script errors and console errors are problems of `label`. Each
// page has a context of its own (a phone's screen and touch, JavaScript off).
async function newPage(browser, label, viewport, options = {}) {
  const { errorsExpected, ...contextOptions } = options;
  const context = await browser.newContext({ viewport, locale: "it-IT", ...contextOptions });
  const page = await context.newPage();
  page.on("pageerror", (error) => {
    if (!errorsExpected) problems.push(`${label}: page error: ${error.message}`);
  });
  page.on("console", (message) => {
    if (message.type() === "error" && !errorsExpected) {
      problems.push(`${label}: console: ${message.text()}`);
    }
  });
  page.on("close", () => context.close().catch(() => {}));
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

// Does `act(ch)` for each character of `text`, one at each wait of the program, as the
// headless run presses its keys.
async function atWaits(page, text, act) {
  const s = await status(page);
  let seen = s.waiting ? s.waits - 1 : s.waits;
  for (const ch of text) {
    seen = (await nextWait(page, seen)).waits;
    await act(ch);
  }
}

async function typeAtWaits(page, text) {
  await atWaits(page, text, (ch) => page.keyboard.press(kKeyNames[ch] ?? ch));
}

async function waitForSingleKeyWait(page, n) {
  await waitInPage(page, `single-key wait ${n}`, (count) =>
    window.vuk.waiting === "key" && window.vuk.singleKeyWaits === count, n);
}

async function lessonIs(page, text, label) {
  const shown = await page.evaluate(() => document.getElementById("status").textContent);
  check(shown === text, `${label}: the status line says "${shown}", not "${text}"`);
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

// The end: the bar with its text and its way to run again (focused), the canvas still the
// final picture of the run.
async function checkEnd(page, kind, finalPicture, label) {
  await waitInPage(page, "the end", () => window.vuk.end !== "");
  const s = await status(page);
  check(s.end === kind, `${label}: the run ended "${s.end}", not "${kind}"`);
  await compareCanvas(page, finalPicture, `${label}: the final picture kept at the end`);
  const bar = await page.evaluate(() => ({
    shown: !document.getElementById("ended").hidden,
    focused: document.activeElement?.id,
    text: document.getElementById("ended-text").textContent,
    again: document.getElementById("again").textContent,
    save: document.getElementById("save").textContent,
  }));
  check(bar.shown && bar.focused === "again" && bar.again === "Esegui di nuovo" &&
        bar.save === "Salva immagine",
        `${label}: the end bar is not shown with its buttons (${JSON.stringify(bar)})`);
  return bar.text;
}

// Save gives a 640 x 480 PNG of the final picture in the page's exact colours.
async function checkSavedPicture(page, finalPicture, label) {
  const [download] = await Promise.all([page.waitForEvent("download"), page.click("#save")]);
  const saved = readPng(readFileSync(await download.path()));
  check(saved.width === kWidth && saved.height === kHeight,
        `${label}: the saved picture is ${saved.width} x ${saved.height}`);
  if (saved.width === kWidth && saved.height === kHeight) {
    comparePixels(saved.rgba, finalPicture, `${label}: the saved picture`);
  }
  check(download.suggestedFilename().endsWith(".png"),
        `${label}: the saved picture is named ${download.suggestedFilename()}`);
}

// A key's keydown and whether anything on the page (the program) prevented its default. The
// test's own listener, last of all, prevents what would leave the page (a reload).
async function keyPrevented(page, key) {
  await page.evaluate(() => {
    window.vukKeys = [];
    if (window.vukKeyListener) return;
    window.vukKeyListener = (event) => {
      window.vukKeys.push(event.defaultPrevented);
      event.preventDefault();
    };
    window.addEventListener("keydown", window.vukKeyListener);
  });
  await page.keyboard.press(key);
  const seen = await page.evaluate(() => window.vukKeys);
  return seen[seen.length - 1];
}

// The bounding boxes of the canvas and of the controls on screen: each inside the viewport,
// neither over the other.
async function checkOnScreen(page, label) {
  const layout = await page.evaluate(() => {
    const box = (id) => document.getElementById(id).getBoundingClientRect().toJSON();
    return { canvas: box("screen"), controls: box("controls"), width: innerWidth,
             height: innerHeight, shown: !document.getElementById("controls").hidden };
  });
  const inside = (b) => b.left >= -0.5 && b.top >= -0.5 && b.right <= layout.width + 0.5 &&
                        b.bottom <= layout.height + 0.5 && b.width > 0 && b.height > 0;
  const apart = layout.canvas.bottom <= layout.controls.top + 0.5 ||
                layout.canvas.right <= layout.controls.left + 0.5;
  check(layout.shown && inside(layout.canvas) && inside(layout.controls) && apart,
        `${label}: the page and the controls are not both on screen (${JSON.stringify(layout)})`);
  return layout;
}

// --- the runs ---------------------------------------------------------------------------------

// The suggested values through to the end, in the sharp (whole-number) scale: the status
// line, the text mirror and the end bar on the way.
async function suggestedRun(browser, url) {
  const shot = headlessShots("suggested", ["--keys-file", kSuggestedKeysFile], 0);
  // room for twice the page and the bar's row of 44 px controls below it
  const page = await newPage(browser, "suggested", { width: 1300, height: 1020 },
                             { permissions: ["clipboard-read", "clipboard-write"] });
  await page.goto(`${url}?scale=sharp`);
  await waitForSingleKeyWait(page, kIntroductionWait);
  check(await page.evaluate(() => document.activeElement?.id) === "screen",
        "suggested: the canvas has no focus when the page opens");
  const scale = await page.evaluate(() => document.getElementById("screen").style.width);
  check(scale === "1280px", `suggested: the canvas is ${scale} wide, not 2 x 640 px`);
  await compareCanvas(page, shot(1), "suggested: introduction page");
  await lessonIs(page, kLesson.introduction, "suggested: introduction");
  check(!(await page.isVisible("#controls")), "suggested: on-screen keys without touch");

  await typeAtWaits(page, kSuggested.start.slice(0, 1));
  await nextWait(page, 1);
  await lessonIs(page, kLesson.ya, "suggested: entry of YA");
  await typeAtWaits(page, kSuggested.start.slice(1));

  // Shot n waits for key n - 2 of the sweeps.
  for (let wait = 2; wait < kEndShot; wait++) {
    await waitForSingleKeyWait(page, wait);
    if (kComparedWaits.includes(wait)) {
      await compareCanvas(page, shot(wait), `suggested: single-key wait ${wait}`);
    }
    if (wait === 2) {
      await lessonIs(page, kLesson.firstFixed, "suggested: first position");
      const mirror = await page.evaluate(() => document.getElementById("mirror").textContent);
      check(mirror.includes("LUNGHEZZA AB   = 208.8061") && mirror.includes("YA0 <100,200> =? 200"),
            `suggested: the text mirror lacks the result line: "${mirror}"`);
    }
    const key = kSuggested.sweeps[wait - 2];
    await page.keyboard.press(kKeyNames[key] ?? key);
  }

  // The ellipsograph runs without waits: every one of its positions (as many as the fixed
  // centrode's) gets a frame.
  const framesBefore = (await status(page)).presents;
  const sweepStart = Date.now();
  await typeAtWaits(page, kSuggested.ap);
  const endText = await checkEnd(page, "normal", shot(kEndShot), "suggested");
  const frames = (await status(page)).presents - framesBefore;
  console.log(`  the ellipsograph: ${frames} frames in ${((Date.now() - sweepStart) / 1000).toFixed(2)} s`);
  check(frames >= kCounts.fixed_positions, `suggested: the ellipsograph showed ${frames} ` +
        `frames, fewer than its ${kCounts.fixed_positions} positions`);
  check(endText === "La dimostrazione \u00E8 terminata.", `suggested: the end bar says "${endText}"`);
  await lessonIs(page, kLesson.end, "suggested: the end");
  await checkSavedPicture(page, shot(kEndShot), "suggested");

  // The run's link: copied and shown, its ?keys= the keys typed (the suggested run's own
  // file), and opened it plays the run again to the same final picture.
  await page.click("#copy-link");
  await waitInPage(page, "the run's link", () =>
    !document.getElementById("run-link").hidden);
  const link = await page.evaluate(async () => ({
    shown: document.getElementById("run-link").href,
    text: document.getElementById("run-link").textContent,
    copied: await navigator.clipboard.readText(),
  }));
  check(link.shown === link.text && link.shown === link.copied,
        `suggested: the link shown and copied differ (${JSON.stringify(link)})`);
  const linked = new URL(link.shown);
  check(linked.searchParams.get("keys") === readFileSync(kSuggestedKeysFile, "utf8") &&
        linked.searchParams.get("scale") === "sharp" && linked.pathname === new URL(url).pathname,
        `suggested: the link is not the page with the run's keys (${link.shown})`);
  const replay = await newPage(browser, "suggested: the run's link", { width: 800, height: 600 });
  await replay.goto(link.shown);
  await checkEnd(replay, "normal", shot(kEndShot), "suggested: the run's link");
  await replay.close();

  // The program's own end, the empty text display, is one click away, and back.
  await page.click("#end-screen");
  await compareCanvas(page, emptyTextDisplay(), "suggested: the empty end screen");
  await page.click("#end-screen");
  await compareCanvas(page, shot(kEndShot), "suggested: back to the final picture");
  await page.close();
}

// YA = 0 stops with "Division by zero"; ?hold keeps the last picture for a key, then the end
// bar says it was an error; then a run again. YA is typed as 9, a Backspace, a Tab (blanks,
// which the reading skips), the Up arrow, which only beeps, and 0: neither Backspace nor Tab
// may leave the page or its canvas, and the browser's shortcuts stay the browser's.
async function errorRun(browser, url) {
  const entries = ["x", "9\b\t\u21910\n", "60\n", "5\n"];
  const shot = headlessShots("error", ["--keys", keyScript([...entries, "x"])], 1);
  const page = await newPage(browser, "error", { width: 800, height: 600 },
                             { permissions: ["clipboard-read", "clipboard-write"] });
  await page.goto(`${url}?hold`);
  await waitForSingleKeyWait(page, kIntroductionWait);
  await typeAtWaits(page, entries[0]);
  await nextWait(page, 1);

  const waitsBefore = (await status(page)).waits;
  for (const key of ["Control+l", "Control+r", "F5", "F11", "F12", "Control+Shift+I"]) {
    check(await keyPrevented(page, key) === false, `error: ${key} was taken from the browser`);
  }
  check((await status(page)).waits === waitsBefore,
        "error: a browser shortcut reached the program");
  check(await keyPrevented(page, "Delete") === true,
        "error: a key of the program (Del) was left to the browser");

  const before = await page.evaluate(() => {
    window.vukMarker = "still here";
    return { url: location.href, history: history.length };
  });
  await typeAtWaits(page, entries.slice(1).join(""));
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
  await waitForSingleKeyWait(page, 3);
  await lessonIs(page, kLesson.held, "error: the held end");
  await compareCanvas(page, shot(3), "error: the held final picture");
  await page.keyboard.press("x");
  const endText = await checkEnd(page, "error", shot(3), "error");
  check((await status(page)).message === "Division by zero",
        `error: the message is "${(await status(page)).message}"`);
  check(endText.includes("errore") && endText.includes("Division by zero"),
        `error: the end bar says "${endText}"`);

  // The run's link has its keys by name where they have no character (the Del of the
  // shortcuts' check among them), and keeps ?hold.
  await page.click("#copy-link");
  await waitInPage(page, "the run's link", () => !document.getElementById("run-link").hidden);
  const linked = new URL(await page.textContent("#run-link"));
  const taken = `x{Del}${keyScript([...entries.slice(1), "x", "x"])}`;
  check(linked.searchParams.get("keys") === taken &&
        linked.searchParams.has("hold"), `error: the run's link is ${linked.href}`);

  await page.click("#again");
  await waitForSingleKeyWait(page, kIntroductionWait);
  const s = await status(page);
  check(s.runs === 2 && s.end === "", "error: running again did not start a second run");
  check(await page.evaluate(() => document.activeElement?.id) === "screen",
        "error: the canvas has no focus in the second run");
  check(await page.isHidden("#ended"), "error: the end bar stays in the second run");
  await compareCanvas(page, shot(1), "error: introduction page of the second run");

  // The focus taken away: the status line shows it, a click on the page gives it back.
  await page.evaluate(() => document.getElementById("screen").blur());
  await waitInPage(page, "the sign of the lost focus", () => window.vuk.focusLost);
  check(await page.isVisible("#focus-lost"), "error: no visible sign of the lost focus");
  await page.mouse.click(5, 5);
  await waitInPage(page, "the focus back", () => !window.vuk.focusLost);
  check(await page.isHidden("#focus-lost"), "error: the sign stays with the focus back");
  const regained = await status(page);
  check(regained.waiting === "key" && regained.singleKeyWaits === kIntroductionWait,
        "error: the click that gave the focus back was taken as a key");
  await page.mouse.click(5, 5);
  await waitInPage(page, "the click as a key", () => window.vuk.waiting === "entry");

  // Lost again, the control that says so gives the keys back: what is typed next reaches
  // the program.
  await page.evaluate(() => document.getElementById("screen").blur());
  await waitInPage(page, "the control of the lost focus", () => window.vuk.focusLost);
  const control = await page.textContent("#focus-lost");
  check(await page.isVisible("#focus-lost") && control.includes("clicca o tocca qui per scrivere"),
        `error: the control of the lost focus is not shown ("${control}")`);
  const waitsBefore2 = (await status(page)).waits;
  await page.keyboard.press("7");
  check((await status(page)).waits === waitsBefore2, "error: a key arrived without the focus");
  await page.click("#focus-lost");
  await waitInPage(page, "the focus back from the control", () => !window.vuk.focusLost);
  check(await page.isHidden("#focus-lost"), "error: the control stays with the focus back");
  await page.keyboard.press("7");
  await nextWait(page, waitsBefore2);
  await compareCanvas(page, headlessShots("focus", ["--keys", "\n7"], 3)(2),
                      "error: the key typed after the control");
  await page.close();
}

// The page's own words follow the browser's language, Italian or, for any other, English;
// ?lang= overrides it.
async function languageRun(browser, url) {
  const kCases = [
    { locale: "it-IT", query: "", english: false },
    { locale: "en-US", query: "", english: true },
    { locale: "de-DE", query: "", english: true },
    { locale: "en-US", query: "?lang=it", english: false },
    { locale: "it-IT", query: "?lang=en", english: true },
  ];
  for (const c of kCases) {
    const label = `language: ${c.locale}${c.query}`;
    const page = await newPage(browser, label, { width: 800, height: 600 }, { locale: c.locale });
    await page.goto(url + c.query);
    await waitForSingleKeyWait(page, kIntroductionWait);
    const words = await page.evaluate(() => ({
      lang: document.documentElement.lang,
      lesson: document.getElementById("status").textContent,
      again: document.getElementById("again").textContent,
      focus: document.getElementById("focus-lost").textContent,
    }));
    const expected = c.english
      ? { lang: "en", lesson: "vuk \u00B7 introduction \u00B7 press a key to go on",
          again: "Run again", focus: "\u26A0 click or tap here to type" }
      : { lang: "it", lesson: kLesson.introduction, again: "Esegui di nuovo",
          focus: "\u26A0 clicca o tocca qui per scrivere" };
    check(JSON.stringify(words) === JSON.stringify(expected),
          `${label}: the page says ${JSON.stringify(words)}`);
    await page.close();
  }
}

// A phone held upright: a tap on the page is the introduction's key, the entries are typed
// with the on-screen keys and in the entry field, and the picture is the headless one;
// "avanti" goes on; held sideways the page and the keys are still both on screen.
async function touchRun(browser, url) {
  const shot = headlessShots("touch", ["--keys", keyScript(["x", "2009\b\n", "60\n", "5\n", "\n"])], 3);
  const page = await newPage(browser, "touch", { width: 390, height: 844 },
                             { deviceScaleFactor: 3, isMobile: true, hasTouch: true });
  await page.goto(url);
  await waitForSingleKeyWait(page, kIntroductionWait);
  const upright = await checkOnScreen(page, "touch: upright");
  check(upright.canvas.width >= 389, `touch: the page is ${upright.canvas.width} px wide`);
  check(await page.isVisible("#next") && await page.isHidden("#entry-keys"),
        "touch: at a single-key wait the controls are not 'avanti' alone");
  await page.tap("#screen");
  await waitInPage(page, "the entry of YA", () => window.vuk.waiting === "entry");
  check(await page.isVisible("#entry-keys") && await page.isVisible("#entry"),
        "touch: the entry keys and field are not shown at an entry");
  check(await page.evaluate(() => document.getElementById("entry").inputMode) === "decimal",
        "touch: the entry field does not ask for a decimal keyboard");

  const tapKey = (key) => page.tap(`#entry-keys button[data-key="${key}"]`);
  const onScreen = { "\b": "Backspace", "\n": "Enter" };
  await atWaits(page, "2009\b\n", (ch) => tapKey(onScreen[ch] ?? ch));
  await page.tap("#entry");
  await atWaits(page, "60", (ch) => page.keyboard.type(ch));
  await atWaits(page, "\n", () => page.keyboard.press("Enter"));
  await atWaits(page, "5\n", (ch) => tapKey(onScreen[ch] ?? ch));
  await waitForSingleKeyWait(page, 2);
  await compareCanvas(page, shot(2), "touch: the first position after the typed entries");

  await page.tap("#next");
  await waitForSingleKeyWait(page, 3);
  await compareCanvas(page, shot(3), "touch: the position after 'avanti'");

  await page.setViewportSize({ width: 844, height: 390 });
  await page.waitForTimeout(100);
  await checkOnScreen(page, "touch: sideways");
  await page.close();
}

// A tablet held upright: the whole suggested run by touch alone, the entries on the
// on-screen keys, the fixed centrode's positions by "avanti", the moving one's by taps on
// the page, each sweep's first and last positions and the end the headless shots.
async function tabletRun(browser, url) {
  const shot = headlessShots("tablet", ["--keys-file", kSuggestedKeysFile], 0);
  const page = await newPage(browser, "tablet", { width: 820, height: 1180 },
                             { deviceScaleFactor: 2, isMobile: true, hasTouch: true });
  await page.goto(url);
  await waitForSingleKeyWait(page, kIntroductionWait);
  const layout = await checkOnScreen(page, "tablet");
  check(layout.canvas.width >= 819, `tablet: the page is ${layout.canvas.width} px wide`);
  await compareCanvas(page, shot(1), "tablet: introduction page");
  await page.tap("#screen");
  const onScreen = { "\n": "Enter" };
  const tapKey = (ch) => page.tap(`#entry-keys button[data-key="${onScreen[ch] ?? ch}"]`);
  await atWaits(page, kSuggested.start.slice(1), tapKey);
  const compared = [2, kCounts.last_fixed_shot, kCounts.last_fixed_shot + 1,
                    kCounts.last_moving_shot];
  for (let wait = 2; wait < kEndShot; wait++) {
    await waitForSingleKeyWait(page, wait);
    if (compared.includes(wait)) {
      await compareCanvas(page, shot(wait), `tablet: single-key wait ${wait}`);
    }
    await page.tap(wait <= kCounts.last_fixed_shot ? "#next" : "#screen");
  }
  await atWaits(page, kSuggested.ap, tapKey);
  await checkEnd(page, "normal", shot(kEndShot), "tablet");
  await page.close();
}

// The page's address: a key script played first (?keys, the --keys syntax), a key pressed
// at single-key waits after some seconds (?auto, the script giving the entries), a bad
// script said on the page.
async function linkRun(browser, url) {
  const page = await newPage(browser, "links", { width: 800, height: 600 });
  await page.goto(`${url}?keys=${encodeURIComponent("x200\n6{Ctrl+Break}")}`);
  await waitForSingleKeyWait(page, 2);
  await page.keyboard.press("x");
  const breakText = await checkEnd(page, "error", headlessShots(
    "break", ["--keys", "x200\n6{Ctrl+Break} "], 1)(3), "links: *Break*");
  check(breakText.includes("errore") && breakText.includes("*Break*"),
        `links: the end bar after *Break* says "${breakText}"`);

  const shot = headlessShots("auto", ["--keys-file", kSuggestedKeysFile], 0);
  const started = Date.now();
  // The introduction's key is --auto's: the script gives the entries of YA, XB and STEP.
  await page.goto(`${url}?auto=0.02&keys=${encodeURIComponent(kSuggested.start.slice(1))}`);
  await waitInPage(page, "the entry of AP after every position",
                   (n) => window.vuk.waiting === "entry" && window.vuk.singleKeyWaits === n,
                   1 + kCounts.presses);
  console.log(`  ?auto=0.02: ${kCounts.presses + 1} single-key waits in ` +
              `${((Date.now() - started) / 1000).toFixed(2)} s`);
  await lessonIs(page, kLesson.ap, "links: ?auto");
  await typeAtWaits(page, kSuggested.ap);
  await checkEnd(page, "normal", shot(kEndShot), "links: ?auto");

  // Hidden during the ellipsograph, the page stops drawing (no frame falls behind) and goes
  // on to the same end once shown again.
  await page.goto(`${url}?keys=${encodeURIComponent(kSuggested.start + kSuggested.sweeps)}`);
  await waitInPage(page, "the entry of AP",
                   (n) => window.vuk.waiting === "entry" && window.vuk.singleKeyWaits === n,
                   1 + kCounts.presses);
  await typeAtWaits(page, kSuggested.ap.slice(0, -1));
  const setHidden = (hidden) => page.evaluate((on) => {
    if (on) {
      const state = { hidden: true, visibilityState: "hidden" };
      for (const name of Object.keys(state)) {
        Object.defineProperty(document, name, { configurable: true, get: () => state[name] });
      }
    } else {
      delete document.hidden;
      delete document.visibilityState;
    }
    document.dispatchEvent(new Event("visibilitychange"));
  }, hidden);
  await setHidden(true);
  await typeAtWaits(page, kSuggested.ap.slice(-1));
  await page.waitForTimeout(200);
  const hiddenAt = await status(page);
  await page.waitForTimeout(500);
  const hiddenLater = await status(page);
  check(hiddenAt.hiddenPauses === 1 && hiddenLater.presents === hiddenAt.presents &&
        hiddenLater.end === "", `links: the hidden page went on drawing ` +
        `(${JSON.stringify([hiddenAt.presents, hiddenLater.presents, hiddenLater.hiddenPauses])})`);
  await setHidden(false);
  await checkEnd(page, "normal", shot(kEndShot), "links: hidden and shown again");
  const shownFrames = (await status(page)).presents - hiddenAt.presents;
  check(shownFrames >= kCounts.fixed_positions - 2,
        `links: shown again, the ellipsograph showed only ${shownFrames} frames`);

  await page.goto(`${url}?lang=en`);
  await waitForSingleKeyWait(page, kIntroductionWait);
  await lessonIs(page, "vuk \u00B7 introduction \u00B7 press a key to go on", "links: ?lang=en");

  await page.goto(`${url}?keys=${encodeURIComponent("x{Foo}")}`);
  await waitForSingleKeyWait(page, kIntroductionWait);
  const notice = await page.evaluate(() => document.getElementById("notice").textContent);
  check(await page.isVisible("#notice") && notice.includes("{Foo}"),
        `links: a bad key script is not said ("${notice}")`);
  await page.close();
}

// Keys typed while the address's script still plays wait behind it, as in the window: AP,
// typed as the replay reaches the third position of the first sweep, comes as if typed ahead
// of the script's last key (an {Ahead} group). The replay runs faster than any typing, in
// one task of the page, so the keys are sent from within it, the moment the status line is
// set to that position.
async function typedDuringReplayRun(browser, url) {
  const page = await newPage(browser, "typed during a replay", { width: 800, height: 600 });
  const toAp = kSuggested.start + kSuggested.sweeps;
  const shot = headlessShots("typed", ["--keys", keyScript([toAp.slice(0, -1)]) +
    `{Ahead}${keyScript([toAp.slice(-1), kSuggested.ap])}{/Ahead}`], 0);
  const keys = [...kSuggested.ap].map((ch) => kKeyNames[ch] ?? ch);
  await page.addInitScript((typed) => {
    document.addEventListener("DOMContentLoaded", () => {
      const line = document.getElementById("status");
      const text = Object.getOwnPropertyDescriptor(Node.prototype, "textContent");
      Object.defineProperty(line, "textContent", {
        get() { return text.get.call(this); },
        set(value) {
          text.set.call(this, value);
          if (window.typedAtWait !== undefined || !/ 3\//.test(value)) return;
          window.typedAtWait = window.vuk.singleKeyWaits;
          const canvas = document.getElementById("screen");
          for (const key of typed) {
            canvas.dispatchEvent(new KeyboardEvent("keydown", { key, bubbles: true,
                                                                cancelable: true }));
          }
        },
      });
    });
  }, keys);
  await page.goto(`${url}?keys=${encodeURIComponent(toAp)}`);
  await checkEnd(page, "normal", shot(kEndShot), "typed during a replay");
  const typedAt = await page.evaluate(() => window.typedAtWait);
  check(typedAt > 1 && typedAt < 1 + kCounts.presses,
        `typed during a replay: the keys were typed at single-key wait ${typedAt}`);
  await page.close();
}

// The scale: the whole room with fractional scales, the sharp whole-number one, a room
// smaller than the page scrolling (no row dropped), and a new devicePixelRatio followed
// without a resize.
async function scaleRun(browser, url) {
  const page = await newPage(browser, "scale", { width: 1920, height: 955 });
  const measure = () => page.evaluate(() => {
    const frame = document.getElementById("frame");
    const box = document.getElementById("screen").getBoundingClientRect();
    return { width: box.width, height: box.height, frameWidth: frame.clientWidth,
             frameHeight: frame.clientHeight, scrollWidth: frame.scrollWidth,
             scrollHeight: frame.scrollHeight, ratio: devicePixelRatio, scale: window.vuk.scale };
  });
  await page.goto(url);
  await waitForSingleKeyWait(page, kIntroductionWait);
  let m = await measure();
  check(m.scale > 1 && !Number.isInteger(m.scale) && Math.abs(m.height - m.frameHeight) < 1 &&
        Math.abs(m.width * 3 - m.height * 4) < 3,
        `scale: 1920 x 955 does not fill the room (${JSON.stringify(m)})`);
  await page.click("#scale-mode");
  m = await measure();
  check(m.scale === Math.floor(m.frameHeight / kHeight) && m.width === kWidth * m.scale,
        `scale: the sharp mode is not the largest whole number (${JSON.stringify(m)})`);
  await page.click("#scale-mode");

  // The on-screen keys on demand: the page makes room for them.
  const before = await measure();
  await page.click("#show-keys");
  check(await page.isVisible("#next"), "scale: the on-screen keys do not come on demand");
  m = await measure();
  check(m.height < before.height && Math.abs(m.height - m.frameHeight) < 1,
        `scale: the page does not make room for the keys (${JSON.stringify([before, m])})`);
  await page.click("#show-keys");

  // A room smaller than the page: the whole page smoothly scaled down, what is on screen
  // close to the headless shot averaged down to its size (and not to another page's).
  // (600 x 520: the page at 0.85 of its size over the bar's three rows, on whole pixels)
  const small = headlessShots("scale", ["--keys", "x"], 3);
  await page.setViewportSize({ width: 600, height: 520 });
  await page.waitForTimeout(100);
  m = await measure();
  const box = await page.evaluate(() =>
    document.getElementById("screen").getBoundingClientRect().toJSON());
  check(m.scale < 1 && m.scale >= 0.5 && box.left >= 0 && box.top >= 0 && box.right <= 600 &&
        box.bottom <= m.frameHeight + 0.5 && m.scrollWidth <= m.frameWidth &&
        m.scrollHeight <= m.frameHeight,
        `scale: at 600 x 520 the page is not all on screen (${JSON.stringify([m, box])})`);
  const clip = { x: Math.ceil(box.left), y: Math.ceil(box.top),
                 width: Math.floor(box.width) - 1, height: Math.floor(box.height) - 1 };
  const seen = readPng(await page.screenshot({ clip }));
  const difference = (shot) => meanDifference(seen, averagedDown(shot, box.width, box.height,
    Math.ceil(box.left) - box.left, Math.ceil(box.top) - box.top, seen.width, seen.height));
  const same = difference(small(1));
  const other = difference(small(2));
  console.log(`  600 x 520: scale ${m.scale.toFixed(3)}, mean difference ${same.toFixed(2)} ` +
              `from the page's shot, ${other.toFixed(2)} from another's`);
  check(same < 4 && other > 2 * same,
        `scale: the page scaled down is not the shot averaged down (${same}, ${other})`);
  await compareCanvas(page, small(1), "scale: the page in a small room");

  // Below half the page's size the room scrolls, no row dropped.
  await page.setViewportSize({ width: 300, height: 220 });
  await page.waitForTimeout(100);
  m = await measure();
  check(m.scale === 0.5 && m.width * m.ratio >= kWidth / 2 && m.height * m.ratio >= kHeight / 2 &&
        m.scrollWidth > m.frameWidth && m.scrollHeight > m.frameHeight,
        `scale: a tiny room drops rows or does not scroll (${JSON.stringify(m)})`);

  // (840 rows: room for three times the page at the pixel ratio 2 over the bar's two rows)
  await page.setViewportSize({ width: 1000, height: 840 });
  await page.click("#scale-mode");
  m = await measure();
  const cdp = await page.context().newCDPSession(page);
  await cdp.send("Emulation.setDeviceMetricsOverride",
                 { width: 1000, height: 840, deviceScaleFactor: 2, mobile: false });
  await waitInPage(page, "the scale of the new pixel ratio", () => window.vuk.scale !== 1);
  const doubled = await measure();
  check(m.scale === 1 && doubled.scale === 3 && doubled.width === kWidth * 3 / 2,
        `scale: the pixel ratio 2 is not followed (${JSON.stringify([m, doubled])})`);
  await page.close();
}

// Without JavaScript the page says it needs it; opened as a file it says how to open it;
// after a first visit it runs with the server gone.
async function offlineRun(browser, url) {
  const noScript = await newPage(browser, "no script", { width: 800, height: 600 },
                                 { javaScriptEnabled: false });
  await noScript.goto(url);
  // The message on top of the page: what lies under the middle of the window.
  const onTop = (page) => page.evaluate(() => document.elementFromPoint(innerWidth / 2,
                                                                         innerHeight / 2)?.id);
  const text = await noScript.textContent("#no-script").catch(() => "");
  check(await onTop(noScript) === "no-script" && text.includes("JavaScript"),
        `offline: without JavaScript the page says "${text}"`);
  await noScript.close();

  const file = await newPage(browser, "file", { width: 800, height: 600 },
                             { errorsExpected: true });
  await file.goto(pathToFileURL(join(args.site, "index.html")).href);
  await file.waitForSelector("#failed", { timeout: kWaitMs }).catch(() => {});
  const fileText = await file.textContent("#failed").catch(() => "");
  check(await onTop(file) === "failed" && fileText.includes("serve.sh") &&
        fileText.includes("file"), `offline: opened as a file the page says "${fileText}"`);
  await file.close();

  const server = await serve(args.site);
  const own = `http://127.0.0.1:${server.address().port}/`;
  const page = await newPage(browser, "offline", { width: 800, height: 600 },
                             { errorsExpected: true });
  await page.goto(own);
  await waitForSingleKeyWait(page, kIntroductionWait);
  await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    const cache = await caches.open("vuk-page");
    while (!(await cache.match("vuk.wasm"))) await new Promise((r) => setTimeout(r, 20));
  });
  const kept = await page.evaluate(async () => {
    const cache = await caches.open("vuk-page");
    return Promise.all(["icon-192.png", "icon-512.png"].map(async (f) => !!(await cache.match(f))));
  });
  check(kept.every(Boolean), `offline: the icons are not kept (${kept})`);
  server.closeAllConnections();
  await new Promise((resolve) => server.close(resolve));
  await page.goto(`${own}?keys=x`);
  await waitInPage(page, "the entry of YA offline", () => window.vuk.waiting === "entry");
  await compareCanvas(page, headlessShots("offline", ["--keys", "x"], 3)(2), "offline: the page with no server");
  await page.close();
}

// The manifest's icons: PNGs of the sizes it says, the large ones the disc of the final
// picture (at 512 pixels one page pixel to an icon pixel, the disc's square 448 pixels wide
// from page pixel (96, 16), transparent outside the disc).
async function iconRun(browser, url) {
  const manifest = await (await fetch(new URL("manifest.webmanifest", url))).json();
  const sizes = (manifest.icons || []).map((icon) => icon.sizes).sort();
  check(JSON.stringify(sizes) === JSON.stringify(["192x192", "512x512"]),
        `icons: the manifest gives ${JSON.stringify(sizes)}`);
  const final = headlessShots("icon", ["--keys-file", kSuggestedKeysFile], 0)(kEndShot);
  for (const icon of manifest.icons || []) {
    const response = await fetch(new URL(icon.src, url));
    const picture = readPng(Buffer.from(await response.arrayBuffer()));
    const side = Number(icon.sizes.split("x")[0]);
    check(response.ok && icon.type === "image/png" && picture.width === side &&
          picture.height === side, `icons: ${icon.src} is not a ${icon.sizes} PNG`);
    if (side !== 512 || picture.width !== 512) continue;
    let wrong = 0;
    let opaque = 0;
    for (let y = 32; y < 480; y++) {
      for (let x = 32; x < 480; x++) {
        const i = (y * 512 + x) * 4;
        if (picture.rgba[i + 3] === 0) continue;
        opaque++;
        const j = ((y - 32 + 16) * kWidth + x - 32 + 96) * 4;
        if ([0, 1, 2].some((c) => picture.rgba[i + c] !== final.rgba[j + c])) wrong++;
      }
    }
    check(wrong === 0 && opaque > 140000,
          `icons: ${icon.src} is not the final picture's disc (${wrong} of ${opaque} differ)`);
  }
}

const server = await serve(args.site);
const url = `http://127.0.0.1:${server.address().port}/`;
const browser = await chromium.launch({ executablePath: chromiumOnPath(), headless: true,
                                        args: kChromiumFlags });
const kRuns = [["suggested values", suggestedRun], ["error stop", errorRun],
               ["language", languageRun], ["touch", touchRun], ["tablet", tabletRun],
               ["links", linkRun], ["typed during a replay", typedDuringReplayRun],
               ["scale", scaleRun], ["icons", iconRun],
               ["offline", offlineRun]];
let crashed = null;
try {
  for (const [name, run] of kRuns) {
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
  server.closeAllConnections();
  server.close();
}
for (const problem of problems) console.log(`  ${problem}`);
if (crashed) console.log(`  ${crashed.stack}`);
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed === 0 && !crashed ? 0 : 1);
