// In a course page's frame, from another origin: the course page keeps its focus on load;
// a click on the picture gives the lesson the keyboard; ?embed keeps the bar on one line.
import { mkdirSync } from "node:fs";
import { createServer } from "node:http";
import { join } from "node:path";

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
    const bar = await inner.evaluate(() => document.getElementById("bar").getBoundingClientRect().height);
    check(bar < 60, `embed: the bar is ${bar} px tall, more than one line`);
    check(await inner.evaluate(() => document.querySelectorAll("h1").length) === 0,
          "embed: the embedded page has a heading");
    mkdirSync(join(args.out, "shots"), { recursive: true });
    await page.screenshot({ path: join(args.out, "shots", "embedded.png") });
    await frame.locator("#screen").click();
    await page.keyboard.press("x");
    await inner.waitForFunction(() => window.vuk.waiting === "entry", null, { timeout: kWaitMs });
  } finally {
    await page.close();
    course.closeAllConnections();
    course.close();
  }
}
