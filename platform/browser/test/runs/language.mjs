// The page's own words follow the browser's languages: the first of navigator.languages the
// page has words in (Italian, English, German, French, Spanish), else English; ?lang=
// overrides it and sets the lesson too, which is Italian otherwise. In each language the
// introduction is the headless run's. The words of the bar's toggles, what if's panel and
// handles, the run's data and the lesson form's sentences are the language's own in every
// language: in German, French and Spanish none of them is the English one.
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

// The words of the panels a language gives at base 40 of the suggested lesson: the bar's
// toggles, what if's panel and handles (the sweep's drawn end's too), a refusal, the run's
// data and chart, the new lesson form's range sentence and a bad lesson's problem.
async function panelWords(browser, url, code) {
  const page = await newPage(browser, `panel words ${code}`, { width: 1400, height: 1000 });
  await page.goto(`${url}?lesson=1,2&lang=${code}`);
  await page.waitForFunction(() => !document.getElementById("notice").hidden);
  const problem = await page.evaluate(() => document.getElementById("notice").textContent);
  await page.goto(`${url}?lesson=200,60,5,100&at=base-40&lang=${code}`);
  await page.waitForFunction(() => window.vuk.whatIf.moment === "base-40" &&
                             !document.getElementById("handle-drawn").hidden);
  await page.click("#what-if-open");
  await page.fill("#what-if-xb", "9x");
  await page.press("#what-if-xb", "Enter");
  await page.waitForFunction(() => window.vuk.whatIf.refused === "redo");
  await page.click("#new-lesson");
  await page.fill("#lesson-ya", "500");
  await page.waitForFunction(() => !document.getElementById("lesson-warning").hidden);
  const words = await page.evaluate(() => {
    const $ = (id) => document.getElementById(id);
    const label = (id) => $(id).getAttribute("aria-label");
    return {
      more: $("more").textContent, describe: $("describe").textContent,
      describeTitle: $("describe").title, whatIf: $("what-if-open").textContent,
      panel: label("what-if"), compare: $("compare").textContent,
      momentLink: $("moment-link-copy").textContent, handleA: label("handle-a"),
      handleB: label("handle-b"), handleP: label("handle-p"), drawn: label("handle-drawn"),
      refusal: $("what-if-answer").textContent.replace(/"9x"/, "").replace(/Redo from start/, ""),
      saveData: $("save-data").textContent, worksheet: $("print-worksheet").textContent,
      chart: $("show-chart").textContent, chartTable: $("chart-table-summary").textContent,
      chartCanvas: label("chart-canvas"), quantity: label("chart-quantity"),
      quantities: [...$("chart-quantity").options].slice(1, 5).map((o) => o.textContent)
        .join("|"),
      range: $("lesson-warning").textContent,
    };
  });
  await page.close();
  return { ...words, problem: problem };
}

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

  // Every word of the panels differs from the English one in the other languages.
  const english = await panelWords(browser, url, "en");
  for (const code of ["de", "fr", "es"]) {
    const words = await panelWords(browser, url, code);
    const same = Object.keys(english).filter((k) => words[k] === english[k] || words[k] === "");
    check(same.length === 0, `language: ${code}'s panels say in English ` +
          `${JSON.stringify(same.map((k) => [k, words[k]]))}`);
  }
}
