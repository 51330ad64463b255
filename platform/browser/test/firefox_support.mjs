// What the Firefox runs share (firefox_test.mjs runs them): the browser on PATH, a page of a
// run whose errors are its problems, and waiting for the program.
import { spawnSync } from "node:child_process";

import { kWaitMs, problems } from "./support.mjs";

export function firefoxOnPath() {
  for (const name of ["firefox-esr", "firefox"]) {
    const found = spawnSync("sh", ["-c", `command -v ${name}`], { encoding: "utf8" });
    if (found.status === 0) return found.stdout.trim();
  }
  throw new Error("no firefox on PATH: install the Debian package firefox-esr");
}

// A page of the run at `width` x `height`, whose script and console errors are problems.
export async function newFirefoxPage(browser, label, width, height) {
  const page = await browser.newPage();
  await page.setViewport({ width, height });
  page.setDefaultTimeout(kWaitMs);
  page.on("pageerror", (error) => problems.push(`${label}: page error: ${error.message}`));
  page.on("console", (message) => {
    if (message.type() === "error") problems.push(`${label}: console: ${message.text()}`);
  });
  return page;
}

// Waits for `condition(arg)` in the page; a time-out says what the page was doing.
export async function waitIn(page, what, condition, arg) {
  try {
    await page.waitForFunction(condition, { timeout: kWaitMs, polling: 20 }, arg);
  } catch (error) {
    const state = await page.evaluate(() => JSON.stringify(window.vuk)).catch(() => "gone");
    throw new Error(`waiting for ${what}: ${error.message.split("\n")[0]}; the page: ${state}`);
  }
}

