// Lessons by their values: ?lesson= with ?auto plays a whole lesson, its link is the lesson
// and "Esegui di nuovo" keeps it; a refused value leaves the entry asked again; the form
// "nuova lezione" starts a lesson from its four fields; ?auto with the suggested script plays
// the suggested lesson; a STEP 0.1 run's copied link is short and plays the same run again.
import { readFileSync } from "node:fs";

import { check, checkEnd, compareCanvas, headlessLessonEnd, headlessShots, kCounts, kEndShot,
         kSuggestedKeysFile, newPage, waitInPage } from "../support.mjs";

async function copiedLink(page) {
  await page.click("#copy-link");
  await waitInPage(page, "the run's link", () => !document.getElementById("run-link").hidden);
  return new URL(await page.evaluate(() => document.getElementById("run-link").href));
}

export default async function run(browser, url) {
  const page = await newPage(browser, "lesson", { width: 1300, height: 1000 });
  const final = headlessLessonEnd("lesson", "150,90,10,50", 0);
  await page.goto(`${url}?lesson=150,90,10,50&auto=0`);
  await checkEnd(page, "normal", final, "lesson: ?lesson=150,90,10,50");
  const link = await copiedLink(page);
  check(link.searchParams.get("lesson") === "150,90,10,50" && !link.searchParams.has("keys") &&
        !link.searchParams.has("auto"), `lesson: the link is not the lesson (${link})`);
  await page.click("#again");
  await waitInPage(page, "the run again", () => window.vuk.runs === 2 && window.vuk.running);
  await checkEnd(page, "normal", final, "lesson: run again");

  await page.goto(`${url}?lesson=200,60,5,300&auto=0`);
  await waitInPage(page, "AP asked again", (n) => window.vuk.waiting === "entry" &&
                   window.vuk.singleKeyWaits === n, 1 + kCounts.presses);
  await page.waitForTimeout(100);
  await compareCanvas(page, headlessLessonEnd("refused", "200,60,5,300", 3),
                      "lesson: AP 300 refused, asked again");

  // The form keeps the page's other options (here ?auto) and starts the lesson it gives.
  await page.goto(`${url}?auto=0`);
  await page.click("#new-lesson");
  for (const [field, value] of [["ya", "200"], ["xb", "60"], ["step", "10"], ["ap", "100"]]) {
    await page.fill(`#lesson-${field}`, value);
  }
  const formLink = await page.evaluate(() => document.getElementById("lesson-link").href);
  check(new URL(formLink).searchParams.get("lesson") === "200,60,10,100",
        `lesson: the form's link is ${formLink}`);
  await Promise.all([page.waitForNavigation(), page.click("#lesson-start")]);
  check(page.url() === formLink, `lesson: the form went to ${page.url()}, not ${formLink}`);
  await checkEnd(page, "normal", headlessLessonEnd("form", "200,60,10,100", 0), "lesson: the form");

  // A key script means its keys in order at the waits with ?auto too: the suggested script
  // plays the suggested lesson, ?auto pressing only where the script has run out.
  const suggestedFinal = headlessShots("auto-suggested", ["--keys-file", kSuggestedKeysFile], 0);
  await page.goto(`${url}?auto=0&keys=${encodeURIComponent(readFileSync(kSuggestedKeysFile, "utf8"))}`);
  await checkEnd(page, "normal", suggestedFinal(kEndShot), "lesson: ?auto with the suggested script");

  // STEP 0.1: 6,284 + 3,142 positions. The link of a run that is no lesson (the introduction
  // left with x) is its shortest key script; what it plays is checked headless (the page
  // turns the 6,284 ellipsograph positions at the display's rate).
  const script = "x200\n60\n0.1\n{Enter*9426}100\n";
  const longFinal = headlessShots("step-0.1", ["--keys", script], 0)(2 + 9426);
  const started = Date.now();
  await page.goto(`${url}?keys=${encodeURIComponent(script)}`);
  await page.waitForFunction(() => window.vuk.end !== "", null, { timeout: 240000, polling: 100 });
  console.log(`  STEP 0.1 by ?keys=: ${((Date.now() - started) / 1000).toFixed(1)} s`);
  await compareCanvas(page, longFinal, "lesson: the STEP 0.1 run's final picture");
  const longLink = await copiedLink(page);
  console.log(`  STEP 0.1: the copied link is ${longLink.href.length} characters`);
  const linked = longLink.searchParams.get("keys");
  check(longLink.href.length < 2000 && linked === "x200\n60\n0.1{Enter*9427}100\n",
        `lesson: the STEP 0.1 link is ${longLink.href}`);
  const replayed = headlessShots("step-0.1-link", ["--keys", linked], 0)(2 + 9426);
  check(Buffer.compare(replayed.rgba, longFinal.rgba) === 0,
        "lesson: the STEP 0.1 link does not play the same final picture");
  await page.close();
}
