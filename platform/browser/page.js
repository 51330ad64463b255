// The web page's side of the browser host (VukPage): what the host calls, gathered from the
// page's parts (page_elements.js, page_words.js, page_scale.js, page_waits.js, page_focus.js,
// page_telling.js, page_language.js, page_end.js), the page's address options (?auto, ?keys,
// ?lesson, ?at, ?hold, ?controls, the page in a frame with ?embed), the hint to turn a phone, the
// service worker, and the box that says the program could not start. The program is
// vuk.wasm.
// Built in front of vuk.js after the page's parts (--pre-js), in the same scope and the same
// plain JavaScript.
"use strict";

const VukPage = (() => {
  const $ = VukElements.$;
  const keysButton = VukElements.keysButton;
  const controls = VukElements.controls;
  const wayOut = VukElements.wayOut;
  const turnHint = VukElements.turnHint;
  const params = VukElements.params;
  const touchDevice = VukElements.touchDevice;
  const embedded = VukElements.embedded;
  const status = VukElements.status;
  const words = VukWords.words;
  const showControls = VukTelling.showControls;
  const focusLesson = VukFocus.focusLesson;
  const backToLesson = VukFocus.backToLesson;
  const fit = VukScale.fit;
  const say = VukTelling.say;

  // ?auto=SECONDS by --auto's rule: a plain number (a digit or a point first, no blanks,
  // signs only in an exponent's place, no hexadecimal, inf or nan) from 0 to 3600; anything
  // else is refused, and said (a value past setTimeout's range would press at once).
  const kMaxAutoSeconds = 3600;
  const autoText = params.get("auto");
  const autoValue = autoText === null ? -1 : Number(autoText);
  const autoRefused = autoText !== null &&
    !(/^[0-9.][0-9.eE+-]*$/.test(autoText) && autoValue >= 0 && autoValue <= kMaxAutoSeconds);
  const autoSeconds = autoRefused ? -1 : autoValue;

  $("app").classList.toggle("touch", touchDevice);
  showControls(touchDevice || params.has("controls"));
  if (embedded) {
    document.documentElement.classList.add("embed");
    $("title").remove();
  }
  wayOut.hidden = touchDevice;
  showTurnHint();
  if (autoRefused) say(`${words.badAuto} "${autoText}".`);
  status.autoRefused = autoRefused;
  focusLesson();

  // Offline after a first visit; a page opened as a file has no service worker.
  if ("serviceWorker" in navigator && window.location.protocol.startsWith("http")) {
    navigator.serviceWorker.register("sw.js").catch(() => {});
  }

  // Upright on a phone the page is small: once, a line suggests turning it.
  function showTurnHint() {
    const upright = window.matchMedia("(orientation: portrait) and (pointer: coarse)");
    let seen = false;
    try { seen = localStorage.getItem("vuk.turned") === "1"; } catch (error) { /* private */ }
    turnHint.hidden = seen || embedded || !upright.matches;
    const done = () => {
      if (turnHint.hidden) return;
      turnHint.hidden = true;
      try { localStorage.setItem("vuk.turned", "1"); } catch (error) { /* private mode */ }
      fit();
      backToLesson();
    };
    $("turn-ok").addEventListener("click", done);
    upright.addEventListener("change", () => { if (!upright.matches) done(); });
  }

  return {
    hold: params.has("hold"),
    // ?auto=SECONDS: the program presses a key itself at a single-key wait (-1: never).
    autoSeconds: autoSeconds,
    keyScript: params.get("keys"),
    lessonValues: params.get("lesson"),
    // ?at=: the moment the lesson opens at, paused (what_if.js).
    atMoment: params.get("at"),
    numbers: (lines, line, truePath, wait) => VukNumbers.numbers(lines, line, truePath, wait),
    language: VukWords.language,  // the code of the page's own words: "de"
    present: VukWaits.present, wake: VukWaits.wake, keyOrTimeout: VukWaits.keyOrTimeout,
    nextFrame: VukWaits.nextFrame, sleep: VukWaits.sleep, beep: VukWaits.beep,
    // (the first page drawn before the program ran gives way at its first wait, or its end)
    waiting: (kind, waits, singleKeyWaits) => {
      VukWaits.firstWait();
      VukTelling.waiting(kind, waits, singleKeyWaits);
    },
    waitsSoFar: VukTelling.waitsSoFar, lesson: VukTelling.lesson,
    textRows: VukTelling.textRows,
    badKeyScript: VukTelling.badKeyScript,
    running: VukEnd.running,
    ended: (kind, message) => {
      VukWaits.firstWait();
      VukEnd.ended(kind, message);
    },
    runAgainRequested: VukEnd.runAgainRequested,
    keepEndScreen: VukEnd.keepEndScreen, keepRunKeys: VukEnd.keepRunKeys,
    keepRunGif: VukEnd.keepRunGif,
    offerLesson: VukLanguage.offerLesson, lessonCode: VukLanguage.lessonCode,
    backToLesson: backToLesson,
  };
})();

Module.canvas = document.getElementById("screen");

// The program could not start or stopped inside the browser. Opened as a file, the browser
// refuses to load vuk.wasm (the loader's fetch fails, and not always with an event the page
// sees): unless the program has started soon after, say how to open the page instead.
const VukFailed = (what) => {
  if (document.getElementById("failed")) return;
  const fromFile = window.location.protocol === "file:";
  const box = document.createElement("div");
  box.className = "message";
  box.id = "failed";
  box.setAttribute("role", "alert");
  // Opened as a file, the page says it in English too: whoever opened it may be a developer.
  const inEnglish = " (Opened as a file, the page cannot load vuk.wasm: serve its folder " +
                    "over http.)";
  box.textContent = fromFile
    ? VukWords.words.fromFile + (VukWords.language === "en" ? "" : inEnglish)
    : VukWords.words.browserError(what);
  document.body.append(box);
};
Module.onAbort = VukFailed;
// Any error before the program has started (a vuk.wasm of another build than vuk.js, one cut
// short, a failed compilation) leaves no page to show: the box says so.
const VukFailedBeforeStart = (what) => { if (window.vuk.runs === 0) VukFailed(what); };
window.addEventListener("error", (event) => VukFailedBeforeStart(event.message || "error"));
window.addEventListener("unhandledrejection",
                        (event) => VukFailedBeforeStart(String(event.reason)));
if (window.location.protocol === "file:") {
  setTimeout(() => { if (window.vuk.runs === 0) VukFailed("file"); }, 1500);
}
