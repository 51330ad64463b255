// The overlays of the motion's meaning over the canvas: with "velocità" the arrows at A, B
// and P stand at right angles to their lines to the centre I, half as long as those lines;
// with "rotolamento" the rolling centrode passes through I; with "tracce spesse" the points
// are discs; the canvas's own pixels stay the headless shots'.
import { check, compareCanvas, headlessShots, kSuggestedKeysFile, kEndShot, newPage,
         waitInPage } from "../support.mjs";
import { readPng } from "../png.mjs";

const hypot = (x, y) => Math.hypot(x, y);

function checkArrows(m, label) {
  for (const name of ["A", "B", "P"]) {
    const a = m[name];
    if (!a) continue;
    const toI = hypot(a[0] - m.I[0], a[1] - m.I[1]);
    const sx = a[2] - a[0], sy = a[3] - a[1];
    const shaft = hypot(sx, sy);
    const cosine = Math.abs(sx * (a[0] - m.I[0]) + sy * (a[1] - m.I[1])) / (shaft * toI);
    check(Math.abs(shaft - toI / 2) <= 0.02 * toI && cosine < Math.sin(Math.PI / 180),
          `${label}: ${name}'s arrow is not half its line to I at right angles ` +
          `(${shaft}, ${toI}, ${cosine})`);
  }
  const r = m.rolling;
  check(Math.abs(hypot(r[0] - m.I[0], r[1] - m.I[1]) - r[2]) < 1,
        `${label}: the rolling centrode misses I (${JSON.stringify(r)}, ${m.I})`);
}

export default async function run(browser, url) {
  const shots = headlessShots("motion", ["--keys-file", kSuggestedKeysFile], 0);
  const page = await newPage(browser, "motion", { width: 1300, height: 1000 });
  await page.goto(`${url}?lesson=200,60,5,100&auto=0`);
  await waitInPage(page, "the end", () => window.vuk.end !== "");
  for (const id of ["show-velocities", "show-rolling", "bold-traces"]) await page.click(`#${id}`);
  const seen = await page.evaluate(() => ({
    motion: window.vuk.motion, overlays: window.vuk.overlays,
    legend: !document.getElementById("motion-legend").hidden,
    png: document.getElementById("motion-layer").toDataURL("image/png").split(",")[1],
  }));
  check(seen.overlays.velocities && seen.overlays.rolling && seen.overlays.bold && seen.legend,
        `motion: the overlays are not all on (${JSON.stringify(seen.overlays)})`);
  const m = seen.motion;
  checkArrows(m, "motion: the end");
  // The end's entered rod: I at (60, 200) in the world, page (380, 40); A's arrow runs 30
  // page pixels down from (320, 40): its middle on the layer (2 pixels a page pixel) green.
  check(Math.abs(m.I[0] - 380) < 0.01 && Math.abs(m.I[1] - 40) < 0.01,
        `motion: the centre at the end is not (380, 40) (${m.I})`);
  const layer = readPng(Buffer.from(seen.png, "base64"));
  const at = (x, y) => [...layer.rgba.subarray((y * layer.width + x) * 4,
                                                 (y * layer.width + x) * 4 + 3)];
  const middle = at(2 * 320 + 1, 2 * 55 + 1);
  check(middle[1] > 200 && middle[0] < 160,
        `motion: no green arrow down from A on the layer (${middle})`);
  // A lone magenta point of the picture is a disc on the layer.
  const traces = await page.evaluate(() => window.vuk.tracePoints);
  const final = shots(kEndShot);
  let lone = 0, discs = 0;
  for (let y = 41; y < 400; y++) {
    for (let x = 1; x < 639; x++) {
      const lit = (dx) => final.rgba[(y * 640 + x + dx) * 4 + 2] !== 0 ||
                          final.rgba[(y * 640 + x + dx) * 4] !== 0;
      const o = (y * 640 + x) * 4;
      const magenta = final.rgba[o] === 170 && final.rgba[o + 1] === 0 && final.rgba[o + 2] === 170;
      if (!magenta || lit(-1) || lit(1)) continue;
      lone++;
      const beside = at(2 * (x + 1) + 1, 2 * y + 1);
      if (beside[0] === 170 && beside[2] === 170) discs++;
    }
  }
  check(traces > 100 && lone > 50 && discs * 10 > lone * 9,
        `motion: the traces' points are not discs (${traces} points, ${discs} of ${lone})`);
  await compareCanvas(page, shots(kEndShot), "motion: the canvas under the overlays");

  // Going back into the first sweep: the overlay follows the moment.
  for (let i = 0; i < 3; i++) await page.click("#player-back");
  await waitInPage(page, "a moment of the lesson", () => window.vuk.motion &&
                   window.vuk.motion.I && window.vuk.end === "");
  const back = await page.evaluate(() => window.vuk.motion);
  checkArrows(back, "motion: three moments back");
  await page.close();
}
