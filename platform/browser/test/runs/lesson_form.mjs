// The "nuova lezione" form as a person fills it: a decimal comma taken as a point, its link
// with four values and plain commas, the run it starts the headless run of that lesson; a
// value outside the range its prompt shows accepted with one sentence saying so, in the
// page's language; a bad ?lesson= said in English on an English page; every target of the
// form at least 44 x 44.
import { check, checkEnd, headlessLessonEnd, newPage, waitInPage } from "../support.mjs";

async function openForm(browser, label, query, lang) {
  const page = await newPage(browser, label, { width: 1366, height: 768 },
                             { locale: lang === "en" ? "en-GB" : "it-IT" });
  await page.goto(`${globalThis.formUrl}${query}`);
  await waitInPage(page, "the introduction", () => window.vuk.singleKeyWaits === 1);
  await page.click("#new-lesson");
  return page;
}

async function fill(page, values) {
  for (const [field, value] of Object.entries(values)) await page.fill(`#lesson-${field}`, value);
}

const warning = (page) => page.evaluate(() => {
  const e = document.getElementById("lesson-warning");
  return e.hidden ? "" : e.textContent;
});

export default async function run(browser, url) {
  globalThis.formUrl = url;
  const page = await openForm(browser, "form", "", "it");
  const targets = await page.evaluate(() => Array.prototype.map.call(
    document.querySelectorAll("#lesson-form input, #lesson-form button, #lesson-form a, #lesson"),
    (e) => ({ id: e.id, width: e.getBoundingClientRect().width,
              height: e.getBoundingClientRect().height })));
  const small = targets.filter((t) => t.width < 44 || t.height < 44);
  check(small.length === 0, `form: targets under 44 x 44: ${JSON.stringify(small)}`);
  await fill(page, { ya: "150", xb: "90", step: "2,5", ap: "50" });
  const link = await page.textContent("#lesson-link");
  check(link === `${url}?lesson=150,90,2.5,50`, `form: "2,5" gives the link ${link}`);
  check(await warning(page) === "", `form: a lesson in range is warned: ${await warning(page)}`);
  await page.click("#lesson-start");
  await waitInPage(page, "the lesson's run", () =>
    new URLSearchParams(location.search).get("lesson") === "150,90,2.5,50" &&
    window.vuk && window.vuk.singleKeyWaits >= 1);
  // The lesson types its values; the single-key waits are the user's, here Enter each.
  for (;;) {
    const s = await page.evaluate(() => ({ end: window.vuk.end, waiting: window.vuk.waiting,
                                           waits: window.vuk.waits }));
    if (s.end) break;
    if (s.waiting === "key") await page.keyboard.press("Enter");
    await waitInPage(page, "the next wait", (n) => window.vuk.end !== "" ||
      (window.vuk.waiting === "key" && window.vuk.waits > n), s.waits);
  }
  await checkEnd(page, "normal", headlessLessonEnd("form", "150,90,2.5,50", 0),
                 "form: the run of 150,90,2.5,50");
  await page.close();

  // Outside the prompts' ranges: taken, and said so beside the form, in the page's language.
  const cases = [
    ["it", { ya: "250", xb: "60", step: "5", ap: "100" }, /^YA 250 è fuori da 100–200/],
    ["it", { ya: "200", xb: "60", step: "10", ap: "100" }, /^STEP 10 è fuori da 1–8/],
    ["en", { ya: "200", xb: "60", step: "5", ap: "206" }, /^AP 206 is past L − 5 = 203\.8/],
    ["en", { ya: "200", xb: "60", step: "5", ap: "300" }, /^AP 300 is outside 0 to L = 208\.8/],
  ];
  for (const [lang, values, said] of cases) {
    const form = await openForm(browser, `form ${lang}`, `?lang=${lang}`, lang);
    await fill(form, values);
    const sentence = await warning(form);
    check(said.test(sentence), `form (${lang}): ${JSON.stringify(values)} says "${sentence}"`);
    check(!(await form.textContent("#lesson-link")).includes("%2C"),
          `form (${lang}): the link escapes its commas`);
    await form.close();
  }
  const taken = await newPage(browser, "form: YA 250", { width: 1366, height: 768 });
  await taken.goto(`${url}?lesson=250,60,5,100&auto=0`);
  await waitInPage(taken, "the lesson past YA", () => /XB|STEP|AP|base/.test(window.vuk.lesson) ||
    window.vuk.singleKeyWaits >= 2);
  check(/=\? 250(?!\d)/.test(await taken.textContent("#mirror")),
        "form: the program did not take YA 250");
  await taken.close();

  // A bad ?lesson= said in the page's language.
  for (const [lang, said] of [["en", /^The link's lesson is not valid: a lesson is four values/],
                              ["it", /^La lezione del collegamento non è valida: una lezione è di quattro valori/]]) {
    const bad = await newPage(browser, `form: bad lesson ${lang}`, { width: 1366, height: 768 },
                              { locale: lang === "en" ? "en-GB" : "it-IT" });
    await bad.goto(`${url}?lesson=abc&lang=${lang}`);
    await waitInPage(bad, "the introduction", () => window.vuk.singleKeyWaits === 1);
    const notice = await bad.textContent("#notice");
    check(said.test(notice), `form: ?lesson=abc on a page in ${lang} says "${notice}"`);
    await bad.close();
  }
}
