// The page's own words follow the browser's language, Italian or, for any other, English;
// ?lang= overrides it and sets the lesson too, which is Italian otherwise.
import { check, compareCanvas, introductionShot, kIntroductionWait, kLesson, newPage, status,
         waitForSingleKeyWait } from "../support.mjs";

export default async function run(browser, url) {
  const kCases = [
    { locale: "it-IT", query: "", english: false, lesson: "it", choice: true },
    { locale: "en-US", query: "", english: true, lesson: "it", choice: true },
    { locale: "de-DE", query: "", english: true, lesson: "it", choice: true },
    { locale: "en-US", query: "?lang=it", english: false, lesson: "it", choice: false },
    { locale: "it-IT", query: "?lang=en", english: true, lesson: "en", choice: false },
    // A language the lesson does not have: the page's words the browser's, the lesson
    // Italian and the choice offered.
    { locale: "it-IT", query: "?lang=de", english: false, lesson: "it", choice: true },
  ];
  for (const c of kCases) {
    const label = `language: ${c.locale}${c.query}`;
    const page = await newPage(browser, label, { width: 800, height: 600 }, { locale: c.locale });
    await page.goto(url + c.query);
    await waitForSingleKeyWait(page, kIntroductionWait);
    await compareCanvas(page, introductionShot(c.lesson), `${label}: the introduction`);
    check(await page.isVisible("#lesson") === c.choice,
          `${label}: the lesson's choice is ${c.choice ? "hidden" : "shown"}`);
    const words = await page.evaluate(() => ({
      lang: document.documentElement.lang,
      lesson: document.getElementById("status").textContent,
      again: document.getElementById("again").textContent,
      focus: document.getElementById("focus-lost").textContent,
    }));
    const expected = c.english
      ? { lang: "en", lesson: "vuk \u00B7 introduction \u00B7 press a key to go on",
          again: "Run again", focus: "\u26A0 click or tap here to type" }
      : { lang: "it", lesson: kLesson.introduction, again: "Esegui di nuovo",
          focus: "\u26A0 clicca o tocca qui per scrivere" };
    check(JSON.stringify(words) === JSON.stringify(expected),
          `${label}: the page says ${JSON.stringify(words)}`);
    await page.close();
  }
}
