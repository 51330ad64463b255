// A phone held upright: a tap on the page is the introduction's key, the entries are typed
// with the on-screen keys and in the entry field, and the picture is the headless one;
// "avanti" goes on; held sideways the page and the keys are still both on screen.
import { atWaits, check, checkOnScreen, compareCanvas, headlessShots, kIntroductionWait, keyScript,
        newPage, waitForSingleKeyWait, waitInPage } from "../support.mjs";

export default async function run(browser, url) {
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
