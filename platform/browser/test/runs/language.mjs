// The page's own words follow the browser's languages: the first of navigator.languages the
// page has words in (Italian, English, German, French, Spanish), else English; ?lang=
// overrides it and sets the lesson too, which is Italian otherwise. In each language the
// introduction is the headless run's.
import { check, compareCanvas, introductionShot, kIntroductionWait, newPage,
         waitForSingleKeyWait } from "../support.mjs";

// What the page says at the introduction, in each language.
const kWords = {
  it: { lesson: "vuk \u00B7 introduzione \u00B7 un tasto per proseguire", again: "Esegui di nuovo",
        focus: "\u26A0 clicca o tocca qui per scrivere" },
  en: { lesson: "vuk \u00B7 introduction \u00B7 press a key to go on", again: "Run again",
        focus: "\u26A0 click or tap here to type" },
  de: { lesson: "vuk \u00B7 Einf\u00FChrung \u00B7 weiter mit einer Taste", again: "Noch einmal",
        focus: "\u26A0 hier klicken oder tippen, um zu schreiben" },
  fr: { lesson: "vuk \u00B7 introduction \u00B7 une touche pour continuer", again: "Relancer",
        focus: "\u26A0 cliquez ou touchez ici pour taper" },
  es: { lesson: "vuk \u00B7 introducci\u00F3n \u00B7 una tecla para seguir",
        again: "Ejecutar de nuevo", focus: "\u26A0 haga clic o toque aqu\u00ED para escribir" },
};

export default async function run(browser, url) {
  const kCases = [
    { languages: ["it-IT"], query: "", words: "it", lesson: "it", choice: true },
    { languages: ["en-US"], query: "", words: "en", lesson: "it", choice: true },
    { languages: ["de-DE"], query: "", words: "de", lesson: "it", choice: true },
    { languages: ["fr-CA", "en"], query: "", words: "fr", lesson: "it", choice: true },
    // The first language the page has, not the first the browser lists.
    { languages: ["pt-BR", "es-ES", "de"], query: "", words: "es", lesson: "it", choice: true },
    { languages: ["pt-BR"], query: "", words: "en", lesson: "it", choice: true },
    { languages: ["en-US"], query: "?lang=it", words: "it", lesson: "it", choice: false },
    { languages: ["it-IT"], query: "?lang=en", words: "en", lesson: "en", choice: false },
    { languages: ["it-IT"], query: "?lang=de", words: "de", lesson: "de", choice: false },
    { languages: ["en-GB"], query: "?lang=fr", words: "fr", lesson: "fr", choice: false },
    { languages: ["de-DE"], query: "?lang=es", words: "es", lesson: "es", choice: false },
    // A language the page does not have: the page's words the browser's, the lesson
    // Italian and the choice offered.
    { languages: ["it-IT"], query: "?lang=pt", words: "it", lesson: "it", choice: true },
  ];
  for (const c of kCases) {
    const label = `language: ${c.languages.join(",")}${c.query}`;
    const page = await newPage(browser, label, { width: 800, height: 600 },
                               { locale: c.languages[0] });
    await page.addInitScript((languages) => {
      Object.defineProperty(navigator, "languages", { get: () => languages });
    }, c.languages);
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
    const expected = { lang: c.words, ...kWords[c.words] };
    check(JSON.stringify(words) === JSON.stringify(expected),
          `${label}: the page says ${JSON.stringify(words)}`);
    await page.close();
  }
}
