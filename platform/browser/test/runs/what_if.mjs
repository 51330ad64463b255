// What if in the page: a link that opens at a moment (?at=, the headless --at's picture;
// each bad form said, the lesson from its start), a value changed in a field and by a slider
// at that moment (the fresh headless run's picture of the new values at the same moment),
// the handles dragged by mouse and touch and moved by the arrow keys, P to the rod's
// midpoint (the true path a circle), and "confronta": the faint layer over the canvas, whose
// own pixels stay the new lesson's. During a sweep, the drawn rod's end B dragged along the
// horizontal guide by the mouse, the guides' crossing in the rulletta and B in the
// ellipsograph by a finger: the moment whose drawn end is nearest, the headless --at's picture;
// a click on it that does not move it is the page's tap.
import { readFileSync } from "node:fs";

import { check, compareCanvas, headlessLessonEnd, headlessShots, newPage, status,
         waitForSingleKeyWait, waitInPage } from "../support.mjs";

const kBase40Shot = 41;  // --at base-40: the introduction and 40 waits of the base

// The picture of a fresh headless run of `lesson` stopped at `moment`: its last shot.
function shotAt(name, lesson, moment, last) {
  return headlessShots(name, ["--lesson", lesson, "--at", moment], 0)(last);
}

// Waits until the page shows `entry`'s value as `value` at a single-key wait.
async function valueShown(page, entry, value, what) {
  await waitInPage(page, what, (v) => window.vuk.waiting === "key" &&
                   window.vuk.whatIf.values[v[0]] === v[1], [entry, value]);
}

// The page pixel (x, y) of the canvas in the viewport's CSS pixels.
async function viewportPoint(page, x, y) {
  return page.evaluate((p) => {
    const box = document.getElementById("screen").getBoundingClientRect();
    return { x: box.left + (p[0] / 640) * box.width, y: box.top + (p[1] / 480) * box.height };
  }, [x, y]);
}

// The end the suggested lesson's sweep draws moving at its position k, in page pixels: B
// of the rod at ANG + T on the horizontal guide, or in the rulletta the guides' crossing
// seen from the rod (T = ANG + (k - 1) STEP / 100).
function drawnEnd(sweep, k) {
  const ya = 200;
  const xb = 60;
  const l = Math.hypot(ya, xb);
  const ang = Math.atan(xb / ya);
  const t = ang + (k - 1) * 0.05;
  if (sweep === "rulletta") {
    return { x: 320 + xb - l * Math.sin(ang + t) * Math.cos(t),
             y: 240 - (ya - l * Math.cos(ang + t) * Math.cos(t)) };
  }
  return { x: 320 + l * Math.sin(ang + t), y: 240 };
}

// Drags `from` (viewport) through the page points `through` with the mouse.
async function mouseDrag(page, from, through) {
  await page.mouse.move(from.x, from.y);
  await page.mouse.down();
  for (const p of through) {
    const to = await viewportPoint(page, p.x, p.y);
    await page.mouse.move(to.x, to.y, { steps: 3 });
  }
  await page.mouse.up();
}

async function handleCentre(page, id) {
  return page.evaluate((which) => {
    const box = document.getElementById(which).getBoundingClientRect();
    return { x: box.left + box.width / 2, y: box.top + box.height / 2 };
  }, id);
}

export default async function run(browser, url) {
  const page = await newPage(browser, "what-if", { width: 1400, height: 1000 });

  // The link at a moment: base 40, paused there, as the headless --at shows it.
  await page.goto(`${url}?lesson=200,60,5,100&at=base-40`);
  await valueShown(page, 1, "60", "base 40 of the link");
  await compareCanvas(page, shotAt("at-base-40", "200,60,5,100", "base-40", kBase40Shot),
                      "what if: ?at=base-40");
  const player = await page.evaluate(() => window.vukPlayer.text);
  check(player === "base 40 di 126", `what if: the player stands at "${player}"`);
  // The link of the moment shown carries it.
  await page.click("#what-if-open");
  await page.click("#moment-link-copy");
  const link = await page.evaluate(() => document.getElementById("moment-link").href);
  check(new URL(link).searchParams.get("at") === "base-40" &&
        new URL(link).searchParams.get("lesson") === "200,60,5,100",
        `what if: the link of base 40 is ${link}`);

  // A key script at a moment: the script's run up to it.
  const script = "x200\n60\n5\n{Enter*5}";
  await page.goto(`${url}?keys=${encodeURIComponent(script)}&at=base-3`);
  await valueShown(page, 2, "5", "base 3 of the script");
  await compareCanvas(page, headlessShots("at-script", ["--keys", script, "--at", "base-3"], 0)(4),
                      "what if: ?keys=...&at=base-3");

  // Each bad form: its sentence, and the lesson from its start (the introduction's wait).
  for (const [at, sentence] of [
    ["base-127", "base-127: the fixed centrode has 126 positions"],
    ["331", "331: the lesson has 330 moments"],
    ["ellisse-3", "\"ellisse-3\" names no moment"]]) {
    await page.goto(`${url}?lesson=200,60,5,100&at=${encodeURIComponent(at)}`);
    await waitForSingleKeyWait(page, 1);
    const said = await page.evaluate(() => document.getElementById("notice").textContent);
    const s = await status(page);
    check(said.includes(sentence) && (s.badMoment || "").includes(sentence) && s.waits === 1,
          `what if: ?at=${at} says "${said}" (${s.waits} waits)`);
  }

  // A field: XB typed as 90 at base 40 (an ArrowUp later, STEP's slider).
  await page.goto(`${url}?lesson=200,60,5,100&at=base-40`);
  await valueShown(page, 1, "60", "base 40 again");
  await page.click("#what-if-open");
  await page.fill("#what-if-xb", "90");
  await page.press("#what-if-xb", "Enter");
  await valueShown(page, 1, "90", "XB 90");
  await compareCanvas(page, shotAt("xb-90", "200,90,5,100", "base-40", kBase40Shot),
                      "what if: XB 90 at base 40");
  // A value the program would not take: its answer, and the lesson as it was.
  await page.fill("#what-if-xb", "9x");
  await page.press("#what-if-xb", "Enter");
  await waitInPage(page, "the refusal", () => window.vuk.whatIf.refused === "redo");
  const refusal = await page.evaluate(() => document.getElementById("what-if-answer").textContent);
  check(refusal.includes("Redo from start") && refusal.includes("9x"),
        `what if: "9x" is answered "${refusal}"`);
  // STEP's slider to 2.5: base 40 of 126 is base 80 of 252.
  await page.evaluate(() => {
    const range = document.getElementById("what-if-step-range");
    range.value = "2.5";
    range.dispatchEvent(new Event("input", { bubbles: true }));
  });
  await valueShown(page, 2, "2.5", "STEP 2.5");
  await compareCanvas(page, shotAt("step-2.5", "200,90,2.5,100", "base-80", 81),
                      "what if: STEP 2.5 at base 40 is base 80");
  // A value beyond the slider's range, typed: STEP 10, base 80 of 252 is base 20 of 63.
  await page.fill("#what-if-step", "10");
  await page.press("#what-if-step", "Enter");
  await valueShown(page, 2, "10", "STEP 10");
  await compareCanvas(page, shotAt("step-10", "200,90,10,100", "base-20", 21),
                      "what if: STEP 10 is base 20");

  // "confronta": the lesson before the change faint over the new one, the canvas exact.
  await page.goto(`${url}?lesson=200,60,5,100&at=base-40`);
  await valueShown(page, 1, "60", "base 40 for the compare");
  await page.click("#what-if-open");
  check(await page.isHidden("#compare-layer"), "what if: the compare layer is on by default");
  await page.click("#compare");
  await page.fill("#what-if-xb", "90");
  await page.press("#what-if-xb", "Enter");
  await valueShown(page, 1, "90", "XB 90 compared");
  await waitInPage(page, "the numbers side by side", () =>
    document.getElementById("compare-now").textContent.includes("XB 90"));
  const compared = await page.evaluate(() => ({
    shown: !document.getElementById("compare-layer").hidden,
    opacity: getComputedStyle(document.getElementById("compare-layer")).opacity,
    before: document.getElementById("compare-before").textContent,
    now: document.getElementById("compare-now").textContent }));
  check(compared.shown && Number(compared.opacity) < 0.5 && compared.before.includes("XB 60") &&
        compared.now.includes("XB 90"), `what if: compared ${JSON.stringify(compared)}`);
  await compareCanvas(page, shotAt("xb-90-compared", "200,90,5,100", "base-40", kBase40Shot),
                      "what if: the canvas under the compare layer");

  // A's handle up by 20 page pixels with the mouse: YA 220 (within one), the fresh run's.
  await page.goto(`${url}?lesson=200,60,5,100&at=base-40`);
  await valueShown(page, 0, "200", "base 40 for the drag");
  const a = await handleCentre(page, "handle-a");
  const up20 = await viewportPoint(page, 320, 240 - 220);
  await page.mouse.move(a.x, a.y);
  await page.mouse.down();
  await page.mouse.move(a.x, (a.y + up20.y) / 2, { steps: 4 });
  await page.mouse.move(a.x, up20.y, { steps: 4 });
  await page.mouse.up();
  await waitInPage(page, "YA by the drag", () => window.vuk.waiting === "key" &&
                   Math.abs(Number(window.vuk.whatIf.values[0]) - 220) <= 1);
  const dragged = (await status(page)).whatIf.values[0];
  await compareCanvas(page, shotAt("ya-drag", `${dragged},60,5,100`, "base-40", kBase40Shot),
                      `what if: A dragged to YA ${dragged}`);

  // The keyboard: A's handle, ArrowUp five times, YA five more.
  await page.focus("#handle-a");
  for (let i = 0; i < 5; i++) await page.keyboard.press("ArrowUp");
  const five = String(Number(dragged) + 5);
  await valueShown(page, 0, five, "YA by the arrow keys");
  await compareCanvas(page, shotAt("ya-keys", `${five},60,5,100`, "base-40", kBase40Shot),
                      `what if: A moved to YA ${five} by the keys`);

  // P to the entered rod's midpoint at the end: AP = L/2, the true path a circle.
  await page.goto(`${url}?lesson=200,60,5,100&at=end`);
  await waitInPage(page, "the end of the link", () => window.vuk.end !== "" &&
                   window.vuk.whatIf.apReached);
  const p = await handleCentre(page, "handle-p");
  const middle = await page.evaluate(() => {
    const box = document.getElementById("screen").getBoundingClientRect();
    const ya = Number(window.vuk.whatIf.values[0]);
    const xb = Number(window.vuk.whatIf.values[1]);
    return { x: box.left + ((320 + xb / 2) / 640) * box.width,
             y: box.top + ((240 - ya / 2) / 480) * box.height };
  });
  await page.mouse.move(p.x, p.y);
  await page.mouse.down();
  await page.mouse.move(middle.x, middle.y, { steps: 6 });
  await page.mouse.up();
  await waitInPage(page, "AP at the midpoint", () => window.vuk.end !== "" &&
                   window.vuk.truePath !== null && window.vuk.truePath.AP !== 100);
  const path = (await status(page)).truePath;
  check(Math.abs(path.AP - (path.L - path.AP)) < 0.1,
        `what if: P at the midpoint gives half-axes ${path.AP} and ${path.L - path.AP}`);
  // The changed lesson's GIF is made when it is asked for, and saved then.
  const [download] = await Promise.all([page.waitForEvent("download"), page.click("#save-gif")]);
  const gif = readFileSync(await download.path());
  check(gif.subarray(0, 6).toString("latin1") === "GIF89a" && gif.length > 10000,
        `what if: the changed lesson's GIF is ${gif.length} bytes`);

  // Touch: B's handle dragged right by a finger.
  const touch = await newPage(browser, "what-if touch", { width: 1400, height: 1000 },
                              { hasTouch: true });
  await touch.goto(`${url}?lesson=200,60,5,100&at=base-40`);
  await valueShown(touch, 1, "60", "base 40 on the touch screen");
  const b = await handleCentre(touch, "handle-b");
  const right = await viewportPoint(touch, 320 + 80, 240);
  const cdp = await touch.context().newCDPSession(touch);
  const finger = (type, point) => cdp.send("Input.dispatchTouchEvent", {
    type: type, touchPoints: point ? [{ x: point.x, y: point.y }] : [] });
  await finger("touchStart", b);
  for (let i = 1; i <= 5; i++) {
    await finger("touchMove", { x: b.x + ((right.x - b.x) * i) / 5, y: b.y });
  }
  await finger("touchEnd", null);
  await waitInPage(touch, "XB by the finger", () => window.vuk.waiting === "key" &&
                   Math.abs(Number(window.vuk.whatIf.values[1]) - 80) <= 1);
  const byFinger = (await status(touch)).whatIf.values[1];
  await compareCanvas(touch, shotAt("xb-touch", `200,${byFinger},5,100`, "base-40", kBase40Shot),
                      `what if: B dragged by a finger to XB ${byFinger}`);

  // The sweep's drawn end, by a finger: the guides' crossing in the rulletta along its circle
  // from position 10 to 20, then B of the ellipsograph's rod from position 52 to 60.
  for (const c of [{ at: "rulletta-10", sweep: "rulletta", from: 10, to: 20, letter: "O",
                     text: "rulletta 20 di 63" },
                   { at: "ellissografo-52", sweep: "ellissografo", from: 52, to: 60,
                     letter: "B", text: "Ellissografo 60 di 126" }]) {
    await touch.goto(`${url}?lesson=200,60,5,100&at=${c.at}`);
    await waitInPage(touch, `${c.at} on the touch screen`, (at) =>
      window.vukPlayer.text !== "" && window.vuk.whatIf.moment === at, c.at);
    const handle = await handleCentre(touch, "handle-drawn");
    const start = await viewportPoint(touch, drawnEnd(c.sweep, c.from).x,
                                      drawnEnd(c.sweep, c.from).y);
    const letter = await touch.evaluate(() => document.getElementById("handle-drawn").textContent);
    check(Math.hypot(handle.x - start.x, handle.y - start.y) < 2 && letter === c.letter,
          `what if: the drawn end's handle "${letter}" stands on it at ${c.at}: ` +
          `${JSON.stringify(handle)} for ${JSON.stringify(start)}`);
    await finger("touchStart", handle);
    for (let k = c.from + 1; k <= c.to; k++) {
      await finger("touchMove", await viewportPoint(touch, drawnEnd(c.sweep, k).x,
                                                    drawnEnd(c.sweep, k).y));
    }
    await finger("touchEnd", null);
    const name = `${c.sweep}-${c.to}`;
    await waitInPage(touch, `${name} by the finger`, (n) => window.vuk.whatIf.moment === n, name);
    const text = await touch.evaluate(() => window.vukPlayer.text);
    check(text === c.text, `what if: the finger took ${c.at} to "${text}"`);
    await compareCanvas(touch, headlessLessonEnd(`drag-${name}`, "200,60,5,100", 0,
                                                 ["--at", name]),
                        `what if: the drawn end dragged to ${name}`);
  }
  await touch.close();

  // The mouse: B of base 40's rod along the horizontal guide to base 45's B, a little above
  // the guide; then, where B's path comes back over itself, on past the turning point.
  await page.goto(`${url}?lesson=200,60,5,100&at=base-40`);
  await valueShown(page, 0, "200", "base 40 for the drawn end");
  const b40 = await handleCentre(page, "handle-drawn");
  const drawnLabel = await page.evaluate(() =>
    document.getElementById("handle-drawn").getAttribute("aria-label"));
  check(drawnLabel.includes("linea del tempo"),
        `what if: the drawn end's handle says its keyboard way: "${drawnLabel}"`);
  await mouseDrag(page, b40, [41, 42, 43, 44, 45].map((k) => ({ x: drawnEnd("base", k).x,
                                                                 y: 236 })));
  await waitInPage(page, "base 45 by the drawn end", () => window.vuk.waiting === "key" &&
                   window.vukPlayer.text === "base 45 di 126");
  await compareCanvas(page, shotAt("drawn-base-45", "200,60,5,100", "base-45", 46),
                      "what if: B dragged along its path to base 45");
  check((await status(page)).whatIf.values[1] === "60",
        "what if: dragging the drawn end changes no value");
  // A click on the drawn end that does not move it is the page's tap: base 45's key.
  const b45 = await handleCentre(page, "handle-drawn");
  await page.mouse.click(b45.x, b45.y);
  await waitInPage(page, "base 46 by a click on the end", () => window.vuk.waiting === "key" &&
                   window.vukPlayer.text === "base 46 di 126");
  await page.close();
}
