// In a course page's frame, from another origin: the course page keeps its focus on load;
// the first click on the picture is the introduction's key, as at the top level, and gives
// the lesson the keyboard at the same time (200 typed then is YA 200); ?embed's bar wraps
// where it must, its player's controls on one row, nothing cut.
import { mkdirSync } from "node:fs";
import { createServer } from "node:http";
import { join } from "node:path";

import { layoutProblems } from "../layout_check.mjs";
import { args, check, kWaitMs, newPage } from "../support.mjs";

export default async function run(browser, url) {
  const course = createServer((request, response) => {
    response.setHeader("Content-Type", "text/html; charset=utf-8");
    response.end(`<!doctype html><html lang="en"><title>course</title><main><h1>Course</h1>
      <input id="notes" aria-label="notes" autofocus>
      <iframe id="lesson" title="vuk" src="${url}?embed" width="720" height="600"
        style="border:0"></iframe></main>`);
  });
  await new Promise((resolve) => course.listen(0, "localhost", resolve));
  const page = await newPage(browser, "embed", { width: 800, height: 700 });
  try {
    await page.goto(`http://localhost:${course.address().port}/`);
    const frame = page.frameLocator("#lesson");
    const inner = page.frames().find((f) => f.url().startsWith(url)) ||
                  await page.waitForEvent("frameattached");
    await inner.waitForFunction(() => window.vuk && window.vuk.singleKeyWaits === 1,
                                null, { timeout: kWaitMs });
    await page.waitForTimeout(300);
    const focus = await page.evaluate(() => [document.activeElement.id, document.hasFocus()]);
    check(focus[0] === "notes" && focus[1],
          `embed: the course page lost its focus on load (${JSON.stringify(focus)})`);
    const row = await inner.evaluate(() =>
      document.getElementById("player").getBoundingClientRect().height);
    check(row < 50, `embed: the player's row is ${row} px tall, more than one line`);
    const problems = await inner.evaluate(layoutProblems);
    check(problems.length === 0, `embed: at the introduction ${problems.join("; ")}`);
    check(await inner.evaluate(() => document.querySelectorAll("h1").length) === 0,
          "embed: the embedded page has a heading");
    mkdirSync(join(args.out, "shots"), { recursive: true });
    await page.screenshot({ path: join(args.out, "shots", "embedded.png") });
    await frame.locator("#screen").click();
    await inner.waitForFunction(() => window.vuk.waiting === "entry", null, { timeout: kWaitMs });
    check(await inner.evaluate(() => document.activeElement.id) === "screen",
          "embed: the first click did not give the lesson the keyboard");
    for (const key of ["2", "0", "0", "Enter"]) {
      const waits = await inner.evaluate(() => window.vuk.waits);
      await page.keyboard.press(key);
      await inner.waitForFunction((n) => window.vuk.waits > n || window.vuk.end !== "", waits,
                                  { timeout: kWaitMs });
    }
    const after = await inner.evaluate(() => ({ lesson: window.vuk.lesson, end: window.vuk.end,
      row: document.getElementById("mirror").textContent }));
    check(after.end === "" && /XB/.test(after.lesson) && /=\? 200(?!\d)/.test(after.row),
          `embed: "200" and Enter after the first click are not YA 200 (${JSON.stringify(after)})`);
  } finally {
    await page.close();
    course.closeAllConnections();
    course.close();
  }
}
