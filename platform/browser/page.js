// The web page's side of the browser host (VukPage): the canvas and its whole-number scaling,
// the waits the program sleeps in, the beep, and the end with its way to run again. The
// program itself is vuk.wasm; its calls into this object are in platform/browser_*.cpp.
// Built in front of vuk.js (--pre-js), so it shares that script's scope (Module, HEAPU8).
"use strict";

const VukPage = (() => {
  const kWidth = 640;
  const kHeight = 480;
  const kBeepHz = 800;
  const kBeepSeconds = 0.15;
  const kFrameFallbackMs = 100;  // a hidden page gets no animation frames

  const canvas = document.getElementById("screen");
  const context = canvas.getContext("2d", { alpha: false });
  const endedBox = document.getElementById("ended");
  const againButton = document.getElementById("again");
  const params = new URLSearchParams(window.location.search);

  let wakeWaiter = null;
  let runAgain = null;
  let audio = null;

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
  };

  // The largest whole number of device pixels per page pixel that fits the window; a window
  // smaller than the page gets the page scaled down to fit.
  function fit() {
    const ratio = window.devicePixelRatio || 1;
    const room = Math.min(window.innerWidth * ratio / kWidth,
                          window.innerHeight * ratio / kHeight);
    const scale = room >= 1 ? Math.floor(room) : room;
    canvas.style.width = `${kWidth * scale / ratio}px`;
    canvas.style.height = `${kHeight * scale / ratio}px`;
  }

  function present(pointer) {
    const bytes = new Uint8ClampedArray(HEAPU8.buffer, pointer, kWidth * kHeight * 4);
    context.putImageData(new ImageData(bytes, kWidth, kHeight), 0, 0);
    status.presents += 1;
  }

  function wake() {
    const waiter = wakeWaiter;
    wakeWaiter = null;
    if (waiter) waiter();
  }

  function keyOrTimeout(ms) {
    return new Promise((resolve) => {
      wakeWaiter = resolve;
      setTimeout(wake, ms);
    });
  }

  // Resolves once the canvas as it stands has been painted: in a task after the next
  // animation frame, which paints what the frame's callbacks left on the canvas.
  function nextFrame() {
    return new Promise((resolve) => {
      requestAnimationFrame(() => setTimeout(resolve, 0));
      setTimeout(resolve, kFrameFallbackMs);
    });
  }

  function sleep(ms) {
    return new Promise((resolve) => setTimeout(resolve, ms));
  }

  // Browsers let a page make sound only after the user has done something on it.
  function unlockAudio() {
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    if (!audio) audio = new Context();
    if (audio.state === "suspended") audio.resume();
  }

  function beep() {
    status.beeps += 1;
    if (!audio || audio.state !== "running") return;
    const oscillator = audio.createOscillator();
    const gain = audio.createGain();
    oscillator.type = "square";
    oscillator.frequency.value = kBeepHz;
    gain.gain.value = 0.08;
    oscillator.connect(gain).connect(audio.destination);
    const now = audio.currentTime;
    oscillator.start(now);
    oscillator.stop(now + kBeepSeconds);
  }

  function waiting(kind, singleKeyWaits) {
    status.waiting = kind;
    if (kind) {
      status.waits += 1;
      status.singleKeyWaits = singleKeyWaits;
    }
  }

  function running() {
    Object.assign(status, { running: true, waiting: "", waits: 0, singleKeyWaits: 0,
                            end: "", message: "" });
    status.runs += 1;
    endedBox.hidden = true;
    canvas.focus();
  }

  function ended(kind, message) {
    Object.assign(status, { running: false, waiting: "", end: kind, message });
    endedBox.hidden = false;
    againButton.focus();
  }

  function runAgainRequested() {
    return new Promise((resolve) => { runAgain = resolve; });
  }

  againButton.addEventListener("click", () => {
    const resolve = runAgain;
    runAgain = null;
    if (resolve) resolve();
  });
  // The canvas keeps the keyboard: a click anywhere but on the button gives it back.
  document.addEventListener("mousedown", (event) => {
    if (event.target !== againButton) {
      event.preventDefault();
      canvas.focus();
    }
  });
  canvas.addEventListener("keydown", unlockAudio, true);
  window.addEventListener("resize", fit);
  fit();
  canvas.focus();

  window.vuk = status;
  return {
    hold: params.has("hold"),
    present, wake, keyOrTimeout, nextFrame, sleep, beep, waiting, running, ended,
    runAgainRequested,
  };
})();

Module.canvas = document.getElementById("screen");
Module.onAbort = (what) => {
  document.getElementById("ended-text").textContent =
    `La dimostrazione si è fermata per un errore del browser (${what}).`;
  document.getElementById("again").hidden = true;
  document.getElementById("ended").hidden = false;
};
