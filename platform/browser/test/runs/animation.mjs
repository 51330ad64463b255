// "Salva animazione": the GIF the page made, frame for frame (each composed picture and its
// delay, as Chromium's decoder gives them) the headless --gif of the same keys.
import { spawnSync } from "node:child_process";
import { readFileSync } from "node:fs";
import { join } from "node:path";

import { args, check, kSuggestedKeysFile, newPage, waitInPage } from "../support.mjs";

export default async function run(browser, url) {
  // (back: after the end the player goes to the introduction, or to a moment half way, then
  // to the end again: the GIF is cut back to that moment's frame and carried on from there)
  const suggested = readFileSync(kSuggestedKeysFile, "utf8");
  const cases = [["the suggested run", suggested, 0, null],
                 ["an error stop", "x0\n60\n5\nx", 1, null],
                 ["the suggested run gone back to its start", suggested, 0, 0],
                 ["the suggested run gone back half way", suggested, 0, 0.5]];
  const goTo = (page, where) => page.evaluate((at) => {
    const slider = document.getElementById("player-timeline");
    slider.value = String(Math.round(Number(slider.max) * at));
    slider.dispatchEvent(new Event("input"));
  }, where);
  for (const [label, keys, expectedStatus, back] of cases) {
    const gif = join(args.out, `animation-${label.replace(/\W+/g, "-")}.gif`);
    const run = spawnSync(args.vuk, ["--headless", "--keys", keys, "--gif", gif],
                          { encoding: "utf8" });
    check(run.status === expectedStatus,
          `animation: headless ${label} exited ${run.status}: ${run.stderr}`);
    const page = await newPage(browser, `animation: ${label}`, { width: 1000, height: 800 });
    await page.goto(`${url}?keys=${encodeURIComponent(keys)}`);
    await waitInPage(page, "the end", () => window.vuk.end !== "");
    if (back !== null) {
      await goTo(page, back);
      await waitInPage(page, "the moment gone back to", () => window.vuk.end === "");
      await goTo(page, 1);
      await waitInPage(page, "the end again", () => window.vuk.end !== "");
    }
    const [download] = await Promise.all([page.waitForEvent("download"),
                                          page.click("#save-gif")]);
    check(download.suggestedFilename() === "vuk.gif",
          `animation: the GIF is named ${download.suggestedFilename()}`);
    const saved = readFileSync(await download.path());
    const frames = (bytes) => page.evaluate(async (base64) => {
      const data = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
      const decoder = new ImageDecoder({ data, type: "image/gif" });
      await decoder.tracks.ready;
      const count = decoder.tracks.selectedTrack.frameCount;
      const canvas = new OffscreenCanvas(640, 480);
      const context = canvas.getContext("2d", { willReadFrequently: true });
      const out = [];
      for (let i = 0; i < count; i++) {
        const { image } = await decoder.decode({ frameIndex: i });
        context.drawImage(image, 0, 0);
        const pixels = context.getImageData(0, 0, 640, 480).data;
        let hash = 2166136261;
        for (let p = 0; p < pixels.length; p += 4) {
          hash = Math.imul(hash ^ (pixels[p] | pixels[p + 1] << 8 | pixels[p + 2] << 16), 16777619);
        }
        out.push(`${image.duration / 10000}:${hash >>> 0}`);
        image.close();
      }
      return out;
    }, bytes.toString("base64"));
    const ours = await frames(saved);
    const theirs = await frames(readFileSync(gif));
    const first = ours.findIndex((f, i) => f !== theirs[i]);
    console.log(`  ${label}: ${ours.length} frames, ${saved.length} bytes ` +
                `(headless ${theirs.length} frames, ${readFileSync(gif).length} bytes)`);
    check(ours.length === theirs.length && first < 0,
          `animation: ${label}: ${ours.length} frames, headless ${theirs.length}; the first ` +
          `that differs is ${first} (${ours[first]} against ${theirs[first]})`);
    await page.close();
  }
}
