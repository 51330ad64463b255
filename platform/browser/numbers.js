// The web page's numbers of the moment and the lessons by their values (VukNumbers): the
// panel of numbers beside the picture (its toggle, the short line of the canvas's
// description, a polite live region that speaks once per wait), the true path of P as a
// layer over the canvas (the page's own pixels untouched), and the "nuova lezione" form
// that starts a lesson by its values (?lesson=YA,XB,STEP,AP) and gives its link.
// Built in front of vuk.js after page.js (--pre-js), in the same scope; written, as page.js
// is, without object spread, ??, ?., destructuring and shorthand properties.
"use strict";

// var, not const: page_scale.js's fit() may look for it before this script has run.
var VukNumbers = (() => {
  const kWidth = 640;
  const kHeight = 480;
  const kLayerScale = 2;           // layer pixels per page pixel
  const kTruePathColour = "#ff8c00";  // orange: none of the page's sixteen colours
  const kSideRoom = 220;            // CSS pixels beside the picture that take the numbers

  const $ = (id) => document.getElementById(id);
  const canvas = $("screen");
  const frame = $("frame");
  const panel = $("numbers");
  const spoken = $("numbers-spoken");
  const momentLine = $("moment-line");
  const numbersButton = $("show-numbers");
  const truePathButton = $("show-true-path");
  const layer = $("true-path");
  const note = $("true-path-note");
  const lessonButton = $("new-lesson");
  const form = $("lesson-form");
  const lessonLink = $("lesson-link");
  const fields = ["YA", "XB", "STEP", "AP"].map((name) => $(`lesson-${name.toLowerCase()}`));
  const params = new URLSearchParams(window.location.search);

  const words = VukWords.words;
  const decimal = (v) => (Math.abs(v) < 0.05 ? 0 : v).toFixed(1).replace(".", words.decimalPoint);

  // What the page shows, for a reader of the page (and the browser test).
  const status = window.vuk;
  Object.assign(status, { numbers: "", momentLine: "", spokenNumbers: 0, truePath: null });

  let pendingLines = null;  // the panel's text, painted at the next animation frame
  let truePath = null;      // { AP, L, CP } once AP is known in this run
  let showTruePath = false;

  // --- the panel of numbers -----------------------------------------------------------------

  function paintPanel() {
    if (pendingLines === null) return;
    const lines = pendingLines.split("\n").filter((line) => line !== "");
    pendingLines = null;
    while (panel.children.length < lines.length) panel.append(document.createElement("span"));
    while (panel.children.length > lines.length) panel.lastChild.remove();
    lines.forEach((line, i) => {
      if (panel.children[i].textContent !== line) panel.children[i].textContent = line;
    });
  }

  // The program's report of the moment: the panel follows every position (painted once a
  // frame), a screen reader hears the numbers once per wait.
  function numbers(lines, line, path, wait) {
    status.numbers = lines;
    status.momentLine = line;
    if (pendingLines === null) requestAnimationFrame(paintPanel);
    pendingLines = lines;
    momentLine.textContent = line;
    if (wait) {
      spoken.textContent = line || lines.split("\n").filter((l) => l !== "").join("; ");
      status.spokenNumbers += 1;
    }
    const parts = path ? path.split(" ").map(Number) : null;
    const known = parts ? { AP: parts[0], L: parts[1], CP: parts[2] } : null;
    if (JSON.stringify(known) !== JSON.stringify(truePath)) {
      truePath = known;
      status.truePath = known;
      truePathButton.hidden = known === null;
      drawTruePath();
    }
  }

  function showNumbers(on) {
    panel.hidden = !on;
    numbersButton.setAttribute("aria-pressed", String(on));
  }

  // --- the true path of P --------------------------------------------------------------------

  // Where the canvas lies in the frame (its content, scrolled or not), in CSS pixels.
  function canvasBox() {
    const c = canvas.getBoundingClientRect();
    const f = frame.getBoundingClientRect();
    return { left: c.left - f.left + frame.scrollLeft, top: c.top - f.top + frame.scrollTop,
             width: c.width, height: c.height };
  }

  // The room beside the picture, in CSS pixels.
  function sideRoom() {
    return canvasBox().left;
  }

  // The layer lies on the canvas, its size, wherever the page has put it; the numbers beside
  // it where the letterbox leaves room, else over its bottom left corner.
  function place() {
    const box = canvasBox();
    layer.style.left = `${box.left}px`;
    layer.style.top = `${box.top}px`;
    layer.style.width = `${box.width}px`;
    layer.style.height = `${box.height}px`;
    if (typeof VukMotion !== "undefined") VukMotion.place(box);
    const beside = box.left >= kSideRoom;
    panel.style.left = beside ? "0" : `${box.left}px`;
    panel.style.top = beside ? `${box.top}px` : "";
    panel.style.bottom = beside ? "" : "0";
    panel.style.width = beside ? `${box.left}px` : "";
  }

  // The point at AP from A on the rod from A (0, AY) to B (BX, 0) is (AP sin, (L - AP) cos)
  // of the rod's angle: the ellipse of half-axes AP across and L - AP upwards, about the
  // crossing of the guides (page pixel 320, 240), drawn with its two half-axes.
  function drawTruePath() {
    const on = showTruePath && truePath !== null;
    place();
    layer.hidden = !on;
    note.hidden = !on;
    truePathButton.setAttribute("aria-pressed", String(showTruePath));
    if (typeof VukMotion !== "undefined") VukMotion.draw();  // its P follows the choice
    const g = layer.getContext("2d");
    g.setTransform(1, 0, 0, 1, 0, 0);
    g.clearRect(0, 0, layer.width, layer.height);
    if (!on) return;
    const across = truePath.AP;
    const up = truePath.L - truePath.AP;
    g.setTransform(kLayerScale, 0, 0, kLayerScale, 0, 0);
    g.strokeStyle = kTruePathColour;
    g.lineWidth = 1;
    g.beginPath();
    g.ellipse(kWidth / 2, kHeight / 2, Math.abs(across), Math.abs(up), 0, 0, 2 * Math.PI);
    g.stroke();
    g.setLineDash([4, 3]);
    g.beginPath();
    g.moveTo(kWidth / 2, kHeight / 2);
    g.lineTo(kWidth / 2 + Math.abs(across), kHeight / 2);
    g.moveTo(kWidth / 2, kHeight / 2);
    g.lineTo(kWidth / 2, kHeight / 2 - Math.abs(up));
    g.stroke();
    g.setLineDash([]);
    note.textContent = words.note({ AP: decimal(truePath.AP), LAP: decimal(up),
                                    LCP: decimal(truePath.L - truePath.CP),
                                    CP: decimal(truePath.CP) });
  }

  // --- the lesson by its values --------------------------------------------------------------

  // The page's address with ?lesson= the form's values (the other options kept but ?keys
  // and ?auto's presses, which the lesson replaces).
  function lessonAddress() {
    const query = new URLSearchParams(window.location.search);
    for (const name of ["keys", "lesson"]) query.delete(name);
    query.set("lesson", fields.map((field) => field.value.trim()).join(","));
    return `${window.location.origin}${window.location.pathname}?${query}`;
  }

  function showLink() {
    const link = lessonAddress();
    lessonLink.href = link;
    lessonLink.textContent = link;
  }

  // A bad ?lesson=: said where a bad key script is (the program's words for what is wrong).
  function badLesson(problem) {
    const notice = $("notice");
    notice.textContent = `${words.badLesson} ${problem}`;
    notice.hidden = false;
  }

  function runStarts() {
    truePath = null;
    status.truePath = null;
    truePathButton.hidden = true;
    drawTruePath();
  }

  // --- the page's words and events -----------------------------------------------------------

  numbersButton.textContent = words.numbers;
  truePathButton.textContent = words.truePath;
  lessonButton.textContent = words.newLesson;
  $("lesson-start").textContent = words.start;
  $("lesson-link-label").textContent = words.link;
  $("lesson-ap-label").firstChild.textContent = words.apRange;
  panel.setAttribute("aria-label", words.numbersRegion);
  layer.width = kWidth * kLayerScale;
  layer.height = kHeight * kLayerScale;
  const given = (params.get("lesson") || "").split(",");
  fields.forEach((field, i) => {
    field.value = given.length === 4 ? given[i] : "";
    field.addEventListener("input", showLink);
  });
  showLink();
  numbersButton.addEventListener("click", () => showNumbers(panel.hidden));
  truePathButton.addEventListener("click", () => {
    showTruePath = !showTruePath;
    drawTruePath();
  });
  lessonButton.addEventListener("click", () => {
    form.hidden = !form.hidden;
    lessonButton.setAttribute("aria-expanded", String(!form.hidden));
    if (!form.hidden) fields[0].focus();
  });
  form.addEventListener("submit", (event) => {
    event.preventDefault();
    window.location.href = lessonAddress();
  });
  new ResizeObserver(place).observe(canvas);
  new ResizeObserver(place).observe(frame);
  place();
  showNumbers(sideRoom() >= kSideRoom);  // on by default where they fit beside the picture

  const showsTruePath = () => showTruePath && truePath !== null;
  return { numbers, runStarts, place, badLesson, showsTruePath };
})();
