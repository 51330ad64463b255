// The program's first page, drawn by load.js from the build's picture while vuk.wasm
// compiles: on the page's plain address it is there before the program begins, stays
// unchanged at every frame until the program's first wait (nothing of the program's start
// shows over it) and is the headless run's introduction; on an address whose first page is
// another, or may be, it is not drawn and the program's own start is shown, as it is when the
// picture comes late.
import { check, checkFirstPage, canvasPixels, comparePixels, introductionShot, kFirstPageWatch,
         newPage, waitInPage } from "../support.mjs";

export default async function run(browser, url) {
  const introduction = introductionShot("it");
  const kCases = [  // the address, the lesson chosen on an earlier visit, whether it is drawn
    { query: "", stored: null, drawn: true },
    { query: "?hold&controls", stored: null, drawn: true },
    { query: "?lang=it", stored: "en", drawn: true },
    { query: "", stored: "it", drawn: true },
    { query: "", stored: "en", drawn: false },
    { query: "?lang=en", stored: null, drawn: false },
    { query: "?lang=pt", stored: null, drawn: false },  // Italian, but not known before
    { query: "?keys=x", stored: null, drawn: false },
    { query: "?lesson=200,60,5,100", stored: null, drawn: false },
    { query: "?lesson=200,60,5,100&at=base-1", stored: null, drawn: false },
    { query: "?auto=0", stored: null, drawn: false },
  ];
  for (const c of kCases) {
    const label = `first page ${c.query || "(plain)"}${c.stored ? `, ${c.stored} chosen` : ""}`;
    const page = await newPage(browser, label, { width: 1280, height: 900 });
    await page.addInitScript(kFirstPageWatch);
    if (c.stored) {
      await page.addInitScript((code) => localStorage.setItem("vuk.lesson", code), c.stored);
    }
    await page.goto(`${url}${c.query}`);
    await waitInPage(page, "the program's first picture", () =>
      window.vuk !== undefined && window.vuk.presents > 0 && window.vuk.waits > 0);
    const drawn = await page.evaluate(() => window.vukFirstPage.drawn);
    if (check(drawn === c.drawn, `${label}: the first page is ${drawn ? "" : "not "}drawn`) &&
        c.drawn) {
      await waitInPage(page, "the first wait", () => window.vuk.singleKeyWaits > 0);
      await page.waitForTimeout(100);  // the watch's last frame
      checkFirstPage(await page.evaluate(() => window.vukFirstFrames), await canvasPixels(page),
                     introduction, label);
    }
    await page.close();
  }

  // A picture that comes late is not waited for: the program starts without it, and it is
  // not drawn over the program's pages when it comes.
  const page = await newPage(browser, "first page late", { width: 1280, height: 900 });
  await page.route("**/first.*.png", async (route) => {
    await new Promise((resolve) => setTimeout(resolve, 1500));
    await route.continue();
  });
  await page.goto(url);
  await waitInPage(page, "the first wait", () =>
    window.vuk !== undefined && window.vuk.singleKeyWaits > 0);
  await page.waitForTimeout(2000);  // the picture has come meanwhile
  check(!(await page.evaluate(() => window.vukFirstPage.drawn)),
        "first page late: drawn after the program had started");
  comparePixels(await canvasPixels(page), introduction, "first page late: the introduction");
  await page.close();
}
