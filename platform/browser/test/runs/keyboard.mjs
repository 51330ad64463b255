// The keyboard alone: F6 from the canvas to the page's controls, Tab along them, F6 back,
// no key reaching the program on the way; the canvas's focus outline and the line that
// says it; the browser's shortcuts left to the browser at a single-key wait and at an entry.
import { check, kIntroductionWait, keyPrevented, newPage, status, waitForSingleKeyWait,
         waitInPage } from "../support.mjs";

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
  // Enter on a control does its work and gives the keyboard back to the lesson.
  await page.keyboard.press("F6");
  await page.keyboard.press("Enter");
  check(await focused() === "screen" && (await status(page)).singleKeyWaits === 1,
        "keyboard: after a control the keyboard is not back at the lesson");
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
