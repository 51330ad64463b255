// The layout table in Firefox at 390 x 844 and 1366 x 768: at the introduction, an entry, a
// sweep's wait, the ellipsograph and the end of the suggested run, every control and
// sentence inside the viewport and its own border, none over another or the picture.
import { readFileSync } from "node:fs";

import { layoutProblems } from "../layout_check.mjs";
import { check, kSuggestedKeysFile } from "../support.mjs";
import { newFirefoxPage, waitIn } from "../firefox_support.mjs";

const kKeys = readFileSync(kSuggestedKeysFile, "utf8");

export default async function run(browser, url) {
  for (const [width, height] of [[390, 844], [1366, 768]]) {
    const label = `firefox: ${width}x${height}`;
    const page = await newFirefoxPage(browser, label, width, height);
    const table = async (stage) => {
      const found = await page.evaluate(layoutProblems);
      check(found.length === 0, `${label} at ${stage}: ${found.join("; ")}`);
    };
    await page.goto(url);
    await waitIn(page, "the introduction", () => window.vuk && window.vuk.singleKeyWaits === 1);
    await table("the introduction");
    await page.goto(`${url}?keys=${encodeURIComponent(kKeys)}`);
    await waitIn(page, "the end", () => window.vuk && window.vuk.end === "normal");
    await table("the end");
    if (await page.evaluate(() => window.vukPlayer.play === 1)) await page.click("#player-play");
    const start = (names) => page.evaluate((list) =>
      window.vukPlayer.phases.find((p) => list.includes(p.label)).start, names);
    const stages = [["the entry of YA", await start(["YA"])],
                    ["a sweep's wait", await start(["base"]) + 40],
                    ["the ellipsograph", await start(["Ellissografo"]) + 40]];
    for (const [stage, moment] of stages) {
      await page.evaluate((m) => {
        const slider = document.getElementById("player-timeline");
        slider.value = String(m);
        slider.dispatchEvent(new Event("input", { bubbles: true }));
        slider.dispatchEvent(new Event("change", { bubbles: true }));
      }, moment);
      await waitIn(page, stage, (m) => window.vukPlayer.current === m &&
        (window.vuk.waiting !== "" || window.vukPlayer.kind === "ellipsographPosition"), moment);
      await table(stage);
    }
    await page.close();
  }
}
