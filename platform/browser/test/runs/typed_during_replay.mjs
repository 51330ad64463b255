// Keys typed while the address's script still plays wait behind it, as in the window: AP,
// typed as the replay reaches the first sweep, comes as if typed ahead of the script's last
// key (an {Ahead} group). The replay runs faster than any typing, and the page tells where
// it is only at the frames it shows, so the keys are sent from within it, the moment the
// status line is first set to a position of the sweep.
import { check, checkEnd, headlessShots, kCounts, kEndShot, kKeyNames, kSuggested, keyScript,
        newPage, status } from "../support.mjs";

export default async function run(browser, url) {
  const page = await newPage(browser, "typed during a replay", { width: 800, height: 600 });
  const toAp = kSuggested.start + kSuggested.sweeps;
  const shot = headlessShots("typed", ["--keys", keyScript([toAp.slice(0, -1)]) +
    `{Ahead}${keyScript([toAp.slice(-1), kSuggested.ap])}{/Ahead}`], 0);
  const keys = [...kSuggested.ap].map((ch) => kKeyNames[ch] ?? ch);
  await page.addInitScript((typed) => {
    document.addEventListener("DOMContentLoaded", () => {
      const line = document.getElementById("status");
      const text = Object.getOwnPropertyDescriptor(Node.prototype, "textContent");
      Object.defineProperty(line, "textContent", {
        get() { return text.get.call(this); },
        set(value) {
          text.set.call(this, value);
          if (window.typedAtWait !== undefined || !/ \d+\//.test(value)) return;
          window.typedAtWait = window.vuk.singleKeyWaits;
          const canvas = document.getElementById("screen");
          for (const key of typed) {
            canvas.dispatchEvent(new KeyboardEvent("keydown", { key, bubbles: true,
                                                                cancelable: true }));
          }
        },
      });
    });
  }, keys);
  await page.goto(`${url}?keys=${encodeURIComponent(toAp)}`);
  await checkEnd(page, "normal", shot(kEndShot), "typed during a replay");
  const typedAt = await page.evaluate(() => window.typedAtWait);
  check(typedAt > 1 && typedAt < 1 + kCounts.presses,
        `typed during a replay: the keys were typed at single-key wait ${typedAt}`);
  await page.close();
}
