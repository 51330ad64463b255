// The program's first page in Firefox: drawn by load.js before the program begins, unchanged
// to the program's first wait, and the headless run's introduction pixel for pixel.
import { canvasPixels, checkFirstPage, introductionShot, kFirstPageWatch } from "../support.mjs";
import { newFirefoxPage, waitIn } from "../firefox_support.mjs";

export default async function run(browser, url) {
  const page = await newFirefoxPage(browser, "firefox: first page", 1366, 768);
  await page.evaluateOnNewDocument(kFirstPageWatch);
  await page.goto(url);
  await waitIn(page, "the first wait", () => window.vuk && window.vuk.singleKeyWaits > 0);
  await new Promise((resolve) => setTimeout(resolve, 100));  // the watch's last frame
  checkFirstPage(await page.evaluate(() => window.vukFirstFrames), await canvasPixels(page),
                 introductionShot("it"), "firefox: first page");
  await page.close();
}
