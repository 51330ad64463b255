// A tablet held upright: the whole suggested run by touch alone, the entries on the
// on-screen keys, the fixed centrode's positions by "avanti", the moving one's by taps on
// the page, each sweep's first and last positions and the end the headless shots.
import { atWaits, check, checkEnd, checkOnScreen, compareCanvas, headlessShots, kCounts, kEndShot,
        kIntroductionWait, kSuggested, kSuggestedKeysFile, newPage,
        waitForSingleKeyWait } from "../support.mjs";

export default async function run(browser, url) {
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
