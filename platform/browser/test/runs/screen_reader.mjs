// What a screen reader has: one main and one h1, the mirror a named region in the lesson's
// language, axe-core's rules at the introduction, an entry, a sweep and the end (in each of
// the page's languages), and what
// is spoken over a whole run: once a wait, not at every key of an entry or ellipsograph
// position. With less motion asked for, the ellipsograph is drawn at once.
import { readFileSync } from "node:fs";
import { join } from "node:path";

import { args, check, compareCanvas, headlessShots, kEndShot, kIntroductionWait, kSuggested,
         kSuggestedKeysFile, newPage, status, typeAtWaits, waitForSingleKeyWait,
         waitInPage } from "../support.mjs";

export default async function run(browser, url) {
  // axe-core goes in through the debugger, not as a script tag: the page's strict
  // Content-Security-Policy refuses an inline script, and would count it as a violation.
  const axe = readFileSync(join(args.modules, "axe-core", "axe.min.js"), "utf8");
  const suggested = readFileSync(kSuggestedKeysFile, "utf8");
  const moments = [["the introduction", ""], ["an entry", "x2"],
                   ["a sweep", "x200\n60\n5\n"], ["the end", suggested]];
  for (const [where, keys] of moments) {
    for (const lang of ["it", "en", "de", "fr", "es"]) {
      const page = await newPage(browser, `reader at ${where}`, { width: 1000, height: 800 },
                                 { locale: lang });
      await page.goto(keys ? `${url}?keys=${encodeURIComponent(keys)}` : url);
      await waitInPage(page, where, (k) => window.vuk.end !== "" ||
        (window.vuk.waiting !== "" && (k === "" || window.vuk.waits > 1)), keys);
      if (keys === suggested) await waitInPage(page, "the end", () => window.vuk.end !== "");
      await page.evaluate(axe);
      const found = await page.evaluate(async () => {
        const result = await window.axe.run(document);
        return result.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target).join(" ")}`);
      });
      check(found.length === 0, `reader (${lang}): axe-core at ${where}: ${found.join("; ")}`);
      const shape = await page.evaluate(() => ({
        main: document.querySelectorAll("main").length,
        h1: document.querySelectorAll("h1").length,
        mirror: [document.getElementById("mirror").tagName,
                 document.getElementById("mirror").getAttribute("aria-label"),
                 document.getElementById("mirror").lang],
        scene: document.getElementById("scene").textContent,
      }));
      check(shape.main === 1 && shape.h1 === 1 && shape.mirror[0] === "SECTION" &&
            shape.mirror[1] && shape.mirror[2] === "it" && shape.scene.length > 20,
            `reader (${lang}): at ${where} the page is ${JSON.stringify(shape)}`);
      await page.close();
    }
  }

  // Over a whole run (typed at the waits, as a user would): the live regions' changes.
  const page = await newPage(browser, "reader: a whole run", { width: 1000, height: 800 });
  await page.goto(url);
  await waitForSingleKeyWait(page, kIntroductionWait);
  await page.evaluate(() => {
    window.vukLive = { changes: 0, inEllipsograph: 0 };
    new MutationObserver((records) => {
      window.vukLive.changes += records.length;
      if (/Ellissografo/.test(window.vuk.lesson)) window.vukLive.inEllipsograph += records.length;
    }).observe(document.body, { subtree: true, childList: true, characterData: true,
                                attributeFilter: ["hidden"] });
  });
  const live = () => page.evaluate(() => {
    let n = 0;
    for (const e of document.querySelectorAll("[aria-live], [role=status], [role=alert]")) {
      n += e.textContent.length > 0 ? 1 : 0;
    }
    return n;
  });
  await page.evaluate(() => {
    window.vukSpoken = [];
    const observer = new MutationObserver(() => {
      window.vukSpoken.push(document.getElementById("spoken").textContent);
    });
    for (const e of document.querySelectorAll("[aria-live], [role=status], [role=alert]")) {
      observer.observe(e, { subtree: true, childList: true, characterData: true });
    }
  });
  await live();
  await typeAtWaits(page, kSuggested.start + kSuggested.sweeps + kSuggested.ap);
  await waitInPage(page, "the end", () => window.vuk.end !== "");
  const spoken = await page.evaluate(() => window.vukSpoken);
  const s = await status(page);
  const duringEllipsograph = spoken.filter((t) => /Ellissografo/.test(t)).length;
  console.log(`  a whole run: ${spoken.length} live changes for ${s.waits} waits ` +
              `(${s.singleKeyWaits} single-key), ${duringEllipsograph} in the ellipsograph`);
  check(spoken.length <= s.singleKeyWaits + 12 && spoken.length >= s.singleKeyWaits &&
        duringEllipsograph <= 2,
        `reader: ${spoken.length} live changes for ${s.singleKeyWaits} single-key waits ` +
        `(${duringEllipsograph} in the ellipsograph)`);
  await page.close();

  // Less motion: the ellipsograph whole at once, the same final picture.
  const shot = headlessShots("reduced", ["--keys-file", kSuggestedKeysFile], 0);
  const calm = await newPage(browser, "reader: less motion", { width: 1000, height: 800 },
                             { reducedMotion: "reduce" });
  const beforeAp = suggested.slice(0, suggested.length - kSuggested.ap.length);
  await calm.goto(`${url}?keys=${encodeURIComponent(beforeAp + kSuggested.ap.slice(0, -1))}`);
  await waitInPage(calm, "the entry of AP", () => window.vuk.waiting === "entry" &&
    /AP/.test(window.vuk.lesson));
  await calm.waitForTimeout(100);
  check(await calm.isVisible("#motion"), "reader: with less motion no control plays it");
  // Paced, the ellipsograph waits for a paint at every position; with less motion at none.
  const paintsBefore = (await status(calm)).paints;
  await calm.keyboard.press("Enter");
  await waitInPage(calm, "the end", () => window.vuk.end !== "");
  const paints = (await status(calm)).paints - paintsBefore;
  console.log(`  less motion: the ellipsograph waited for ${paints} paints`);
  check(paints <= 2, `reader: with less motion the ellipsograph waited for ${paints} paints`);
  await compareCanvas(calm, shot(kEndShot), "reader: the final picture with less motion");
  await calm.close();
}
