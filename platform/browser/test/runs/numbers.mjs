// The numbers of the moment: the panel (shown where the screen leaves room beside the
// picture, not on a narrow one), the canvas's description, the live region heard once per
// wait and not at the ellipsograph's positions, in Italian and in English; the true path of
// P as a layer over the canvas, which stays the page.
import { check, compareCanvas, headlessShots, kEndShot, kSuggested, kSuggestedKeysFile,
         newPage, status, typeAtWaits, waitForSingleKeyWait, waitInPage } from "../support.mjs";

export default async function run(browser, url) {
  const page = await newPage(browser, "numbers", { width: 1800, height: 1000 });
  await page.goto(`${url}?keys=${encodeURIComponent(kSuggested.start)}`);
  await waitForSingleKeyWait(page, 2);
  const described = () => page.evaluate(() => {
    const ids = document.getElementById("screen").getAttribute("aria-describedby").split(" ");
    return ids.map((id) => document.getElementById(id).textContent).join(" | ");
  });
  const base1 = "base 1 di 126: \u03B8 = 33,4\u00B0, centro istantaneo (114,9; 174,3)";
  let s = await status(page);
  check(s.momentLine === base1 && (await described()).endsWith(base1),
        `numbers: base 1 is described as "${await described()}"`);
  const panel = await page.evaluate(() => ({
    shown: !document.getElementById("numbers").hidden,
    text: document.getElementById("numbers").innerText }));
  // θ is the rod's angle as drawn, ANG + T; T is named as the program's parameter; the
  // speeds are the distances to the centre; the legend says what the names mean.
  check(panel.shown && panel.text.includes("\u03B8 = 33,4\u00B0") &&
        panel.text.includes("T (parametro del programma) = 16,7\u00B0") &&
        panel.text.includes("|vA| = 114,9") && panel.text.includes("|vB| = 174,3") &&
        panel.text.includes("\u03B8: angolo dell'asta dalla guida verticale") &&
        panel.text.includes("centro istantaneo = (114,9; 174,3)") &&
        panel.text.includes("ANG = 16,7\u00B0") && panel.text.includes("L = 208,8"),
        `numbers: the panel at base 1 is ${JSON.stringify(panel)}`);
  const spokenAt1 = s.spokenNumbers;
  await typeAtWaits(page, "\n".repeat(11));
  await waitForSingleKeyWait(page, 13);
  s = await status(page);
  check(s.momentLine === "base 12 di 126: \u03B8 = 64,9\u00B0, centro istantaneo (189,1; 88,5)" &&
        s.spokenNumbers === spokenAt1 + 11,
        `numbers: at base 12 "${s.momentLine}", heard ${s.spokenNumbers - spokenAt1} times`);
  await typeAtWaits(page, kSuggested.sweeps.slice(11));
  await waitInPage(page, "the entry of AP", () => window.vuk.waiting === "entry" &&
                   window.vuk.momentLine === "");
  const beforeSweep = (await status(page)).spokenNumbers;
  await typeAtWaits(page, kSuggested.ap);
  await waitInPage(page, "the end", () => window.vuk.end !== "");
  s = await status(page);
  // Heard at the keys of AP's entry and at the end, not at the 126 positions between.
  check(s.spokenNumbers - beforeSweep <= kSuggested.ap.length + 1,
        `numbers: heard ${s.spokenNumbers - beforeSweep} times over AP and the ellipsograph`);
  check(JSON.stringify(s.truePath && [s.truePath.AP, Math.round(s.truePath.L * 10)]) ===
        JSON.stringify([100, 2088]), `numbers: the true path is ${JSON.stringify(s.truePath)}`);

  // The true path: off by default, on over the canvas, which keeps the page's pixels.
  const final = headlessShots("numbers", ["--keys-file", kSuggestedKeysFile], 0)(kEndShot);
  check(await page.isHidden("#true-path"), "numbers: the true path is shown by default");
  await page.click("#show-true-path");
  await compareCanvas(page, final, "numbers: the canvas under the true path");
  const layer = await page.evaluate(() => {
    const c = document.getElementById("true-path");
    const box = c.getBoundingClientRect();
    const under = document.getElementById("screen").getBoundingClientRect();
    const data = c.getContext("2d").getImageData(0, 0, c.width, c.height).data;
    let across = 0;
    let up = 0;
    for (let y = 0; y < c.height; y++) {
      for (let x = 0; x < c.width; x++) {
        if (data[(y * c.width + x) * 4 + 3] < 128) continue;
        across = Math.max(across, Math.abs(x + 0.5 - c.width / 2));
        up = Math.max(up, Math.abs(y + 0.5 - c.height / 2));
      }
    }
    const scale = c.width / 640;
    return { shown: !c.hidden, across: across / scale, up: up / scale,
             over: Math.abs(box.left - under.left) < 1 && Math.abs(box.top - under.top) < 1 &&
                   Math.abs(box.width - under.width) < 1,
             note: document.getElementById("true-path-note").textContent };
  });
  const L = s.truePath.L;
  // The stroke is one page pixel wide, two of the layer's: its outermost layer pixel's
  // centre lies a quarter of a page pixel out.
  check(layer.shown && layer.over && Math.abs(layer.across - 0.25 - 100) <= 0.5 &&
        Math.abs(layer.up - 0.25 - (L - 100)) <= 0.5,
        `numbers: the true path's layer is ${JSON.stringify(layer)} for AP 100, L ${L}`);
  check(["AP = 100,0", "L \u2212 AP = 108,8", "L \u2212 CP = 113,0", "CP = 95,8"]
          .every((part) => layer.note.includes(part)), `numbers: the note says "${layer.note}"`);
  await page.click("#show-true-path");
  check(await page.isHidden("#true-path"), "numbers: the true path stays after its toggle");
  await page.close();

  const english = await newPage(browser, "numbers in English", { width: 800, height: 600 });
  await english.goto(`${url}?lang=en&keys=${encodeURIComponent(kSuggested.start)}`);
  await waitForSingleKeyWait(english, 2);
  const line = (await status(english)).momentLine;
  check(line === "fixed centrode 1 of 126: \u03B8 = 33.4\u00B0, instantaneous centre (114.9, 174.3)",
        `numbers: in English base 1 is "${line}"`);
  check(await english.isHidden("#numbers"), "numbers: the panel is shown on a narrow screen");
  await english.close();
}
