// The panels beside or below the picture, never over it: on a phone (360 x 740) at the end
// of the suggested run, with the numbers on and with the true path of P on, the picture
// keeps at least 90 % of its size during the lesson and nothing lies over it; on a
// projector (1920 x 1080) the numbers and the sentences are at least 20 px, beside the
// picture, which keeps its place when the true path's sentence comes.
import { readFileSync } from "node:fs";

import { check, kSuggestedKeysFile, newPage, waitInPage } from "../support.mjs";

const kSuggestedKeys = readFileSync(kSuggestedKeysFile, "utf8");

const boxes = (page) => page.evaluate(() => {
  const box = (id) => {
    const e = document.getElementById(id);
    return e.getClientRects().length ? e.getBoundingClientRect().toJSON() : null;
  };
  return { picture: box("screen"), numbers: box("numbers"), note: box("true-path-note") };
});
const meet = (a, b) => a && b && Math.min(a.right, b.right) - Math.max(a.left, b.left) > 0.5 &&
                       Math.min(a.bottom, b.bottom) - Math.max(a.top, b.top) > 0.5;

async function phone(browser, url) {
  const page = await newPage(browser, "panels: phone", { width: 360, height: 740 },
                             { deviceScaleFactor: 3, isMobile: true, hasTouch: true });
  await page.goto(`${url}?keys=${encodeURIComponent(kSuggestedKeys.slice(0, 30))}`);
  await waitInPage(page, "a base position", () => /base/.test(window.vuk.lesson) &&
                   window.vuk.waiting === "key");
  const lessonSize = (await boxes(page)).picture;
  await page.goto(`${url}?keys=${encodeURIComponent(kSuggestedKeys)}`);
  await waitInPage(page, "the end", () => window.vuk.end === "normal");
  for (const [what, toggle] of [["the numbers", "#show-numbers"],
                                ["the true path", "#show-true-path"]]) {
    await page.tap(toggle);
    await page.waitForTimeout(200);
    const seen = await boxes(page);
    const kept = seen.picture.height / lessonSize.height;
    console.log(`  360 x 740 at the end with ${what}: the picture ${seen.picture.width.toFixed(0)}` +
                ` x ${seen.picture.height.toFixed(0)}, ${(kept * 100).toFixed(0)} % of its lesson size`);
    check(kept >= 0.9, `panels: with ${what} on the phone's final picture is ${
      (kept * 100).toFixed(0)} % of its lesson size (${JSON.stringify([lessonSize, seen.picture])})`);
    check(!meet(seen.picture, seen.numbers) && !meet(seen.picture, seen.note),
          `panels: with ${what} on something lies over the phone's picture (${JSON.stringify(seen)})`);
    check(await page.getAttribute(toggle, "aria-pressed") === "true",
          `panels: ${toggle} does not say it is on`);
    await page.tap(toggle);
  }
  await page.close();
}

async function projector(browser, url) {
  const page = await newPage(browser, "panels: projector", { width: 1920, height: 1080 });
  await page.goto(`${url}?keys=${encodeURIComponent(kSuggestedKeys)}`);
  await waitInPage(page, "the end", () => window.vuk.end === "normal");
  const before = (await boxes(page)).picture;
  await page.click("#show-true-path");
  await page.waitForTimeout(200);
  const seen = await boxes(page);
  check(JSON.stringify(seen.picture) === JSON.stringify(before),
        `panels: the projector's picture moves as the true path's sentence comes (${
          JSON.stringify([before, seen.picture])})`);
  check(seen.numbers && seen.note && !meet(seen.picture, seen.numbers) &&
        !meet(seen.picture, seen.note), `panels: the projector's panels lie over the picture ${
          JSON.stringify(seen)}`);
  const sizes = await page.evaluate(() => Object.fromEntries(
    ["numbers", "true-path-note", "status", "ended-text"].map((id) =>
      [id, parseFloat(getComputedStyle(document.getElementById(id)).fontSize)])));
  const small = Object.entries(sizes).filter(([, px]) => px < 20);
  check(small.length === 0, `panels: on the projector under 20 px: ${JSON.stringify(small)}`);
  await page.close();
}

export default async function run(browser, url) {
  await phone(browser, url);
  await projector(browser, url);
}
