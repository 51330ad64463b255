// The web page's elements, its address's options and what it is doing (VukElements): the
// canvas and the controls around it by name, the page's size, the few facts every part of
// the page reads (a touch screen, a page in a frame, less motion preferred), and `status`,
// which a reader of the page (and the browser test) sees as window.vuk.
// Built in front of vuk.js first of the page's scripts (--pre-js), so it shares that script's
// scope (Module, HEAPU8); every script of the page is written without object spread, ?? and
// ?., destructuring and shorthand properties, which Debian's Emscripten optimizer cannot
// read or renames wrongly.
"use strict";

const VukElements = (() => {
  const kWidth = 640;
  const kHeight = 480;
  const kBeepHz = 800;
  const kBeepSeconds = 0.15;
  const kFrameFallbackMs = 100;  // a page in the background may get no animation frames

  const $ = (id) => document.getElementById(id);
  const canvas = $("screen");
  // The canvas is read back at every end (the final picture kept). (load.js may have asked
  // for this context first, with the same options.)
  const context = canvas.getContext("2d", { alpha: false, willReadFrequently: true });
  const filled = $("filled");
  const filledContext = filled.getContext("2d", { alpha: false });
  const prescaled = document.createElement("canvas");
  const prescaledContext = prescaled.getContext("2d", { alpha: false });
  const frame = $("frame");
  const statusLine = $("status");
  const focusLost = $("focus-lost");
  const notice = $("notice");
  const controls = $("controls");
  const nextButton = $("next");
  const entryKeys = $("entry-keys");
  const entryField = $("entry");
  const endedBox = $("ended");
  const endedText = $("ended-text");
  const againButton = $("again");
  const saveButton = $("save");
  const copyLinkButton = $("copy-link");
  const saveGifButton = $("save-gif");
  const shareButton = $("share");
  const motionButton = $("motion");
  const wayOut = $("way-out");
  const turnHint = $("turn-hint");
  const spoken = $("spoken");
  const sceneText = $("scene");
  const panel = $("panel");
  const runLink = $("run-link");
  const endScreenLink = $("end-screen");
  const scaleButton = $("scale-mode");
  const keysButton = $("show-keys");
  const mirror = $("mirror");
  const lessonChoice = $("lesson");
  const lessonNext = $("lesson-next");

  const params = new URLSearchParams(window.location.search);
  const touchDevice = window.matchMedia("(pointer: coarse)").matches ||
                      navigator.maxTouchPoints > 0;
  const embedded = params.has("embed");
  // In another page's frame the page takes no focus until it is clicked or tapped.
  const framed = (() => {
    try { return window.self !== window.top; } catch (error) { return true; }
  })();
  const reducedMotion = window.matchMedia("(prefers-reduced-motion: reduce)");

  // What more than one part of the page sets and reads: the user has acted on the page (a
  // click, tap or key: it may take the focus), the ellipsograph is being drawn.
  const flags = { userActed: !framed, inEllipsograph: false };

  // What the page is doing, for a reader of the page (and the browser test).
  const status = {
    running: false,
    waiting: "",      // "key" (a single-key wait), "entry" (a key of a number entry) or ""
    waits: 0,         // every wait so far in this run
    singleKeyWaits: 0,
    presents: 0,      // pictures put on the canvas since the page opened
    beeps: 0,         // beeps asked for since the page opened (heard once audio is allowed)
    runs: 0,
    end: "",          // "normal" or "error" once a run has ended
    message: "",
    lesson: "",       // the status line's text
    lessonLanguage: "",  // the code of the lesson's language in this run
    focusLost: false,
    scale: 0,         // device pixels per page pixel
    hiddenPauses: 0,  // the times a drawing waited for the hidden page to be shown
    spoken: 0,        // what the screen reader was told, counted over the page's life
    paints: 0,        // the times a drawing waited for the page to be painted
  };
  window.vuk = status;

  // The page's address with `query` (URLSearchParams), its commas plain: a lesson reads
  // ?lesson=150,90,2.5,50, and a comma needs no escape in a query.
  const addressOf = (query) => `${window.location.origin}${window.location.pathname}?` +
    query.toString().replace(/%2C/gi, ",");

  return {
    kWidth: kWidth, addressOf: addressOf, kHeight: kHeight, kBeepHz: kBeepHz, kBeepSeconds: kBeepSeconds,
    kFrameFallbackMs: kFrameFallbackMs, $: $,
    canvas: canvas,
    context: context,
    filled: filled,
    filledContext: filledContext,
    prescaled: prescaled,
    prescaledContext: prescaledContext,
    frame: frame,
    statusLine: statusLine,
    focusLost: focusLost,
    notice: notice,
    controls: controls,
    nextButton: nextButton,
    entryKeys: entryKeys,
    entryField: entryField,
    endedBox: endedBox,
    endedText: endedText,
    againButton: againButton,
    saveButton: saveButton,
    copyLinkButton: copyLinkButton,
    saveGifButton: saveGifButton,
    shareButton: shareButton,
    motionButton: motionButton,
    wayOut: wayOut,
    turnHint: turnHint,
    spoken: spoken,
    sceneText: sceneText,
    panel: panel,
    runLink: runLink,
    endScreenLink: endScreenLink,
    scaleButton: scaleButton,
    keysButton: keysButton,
    mirror: mirror,
    lessonChoice: lessonChoice,
    lessonNext: lessonNext,
    params: params, touchDevice: touchDevice, embedded: embedded, framed: framed,
    reducedMotion: reducedMotion, flags: flags, status: status,
  };
})();
