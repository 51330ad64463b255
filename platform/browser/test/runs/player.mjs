// The lesson player's bar: every moment it goes to is compared with the headless shot of the
// same point of the same keys (a shot at every ellipsograph position with --position-shots):
// back, forward, the timeline, restart, pause and play, a new path after going back, the
// media session's actions, and the bar's targets and states for screen readers. A picture of
// the bar is left in the run's output folder.
import { readFileSync } from "node:fs";
import { join } from "node:path";

import { args, canvasPixels, check, compareCanvas, headlessShots, kSuggestedKeysFile, newPage,
         waitInPage } from "../support.mjs";

const kSuggestedKeys = readFileSync(kSuggestedKeysFile, "utf8");
// The suggested run to the wait of base `n`: the introduction's key, the three entries and a
// key for each position before it.
const kEntriesEnd = kSuggestedKeys.split("\n", 3).join("\n").length + 1;
const suggestedTo = (base) => kSuggestedKeys.slice(0, kEntriesEnd + base - 1);

// The shots of a headless run of `keys`, a shot at every ellipsograph position too.
const positionShots = (name, keys, status = 0) =>
  headlessShots(name, ["--keys", keys, "--position-shots"], status);

function player(page) {
  return page.evaluate(() => Object.assign({ waiting: window.vuk.waiting, end: window.vuk.end },
                                           window.vukPlayer));
}

// The player shows moment `m` (at a wait, held in the ellipsograph, or at the end).
async function atMoment(page, m, what) {
  await waitInPage(page, what || `moment ${m}`, (n) => window.vukPlayer.current === n &&
                   (window.vuk.waiting !== "" ||
                    window.vukPlayer.kind === "ellipsographPosition" || window.vuk.end !== ""),
                   m);
}

// The first moment of the timeline's phase called `label`.
async function phaseStart(page, label) {
  const phases = (await player(page)).phases;
  const phase = phases.find((p) => p.label === label);
  if (!phase) throw new Error(`no phase ${label} in ${JSON.stringify(phases)}`);
  return phase.start;
}

async function openPage(browser, label, query, init) {
  const page = await newPage(browser, `player: ${label}`, { width: 900, height: 700 });
  if (init) await page.addInitScript(init);
  await page.goto(`${globalThis.playerUrl}?${query}`);
  return page;
}

const click = (page, id) => page.click(`#${id}`);
const sameAsShot = (page, shot, label) => compareCanvas(page, shot, `player: ${label}`);

// The suggested run to base 40, back five times: base 35; restart, then forward through the
// introduction and the entries to base 2; the bar's targets and screen reader states.
async function backAndRestart(browser) {
  const shots = positionShots("player-base40", suggestedTo(40), 3);
  const page = await openPage(browser, "back", `keys=${encodeURIComponent(suggestedTo(40))}`);
  const base1 = 10;  // the introduction, YA 200, XB 60, STEP 5 with their Enters
  await atMoment(page, base1 + 39, "base 40");
  for (let i = 0; i < 5; i++) await click(page, "player-back");
  await atMoment(page, base1 + 34, "base 35");
  await sameAsShot(page, shots(1 + 35), "back x5 to base 35");
  check(await page.getAttribute("#player-timeline", "aria-valuetext") === "base 35 di 126",
        "the timeline's value text is not \"base 35 di 126\"");
  await page.screenshot({ path: join(args.out, "web-controls.png") });

  for (const id of ["player-restart", "player-back", "player-play", "player-forward",
                    "player-speed", "player-timeline"]) {
    const box = await page.locator(`#${id}`).boundingBox();
    check(box && box.width >= 44 && box.height >= 44, `${id} is smaller than 44 x 44 (${
      JSON.stringify(box)})`);
  }
  check(await page.getAttribute("#player-play", "aria-pressed") === "false",
        "play is pressed at a wait without play");

  await click(page, "player-restart");
  await atMoment(page, 0, "the introduction");
  await sameAsShot(page, shots(1), "restart: the introduction");
  for (let m = 1; m <= base1 + 1; m++) {
    await click(page, "player-forward");
    await atMoment(page, m);
  }
  await sameAsShot(page, shots(3), "restart, forward x11: base 2");
  await page.close();
}

// The whole suggested run: the timeline dragged to rulletta 10 and to an ellipsograph
// position; pause in the ellipsograph holds the picture, play finishes it.
async function timelineAndPause(browser) {
  const shots = positionShots("player-suggested", kSuggestedKeys);
  const page = await openPage(browser, "timeline", `keys=${encodeURIComponent(kSuggestedKeys)}`);
  // pause while the ellipsograph turns: held for a second; play goes on
  await waitInPage(page, "the ellipsograph",
                   () => window.vukPlayer.kind === "ellipsographPosition");
  await click(page, "player-play");
  await waitInPage(page, "pause", () => window.vukPlayer.play === 0);
  const held = (await player(page)).current;
  const picture = await canvasPixels(page);
  await page.waitForTimeout(1000);
  check((await canvasPixels(page)).equals(picture) && (await player(page)).current === held,
        "pause in the ellipsograph did not hold the picture for a second");
  await sameAsShot(page, shots(1 + 126 + 63 + held - 202), "pause in the ellipsograph");
  await click(page, "player-play");
  await waitInPage(page, "the end", () => window.vuk.end === "normal");
  // playing at the end: paused, so that the timeline's waits wait
  await click(page, "player-play");
  await waitInPage(page, "pause at the end", () => window.vukPlayer.play === 0);
  const rulletta = await phaseStart(page, "rulletta");
  const ellipse = await phaseStart(page, "Ellissografo");
  await page.locator("#player-timeline").fill(String(rulletta + 9));
  await atMoment(page, rulletta + 9, "rulletta 10");
  await sameAsShot(page, shots(1 + 126 + 10), "timeline: rulletta 10");
  check(await page.getAttribute("#player-timeline", "aria-valuetext") === "rulletta 10 di 63",
        "the timeline does not say rulletta 10 di 63");
  await page.locator("#player-timeline").fill(String(ellipse + 39));
  await atMoment(page, ellipse + 39, "Ellissografo 40");
  await sameAsShot(page, shots(1 + 126 + 63 + 40), "timeline: Ellissografo 40");
  await page.screenshot({ path: join(args.out, "web-controls-lesson.png") });

  // Held there (a timeline's moment in the ellipsograph is shown paused): a second later the
  // same; play turns on from there and ends as the headless run.
  const before = await canvasPixels(page);
  await page.waitForTimeout(1000);
  const after = await canvasPixels(page);
  check(before.equals(after) && (await player(page)).current === ellipse + 39,
        "the ellipsograph did not hold its position for a second");
  await click(page, "player-play");
  await waitInPage(page, "the end after play", () => window.vuk.end === "normal");
  await sameAsShot(page, shots(1 + 126 + 63 + 126 + 1), "play: the end");
  await page.close();
}

// Back to base 3, then to the STEP entry: another STEP typed there, the run on by the
// keyboard ends as the headless run of the new keys does; the link plays the new keys.
async function newPath(browser) {
  const newKeys = `${kSuggestedKeys.slice(0, kEntriesEnd - 2)}10\n${" ".repeat(63 + 32)}100\n`;
  const shots = positionShots("player-step10", newKeys);
  const page = await openPage(browser, "new path", `keys=${encodeURIComponent(suggestedTo(3))}`);
  await atMoment(page, 12, "base 3");
  const step = await phaseStart(page, "STEP");
  for (let m = 12; m > step; m--) await click(page, "player-back");
  await atMoment(page, step, "the STEP entry");
  await page.focus("#screen");
  for (const key of ["1", "0", "Enter"]) {
    const at = (await player(page)).current;
    await page.keyboard.press(key);
    await waitInPage(page, `after ${key}`, (n) => window.vukPlayer.current > n &&
                  window.vuk.waiting !== "", at);
  }
  check((await player(page)).known === (await player(page)).current + 1,
        "the moments after the new STEP were not dropped");
  for (const ch of newKeys.slice(kEntriesEnd + 1)) {
    await waitInPage(page, "a wait", () => window.vuk.waiting !== "" || window.vuk.end !== "");
    if ((await player(page)).end) break;
    const at = (await player(page)).current;
    await page.keyboard.press(ch === "\n" ? "Enter" : ch === " " ? "Space" : ch);
    await waitInPage(page, "the next moment", (n) => window.vukPlayer.current > n ||
                  window.vuk.end !== "", at);
  }
  await waitInPage(page, "the end", () => window.vuk.end === "normal");
  await sameAsShot(page, shots(1 + 63 + 32 + 63 + 1), "a new STEP after going back: the end");
  await page.close();
}

// The media session's actions: previous track is back, next track forward, pause and play.
async function mediaSession(browser) {
  const shots = positionShots("player-base5", suggestedTo(5), 3);
  const page = await openPage(browser, "media", `keys=${encodeURIComponent(suggestedTo(5))}`, () => {
    window.mediaHandlers = {};
    const set = navigator.mediaSession.setActionHandler.bind(navigator.mediaSession);
    navigator.mediaSession.setActionHandler = (action, handler) => {
      window.mediaHandlers[action] = handler;
      set(action, handler);
    };
  });
  await atMoment(page, 14, "base 5");
  const act = (action) => page.evaluate((a) => window.mediaHandlers[a](), action);
  await act("previoustrack");
  await atMoment(page, 13, "previous track: base 4");
  await sameAsShot(page, shots(1 + 4), "previous track: base 4");
  await act("nexttrack");
  await atMoment(page, 14, "next track: base 5");
  await sameAsShot(page, shots(1 + 5), "next track: base 5");
  await act("play");
  await waitInPage(page, "play", () => window.vukPlayer.play === 1);
  check(await page.getAttribute("#player-play", "aria-pressed") === "true",
        "play is not pressed while playing");
  await waitInPage(page, "play's key", () => window.vukPlayer.current > 14);
  await act("pause");
  await waitInPage(page, "pause", () => window.vukPlayer.play === 0);
  await page.close();
}

export default async function run(browser, url) {
  globalThis.playerUrl = url;
  await backAndRestart(browser);
  await timelineAndPause(browser);
  await newPath(browser);
  await mediaSession(browser);
}
