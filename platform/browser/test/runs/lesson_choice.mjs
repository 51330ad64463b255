// The lesson's choice: the next run's lesson (the run going on keeps its own), remembered
// across a reload; ?lang decides over it.
import { check, compareCanvas, headlessShots, introductionShot, kIntroductionWait, newPage,
         status, waitForSingleKeyWait, waitInPage } from "../support.mjs";

export default async function run(browser, url) {
  const page = await newPage(browser, "lesson choice", { width: 800, height: 600 },
                             { locale: "en-US" });
  await page.goto(url);
  await waitForSingleKeyWait(page, kIntroductionWait);
  const choices = await page.$$eval("#lesson option", (options) =>
    options.map((o) => `${o.value}: ${o.textContent}`));
  check(JSON.stringify(choices) === JSON.stringify(["it: lezione in italiano",
                                                    "en: lesson in English",
                                                    "de: Lektion auf Deutsch",
                                                    "es: lecci\u00F3n en espa\u00F1ol",
                                                    "fr: le\u00E7on en fran\u00E7ais"]),
        `lesson choice: the choices are ${JSON.stringify(choices)}`);
  check(await page.inputValue("#lesson") === "it", "lesson choice: the first visit is not Italian");
  await page.selectOption("#lesson", "en");
  check(await page.isVisible("#lesson-next"), "lesson choice: 'from the next run' is not said");
  await waitInPage(page, "the keys back to the run", () => !window.vuk.focusLost);
  await compareCanvas(page, introductionShot("it"), "lesson choice: the run going on");

  await page.reload();
  await waitForSingleKeyWait(page, kIntroductionWait);
  check((await status(page)).lessonLanguage === "en" && await page.inputValue("#lesson") === "en" &&
        await page.isHidden("#lesson-next"),
        "lesson choice: English is not remembered across the reload");
  await compareCanvas(page, introductionShot("en"), "lesson choice: after the reload");
  await page.keyboard.press("Enter");
  await waitInPage(page, "the entry of YA", () => window.vuk.waiting === "entry");
  await compareCanvas(page, headlessShots("lesson-en-ya", ["--lang", "en", "--keys", "x"], 3)(2),
                      "lesson choice: the entry of YA in English");

  await page.goto(`${url}?lang=it`);
  await waitForSingleKeyWait(page, kIntroductionWait);
  await compareCanvas(page, introductionShot("it"), "lesson choice: ?lang=it over the choice");
  await page.goto(url);
  await waitForSingleKeyWait(page, kIntroductionWait);
  check((await status(page)).lessonLanguage === "en",
        "lesson choice: ?lang changed what was chosen");
  await page.close();
}
