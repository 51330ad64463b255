// The scale: the whole room with fractional scales (enlarged by the whole number above, then
// bilinear), the sharp whole-number one, a room smaller than the page scrolling (no row
// dropped), and a new devicePixelRatio followed without a resize.
import { averagedDown, check, compareCanvas, headlessShots, kHeight, kIntroductionWait, kWidth,
        meanDifference, newPage, sharpBilinear, waitForSingleKeyWait,
        waitInPage } from "../support.mjs";
import { readPng } from "../png.mjs";

export default async function run(browser, url) {
  const page = await newPage(browser, "scale", { width: 1920, height: 955 });
  const measure = () => page.evaluate(() => {
    const frame = document.getElementById("frame");
    const box = document.getElementById("screen").getBoundingClientRect();
    return { width: box.width, height: box.height, frameWidth: frame.clientWidth,
             frameHeight: frame.clientHeight, scrollWidth: frame.scrollWidth,
             scrollHeight: frame.scrollHeight, ratio: devicePixelRatio, scale: window.vuk.scale };
  });
  await page.goto(url);
  await waitForSingleKeyWait(page, kIntroductionWait);
  let m = await measure();
  check(m.scale > 1 && !Number.isInteger(m.scale) && Math.abs(m.height - m.frameHeight) < 1 &&
        Math.abs(m.width * 3 - m.height * 4) < 3,
        `scale: 1920 x 955 does not fill the room (${JSON.stringify(m)})`);
  // Filled as the desktop's window fills: enlarged by the whole number above the scale (at
  // least 3), then bilinear the rest of the way. The picture laid over the page covers it exactly and
  // is that of the headless shot (a small mean difference, where nearest neighbour gives
  // uneven strokes and a large one), not that of another page.
  const intro = headlessShots("fill", ["--keys", "x"], 3);
  const fill = await page.evaluate(() => {
    const box = (id) => document.getElementById(id).getBoundingClientRect().toJSON();
    const filled = document.getElementById("filled");
    return { page: box("screen"), over: box("filled"), hidden: filled.hidden,
             width: filled.width, png: filled.toDataURL("image/png").split(",")[1] };
  });
  const filledSeen = readPng(Buffer.from(fill.png, "base64"));
  const whole = Math.max(3, Math.floor(m.scale) + 1);  // the prescale: the number above
  const fillSame = meanDifference(filledSeen, sharpBilinear(intro(1), whole, filledSeen.width,
                                                            filledSeen.height));
  const fillOther = meanDifference(filledSeen, sharpBilinear(intro(2), whole, filledSeen.width,
                                                             filledSeen.height));
  const nearest = meanDifference(sharpBilinear(intro(1), 1, filledSeen.width, filledSeen.height),
                                 sharpBilinear(intro(1), 0, filledSeen.width, filledSeen.height));
  console.log(`  1920 x 955: scale ${m.scale.toFixed(3)}, mean difference ` +
              `${fillSame.toFixed(2)} from the page's shot filled, ${fillOther.toFixed(2)} from ` +
              `another's (nearest neighbour: ${nearest.toFixed(2)})`);
  check(!fill.hidden && JSON.stringify(fill.over) === JSON.stringify(fill.page) &&
        fill.width === Math.floor(kWidth * m.scale) && fillSame < 1 && fillOther > 5 * fillSame,
        "scale: the filled page is not the shot filled " +
        `(${JSON.stringify([fill.page, fill.over])}, ${fillSame}, ${fillOther})`);
  await compareCanvas(page, intro(1), "scale: the page's own pixels under the fill");
  await page.click("#scale-mode");
  m = await measure();
  check(m.scale === Math.floor(m.frameHeight / kHeight) && m.width === kWidth * m.scale,
        `scale: the sharp mode is not the largest whole number (${JSON.stringify(m)})`);
  await page.click("#scale-mode");

  // The on-screen keys on demand: the page makes room for them.
  const before = await measure();
  await page.click("#show-keys");
  check(await page.isVisible("#next"), "scale: the on-screen keys do not come on demand");
  m = await measure();
  check(m.height < before.height && Math.abs(m.height - m.frameHeight) < 1,
        `scale: the page does not make room for the keys (${JSON.stringify([before, m])})`);
  await page.click("#show-keys");

  // A room smaller than the page: the whole page smoothly scaled down, what is on screen
  // close to the headless shot averaged down to its size (and not to another page's).
  const small = headlessShots("scale", ["--keys", "x"], 3);
  await page.setViewportSize({ width: 600, height: 400 });
  await page.waitForTimeout(100);
  m = await measure();
  const box = await page.evaluate(() =>
    document.getElementById("screen").getBoundingClientRect().toJSON());
  check(m.scale < 1 && m.scale >= 0.5 && box.left >= 0 && box.top >= 0 && box.right <= 600 &&
        box.bottom <= m.frameHeight + 0.5 && m.scrollWidth <= m.frameWidth &&
        m.scrollHeight <= m.frameHeight,
        `scale: at 600 x 400 the page is not all on screen (${JSON.stringify([m, box])})`);
  const inset = 4;  // inside the canvas's focus outline
  const clip = { x: Math.ceil(box.left) + inset, y: Math.ceil(box.top) + inset,
                 width: Math.floor(box.width) - 1 - 2 * inset,
                 height: Math.floor(box.height) - 1 - 2 * inset };
  const seen = readPng(await page.screenshot({ clip }));
  const difference = (shot) => meanDifference(seen, averagedDown(shot, box.width, box.height,
    clip.x - box.left, clip.y - box.top, seen.width, seen.height));
  const same = difference(small(1));
  const other = difference(small(2));
  console.log(`  600 x 400: scale ${m.scale.toFixed(3)}, mean difference ${same.toFixed(2)} ` +
              `from the page's shot, ${other.toFixed(2)} from another's`);
  check(same < 4 && other > 2 * same,
        `scale: the page scaled down is not the shot averaged down (${same}, ${other})`);
  await compareCanvas(page, small(1), "scale: the page in a small room");

  // Below half the page's size the room scrolls, no row dropped.
  await page.setViewportSize({ width: 300, height: 220 });
  await page.waitForTimeout(100);
  m = await measure();
  check(m.scale === 0.5 && m.width * m.ratio >= kWidth / 2 && m.height * m.ratio >= kHeight / 2 &&
        m.scrollWidth > m.frameWidth && m.scrollHeight > m.frameHeight,
        `scale: a tiny room drops rows or does not scroll (${JSON.stringify(m)})`);

  await page.setViewportSize({ width: 1000, height: 800 });
  await page.click("#scale-mode");
  m = await measure();
  const cdp = await page.context().newCDPSession(page);
  await cdp.send("Emulation.setDeviceMetricsOverride",
                 { width: 1000, height: 800, deviceScaleFactor: 2, mobile: false });
  await waitInPage(page, "the scale of the new pixel ratio", () => window.vuk.scale !== 1);
  const doubled = await measure();
  check(m.scale === 1 && doubled.scale === 3 && doubled.width === kWidth * 3 / 2,
        `scale: the pixel ratio 2 is not followed (${JSON.stringify([m, doubled])})`);
  await page.close();
}
