// What the browser runs share: the suggested run's keys and counts, the headless shots of
// the same keys, the pages of the test (their errors its problems), waiting for the program,
// comparing the canvas with a shot (a difference kept as a picture, picture_diff.mjs), and
// the checks around the canvas. Each run is a module of runs/; browser_test.mjs runs them.
import { spawnSync } from "node:child_process";
import { readFileSync, readdirSync, rmSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { fileURLToPath } from "node:url";
import { parseArgs } from "node:util";

import { diffPicture } from "./picture_diff.mjs";
import { readIndexedPng, readPng, writeRgbaPng } from "./png.mjs";

export const kWidth = 640;
export const kHeight = 480;
export const kChromiumFlags = ["--headless", "--disable-gpu", "--disable-quic",
                               "--no-first-run", "--disable-background-networking",
                               "--disable-component-update", "--disable-sync"];
export const kWaitMs = 30000;  // the longest any single step may take

// The suggested run: examples/suggested.keys, characters and line breaks to be typed as they
// stand, cut into the introduction's key with the entries of YA, XB and STEP, the keys of the
// two waiting sweeps and the entry of AP; and the counts that examples/suggested.md states.
export const kExamples = new URL("../../../examples/", import.meta.url);
export const kSuggestedKeysFile = fileURLToPath(new URL("suggested.keys", kExamples));
export const kCounts = Object.fromEntries(
  [...readFileSync(new URL("suggested.md", kExamples), "utf8")
    .matchAll(/^\| `([a-z_]+)` \| (\d+) \|/gm)].map((m) => [m[1], Number(m[2])]));
export const kSuggested = (() => {
  const keys = readFileSync(kSuggestedKeysFile, "utf8");
  let start = 0;
  for (let line = 0; line < 3; line++) start = keys.indexOf("\n", start) + 1;
  const sweepsEnd = start + kCounts.presses;
  return { start: keys.slice(0, start), sweeps: keys.slice(start, sweepsEnd),
           ap: keys.slice(sweepsEnd) };
})();
// The single-key waits compared: the introduction, the first, a middle and the last position
// of each key-driven sweep; then the shot of the end, the final picture.
export const kIntroductionWait = 1;
export const kComparedWaits = [1, 2, 1 + Math.floor(kCounts.last_fixed_shot / 2),
                               kCounts.last_fixed_shot, kCounts.last_fixed_shot + 1,
                               kCounts.last_moving_shot];
export const kEndShot = kCounts.final_shot;
export const kLesson = {
  introduction: "vuk \u00B7 introduzione \u00B7 un tasto per proseguire",
  ya: "vuk \u00B7 YA: scrivi il numero e premi Invio",
  firstFixed: `vuk \u00B7 base 1/${kCounts.fixed_positions} \u00B7 un tasto per proseguire`,
  ap: "vuk \u00B7 AP: scrivi il numero e premi Invio",
  end: "vuk \u00B7 fine",
  held: "vuk \u00B7 fine \u00B7 un tasto per terminare",
};

// The test's command line: --site DIR --vuk BINARY --modules DIR --out DIR [--run NAME].
export const { values: args } = parseArgs({
  options: { site: { type: "string" }, vuk: { type: "string" }, modules: { type: "string" },
             out: { type: "string" }, run: { type: "string" } },
});
for (const name of ["site", "vuk", "modules", "out"]) {
  if (!args[name]) {
    console.error(`browser_test: --${name} is missing`);
    process.exit(2);
  }
}

// What went wrong in the run, one line each.
export const problems = [];

export function check(condition, what) {
  if (!condition) problems.push(what);
  return condition;
}

// --- the headless shots of the same keys --------------------------------------------------

// The keys of the typed texts: "\n" is Enter, "\b" Backspace, "\t" Tab, "\u2191" the Up arrow.
export const kKeyNames = { "\n": "Enter", "\b": "Backspace", "\t": "Tab", "\u2191": "ArrowUp" };
export const kScriptNames = { "\b": "{Backspace}", "\t": "{Tab}", "\u2191": "{Up}" };

export function keyScript(texts) {
  return [...texts.join("")].map((ch) => kScriptNames[ch] ?? ch).join("");
}

// The shots of a headless run with `keys` (["--keys", SCRIPT] or ["--keys-file", FILE]).
export function headlessShots(name, keys, expectedStatus) {
  const dir = join(args.out, `${name}-shots`);
  rmSync(dir, { recursive: true, force: true });
  const run = spawnSync(args.vuk, ["--headless", ...keys, "--shots", dir], { encoding: "utf8" });
  if (run.status !== expectedStatus) {
    throw new Error(`${args.vuk} --headless (${name}) exited ${run.status}, not ` +
                    `${expectedStatus}: ${run.stderr}`);
  }
  return (wait) => readIndexedPng(readFileSync(join(dir, `${String(wait).padStart(4, "0")}.png`)));
}

// The last shot of a headless run of `lesson` (its final picture, or the page where a
// refused value left it; with ["--at", moment] in `more`, that moment's page).
export function headlessLessonEnd(name, lesson, expectedStatus, more = []) {
  const dir = join(args.out, `${name}-shots`);
  rmSync(dir, { recursive: true, force: true });
  const run = spawnSync(args.vuk, ["--headless", "--lesson", lesson, ...more, "--shots", dir],
                        { encoding: "utf8" });
  if (run.status !== expectedStatus) {
    throw new Error(`--lesson ${lesson} exited ${run.status}, not ${expectedStatus}: ${run.stderr}`);
  }
  const shots = readdirSync(dir).sort();
  return readIndexedPng(readFileSync(join(dir, shots[shots.length - 1])));
}

// The introduction page of the headless run with the lesson in `code`.
export function introductionShot(code) {
  return headlessShots(`introduction-${code}`, ["--lang", code, "--keys", ""], 3)(1);
}

// --- the page -------------------------------------------------------------------------------

// Put into a page before it loads: from the moment load.js has drawn the program's first page
// (before the program runs) to the program's first wait, a digest of what the canvas holds at
// each animation frame, and whether the program had begun then (window.vukFirstFrames).
// The canvas's context is only looked at once load.js has made it.
export const kFirstPageWatch = () => {
  window.vukFirstFrames = [];
  const digest = () => {
    const canvas = document.getElementById("screen");
    const pixels = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height);
    const words = new Uint32Array(pixels.data.buffer);
    let hash = 2166136261;
    for (let i = 0; i < words.length; i++) hash = Math.imul(hash ^ words[i], 16777619) >>> 0;
    return hash;
  };
  const look = () => {
    const program = window.vuk !== undefined && "runs" in window.vuk;  // its status filled in
    const waited = program && window.vuk.singleKeyWaits > 0;
    if (window.vukFirstPage && window.vukFirstPage.drawn) {
      window.vukFirstFrames.push({ digest: digest(), program, waited });
    }
    if (!waited) requestAnimationFrame(look);
  };
  requestAnimationFrame(look);
};

// What kFirstPageWatch saw, checked: the first page drawn before the program began, the
// same picture at every frame up to and including the program's first wait, and that
// picture the headless run's introduction (`introduction`, canvasPixels of the wait given as
// `canvas`).
export function checkFirstPage(frames, canvas, introduction, label) {
  if (!check(frames.length > 1 && !frames[0].program && frames[frames.length - 1].waited,
             `${label}: the first page was not drawn before the program began and kept to ` +
             `its first wait (${JSON.stringify(frames.slice(0, 3))}, ${frames.length} frames)`)) {
    return;
  }
  const changed = frames.filter((f) => f.digest !== frames[0].digest);
  check(changed.length === 0, `${label}: the canvas changed under the first page at ` +
                              `${changed.length} of ${frames.length} frames`);
  comparePixels(canvas, introduction, `${label}: the first page`);
}

export function chromiumOnPath() {
  for (const name of ["chromium", "chromium-browser"]) {
    const found = spawnSync("sh", ["-c", `command -v ${name}`], { encoding: "utf8" });
    if (found.status === 0) return found.stdout.trim();
  }
  throw new Error("no chromium on PATH: install the Debian package chromium");
}

export async function canvasPixels(page) {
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

// Compares a picture's pixels with the expected one's; on a difference writes the picture and
// its diff (picture_diff.mjs) next to the shots.
export function comparePixels(actual, expected, label) {
  const { wrong, rgba } = diffPicture(expected.rgba, actual, kWidth, kHeight);
  if (wrong > 0) {
    const stem = join(args.out, label.replace(/[^a-z0-9]+/gi, "-"));
    writeFileSync(`${stem}-canvas.png`, writeRgbaPng(kWidth, kHeight, actual));
    writeFileSync(`${stem}-diff.png`, writeRgbaPng(kWidth, kHeight, rgba));
    console.log(`  ${label}: ${wrong} pixels differ; see ${stem}-canvas.png and -diff.png ` +
                "(wrong pixels magenta, framed in yellow)");
  }
  return check(wrong === 0, `${label}: the picture differs from the headless shot`);
}

// A picture averaged down to `width` x `height` (fractional) screen pixels, read from
// (`dx`, `dy`) in them: each of the `outWidth` x `outHeight` pixels the mean of the page
// pixels whose centres fall in it.
export function averagedDown(picture, width, height, dx, dy, outWidth, outHeight) {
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

// A page's picture at `width` x `height` as the page fills a room: enlarged `whole` times
// (nearest neighbour), then bilinear to the size, pixel centres aligned; with `whole` 0 it
// is nearest neighbour all the way.
export function sharpBilinear(picture, whole, width, height) {
  const rgba = Buffer.alloc(width * height * 4);
  const k = Math.max(whole, 1), w = kWidth * k, h = kHeight * k;
  const at = (x, y, c) => picture.rgba[(Math.floor(y / k) * kWidth + Math.floor(x / k)) * 4 + c];
  // Where an output pixel's centre falls in the enlarged picture, and its two neighbours.
  const source = (i, out, size) => {
    const s = Math.min(Math.max((i + 0.5) * size / out - 0.5, 0), size - 1);
    if (!whole) return [Math.floor((i + 0.5) * size / out), 0, 0];
    return [Math.floor(s), Math.min(Math.floor(s) + 1, size - 1), s - Math.floor(s)];
  };
  for (let y = 0; y < height; y++) {
    const [y0, y1, fy] = source(y, height, h);
    for (let x = 0; x < width; x++) {
      const [x0, x1, fx] = source(x, width, w);
      const o = (y * width + x) * 4;
      for (let c = 0; c < 3; c++) {
        const top = at(x0, y0, c) * (1 - fx) + at(x1, y0, c) * fx;
        const bottom = at(x0, y1, c) * (1 - fx) + at(x1, y1, c) * fx;
        rgba[o + c] = Math.round(top * (1 - fy) + bottom * fy);
      }
      rgba[o + 3] = 255;
    }
  }
  return { width, height, rgba };
}

// The mean absolute difference of two pictures of one size, over every colour channel.
export function meanDifference(a, b) {
  let total = 0;
  for (let i = 0; i < a.rgba.length; i += 4) {
    for (let c = 0; c < 3; c++) total += Math.abs(a.rgba[i + c] - b.rgba[i + c]);
  }
  return total / (a.width * a.height * 3);
}

export async function compareCanvas(page, expected, label) {
  return comparePixels(await canvasPixels(page), expected, label);
}

// A page of the test, whose script errors and console errors are problems of `label`. Each
// page has a context of its own (a phone's screen and touch, JavaScript off).
export async function newPage(browser, label, viewport, options = {}) {
  const { errorsExpected, ...contextOptions } = options;
  const context = await browser.newContext({ viewport, locale: "it-IT", ...contextOptions });
  const page = await context.newPage();
  // Whatever the page's Content-Security-Policy refuses is counted (and is a console error).
  await page.addInitScript(() => {
    window.vukCspViolations = 0;
    document.addEventListener("securitypolicyviolation", () => { window.vukCspViolations++; });
  });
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

export function status(page) {
  return page.evaluate(() => ({ ...window.vuk }));
}

// Waits for `condition(arg)` in the page; a time-out says what the page was doing.
export async function waitInPage(page, what, condition, arg) {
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
export async function nextWait(page, afterWaits) {
  await waitInPage(page, `wait ${afterWaits + 1}`,
                   (n) => window.vuk.waiting !== "" && window.vuk.waits > n, afterWaits);
  return status(page);
}

// Does `act(ch)` for each character of `text`, one at each wait of the program, as the
// headless run presses its keys.
export async function atWaits(page, text, act) {
  const s = await status(page);
  let seen = s.waiting ? s.waits - 1 : s.waits;
  for (const ch of text) {
    seen = (await nextWait(page, seen)).waits;
    await act(ch);
  }
}

export async function typeAtWaits(page, text) {
  await atWaits(page, text, (ch) => page.keyboard.press(kKeyNames[ch] ?? ch));
}

export async function waitForSingleKeyWait(page, n) {
  await waitInPage(page, `single-key wait ${n}`, (count) =>
    window.vuk.waiting === "key" && window.vuk.singleKeyWaits === count, n);
}

export async function lessonIs(page, text, label) {
  const shown = await page.evaluate(() => document.getElementById("status").textContent);
  check(shown === text, `${label}: the status line says "${shown}", not "${text}"`);
}

// The empty text display: black, with the cursor (light grey) on the two bottom pixel lines
// of the first cell.
export function emptyTextDisplay() {
  const rgba = Buffer.alloc(kWidth * kHeight * 4);
  for (let i = 3; i < rgba.length; i += 4) rgba[i] = 255;
  for (const y of [14, 15]) {
    for (let x = 0; x < 8; x++) rgba.fill(170, (y * kWidth + x) * 4, (y * kWidth + x) * 4 + 3);
  }
  return { rgba };
}

// The end: the bar with its text and its way to run again (focused), the canvas still the
// final picture of the run.
export async function checkEnd(page, kind, finalPicture, label) {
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
export async function checkSavedPicture(page, finalPicture, label) {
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
export async function keyPrevented(page, key) {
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
export async function checkOnScreen(page, label) {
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
