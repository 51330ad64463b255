// The suggested run's link in Firefox: the whole lesson plays and ends on the headless run's
// final picture, pixel for pixel.
import { readFileSync } from "node:fs";

import { canvasPixels, comparePixels, headlessShots, kEndShot,
         kSuggestedKeysFile } from "../support.mjs";
import { newFirefoxPage, waitIn } from "../firefox_support.mjs";

export default async function run(browser, url) {
  const keys = readFileSync(kSuggestedKeysFile, "utf8");
  const final = headlessShots("firefox-suggested", ["--keys-file", kSuggestedKeysFile], 0)(kEndShot);
  const page = await newFirefoxPage(browser, "firefox: suggested", 1366, 768);
  await page.goto(`${url}?keys=${encodeURIComponent(keys)}`);
  await waitIn(page, "the end", () => window.vuk && window.vuk.end !== "");
  const end = await page.evaluate(() => window.vuk.end);
  if (end !== "normal") throw new Error(`the run ended "${end}"`);
  comparePixels(await canvasPixels(page), final, "firefox: the suggested run's final picture");
  await page.close();
}
