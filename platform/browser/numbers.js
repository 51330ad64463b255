// The web page's numbers of the moment and the lessons by their values (VukNumbers): the
// panel of numbers beside the picture or below it (its toggle, the short line of the
// canvas's description, handed to the page's one spoken region at each wait), the true
// path of P as a layer over the canvas (the page's own pixels untouched) with its sentence
// beside or below the picture, and the "nuova lezione" form that starts a lesson by its
// values (?lesson=YA,XB,STEP,AP), says a value outside the prompt's range, and gives its
// link.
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
  const kGap = 4;                   // CSS pixels between the picture and what lies below it

  const $ = (id) => document.getElementById(id);
  const canvas = $("screen");
  const frame = $("frame");
  const panel = $("numbers");
  const momentLine = $("moment-line");
  const numbersButton = $("show-numbers");
  const truePathButton = $("show-true-path");
  const layer = $("true-path");
  const note = $("true-path-note");
  const lessonButton = $("new-lesson");
  const form = $("lesson-form");
  const lessonLink = $("lesson-link");
  const warning = $("lesson-warning");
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
    refit();
  }

  // Below the picture, more lines than the room kept for them make the room again.
  function refit() {
    const shown = belowPicture();
    if (shown.length === 0) return;
    place();
    const bottom = Math.max.apply(null, shown.map((e) => e.offsetTop + e.offsetHeight));
    if (bottom > frame.clientHeight) VukScale.fit();
  }

  // The program's report of the moment: the panel follows every position (painted once a
  // frame), a screen reader hears the numbers once per wait.
  function numbers(lines, line, path, wait) {
    status.numbers = lines;
    status.momentLine = line;
    if (pendingLines === null) requestAnimationFrame(paintPanel);
    pendingLines = lines;
    momentLine.textContent = line;
    if (wait) status.spokenNumbers += 1;  // spoken with the wait (page_telling.js)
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
    reserved = 0;
    VukScale.fit();
  }

  // The numbers of the moment as a sentence, for the whole scene on request.
  function allNumbers() {
    return status.numbers.split("\n").filter((l) => l !== "").join("; ");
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

  // What lies below the picture where there is no room beside it: the numbers, then the
  // true path's sentence.
  function belowPicture() {
    return [panel, note].filter((e) => !e.hidden && e.textContent !== "");
  }

  // The room the numbers and the sentence take below a picture in a room of `width` x
  // `height` CSS pixels: none where the letterbox beside it takes them. They take the room
  // the picture leaves and at most 3 % of the picture's height (they scroll when that
  // is not enough). The largest seen in this layout is kept, so that the picture does not
  // change its size as the lines change.
  const kPictureGiven = 0.03;
  let reserved = 0;
  let reservedWidth = 0;
  function roomBelow(width, height) {
    const shown = belowPicture();
    const pictureHeight = Math.min(height, width * kHeight / kWidth);
    const pictureWidth = pictureHeight * kWidth / kHeight;
    if (shown.length === 0 || (width - pictureWidth) / 2 >= kSideRoom) return 0;
    if (width !== reservedWidth) reserved = 0;
    reservedWidth = width;
    let total = kGap;
    for (const e of shown) {
      e.style.width = `${pictureWidth}px`;
      e.style.maxHeight = "";
      total += e.scrollHeight;
    }
    const allowed = height - pictureHeight + kPictureGiven * pictureHeight;
    reserved = Math.max(reserved, Math.min(total, allowed));
    return reserved;
  }

  // The layer lies on the canvas, its size, wherever the page has put it; the numbers on
  // its left and the true path's sentence on its right where the letterbox leaves room,
  // else both below it.
  function place() {
    const box = canvasBox();
    layer.style.left = `${box.left}px`;
    layer.style.top = `${box.top}px`;
    layer.style.width = `${box.width}px`;
    layer.style.height = `${box.height}px`;
    if (typeof VukMotion !== "undefined") VukMotion.place(box);
    const right = frame.clientWidth - box.left - box.width;
    const beside = Math.min(box.left, right) >= kSideRoom;
    const put = (e, left, top, width, height) => {
      e.style.left = `${left}px`;
      e.style.top = `${top}px`;
      e.style.width = `${width}px`;
      e.style.maxHeight = height ? `${height}px` : "";
    };
    if (beside) {
      put(panel, 0, box.top, box.left, 0);
      put(note, box.left + box.width, box.top, right, box.height);
      return;
    }
    // Below: the room down to the frame's bottom, shared when both are shown.
    const top = box.top + box.height + kGap;
    const room = Math.max(44, frame.clientHeight - top);
    const both = belowPicture().length === 2;
    put(panel, box.left, top, box.width, both ? room / 2 : room);
    const under = panel.hidden || panel.textContent === "" ? 0 : panel.offsetHeight;
    put(note, box.left, top + under, box.width, both ? room / 2 : room);
  }

  // The point at AP from A on the rod from A (0, AY) to B (BX, 0) is (AP sin, (L - AP) cos)
  // of the rod's angle: the ellipse of half-axes AP across and L - AP upwards, about the
  // crossing of the guides (page pixel 320, 240), drawn with its two half-axes.
  function drawTruePath() {
    const on = showTruePath && truePath !== null;
    layer.hidden = !on;
    if (note.hidden !== !on) {
      note.hidden = !on;
      reserved = 0;
      VukScale.fit();
    }
    place();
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
    const said = words.note({ AP: decimal(truePath.AP), LAP: decimal(up),
                              LCP: decimal(truePath.L - truePath.CP), CP: decimal(truePath.CP) });
    if (note.textContent !== said) {
      note.textContent = said;
      VukScale.fit();
    }
  }

  // --- the lesson by its values --------------------------------------------------------------

  // The page's address with ?lesson= the form's values (the other options kept but ?keys
  // and ?auto's presses, which the lesson replaces).
  // A decimal comma is read as the point the program's numbers take.
  function fieldValues() {
    return fields.map((field) => field.value.trim().replace(/,/g, "."));
  }

  function lessonAddress() {
    const query = new URLSearchParams(window.location.search);
    for (const name of ["keys", "lesson"]) query.delete(name);
    query.set("lesson", fieldValues().join(","));
    return VukElements.addressOf(query);
  }

  // The ranges the prompts show: YA, XB and STEP outside theirs are taken as they are; AP
  // past L - 5 too, but past L (or below 0) the program asks for it again.
  const kRanges = [[100, 200], [30, 100], [1, 8]];
  function rangeSentence() {
    const values = fieldValues();
    const numbers = values.map((v) => (v === "" ? NaN : Number(v)));
    const said = VukWords.words.lessonRange;
    for (let i = 0; i < kRanges.length; i++) {
      const n = numbers[i];
      if (Number.isFinite(n) && (n < kRanges[i][0] || n > kRanges[i][1])) {
        return said.taken(["YA", "XB", "STEP"][i], values[i], kRanges[i][0], kRanges[i][1]);
      }
    }
    const ya = Number.isFinite(numbers[0]) ? numbers[0] : NaN;
    const xb = Number.isFinite(numbers[1]) ? numbers[1] : NaN;
    const ap = numbers[3];
    if (!Number.isFinite(ap) || !Number.isFinite(ya) || !Number.isFinite(xb)) return "";
    const L = Math.hypot(ya, xb);
    if (ap < 0 || ap > L) return said.refusedAp(values[3], decimal(L));
    if (ap > L - 5) return said.takenAp(values[3], decimal(L - 5));
    return "";
  }

  function showLink() {
    const link = lessonAddress();
    lessonLink.href = link;
    lessonLink.textContent = link;
    const sentence = rangeSentence();
    warning.textContent = sentence;
    warning.hidden = sentence === "";
  }

  // A bad ?lesson=: said where a bad key script is, what is wrong in the page's language.
  function badLesson(problem) {
    const notice = $("notice");
    notice.textContent = `${words.badLesson} ${VukWords.words.lessonProblem(problem)}`;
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
  // The range's sentence is read with each field (the page has one spoken region).
  for (const field of fields) field.setAttribute("aria-describedby", "lesson-warning");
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
  return { numbers: numbers, runStarts: runStarts, place: place, badLesson: badLesson,
           roomBelow: roomBelow, showsTruePath: showsTruePath };
})();
