// The timeline under the finger: dragged from where its thumb is (the first time while the
// suggested run plays from its first base position) to 90, 70, 50 and 10 % of its track with the mouse at 1366 x 768 and 1920 x 1080 and by touch on a
// phone (390 x 844), the moment shown is within one of the moment under the pointer, and the
// slider's box does not move or change during the drag; a drag while the lesson plays
// pauses it.
import { readFileSync } from "node:fs";

import { check, kSuggestedKeysFile, newPage, waitInPage } from "../support.mjs";

const kSuggestedKeys = readFileSync(kSuggestedKeysFile, "utf8");
const kFractions = [0.9, 0.7, 0.5, 0.1];
const kSteps = 12;

const sliderBox = (page) => page.evaluate(() => {
  const box = document.getElementById("player-timeline").getBoundingClientRect();
  return { left: box.left, top: box.top, width: box.width, height: box.height };
});

// The pointer's x for moment `m` of `max`: the thumb's centre runs from half its width in
// from the track's left to half its width in from its right.
const kThumb = 14;
const xOf = (box, m, max) => box.left + kThumb / 2 + (m / max) * (box.width - kThumb);

// A drag by the mouse, or by touch through the browser's own touch events.
async function drag(page, touch, from, to, y) {
  const cdp = touch ? await page.context().newCDPSession(page) : null;
  const point = (x) => [{ x: Math.round(x), y: Math.round(y) }];
  if (touch) await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: point(from) });
  else {
    await page.mouse.move(from, y);
    await page.mouse.down();
  }
  const boxes = [];
  for (let i = 1; i <= kSteps; i++) {
    const x = from + (to - from) * i / kSteps;
    if (touch) await cdp.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: point(x) });
    else await page.mouse.move(x, y);
    await page.waitForTimeout(30);
    boxes.push(await sliderBox(page));
  }
  if (touch) {
    await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
    await cdp.detach();
  } else {
    await page.mouse.up();
  }
  return boxes;
}

async function dragsAt(browser, url, viewport, touch) {
  const label = `timeline ${viewport.width}x${viewport.height}${touch ? " touch" : ""}`;
  const options = touch ? { deviceScaleFactor: 3, isMobile: true, hasTouch: true } : {};
  const page = await newPage(browser, label, viewport, options);
  await page.goto(`${url}?keys=${encodeURIComponent(kSuggestedKeys)}`);
  await waitInPage(page, "the end", () => window.vuk.end === "normal");
  const last = await page.evaluate(() => window.vukPlayer.known - 1);
  // The first drag starts from the lesson played from its first base position.
  await page.locator("#player-timeline").fill("10");
  await waitInPage(page, "base 1", () => window.vukPlayer.current === 10 && window.vuk.waiting);
  await page.click("#player-play");
  await waitInPage(page, "play", () => window.vukPlayer.play === 1);
  let playing = true;
  for (const fraction of kFractions) {
    const box = await sliderBox(page);
    const y = box.top + box.height / 2;
    const from = xOf(box, Number(await page.inputValue("#player-timeline")), last);
    const expected = Math.round(fraction * last);
    const boxes = await drag(page, touch, from, xOf(box, expected, last), y);
    const moved = boxes.filter((b) => JSON.stringify(b) !== JSON.stringify(box));
    check(moved.length === 0, `${label}: the slider moved during the drag to ${fraction * 100} %` +
          ` (${JSON.stringify([box, moved[0]])})`);
    await waitInPage(page, `the moment of ${fraction * 100} %`, () =>
      window.vukPlayer.current === Number(document.getElementById("player-timeline").value) &&
      (window.vuk.waiting !== "" || window.vukPlayer.kind === "ellipsographPosition" ||
       window.vuk.end !== ""));
    const seen = await page.evaluate(() => ({ current: window.vukPlayer.current,
                                              play: window.vukPlayer.play }));
    check(Math.abs(seen.current - expected) <= 1,
          `${label}: dragged to ${fraction * 100} % the moment is ${seen.current}, not ` +
          `${expected} \u00B1 1`);
    if (playing) {
      check(seen.play === 0, `${label}: a drag while the lesson plays did not pause it`);
      playing = false;
    }
  }
  await page.close();
}

export default async function run(browser, url) {
  // The run's keys end at the end, where the lesson plays on: the first drag pauses it.
  await dragsAt(browser, url, { width: 1366, height: 768 }, false);
  await dragsAt(browser, url, { width: 1920, height: 1080 }, false);
  await dragsAt(browser, url, { width: 390, height: 844 }, true);
}
