// The page's address: a key script played first (?keys, the --keys syntax), a key pressed
// at single-key waits after some seconds (?auto, the script giving the entries; a value out
// of --auto's range refused), a bad script said on the page (what is wrong and where, in
// the page's language).
import { check, checkEnd, headlessShots, kCounts, kEndShot, kIntroductionWait, kLesson, kSuggested,
        kSuggestedKeysFile, lessonIs, newPage, status, typeAtWaits, waitForSingleKeyWait,
        waitInPage } from "../support.mjs";

export default async function run(browser, url) {
  const page = await newPage(browser, "links", { width: 800, height: 600 });
  await page.goto(`${url}?keys=${encodeURIComponent("x200\n6{Ctrl+Break}")}`);
  await waitForSingleKeyWait(page, 2);
  await page.keyboard.press("x");
  const breakText = await checkEnd(page, "error", headlessShots(
    "break", ["--keys", "x200\n6{Ctrl+Break} "], 1)(3), "links: *Break*");
  check(breakText.includes("errore") && breakText.includes("*Break*"),
        `links: the end bar after *Break* says "${breakText}"`);

  const shot = headlessShots("auto", ["--keys-file", kSuggestedKeysFile], 0);
  const started = Date.now();
  // The script gives the introduction's key and the entries of YA, XB and STEP, in order at
  // the waits; ?auto presses the rest.
  await page.goto(`${url}?auto=0.02&keys=${encodeURIComponent(kSuggested.start)}`);
  await waitInPage(page, "the entry of AP after every position",
                   (n) => window.vuk.waiting === "entry" && window.vuk.singleKeyWaits === n,
                   1 + kCounts.presses);
  console.log(`  ?auto=0.02: ${kCounts.presses + 1} single-key waits in ` +
              `${((Date.now() - started) / 1000).toFixed(2)} s`);
  await lessonIs(page, kLesson.ap, "links: ?auto");
  await typeAtWaits(page, kSuggested.ap);
  await checkEnd(page, "normal", shot(kEndShot), "links: ?auto");

  // ?auto out of --auto's range or not a plain number is refused and said; no key is pressed
  // (a value past setTimeout's range pressed at once).
  for (const refused of ["1e309", "4294968", "-1", "0x10", " 5"]) {
    await page.goto(`${url}?auto=${encodeURIComponent(refused)}`);
    await waitForSingleKeyWait(page, kIntroductionWait);
    await page.waitForTimeout(300);
    const s = await status(page);
    const said = await page.evaluate(() => document.getElementById("notice").hidden ? ""
                                           : document.getElementById("notice").textContent);
    check(s.autoRefused && s.singleKeyWaits === kIntroductionWait && s.waiting === "key" &&
          said.includes("?auto") && said.includes(refused),
          `links: ?auto=${refused} is not refused (${JSON.stringify(s)}, "${said}")`);
  }

  // Hidden during the ellipsograph, the page stops drawing (no frame falls behind) and goes
  // on to the same end once shown again.
  await page.goto(`${url}?keys=${encodeURIComponent(kSuggested.start + kSuggested.sweeps)}`);
  await waitInPage(page, "the entry of AP",
                   (n) => window.vuk.waiting === "entry" && window.vuk.singleKeyWaits === n,
                   1 + kCounts.presses);
  await typeAtWaits(page, kSuggested.ap.slice(0, -1));
  const setHidden = (hidden) => page.evaluate((on) => {
    if (on) {
      const state = { hidden: true, visibilityState: "hidden" };
      for (const name of Object.keys(state)) {
        Object.defineProperty(document, name, { configurable: true, get: () => state[name] });
      }
    } else {
      delete document.hidden;
      delete document.visibilityState;
    }
    document.dispatchEvent(new Event("visibilitychange"));
  }, hidden);
  await setHidden(true);
  await typeAtWaits(page, kSuggested.ap.slice(-1));
  await page.waitForTimeout(200);
  const hiddenAt = await status(page);
  await page.waitForTimeout(500);
  const hiddenLater = await status(page);
  check(hiddenAt.hiddenPauses === 1 && hiddenLater.presents === hiddenAt.presents &&
        hiddenLater.end === "", `links: the hidden page went on drawing ` +
        `(${JSON.stringify([hiddenAt.presents, hiddenLater.presents, hiddenLater.hiddenPauses])})`);
  await setHidden(false);
  await checkEnd(page, "normal", shot(kEndShot), "links: hidden and shown again");
  const shownFrames = (await status(page)).presents - hiddenAt.presents;
  check(shownFrames >= kCounts.fixed_positions - 2,
        `links: shown again, the ellipsograph showed only ${shownFrames} frames`);

  await page.goto(`${url}?lang=en`);
  await waitForSingleKeyWait(page, kIntroductionWait);
  await lessonIs(page, "vuk \u00B7 introduction \u00B7 press a key to go on", "links: ?lang=en");

  // A bad key script: what is wrong and where (the character's number, not a byte offset),
  // in the page's language.
  const badScripts = [
    ["it", "x{Foo}", ["al carattere 2", "\u00AB{Foo}\u00BB", "non \u00E8 il nome di un tasto"]],
    ["en", "\u00E0b\u20AC", ["at character 3", "\u00AB\u20AC\u00BB", "not one of the program's"]],
    ["en", "ab{Ahead}c", ["at character 3", "never closed"]],
    // more presses than the page holds: refused with its message, not the program aborted
    ["it", "{x*999999}", ["al carattere 1", "100.000 tasti"]],
    ["en", `ab${"c".repeat(99998)}d`, ["at character 100001", "100,000 keys"]],
  ];
  for (const [lang, script, said] of badScripts) {
    await page.goto(`${url}?lang=${lang}&keys=${encodeURIComponent(script)}`);
    await waitForSingleKeyWait(page, kIntroductionWait);
    const notice = await page.evaluate(() => document.getElementById("notice").textContent);
    check(await page.isVisible("#notice") && said.every((part) => notice.includes(part)) &&
          !/offset|byte/.test(notice),
          `links: the bad key script ${script.slice(0, 40)} is said as "${notice}"`);
  }

  // A long entry typed by the script: its keys cost what they cost the program, with nothing
  // presented at each, so the wait after them comes soon (a hang is what this catches).
  const typingFrom = Date.now();
  await page.goto(`${url}?keys=${encodeURIComponent("{x*10000}")}`);
  await waitInPage(page, "the entry of YA after 10,000 keys",
                   () => window.vuk.waiting === "entry");
  const took = Date.now() - typingFrom;
  check(took < 10000, `links: {x*10000} took ${took} ms to reach its wait`);
  await page.close();
}
