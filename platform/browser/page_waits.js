// The web page's side of the program's waits (VukWaits): the picture put on the canvas (the
// program's first page, drawn before it ran, kept until its first wait), the
// sleeps the program's waits become (a key or a timeout, a painted frame, a yield to the
// browser, a time), the ellipsograph at once where less motion is preferred, and the beep.
// Built in front of vuk.js after page_scale.js (--pre-js), in the same scope and the same
// plain JavaScript.
"use strict";

const VukWaits = (() => {
  const kWidth = VukElements.kWidth;
  const kHeight = VukElements.kHeight;
  const kBeepHz = VukElements.kBeepHz;
  const kBeepSeconds = VukElements.kBeepSeconds;
  const kFrameFallbackMs = VukElements.kFrameFallbackMs;
  const context = VukElements.context;
  const motionButton = VukElements.motionButton;
  const reducedMotion = VukElements.reducedMotion;
  const flags = VukElements.flags;
  const status = VukElements.status;
  const drawFilled = VukScale.drawFilled;

  let wakeWaiter = null;
  let audio = null;
  let playMotion = false;   // the ellipsograph shown moving though less motion is preferred

  // The program's first page, drawn by load.js before the program ran, stands until the
  // program's first wait: the pictures of its start (the starting text display, the page
  // half drawn) are kept back, the last of them shown at that wait, where the page the
  // program shows is the one already there.
  const firstPage = window.vukFirstPage || { standing: false };
  let keptBack = null;

  function present(pointer) {
    if (firstPage.standing) {
      keptBack = pointer;
      return;
    }
    const bytes = new Uint8ClampedArray(HEAPU8.buffer, pointer, kWidth * kHeight * 4);
    context.putImageData(new ImageData(bytes, kWidth, kHeight), 0, 0);
    drawFilled();
    status.presents += 1;
  }

  // The program's first wait begins: whatever it showed last is on the canvas from now on.
  function firstWait() {
    if (!firstPage.standing) return;
    firstPage.standing = false;
    if (keptBack !== null) present(keptBack);
  }

  function wake() {
    const waiter = wakeWaiter;
    wakeWaiter = null;
    if (waiter) waiter();
  }

  // A wait that a key (or a control) ends before its time takes its timer with it: a timer
  // left behind would wake a later wait before its time, and each wait it woke would leave
  // another, so that a page stepped through hundreds of moments woke ever more often.
  function keyOrTimeout(ms) {
    return new Promise((resolve) => {
      const timer = setTimeout(wake, ms);
      wakeWaiter = () => {
        clearTimeout(timer);
        resolve();
      };
    });
  }

  // Resolves once the canvas as it stands has been painted: in a task after the next
  // animation frame, which paints what the frame's callbacks left on the canvas. A hidden
  // page is painted never and its timers are slowed to one a second or less, so a sweep
  // would crawl unseen: it waits until the page is shown again and goes on from there.
  function nextFrame() {
    if (flags.inEllipsograph && reducedMotion.matches && !playMotion) {
      return yieldToBrowser();  // the whole ellipsograph at once, not a frame to a position
    }
    if (document.hidden) {
      status.hiddenPauses += 1;
      return whenShown().then(nextFrame);
    }
    status.paints += 1;
    return new Promise((resolve) => {
      requestAnimationFrame(() => setTimeout(resolve, 0));
      setTimeout(resolve, kFrameFallbackMs);
    });
  }

  // Resolves in a task of its own at once (a message, which no timer clamping slows), so
  // that keys and the page's events are still handled while the drawing runs unpaced.
  const yieldChannel = new MessageChannel();
  const yielded = [];
  yieldChannel.port1.onmessage = () => { const resolve = yielded.shift(); if (resolve) resolve(); };
  function yieldToBrowser() {
    return new Promise((resolve) => {
      yielded.push(resolve);
      yieldChannel.port2.postMessage(0);
    });
  }

  function whenShown() {
    return new Promise((resolve) => {
      const shown = () => {
        if (document.hidden) return;
        document.removeEventListener("visibilitychange", shown);
        resolve();
      };
      document.addEventListener("visibilitychange", shown);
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

  motionButton.addEventListener("click", () => {
    playMotion = !playMotion;
    motionButton.setAttribute("aria-pressed", String(playMotion));
    VukFocus.backToLesson();
  });

  return { present: present, firstWait: firstWait, wake: wake, keyOrTimeout: keyOrTimeout,
           nextFrame: nextFrame,
           sleep: sleep, unlockAudio: unlockAudio, beep: beep };
})();
