// A phone at pixel ratio 3: one tap on "nitido" changes the scale with no warning and no
// control moved, the picture at least half the fill; the number typed in the entry field
// with the phone's keyboard (a decimal comma for a point), then one tap on "avanti" goes
// on; the picture keeps its top through the panels; the controls big enough at 320 px.
import { mkdirSync, readFileSync } from "node:fs";
import { join } from "node:path";

import { args, atWaits, check, compareCanvas, headlessShots, kIntroductionWait,
         kSuggestedKeysFile, keyScript, newPage, status, waitForSingleKeyWait,
         waitInPage } from "../support.mjs";

// The page's controls on screen, each with its box and whether its label fits inside it.
async function controlBoxes(page) {
  return page.evaluate(() => Array.prototype.filter.call(
    document.querySelectorAll("#panel button, #panel a[href], #panel input, #focus-lost"),
    (e) => e.getClientRects().length > 0).map((e) => {
    const b = e.getBoundingClientRect();
    return { id: e.id || e.dataset.key || e.textContent, width: b.width, height: b.height,
             top: b.top, fits: e.scrollWidth <= e.clientWidth + 1 };
  }));
}

async function canvasBox(page) {
  return page.evaluate(() => document.getElementById("screen").getBoundingClientRect().toJSON());
}

function checkTargets(boxes, label) {
  const small = boxes.filter((b) => b.width < 43.5 || b.height < 43.5 || !b.fits);
  check(small.length === 0, `${label}: controls under 44 x 44 px or with labels spilling: ` +
                            JSON.stringify(small));
}

export default async function run(browser, url) {
  const shot = headlessShots("phone", ["--keys", keyScript(["x", "200\n", "60.5\n", "5\n", "\n"])], 3);
  const page = await newPage(browser, "phone", { width: 390, height: 844 },
                             { deviceScaleFactor: 3, isMobile: true, hasTouch: true });
  await page.goto(url);
  await page.evaluate(() => localStorage.clear());
  await page.reload();
  await waitForSingleKeyWait(page, kIntroductionWait);
  mkdirSync(join(args.out, "shots"), { recursive: true });
  await page.screenshot({ path: join(args.out, "shots", "phone-upright.png") });
  check(await page.isVisible("#turn-hint"), "phone: upright, nothing suggests turning it");
  const fill = await canvasBox(page);
  const before = await status(page);
  const button = await page.evaluate(() =>
    document.getElementById("scale-mode").getBoundingClientRect().toJSON());
  await page.evaluate(() => {
    window.vukWarnings = 0;
    new MutationObserver(() => {
      if (!document.getElementById("focus-lost").hidden) window.vukWarnings += 1;
    }).observe(document.getElementById("focus-lost"), { attributes: true });
  });
  await page.tap("#scale-mode");
  await page.waitForTimeout(100);
  const after = await status(page);
  const sharp = await canvasBox(page);
  const moved = await page.evaluate(() =>
    document.getElementById("scale-mode").getBoundingClientRect().toJSON());
  const warnings = await page.evaluate(() => window.vukWarnings);
  check(after.scale !== before.scale && !after.focusLost && warnings === 0,
        `phone: one tap on "nitido" gives scale ${before.scale} -> ${after.scale}, ` +
        `${warnings} warnings`);
  check(moved.top === button.top && moved.left === button.left,
        `phone: "nitido" moved under the finger (${JSON.stringify([button, moved])})`);
  check(sharp.width >= fill.width / 2,
        `phone: "nitido" makes the picture ${sharp.width} px wide, the fill ${fill.width}`);
  check(await page.evaluate(() => document.activeElement.id) === "screen",
        "phone: after \"nitido\" the keyboard is not the lesson's");
  await page.tap("#scale-mode");
  checkTargets(await controlBoxes(page), "phone: at the introduction");

  await page.tap("#screen");
  await waitInPage(page, "the entry of YA", () => window.vuk.waiting === "entry");
  const atEntry = await canvasBox(page);
  check(atEntry.top === fill.top && atEntry.height === fill.height,
        `phone: the picture moves as the entry's keys come (${JSON.stringify([fill, atEntry])})`);
  await page.tap("#entry");
  for (const text of ["200\n", "60,5\n", "5\n"]) {
    await atWaits(page, text, (ch) => ch === "\n" ? page.keyboard.press("Enter")
                                                  : page.keyboard.type(ch));
  }
  await waitForSingleKeyWait(page, 2);
  await page.waitForTimeout(50);
  const s = await status(page);
  check(!s.focusLost && warnings === await page.evaluate(() => window.vukWarnings),
        "phone: after the number field the page says it lost the keyboard");
  await compareCanvas(page, shot(2), "phone: the first position after 60,5 in the field");
  const atSweep = await canvasBox(page);
  check(atSweep.top === fill.top, `phone: the picture moves at a sweep (${atSweep.top}, ${fill.top})`);
  await page.tap("#next");
  await waitForSingleKeyWait(page, 3);
  await compareCanvas(page, shot(3), "phone: one tap on 'avanti' after the field");

  await page.setViewportSize({ width: 844, height: 390 });
  await page.waitForTimeout(150);
  await page.screenshot({ path: join(args.out, "shots", "phone-sideways.png") });
  checkTargets(await controlBoxes(page), "phone: sideways");
  check(await page.isHidden("#turn-hint"), "phone: turned, the page still suggests turning it");
  await page.setViewportSize({ width: 320, height: 640 });
  await page.tap("#screen");
  await waitForSingleKeyWait(page, 4);
  checkTargets(await controlBoxes(page), "phone: 320 px wide");

  // The entry's keys at 320 px, and the end bar at 1366 px on one line.
  await page.reload();
  await waitForSingleKeyWait(page, kIntroductionWait);
  check(await page.isHidden("#turn-hint"), "phone: the suggestion to turn it comes again");
  await page.close();

  const narrow = await newPage(browser, "narrow", { width: 320, height: 640 },
                               { deviceScaleFactor: 2, isMobile: true, hasTouch: true });
  await narrow.goto(`${url}?keys=x`);
  await waitInPage(narrow, "the entry of YA", () => window.vuk.waiting === "entry");
  checkTargets(await controlBoxes(narrow), "phone: the entry's keys at 320 px");
  await narrow.close();
  const laptop = await newPage(browser, "laptop", { width: 1366, height: 768 });
  await laptop.goto(`${url}?keys=${encodeURIComponent(readFileSync(kSuggestedKeysFile, "utf8"))}`);
  await waitInPage(laptop, "the end", () => window.vuk.end !== "");
  const bar = (await controlBoxes(laptop)).filter((b) =>
    ["again", "save", "save-gif", "copy-link", "share", "end-screen"].includes(b.id));
  const tops = new Set(bar.map((b) => Math.round(b.top)));
  check(tops.size === 1, `laptop: the end bar takes ${tops.size} lines (${JSON.stringify(bar)})`);
  checkTargets(bar, "laptop: the end bar");
  await laptop.close();
}
