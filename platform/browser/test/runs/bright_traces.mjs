// Traces that stay bright in the page's fill: on a projector's room (1024 x 768, 1280 x 800,
// 1920 x 1080) the lone points of the final picture (single page pixels with only black
// around them) keep nearly their colour over the device pixels whose centres lie in them.
import { check, headlessShots, kEndShot, kHeight, kSuggestedKeysFile, kWidth, newPage,
         waitInPage } from "../support.mjs";
import { readPng } from "../png.mjs";

const median = (values) => {
  const v = [...values].sort((a, b) => a - b);
  const n = v.length;
  return n % 2 ? v[(n - 1) / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
};

// The page pixels lit with only black around them, with their colours.
function lonePoints(final) {
  const colour = (x, y) => [...final.rgba.subarray((y * kWidth + x) * 4, (y * kWidth + x) * 4 + 3)];
  const lit = (x, y) => colour(x, y).some((c) => c !== 0);
  const lone = [];
  for (let y = 1; y < kHeight - 1; y++) {
    for (let x = 1; x < kWidth - 1; x++) {
      if (!lit(x, y)) continue;
      let alone = true;
      for (let dy = -1; dy <= 1; dy++) {
        for (let dx = -1; dx <= 1; dx++) if ((dx || dy) && lit(x + dx, y + dy)) alone = false;
      }
      if (alone) lone.push({ x, y, colour: colour(x, y) });
    }
  }
  return lone;
}

// Over the lone points, the median of each one's footprint median of its colour kept (the
// mean over the colour's lit channels of the seen channel against the colour's).
function medianKept(seen, lone) {
  const sx = seen.width / kWidth, sy = seen.height / kHeight;
  const medians = [];
  for (const p of lone) {
    const kept = [];
    for (let y = Math.floor(p.y * sy); y < Math.ceil((p.y + 1) * sy); y++) {
      if ((y + 0.5) / sy < p.y || (y + 0.5) / sy >= p.y + 1) continue;
      for (let x = Math.floor(p.x * sx); x < Math.ceil((p.x + 1) * sx); x++) {
        if ((x + 0.5) / sx < p.x || (x + 0.5) / sx >= p.x + 1) continue;
        const o = (y * seen.width + x) * 4;
        let sum = 0, channels = 0;
        for (let c = 0; c < 3; c++) {
          if (p.colour[c] === 0) continue;
          sum += Math.min(1, seen.rgba[o + c] / p.colour[c]);
          channels++;
        }
        kept.push(channels ? sum / channels : 1);
      }
    }
    if (kept.length) medians.push(median(kept));
  }
  return medians.length ? median(medians) : 0;
}

export default async function run(browser, url) {
  const final = headlessShots("bright", ["--keys-file", kSuggestedKeysFile], 0)(kEndShot);
  const lone = lonePoints(final);
  check(lone.length > 100, `bright traces: too few lone points (${lone.length})`);
  for (const [width, height] of [[1024, 768], [1280, 800], [1920, 1080]]) {
    const page = await newPage(browser, "bright traces", { width, height });
    await page.goto(`${url}?lesson=200,60,5,100&auto=0`);
    await waitInPage(page, "the end", () => window.vuk.end !== "");
    const fill = await page.evaluate(() => {
      const filled = document.getElementById("filled");
      return { hidden: filled.hidden, png: filled.toDataURL("image/png").split(",")[1] };
    });
    if (fill.hidden) {  // a whole-number scale: exact squares, nothing filtered
      await page.close();
      continue;
    }
    const kept = medianKept(readPng(Buffer.from(fill.png, "base64")), lone);
    console.log(`  ${width} x ${height}: the lone points keep a median ${Math.round(kept * 100)} % ` +
                "of their colour");
    check(kept >= 0.8, `bright traces: at ${width} x ${height} the lone points keep only ` +
                       `${Math.round(kept * 100)} % of their colour`);
    await page.close();
  }
}
