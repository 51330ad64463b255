// Loads the program (vuk.js, which loads vuk.wasm), and says so on the page when vuk.js itself
// cannot be loaded (a file opened without its folder, a server error). A file of its own, not
// an inline script and handler, for the page's strict Content-Security-Policy.
//
// While vuk.wasm compiles, the canvas shows the program's first page as the build made it
// (a headless run's picture of the introduction of the Italian lesson), where the program is
// sure to show exactly that page first: an address of no keys, lesson, moment or ?auto of
// its own, and the Italian lesson. The program is loaded after it; page_waits.js keeps it
// until the program's first wait, where the program's own page, the same picture, takes its
// place.
"use strict";

(() => {
  const kFirstPage = "first-page.png";
  const kWasm = "vuk.wasm";

  function loadFailed() {
    const box = document.createElement("div");
    box.className = "message";
    box.id = "failed";
    box.setAttribute("role", "alert");
    const lang = new URLSearchParams(location.search).get("lang") ||
                 (navigator.languages && navigator.languages[0]) || navigator.language || "it";
    box.textContent = /^it\b/i.test(lang)
      ? "La dimostrazione non si \u00E8 potuta caricare (vuk.js manca)."
      : "The demonstration could not be loaded (vuk.js is missing).";
    document.body.append(box);
  }

  // The lesson's language by the page's rule (page_language.js): ?lang when the program has
  // it, else the one last chosen, else Italian. Without the program's list of languages, a
  // ?lang other than "it" is taken as another lesson.
  function italianLesson(params) {
    const asked = params.get("lang");
    if (asked !== null) return asked === "it";
    let chosen = null;
    try { chosen = localStorage.getItem("vuk.lesson"); } catch (error) { /* private mode */ }
    return !chosen || chosen === "it";
  }

  // The page's status for a reader of the page, filled in by page_elements.js once the
  // program's scripts run: there from the start, so that a look at it before then finds
  // nothing yet rather than no status at all.
  window.vuk = {};
  // What the page's scripts and the benchmarks read: whether the first page was drawn, and
  // whether it still stands for the program's first wait.
  const firstPage = { drawn: false, standing: false };
  window.vukFirstPage = firstPage;

  // vuk.wasm is fetched at once (the program asks for it only once vuk.js has run), but
  // after the first page: the two large files of the program, fetched with the page, kept
  // the small ones and the page's first picture waiting on a busy machine.
  let fetching = false;
  function fetchWasm() {
    if (fetching) return;
    fetching = true;
    const link = document.createElement("link");
    link.rel = "preload";
    link.href = kWasm;
    link.as = "fetch";
    link.type = "application/wasm";
    link.crossOrigin = "anonymous";
    document.head.append(link);
  }

  let loading = false;
  function loadProgram() {
    if (loading) return;
    loading = true;
    fetchWasm();
    const script = document.createElement("script");
    script.src = "vuk.js";
    script.addEventListener("error", loadFailed);
    document.body.append(script);
  }

  // The program is loaded once the picture has been painted: running vuk.js holds the page
  // up for a while, and the picture is there to be seen meanwhile (a page in the background
  // gets no frame: then after a while). Without it, at once.
  const kFrameFallbackMs = 100;
  const kPictureWaitMs = 500;  // a picture later than this is not waited for, nor drawn
  const params = new URLSearchParams(location.search);
  if (["keys", "lesson", "at", "auto"].some((name) => params.has(name)) ||
      !italianLesson(params)) {
    loadProgram();
    return;
  }
  // (drawn at its load, decoded as it is drawn: the quickest way on a busy machine)
  const picture = new Image();
  picture.addEventListener("error", loadProgram);  // no picture: the program's start is shown
  picture.addEventListener("load", () => {
    if (loading) return;  // the program is on its way: its own start is shown
    fetchWasm();
    // The page's own options for the canvas's context (page_elements.js): the first to ask
    // for it sets them.
    const canvas = document.getElementById("screen");
    canvas.getContext("2d", { alpha: false, willReadFrequently: true }).drawImage(picture, 0, 0);
    firstPage.drawn = true;
    firstPage.standing = true;
    requestAnimationFrame(() => setTimeout(loadProgram, 0));
    setTimeout(loadProgram, kFrameFallbackMs);
  });
  picture.src = kFirstPage;
  setTimeout(loadProgram, kPictureWaitMs);
})();
