// The lesson player in Firefox: the suggested run to base 40, "indietro" five times, is base
// 35, the headless shot of the same point.
import { readFileSync } from "node:fs";

import { canvasPixels, check, comparePixels, headlessShots,
         kSuggestedKeysFile } from "../support.mjs";
import { newFirefoxPage, waitIn } from "../firefox_support.mjs";

const kKeys = readFileSync(kSuggestedKeysFile, "utf8");
const kEntriesEnd = kKeys.split("\n", 3).join("\n").length + 1;
const kBase1 = 10;  // the moment of base 1: the introduction, YA, XB, STEP with their Enters

export default async function run(browser, url) {
  const keys = kKeys.slice(0, kEntriesEnd + 39);
  const shots = headlessShots("firefox-base40", ["--keys", keys, "--position-shots"], 3);
  const page = await newFirefoxPage(browser, "firefox: player", 900, 700);
  await page.goto(`${url}?keys=${encodeURIComponent(keys)}`);
  const at = (m, what) => waitIn(page, what, (n) => window.vukPlayer &&
    window.vukPlayer.current === n && window.vuk.waiting !== "", m);
  await at(kBase1 + 39, "base 40");
  for (let i = 1; i <= 5; i++) {
    await page.click("#player-back");
    await at(kBase1 + 39 - i, `back ${i}`);
  }
  comparePixels(await canvasPixels(page), shots(1 + 35), "firefox: back x5 to base 35");
  check(await page.$eval("#player-timeline", (e) => e.getAttribute("aria-valuetext")) ===
        "base 35 di 126", "firefox: the timeline does not say base 35 di 126");
  await page.close();
}
