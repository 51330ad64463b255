// The layout table: at each viewport (phones upright and sideways, a tablet, a laptop, a
// projector, the README's embed) and each stage of the lesson (the introduction, an entry,
// a sweep's wait, the ellipsograph, the end), in Italian and in English, every control and
// sentence inside the viewport and inside its own border, none over another or over the
// picture, the status line never squeezed (layout_check.mjs); and the canvas's focus
// outline outside the picture, its first column of text as it is without the focus.
import { mkdirSync, readFileSync } from "node:fs";
import { join } from "node:path";

import { layoutProblems } from "../layout_check.mjs";
import { args, check, kSuggestedKeysFile, newPage, waitInPage } from "../support.mjs";

const kPhone = { deviceScaleFactor: 2, isMobile: true, hasTouch: true };
export const kViewports = [
  { name: "320x568", width: 320, height: 568, options: kPhone },
  { name: "360x740", width: 360, height: 740, options: kPhone },
  { name: "390x844", width: 390, height: 844, options: kPhone },
  { name: "844x390", width: 844, height: 390, options: kPhone },
  { name: "820x1180", width: 820, height: 1180, options: kPhone },
  { name: "1366x768", width: 1366, height: 768, options: {} },
  { name: "1920x1080", width: 1920, height: 1080, options: {} },
  { name: "720x600-embed", width: 720, height: 600, options: {}, query: "embed&" },
];
const kSuggestedKeys = readFileSync(kSuggestedKeysFile, "utf8");

// The first moment of the timeline's phase called `label` (in either language).
const phaseStart = (page, labels) => page.evaluate((names) =>
  window.vukPlayer.phases.find((p) => names.includes(p.label)).start, labels);

async function atMoment(page, moment) {
  await page.locator("#player-timeline").fill(String(moment));
  await waitInPage(page, `moment ${moment}`, (m) => window.vukPlayer.current === m &&
    (window.vuk.waiting !== "" || window.vukPlayer.kind === "ellipsographPosition" ||
     window.vuk.end !== ""), moment);
  await page.waitForTimeout(50);
}

// The canvas's first columns (eight page pixels) on screen with the focus and without it:
// the same pixels, and the outline seen around the picture.
async function checkOutline(page, label) {
  const box = await page.evaluate(() =>
    document.getElementById("screen").getBoundingClientRect().toJSON());
  const strip = { x: Math.ceil(box.left), y: Math.ceil(box.top),
                  width: Math.max(2, Math.floor(8 * box.width / 640)),
                  height: Math.floor(box.height) - 1 };
  const around = { x: Math.max(0, Math.floor(box.left) - 4), y: Math.floor(box.top) - 4,
                   width: Math.floor(box.width) + 8, height: 4 };
  const focused = await page.evaluate(() => document.activeElement.id === "screen" &&
    getComputedStyle(document.getElementById("screen")).outlineStyle !== "none");
  const shots = async () => [await page.screenshot({ clip: strip }),
                             await page.screenshot({ clip: around })];
  const [stripFocused, aroundFocused] = await shots();
  await page.evaluate(() => document.activeElement.blur());
  await page.waitForTimeout(50);
  const [stripBlurred, aroundBlurred] = await shots();
  await page.focus("#screen");
  check(focused && !aroundFocused.equals(aroundBlurred),
        `layout: ${label}: no focus outline seen around the picture`);
  check(stripFocused.equals(stripBlurred),
        `layout: ${label}: the focus outline lies over the picture's first column`);
}

export default async function run(browser, url) {
  mkdirSync(join(args.out, "shots"), { recursive: true });
  for (const viewport of kViewports) {
    for (const lang of ["it", "en"]) {
      const label = `${viewport.name} ${lang}`;
      const size = { width: viewport.width, height: viewport.height };
      const query = `${viewport.query || ""}lang=${lang}`;
      const table = (stage, problems) => check(problems.length === 0,
        `layout: ${label} at ${stage}: ${problems.join("; ")}`);
      // The introduction as it opens (the hint to turn a phone shown), its outline.
      const fresh = await newPage(browser, `layout ${label}`, size, viewport.options);
      await fresh.goto(`${url}?${query}`);
      await waitInPage(fresh, "the introduction", () => window.vuk.singleKeyWaits === 1);
      await fresh.waitForTimeout(100);
      table("the introduction", await fresh.evaluate(layoutProblems));
      if (lang === "it") await checkOutline(fresh, label);
      await fresh.close();

      // The whole suggested run, then its stages by the timeline.
      const page = await newPage(browser, `layout ${label}`, size, viewport.options);
      await page.goto(`${url}?${query}&keys=${encodeURIComponent(kSuggestedKeys)}`);
      await waitInPage(page, "the end", () => window.vuk.end === "normal");
      await page.waitForTimeout(100);
      table("the end", await page.evaluate(layoutProblems));
      await page.screenshot({ path: join(args.out, "shots", `${label}-end.png`) });
      if (await page.evaluate(() => window.vukPlayer.play === 1)) {
        await page.click("#player-play");
        await waitInPage(page, "pause", () => window.vukPlayer.play === 0);
      }
      const stages = [
        ["the introduction", 0],
        ["the entry of YA", await phaseStart(page, ["YA"])],
        ["a sweep's wait", await phaseStart(page, ["base", "fixed centrode"]) + 40],
        ["the ellipsograph", await phaseStart(page, ["Ellissografo", "ellipsograph"]) + 40],
      ];
      for (const [stage, moment] of stages) {
        await atMoment(page, moment);
        table(stage, await page.evaluate(layoutProblems));
      }
      await page.screenshot({ path: join(args.out, "shots", `${label}-ellipsograph.png`) });
      await page.close();
    }
  }
}
