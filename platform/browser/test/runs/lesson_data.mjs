// The run's data: "scarica dati" saves the bytes headless --numbers writes for the same keys;
// the chart's table holds the CSV's values, and a click or an arrow key on the chart shows
// the picture headless shows at that moment, with the CSV's numbers; the worksheet's print pages have the CSV's
// values and are all the print shows; the same in English.
import { spawnSync } from "node:child_process";
import { readFileSync } from "node:fs";
import { join } from "node:path";

import { args, check, compareCanvas, headlessShots, kSuggestedKeysFile, newPage,
         waitInPage } from "../support.mjs";

function oneDecimal(value, comma) {
  const text = Math.abs(value) < 0.05 ? "0.0" : value.toFixed(1);
  return comma ? text.replace(".", ",") : text;
}

export default async function run(browser, url) {
  const keys = readFileSync(kSuggestedKeysFile, "utf8");
  const csvFile = join(args.out, "lesson-data.csv");
  const headless = spawnSync(args.vuk, ["--headless", "--keys", keys, "--numbers", csvFile],
                             { encoding: "utf8" });
  check(headless.status === 0, `lesson data: headless exited ${headless.status}: ${headless.stderr}`);
  const csv = readFileSync(csvFile, "utf8");
  const lines = csv.split("\r\n").filter((line) => line !== "");
  const header = lines[0].split(",");
  const rows = lines.slice(1).map((line) => line.split(","));
  const byName = (name) => rows.find((row) => row[header.indexOf("name")] === name);
  const field = (row, name) => row[header.indexOf(name)];

  for (const [lang, comma, texts] of [
    ["it", true, { save: "scarica dati", print: "scheda da stampare", key: "Soluzioni" }],
    ["en", false, { save: "download data", print: "worksheet", key: "Answer key" }]]) {
    // The page in English runs the English lesson.
    const shots = headlessShots(`lesson-data-${lang}`,
                                ["--lang", lang, "--keys-file", kSuggestedKeysFile], 0);
    const page = await newPage(browser, `lesson data ${lang}`, { width: 1000, height: 900 });
    await page.goto(`${url}?lang=${lang}&keys=${encodeURIComponent(keys)}`);
    await waitInPage(page, "the end", () => window.vuk.end !== "" && window.vukData.csv !== null);

    // The download: the headless file, byte for byte.
    const labels = await page.evaluate(() => [document.getElementById("save-data").textContent,
                                              document.getElementById("print-worksheet").textContent]);
    check(labels[0] === texts.save && labels[1] === texts.print,
          `lesson data ${lang}: the buttons say ${JSON.stringify(labels)}`);
    const [download] = await Promise.all([page.waitForEvent("download"), page.click("#save-data")]);
    const saved = readFileSync(await download.path(), "utf8");
    check(download.suggestedFilename() === "vuk.csv" && saved === csv,
          `lesson data ${lang}: the download (${download.suggestedFilename()}, ${saved.length} ` +
          `bytes) is not headless's ${csv.length} bytes`);

    // The worksheet's pages: the answer key's centre that of the CSV's next base position,
    // and in print only they are shown.
    const next = byName("base-64");
    const centre = `I = (${oneDecimal(Number(field(next, "I_x")), comma)}${comma ? "; " : ", "}` +
                   `${oneDecimal(Number(field(next, "I_y")), comma)})`;
    const sheet = await page.evaluate(() => ({
      pages: document.querySelectorAll("#worksheet > svg").length,
      text: document.getElementById("worksheet").textContent }));
    check(sheet.pages === 3 && sheet.text.includes(texts.key) && sheet.text.includes(centre),
          `lesson data ${lang}: the worksheet has ${sheet.pages} pages, and its text ` +
          `${sheet.text.includes(texts.key) ? "has" : "lacks"} "${texts.key}" and ` +
          `${sheet.text.includes(centre) ? "has" : "lacks"} "${centre}"`);
    await page.emulateMedia({ media: "print" });
    const printed = await page.evaluate(() => ({
      app: getComputedStyle(document.getElementById("app")).display,
      sheet: getComputedStyle(document.querySelector("#worksheet > svg")).display }));
    check(printed.app === "none" && printed.sheet === "block",
          `lesson data ${lang}: in print the page is ${JSON.stringify(printed)}`);
    await page.emulateMedia({ media: "screen" });

    // The chart: its table the CSV's column, a click on base 40 the headless picture there,
    // an arrow key the next moment's.
    await page.click("#show-chart");
    await page.selectOption("#chart-quantity", "theta");
    const column = await page.evaluate(() =>
      Array.from(document.querySelectorAll("#chart-table tbody tr"),
                 (tr) => Array.from(tr.children, (td) => td.textContent)));
    const expected = rows.map((row) => [field(row, "name"), field(row, "theta")]);
    check(JSON.stringify(column) === JSON.stringify(expected),
          `lesson data ${lang}: the chart's table (${column.length} rows) is not the CSV's θ`);
    const plot = await page.evaluate(() => window.vukData.plot);
    const base40 = rows.indexOf(byName("base-40"));
    const x = (plot.left + (base40 / (plot.count - 1)) * (plot.right - plot.left)) * plot.cssScale;
    await page.click("#chart-canvas", { position: { x, y: 60 } });
    await waitInPage(page, "base 40", (at) => window.vukPlayer.current === at &&
                     window.vuk.waiting === "key", base40);
    await compareCanvas(page, shots(41), `lesson data ${lang}: the picture at base 40`);
    // and the numbers the page shows there are the CSV's row, to one decimal.
    const row40 = byName("base-40");
    const shownLine = await page.evaluate(() => window.vuk.momentLine);
    const pair = `(${oneDecimal(Number(field(row40, "I_x")), comma)}${comma ? "; " : ", "}` +
                 `${oneDecimal(Number(field(row40, "I_y")), comma)})`;
    check(shownLine.includes(`\u03B8 = ${oneDecimal(Number(field(row40, "theta")), comma)}\u00B0`) &&
          shownLine.includes(pair),
          `lesson data ${lang}: at base 40 the page says "${shownLine}", the CSV ${row40.join(",")}`);
    await page.focus("#chart-canvas");
    await page.keyboard.press("ArrowRight");
    await waitInPage(page, "base 41", (at) => window.vukPlayer.current === at &&
                     window.vuk.waiting === "key", base40 + 1);
    await compareCanvas(page, shots(42), `lesson data ${lang}: the picture at base 41`);
    const slider = await page.evaluate(() =>
      document.getElementById("chart-canvas").getAttribute("aria-valuetext"));
    check(slider === `base-41: \u03B8 (\u00B0) ${field(byName("base-41"), "theta")}`,
          `lesson data ${lang}: the chart says "${slider}" at base 41`);
    check(await page.evaluate(() => window.vukCspViolations) === 0,
          `lesson data ${lang}: the Content-Security-Policy refused something`);
    await page.close();
  }
}
