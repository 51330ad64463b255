// The keyboard alone: F6 from the canvas to the page's controls, Tab along them, F6 back,
// no key reaching the program on the way; a control used from the keyboard keeps it (its
// keys repeat: "indietro" twice, the timeline's arrows), Esc gives it back to the lesson;
// the canvas's focus outline and the line that says it; the browser's shortcuts left to
// the browser at a single-key wait and at an entry.
import { readFileSync } from "node:fs";

import { check, kIntroductionWait, kSuggestedKeysFile, keyPrevented, newPage, status,
         waitForSingleKeyWait, waitInPage } from "../support.mjs";

// The suggested run to the wait of base 40: the introduction's key, the three entries and a
// key for each position before it (moment 49 of the timeline).
const kSuggestedKeys = readFileSync(kSuggestedKeysFile, "utf8");
const kEntriesEnd = kSuggestedKeys.split("\n", 3).join("\n").length + 1;
const kBase40 = kSuggestedKeys.slice(0, kEntriesEnd + 39);
const kBase1Moment = 10;

async function atMoment(page, m, what) {
  await waitInPage(page, what, (n) => window.vukPlayer.current === n && window.vuk.waiting !== "",
                   m);
}

// Enter twice on "indietro" is two moments back, the arrows on the timeline step it, Home
// and End go to its ends, Esc gives the keyboard back and the next key is the lesson's.
async function controlsRepeat(browser, url) {
  const page = await newPage(browser, "keyboard: repeats", { width: 1366, height: 768 });
  await page.goto(`${url}?keys=${encodeURIComponent(kBase40)}`);
  const base40 = kBase1Moment + 39;
  await atMoment(page, base40, "base 40");
  const focused = () => page.evaluate(() => document.activeElement.id);
  await page.focus("#player-back");
  for (const m of [base40 - 1, base40 - 2]) {
    await page.keyboard.press("Enter");
    await atMoment(page, m, `Enter on "indietro" to moment ${m}`);
  }
  check(await focused() === "player-back", `keyboard: after "indietro" the focus is on ${
    await focused()}`);
  await page.focus("#player-timeline");
  for (let i = 1; i <= 3; i++) {
    await page.keyboard.press("ArrowLeft");
    await atMoment(page, base40 - 2 - i, `ArrowLeft ${i} on the timeline`);
  }
  await page.keyboard.press("ArrowRight");
  await atMoment(page, base40 - 4, "ArrowRight on the timeline");
  await page.keyboard.press("Home");
  await atMoment(page, 0, "Home on the timeline");
  await page.keyboard.press("End");
  await atMoment(page, base40, "End on the timeline");
  check(await focused() === "player-timeline", `keyboard: after the timeline's keys the focus ` +
        `is on ${await focused()}`);
  await page.keyboard.press("Escape");
  check(await focused() === "screen", `keyboard: Esc on the timeline leaves the focus on ${
    await focused()}`);
  await page.keyboard.press("x");
  await atMoment(page, base40 + 1, "the lesson's key after Esc");
  await page.close();
}

const kBrowserShortcuts = ["Control+f", "Control+p", "Control+s", "Control+d", "Control+h",
  "Control+j", "Control+o", "Control+a", "Control+t", "Control+w", "Control+n", "Control+k",
  "Control+u", "Control+e", "Control+b", "Alt+f", "Alt+d", "Alt+e", "F1", "F3", "F10"];

export default async function run(browser, url) {
  const page = await newPage(browser, "keyboard", { width: 1000, height: 800 });
  await page.goto(url);
  await waitForSingleKeyWait(page, kIntroductionWait);
  const look = await page.evaluate(() => ({
    outline: getComputedStyle(document.getElementById("screen")).outlineStyle,
    line: document.getElementById("way-out").textContent,
    shown: document.getElementById("way-out").getClientRects().length > 0,
  }));
  check(look.outline !== "none", "keyboard: the canvas shows no focus outline");
  check(look.shown && look.line.includes("F6"), `keyboard: no line says the way out (${look.line})`);
  const walk = [];
  const focused = () => page.evaluate(() => document.activeElement.id);
  await page.keyboard.press("F6");
  walk.push(await focused());
  await page.keyboard.press("Tab");
  walk.push(await focused());
  await page.keyboard.press("Shift+Tab");
  walk.push(await focused());
  await page.keyboard.press("Shift+F6");
  walk.push(await focused());
  await page.keyboard.press("Shift+F6");
  walk.push(await focused());
  await page.keyboard.press("F6");
  walk.push(await focused());
  // (the lesson player's controls first; back is off at the introduction)
  check(JSON.stringify(walk) === JSON.stringify(["player-restart", "player-play",
                                                 "player-restart", "screen", "lesson",
                                                 "screen"]),
        `keyboard: F6, Tab, Shift+Tab, Shift+F6, Shift+F6, F6 go ${walk.join(", ")}`);
  let s = await status(page);
  check(s.singleKeyWaits === 1 && s.waiting === "key" && !s.focusLost,
        `keyboard: the way out reached the program (${JSON.stringify(s)})`);
  // Enter on a control does its work and keeps the keyboard; Esc gives it to the lesson.
  await page.keyboard.press("F6");
  await page.keyboard.press("Enter");
  check(await focused() === "player-restart" && (await status(page)).singleKeyWaits === 1,
        "keyboard: after a control used from the keyboard the keyboard is not still on it");
  await page.keyboard.press("Escape");
  s = await status(page);
  check(await focused() === "screen" && s.singleKeyWaits === 1 && s.waiting === "key",
        `keyboard: Esc on a control did not give the keyboard back to the lesson (${
          JSON.stringify(s)})`);
  await page.evaluate(() => document.getElementById("scale-mode").click());

  const taken = async (where) => {
    const wrong = [];
    for (const key of kBrowserShortcuts) {
      if (await keyPrevented(page, key)) wrong.push(key);
    }
    check(wrong.length === 0, `keyboard: at ${where} the page takes ${wrong.join(", ")}`);
  };
  await taken("the introduction");
  s = await status(page);
  check(s.singleKeyWaits === 1 && s.waiting === "key",
        "keyboard: a browser shortcut was a key of the introduction");
  await page.keyboard.press("x");
  await waitInPage(page, "the entry of YA", () => window.vuk.waiting === "entry");
  const mirror = await page.textContent("#mirror");
  await taken("an entry");
  check(await page.textContent("#mirror") === mirror,
        "keyboard: a browser shortcut typed into the entry");
  check(await keyPrevented(page, "Tab") && await keyPrevented(page, "Escape"),
        "keyboard: the line editor's Tab and Esc are not the program's");
  await page.close();
}
