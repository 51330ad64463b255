// The web page's "what if" (VukWhatIf): a slider and a field for each of YA, XB, STEP and AP
// beside the picture, and the handles A, B and P on the entered rod over it (dragged by a
// pointer, or moved by the arrow keys), each change handed to the program, which runs the
// lesson again with that value and shows the same moment (platform/browser/what_if_page.cpp);
// during a sweep, the handle on the end the sweep draws moving (B of the rod drawn, or the
// guides' crossing in the rulletta), dragged along its path to the nearest position as the
// timeline goes (whose keys are its keyboard way); the link of the moment shown
// (?lesson=...&at=...); "confronta", the picture and numbers of the lesson before the change
// kept as a faint layer over the new one; and a bad ?at= said. Its words are the language
// files' (VukWords). Everything here is drawn over the page, never into its pixels. Built in
// front of vuk.js after numbers.js (--pre-js), in the same scope and the same plain
// JavaScript as the page's other scripts.
"use strict";

const VukWhatIf = (() => {
  const $ = VukElements.$;
  const kWidth = VukElements.kWidth;
  const kHeight = VukElements.kHeight;
  const canvas = VukElements.canvas;
  const context = VukElements.context;
  const frame = $("frame");
  const status = VukElements.status;
  const words = VukWords.words.whatIf;
  const kNames = ["YA", "XB", "STEP", "AP"];
  const kIds = ["ya", "xb", "step", "ap"];
  const kYa = 0;
  const kXb = 1;
  const kAp = 3;
  // A gesture's changes (a drag, a key held) come closer together than this: the picture
  // before the gesture is the one compared.
  const kGestureMs = 400;

  const panel = $("what-if");
  const openButton = $("what-if-open");
  const layer = $("what-if-layer");
  const compareLayer = $("compare-layer");
  const compareButton = $("compare");
  const compareNumbers = $("compare-numbers");
  const compareBefore = $("compare-before");
  const compareNow = $("compare-now");
  const answer = $("what-if-answer");
  const linkButton = $("moment-link-copy");
  const momentLink = $("moment-link");
  const ranges = kIds.map((id) => $(`what-if-${id}-range`));
  const fields = kIds.map((id) => $(`what-if-${id}`));
  const handles = { A: $("handle-a"), B: $("handle-b"), P: $("handle-p") };
  const drawnHandle = $("handle-drawn");

  let pending = null;     // the change not yet taken by the program
  let dragPoint = null;   // where the sweep's drawn end was dragged, not yet taken
  const sent = {};        // by entry, the value last handed over, until the program shows it
  let lastChange = 0;     // when the last change was handed over
  let shown = null;       // what the program last said of the lesson's values
  let comparing = false;
  let before = null;      // { values, numbers } of the lesson before the change
  // What a reader of the page (and the browser test) sees as window.vuk.whatIf.
  status.whatIf = { values: [], L: null, past: "", apReached: false, changes: 0,
                    refused: "", compared: false };

  openButton.textContent = words.whatIf;
  panel.setAttribute("aria-label", words.whatIfPanel);
  compareButton.textContent = words.compare;
  linkButton.textContent = words.momentLink;
  for (const name of Object.keys(handles)) {
    handles[name].setAttribute("aria-label", words.handles[name]);
  }
  drawnHandle.setAttribute("aria-label", words.handleDrawn);
  kNames.forEach((name, i) => {
    ranges[i].setAttribute("aria-label", name);
    fields[i].setAttribute("aria-label", name);
  });

  // --- the program's side -------------------------------------------------------------------

  function takeChange() {
    const change = pending;
    pending = null;
    return change || { entry: -1, text: "" };
  }

  // The page point the drag of the sweep's drawn end is at, once (what_if_page.cpp).
  function takeSweepDrag() {
    const point = dragPoint;
    dragPoint = null;
    return point;
  }

  // "x,y" of the sweep's drawn end, or null.
  const pointOf = (text) => {
    if (!text) return null;
    const xy = text.split(",").map(Number);
    return { x: xy[0], y: xy[1] };
  };

  // "YA|XB|STEP|AP|L|pppp|r|name|end" (what_if_page.cpp).
  let valuesText = "";  // the values as last shown, the moment's name and drawn end apart
  function values(text) {
    const parts = text.split("|");
    // The name and the drawn end change at every wait; the rest, and what is drawn of it,
    // seldom.
    const same = parts.slice(0, 7).join("|") === valuesText;
    valuesText = parts.slice(0, 7).join("|");
    if (same && shown) {
      shown.moment = parts[7];
      shown.drawn = pointOf(parts[8]);
      status.whatIf.moment = parts[7];
      placeDrawnHandle();
      return;
    }
    shown = { values: parts.slice(0, 4), L: parts[4] === "" ? null : Number(parts[4]),
              past: parts[5], apReached: parts[6] === "1", moment: parts[7],
              drawn: pointOf(parts[8]) };
    status.whatIf.moment = shown.moment;
    status.whatIf.values = shown.values;
    status.whatIf.L = shown.L;
    status.whatIf.past = shown.past;
    status.whatIf.apReached = shown.apReached;
    for (const entry of Object.keys(sent)) {
      if (String(sent[entry]) === shown.values[entry]) delete sent[entry];
    }
    openButton.hidden = false;
    kIds.forEach((id, i) => {
      if (document.activeElement !== fields[i]) fields[i].value = shown.values[i];
      if (document.activeElement !== ranges[i] && shown.values[i] !== "") {
        ranges[i].value = shown.values[i];
      }
    });
    if (shown.L !== null) ranges[kAp].max = String(Math.floor(shown.L) - 5);
    const apDisabled = !shown.apReached;
    ranges[kAp].disabled = apDisabled;
    fields[kAp].disabled = apDisabled;
    placeHandles();
    if (comparing) showCompared();
  }

  function refused(entry, kind, programAnswer) {
    const why = kind === "apRange" ? words.refusals.apRange(shown && shown.L !== null
                                                            ? shown.L.toFixed(1) : "L")
                                   : words.refusals[kind];
    const said = programAnswer ? `${programAnswer.replace(/\n/g, " \u00B7 ")} (${why})` : why;
    answer.textContent = words.refused(kNames[entry], fields[entry].value, said);
    VukTelling.speak(answer.textContent);  // the page's one spoken region
    status.whatIf.refused = kind;
    delete sent[entry];
    if (shown) fields[entry].value = shown.values[entry];
  }

  // A ?at= that names no moment: said as a bad key script is; the lesson starts from its
  // beginning.
  function badMoment(problem) {
    const notice = $("notice");
    notice.textContent = `${words.badAt} ${problem}`;
    notice.hidden = false;
    status.badMoment = problem;
  }

  // --- changes ------------------------------------------------------------------------------

  function change(entry, text) {
    const now = Date.now();
    if (now - lastChange > kGestureMs) keepBefore();
    lastChange = now;
    sent[entry] = text;
    pending = { entry: entry, text: String(text) };
    answer.textContent = "";
    status.whatIf.refused = "";
    status.whatIf.changes += 1;
    VukPlayer.nudge();
  }

  // The picture and numbers as they stand, to compare the new lesson with.
  function keepBefore() {
    compareLayer.getContext("2d").drawImage(canvas, 0, 0);
    before = { values: shown ? shown.values.slice() : [], numbers: status.numbers || "" };
    showCompared();
  }

  function showCompared() {
    const on = comparing && before !== null;
    compareLayer.hidden = !on;
    compareNumbers.hidden = !on;
    status.whatIf.compared = on;
    compareButton.setAttribute("aria-pressed", String(comparing));
    if (!on) return;
    const valuesLine = (v) => kNames.map((name, i) => `${name} ${v[i] || ""}`).join("  ");
    compareBefore.textContent = `${words.before}: ${valuesLine(before.values)}\n${before.numbers}`;
    compareNow.textContent = `${words.now}: ${valuesLine(shown ? shown.values : [])}\n` +
                             `${status.numbers || ""}`;
  }

  // The link of this moment: the lesson by its values so far and ?at= the moment's name, the
  // page's other options kept but those of another lesson.
  function linkOfMoment() {
    const query = new URLSearchParams(window.location.search);
    for (const name of ["keys", "lesson", "auto", "at"]) query.delete(name);
    query.set("lesson", shown.values.join(","));
    query.set("at", shown.moment);
    return `${window.location.origin}${window.location.pathname}?${query}`;
  }
  linkButton.addEventListener("click", () => {
    if (!shown) return;
    const link = linkOfMoment();
    momentLink.href = link;
    momentLink.textContent = link;
    momentLink.hidden = false;
    if (navigator.clipboard && navigator.clipboard.writeText) {
      navigator.clipboard.writeText(link).catch(() => {});
    }
  });

  openButton.addEventListener("click", () => {
    panel.hidden = !panel.hidden;
    openButton.setAttribute("aria-expanded", String(!panel.hidden));
  });
  compareButton.addEventListener("click", () => {
    comparing = !comparing;
    showCompared();
  });
  setInterval(() => { if (comparing && before !== null) showCompared(); }, 250);

  kIds.forEach((id, i) => {
    // Live while dragging: every value the slider passes is a new lesson.
    ranges[i].addEventListener("input", () => change(i, ranges[i].value));
    fields[i].addEventListener("change", () => change(i, fields[i].value.trim()));
    fields[i].addEventListener("keydown", (event) => {
      if (event.key === "Enter") change(i, fields[i].value.trim());
    });
  });

  // --- the handles on the entered rod -------------------------------------------------------

  // The entered rod in page pixels (one world unit is one page pixel, the guides crossing at
  // 320, 240, y upwards): A at (0, YA), B at (XB, 0), P at AP from A.
  function rod() {
    if (!shown || shown.past[2] !== "1" || shown.L === null) return null;
    const ya = Number(shown.values[kYa]);
    const xb = Number(shown.values[kXb]);
    const ap = shown.values[kAp] === "" ? 0 : Number(shown.values[kAp]);
    const a = { x: kWidth / 2, y: kHeight / 2 - ya };
    const b = { x: kWidth / 2 + xb, y: kHeight / 2 };
    const t = shown.L > 0 ? ap / shown.L : 0;
    return { a: a, b: b, p: { x: a.x + t * (b.x - a.x), y: a.y + t * (b.y - a.y) }, ap: ap,
             ya: ya, xb: xb, L: shown.L };
  }

  // The layer on the canvas, wherever the page has put it.
  function placeLayer() {
    const c = canvas.getBoundingClientRect();
    const f = frame.getBoundingClientRect();
    layer.style.left = `${c.left - f.left + frame.scrollLeft}px`;
    layer.style.top = `${c.top - f.top + frame.scrollTop}px`;
    layer.style.width = `${c.width}px`;
    layer.style.height = `${c.height}px`;
  }

  function put(handle, point, value) {
    handle.style.left = `${(point.x / kWidth) * 100}%`;
    handle.style.top = `${(point.y / kHeight) * 100}%`;
    handle.setAttribute("aria-valuenow", String(value));
  }

  function placeHandles() {
    placeLayer();
    const r = rod();
    handles.A.hidden = r === null;
    handles.B.hidden = r === null;
    handles.P.hidden = r === null || !shown.apReached;
    if (r === null) return;
    put(handles.A, r.a, r.ya);
    put(handles.B, r.b, r.xb);
    put(handles.P, r.p, r.ap);
    placeDrawnHandle();
  }
  window.addEventListener("resize", placeHandles);
  // The page's layout scales the canvas again when the bar or a panel comes and goes.
  if (typeof ResizeObserver === "function") new ResizeObserver(placeHandles).observe(canvas);

  // The sweep's drawn end: B of the rod drawn, or in the rulletta, where the rod stays, the
  // guides' crossing; its keyboard way is the timeline's.
  let draggingDrawn = false;
  function placeDrawnHandle() {
    const at = shown ? shown.drawn : null;
    drawnHandle.hidden = at === null;
    // During a sweep a finger on the canvas may drag the end: it pans nothing then (and
    // still zooms the page with two).
    canvas.style.touchAction = at === null ? "" : "pinch-zoom";
    if (at === null || draggingDrawn) return;
    const crossing = /^rulletta-/.test(shown.moment);
    drawnHandle.textContent = crossing ? "O" : "B";
    drawnHandle.setAttribute("aria-label", crossing ? words.handleCrossing : words.handleDrawn);
    drawnHandle.title = drawnHandle.getAttribute("aria-label");
    drawnHandle.style.left = `${(at.x / kWidth) * 100}%`;
    drawnHandle.style.top = `${(at.y / kHeight) * 100}%`;
  }

  // A pointer's place in page pixels.
  function pagePoint(event) {
    const c = canvas.getBoundingClientRect();
    return { x: ((event.clientX - c.left) / c.width) * kWidth,
             y: ((event.clientY - c.top) / c.height) * kHeight };
  }

  // The value a handle dragged to `point` gives: A's height, B's abscissa in whole units;
  // P's distance from A along the rod (its projection on it, within the rod), in tenths.
  function valueAt(name, point) {
    const r = rod();
    if (name === "A") return { entry: kYa, value: Math.round(kHeight / 2 - point.y) };
    if (name === "B") return { entry: kXb, value: Math.round(point.x - kWidth / 2) };
    const dx = r.b.x - r.a.x;
    const dy = r.b.y - r.a.y;
    const along = r.L > 0 ? ((point.x - r.a.x) * dx + (point.y - r.a.y) * dy) / r.L : 0;
    return { entry: kAp, value: Math.round(Math.min(Math.max(along, 0), r.L) * 10) / 10 };
  }

  // The arrow keys move a handle one unit: A up and down, B right and left, P along the rod
  // (up or right away from A).
  const kArrows = { ArrowUp: 1, ArrowRight: 1, ArrowDown: -1, ArrowLeft: -1 };
  for (const name of Object.keys(handles)) {
    const handle = handles[name];
    let dragging = false;
    handle.addEventListener("pointerdown", (event) => {
      event.preventDefault();
      event.stopPropagation();
      handle.focus({ preventScroll: true });
      handle.setPointerCapture(event.pointerId);
      dragging = true;
    });
    handle.addEventListener("pointermove", (event) => {
      if (!dragging || rod() === null) return;
      const point = pagePoint(event);
      handle.style.left = `${(point.x / kWidth) * 100}%`;
      handle.style.top = `${(point.y / kHeight) * 100}%`;
      const v = valueAt(name, point);
      if (String(v.value) !== shown.values[v.entry]) change(v.entry, v.value);
    });
    const stop = () => {
      dragging = false;
      placeHandles();
    };
    handle.addEventListener("pointerup", stop);
    handle.addEventListener("pointercancel", stop);
    // A click on a handle is not the page's tap (a key at a single-key wait).
    handle.addEventListener("click", (event) => event.stopPropagation());
    handle.addEventListener("keydown", (event) => {
      const step = kArrows[event.key];
      const r = rod();
      if (step === undefined || r === null) return;
      event.preventDefault();
      event.stopPropagation();
      // From the value last handed over: keys pressed faster than the program shows each.
      const from = (entry, value) => (sent[entry] !== undefined ? Number(sent[entry]) : value);
      const vertical = event.key === "ArrowUp" || event.key === "ArrowDown";
      if (name === "A" && vertical) change(kYa, from(kYa, r.ya) + step);
      if (name === "B" && !vertical) change(kXb, from(kXb, r.xb) + step);
      if (name === "P") change(kAp, Math.round((from(kAp, r.ap) + step) * 10) / 10);
    });
  }

  // The drawn end is taken on the canvas itself (its mark lets the pointer through): a press
  // within reach of it that moves drags it; one that does not is the page's tap, a key at a
  // single-key wait, as anywhere on the canvas.
  const kReachCss = 16;  // CSS pixels from the end's centre
  const kMoveCss = 4;    // a press moved less than this is a tap
  let pressedAt = null;  // the press that took the end, until it is let go
  let draggedDrawn = false;
  canvas.addEventListener("pointerdown", (event) => {
    const at = shown ? shown.drawn : null;
    if (at === null || (event.pointerType === "mouse" && event.button !== 0)) return;
    const box = canvas.getBoundingClientRect();
    const x = box.left + (at.x / kWidth) * box.width;
    const y = box.top + (at.y / kHeight) * box.height;
    if (Math.hypot(event.clientX - x, event.clientY - y) > kReachCss) return;
    canvas.setPointerCapture(event.pointerId);
    pressedAt = { x: event.clientX, y: event.clientY };
    draggedDrawn = false;
  });
  canvas.addEventListener("pointermove", (event) => {
    if (pressedAt === null) return;
    if (!draggingDrawn) {
      if (Math.hypot(event.clientX - pressedAt.x, event.clientY - pressedAt.y) < kMoveCss) return;
      draggingDrawn = true;
      draggedDrawn = true;
      VukPlayer.pauseForDrag();
    }
    const point = pagePoint(event);
    drawnHandle.style.left = `${(point.x / kWidth) * 100}%`;
    drawnHandle.style.top = `${(point.y / kHeight) * 100}%`;
    dragPoint = point;
    VukPlayer.nudge();
  });
  const dropDrawn = () => {
    pressedAt = null;
    draggingDrawn = false;
    placeDrawnHandle();
  };
  canvas.addEventListener("pointerup", dropDrawn);
  canvas.addEventListener("pointercancel", dropDrawn);
  // The click that ends a drag is not the page's tap.
  frame.addEventListener("click", (event) => {
    if (!draggedDrawn) return;
    draggedDrawn = false;
    event.stopPropagation();
  }, true);

  return { takeChange: takeChange, values: values, refused: refused, badMoment: badMoment,
           takeSweepDrag: takeSweepDrag };
})();
