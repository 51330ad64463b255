// The suggested values through to the end, in the sharp (whole-number) scale: the status
// line, the text mirror and the end bar on the way.
import { check, checkEnd, checkSavedPicture, compareCanvas, emptyTextDisplay, headlessShots,
        kComparedWaits, kCounts, kEndShot, kIntroductionWait, kKeyNames, kLesson, kSuggested,
        kSuggestedKeysFile, lessonIs, newPage, nextWait, status, typeAtWaits, waitForSingleKeyWait,
        waitInPage } from "../support.mjs";

export default async function run(browser, url) {
  const shot = headlessShots("suggested", ["--keys-file", kSuggestedKeysFile], 0);
  const page = await newPage(browser, "suggested", { width: 1300, height: 1140 },
                             { permissions: ["clipboard-read", "clipboard-write"] });
  await page.goto(`${url}?scale=sharp`);
  await waitForSingleKeyWait(page, kIntroductionWait);
  check(await page.evaluate(() => document.activeElement?.id) === "screen",
        "suggested: the canvas has no focus when the page opens");
  const scale = await page.evaluate(() => document.getElementById("screen").style.width);
  check(scale === "1280px", `suggested: the canvas is ${scale} wide, not 2 x 640 px`);
  await compareCanvas(page, shot(1), "suggested: introduction page");
  await lessonIs(page, kLesson.introduction, "suggested: introduction");
  check(!(await page.isVisible("#controls")), "suggested: on-screen keys without touch");

  await typeAtWaits(page, kSuggested.start.slice(0, 1));
  await nextWait(page, 1);
  await lessonIs(page, kLesson.ya, "suggested: entry of YA");
  await typeAtWaits(page, kSuggested.start.slice(1));

  // Shot n waits for key n - 2 of the sweeps.
  for (let wait = 2; wait < kEndShot; wait++) {
    await waitForSingleKeyWait(page, wait);
    if (kComparedWaits.includes(wait)) {
      await compareCanvas(page, shot(wait), `suggested: single-key wait ${wait}`);
    }
    if (wait === 2) {
      await lessonIs(page, kLesson.firstFixed, "suggested: first position");
      const mirror = await page.evaluate(() => document.getElementById("mirror").textContent);
      check(mirror.includes("LUNGHEZZA AB   = 208.8061") && mirror.includes("YA0 <100,200> =? 200"),
            `suggested: the text mirror lacks the result line: "${mirror}"`);
    }
    const key = kSuggested.sweeps[wait - 2];
    await page.keyboard.press(kKeyNames[key] ?? key);
  }

  // The ellipsograph runs without waits: every one of its positions (as many as the fixed
  // centrode's) gets a frame.
  const framesBefore = (await status(page)).presents;
  const sweepStart = Date.now();
  await typeAtWaits(page, kSuggested.ap);
  const endText = await checkEnd(page, "normal", shot(kEndShot), "suggested");
  const frames = (await status(page)).presents - framesBefore;
  console.log(`  the ellipsograph: ${frames} frames in ${((Date.now() - sweepStart) / 1000).toFixed(2)} s`);
  check(frames >= kCounts.fixed_positions, `suggested: the ellipsograph showed ${frames} ` +
        `frames, fewer than its ${kCounts.fixed_positions} positions`);
  check(endText === "La dimostrazione \u00E8 terminata.", `suggested: the end bar says "${endText}"`);
  await lessonIs(page, kLesson.end, "suggested: the end");
  await checkSavedPicture(page, shot(kEndShot), "suggested");
  const violations = await page.evaluate(() => window.vukCspViolations);
  check(violations === 0, `suggested: ${violations} Content-Security-Policy violations in the run`);

  // The run's link: copied and shown, its ?keys= the keys typed (the suggested run's own
  // file, written shortest), and opened it plays the run again to the same final picture.
  await page.click("#copy-link");
  await waitInPage(page, "the run's link", () =>
    !document.getElementById("run-link").hidden);
  const link = await page.evaluate(async () => ({
    shown: document.getElementById("run-link").href,
    text: document.getElementById("run-link").textContent,
    copied: await navigator.clipboard.readText(),
  }));
  check(link.shown === link.text && link.shown === link.copied,
        `suggested: the link shown and copied differ (${JSON.stringify(link)})`);
  const linked = new URL(link.shown);
  // Its Enters in a row are one repeat; the x of the introduction is no lesson's key.
  const shortest = `${kSuggested.start.slice(0, -1)}{Enter*${kCounts.presses + 1}}${kSuggested.ap}`;
  check(linked.searchParams.get("keys") === shortest && !linked.searchParams.has("lesson") &&
        linked.searchParams.get("scale") === "sharp" && linked.pathname === new URL(url).pathname,
        `suggested: the link is not the page with the run's keys (${link.shown})`);
  const replay = await newPage(browser, "suggested: the run's link", { width: 800, height: 600 });
  await replay.goto(link.shown);
  await checkEnd(replay, "normal", shot(kEndShot), "suggested: the run's link");
  await replay.close();

  // The program's own end, the empty text display, is one click away, and back.
  await page.click("#end-screen");
  await compareCanvas(page, emptyTextDisplay(), "suggested: the empty end screen");
  await page.click("#end-screen");
  await compareCanvas(page, shot(kEndShot), "suggested: back to the final picture");
  await page.close();
}
