// YA = 0 stops with "Division by zero"; ?hold keeps the last picture for a key, then the end
// bar says it was an error; then a run again. YA is typed as 9, a Backspace, a Tab (blanks,
// which the reading skips), the Up arrow, which only beeps, and 0: neither Backspace nor Tab
// may leave the page or its canvas, and the browser's shortcuts stay the browser's.
import { check, checkEnd, compareCanvas, headlessShots, kIntroductionWait, kLesson, keyPrevented,
        keyScript, lessonIs, newPage, nextWait, status, typeAtWaits, waitForSingleKeyWait,
        waitInPage } from "../support.mjs";

export default async function run(browser, url) {
  const entries = ["x", "9\b\t\u21910\n", "60\n", "5\n"];
  const shot = headlessShots("error", ["--keys", keyScript([...entries, "x"])], 1);
  const page = await newPage(browser, "error", { width: 800, height: 600 },
                             { permissions: ["clipboard-read", "clipboard-write"] });
  await page.goto(`${url}?hold`);
  await waitForSingleKeyWait(page, kIntroductionWait);
  await typeAtWaits(page, entries[0]);
  await nextWait(page, 1);

  const waitsBefore = (await status(page)).waits;
  for (const key of ["Control+l", "Control+r", "F5", "F11", "F12", "Control+Shift+I"]) {
    check(await keyPrevented(page, key) === false, `error: ${key} was taken from the browser`);
  }
  check((await status(page)).waits === waitsBefore,
        "error: a browser shortcut reached the program");
  check(await keyPrevented(page, "Delete") === true,
        "error: a key of the program (Del) was left to the browser");

  const before = await page.evaluate(() => {
    window.vukMarker = "still here";
    return { url: location.href, history: history.length };
  });
  await typeAtWaits(page, entries.slice(1).join(""));
  await waitForSingleKeyWait(page, 2);
  const after = await page.evaluate(() => ({ url: location.href, history: history.length,
                                             marker: window.vukMarker,
                                             focused: document.activeElement?.id }));
  check(after.url === before.url && after.history === before.history &&
        after.marker === "still here", `error: Backspace left the page (${after.url})`);
  check(after.focused === "screen", `error: Tab moved the focus to "${after.focused}"`);
  check((await status(page)).beeps === 1, "error: the Up arrow in the entry did not beep");
  await compareCanvas(page, shot(2), "error: the key wait of the error stop");
  await page.keyboard.press("x");
  await waitForSingleKeyWait(page, 3);
  await lessonIs(page, kLesson.held, "error: the held end");
  await compareCanvas(page, shot(3), "error: the held final picture");
  await page.keyboard.press("x");
  const endText = await checkEnd(page, "error", shot(3), "error");
  check((await status(page)).message === "Division by zero",
        `error: the message is "${(await status(page)).message}"`);
  check(endText.includes("errore") && endText.includes("Division by zero"),
        `error: the end bar says "${endText}"`);

  // The run's link has its keys by name where they have no character (the Del of the
  // shortcuts' check among them), and keeps ?hold.
  await page.click("#copy-link");
  await waitInPage(page, "the run's link", () => !document.getElementById("run-link").hidden);
  const linked = new URL(await page.textContent("#run-link"));
  const taken = `x{Del}${keyScript([...entries.slice(1), "x", "x"])}`;
  check(linked.searchParams.get("keys") === taken &&
        linked.searchParams.has("hold"), `error: the run's link is ${linked.href}`);

  await page.click("#again");
  await waitForSingleKeyWait(page, kIntroductionWait);
  const s = await status(page);
  check(s.runs === 2 && s.end === "", "error: running again did not start a second run");
  check(await page.evaluate(() => document.activeElement?.id) === "screen",
        "error: the canvas has no focus in the second run");
  check(await page.isHidden("#ended"), "error: the end bar stays in the second run");
  await compareCanvas(page, shot(1), "error: introduction page of the second run");

  // The focus taken away: the status line shows it, a click on the page gives it back.
  await page.evaluate(() => document.getElementById("screen").blur());
  await waitInPage(page, "the sign of the lost focus", () => window.vuk.focusLost);
  check(await page.isVisible("#focus-lost"), "error: no visible sign of the lost focus");
  await page.mouse.click(5, 5);
  await waitInPage(page, "the focus back", () => !window.vuk.focusLost);
  check(await page.isHidden("#focus-lost"), "error: the sign stays with the focus back");
  const regained = await status(page);
  check(regained.waiting === "key" && regained.singleKeyWaits === kIntroductionWait,
        "error: the click that gave the focus back was taken as a key");
  await page.mouse.click(5, 5);
  await waitInPage(page, "the click as a key", () => window.vuk.waiting === "entry");

  // Lost again, the control that says so gives the keys back: what is typed next reaches
  // the program.
  await page.evaluate(() => document.getElementById("screen").blur());
  await waitInPage(page, "the control of the lost focus", () => window.vuk.focusLost);
  const control = await page.textContent("#focus-lost");
  check(await page.isVisible("#focus-lost") && control.includes("clicca o tocca qui per scrivere"),
        `error: the control of the lost focus is not shown ("${control}")`);
  const waitsBefore2 = (await status(page)).waits;
  await page.keyboard.press("7");
  check((await status(page)).waits === waitsBefore2, "error: a key arrived without the focus");
  await page.click("#focus-lost");
  await waitInPage(page, "the focus back from the control", () => !window.vuk.focusLost);
  check(await page.isHidden("#focus-lost"), "error: the control stays with the focus back");
  await page.keyboard.press("7");
  await nextWait(page, waitsBefore2);
  await compareCanvas(page, headlessShots("focus", ["--keys", "\n7"], 3)(2),
                      "error: the key typed after the control");
  await page.close();
}
