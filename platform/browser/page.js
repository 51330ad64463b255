// The web page's side of the browser host (VukPage): the canvas and its scaling, the waits the
// program sleeps in, the beep, the status line, what a screen reader is told (once per wait,
// with a description of the scene) and the text mirror, the on-screen keys and the entry
// field, the keyboard's way out to the page's controls (F6), the page's address options, the
// page in a frame (?embed), and the end bar with the picture, the animation and the link
// that plays the run again. The program is vuk.wasm.
// Built in front of vuk.js (--pre-js), so it shares that script's scope (Module, HEAPU8), and
// written without object spread, ?? and ?., destructuring and shorthand properties, which
// Debian's Emscripten optimizer cannot read or renames wrongly.
"use strict";

const VukPage = (() => {
  const kWidth = 640;
  const kHeight = 480;
  const kBeepHz = 800;
  const kBeepSeconds = 0.15;
  const kFrameFallbackMs = 100;  // a page in the background may get no animation frames

  const $ = (id) => document.getElementById(id);
  const canvas = $("screen");
  // The canvas is read back at every end (the final picture kept).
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
  // The page's own words: Italian for a browser that prefers Italian, English for any other;
  // ?lang=it or ?lang=en says which.
  const browserLanguage = (navigator.languages && navigator.languages[0]) ||
                          navigator.language || "it";
  const english = params.get("lang") === "en" ||
                  (params.get("lang") !== "it" && !/^it\b/i.test(browserLanguage));
  // The lesson's language: the one ?lang names, else the one last chosen on the page (kept
  // across visits), else the program's own, Italian. The program takes it at each run.
  const kLessonKey = "vuk.lesson";
  let chosenLesson = "it";
  try {
    chosenLesson = localStorage.getItem(kLessonKey) || "it";
  } catch (error) { /* private mode */ }
  // ?auto=SECONDS by --auto's rule: a plain number (a digit or a point first, no blanks,
  // signs only in an exponent's place, no hexadecimal, inf or nan) from 0 to 3600; anything
  // else is refused, and said (a value past setTimeout's range would press at once).
  const kMaxAutoSeconds = 3600;
  const autoText = params.get("auto");
  const autoValue = autoText === null ? -1 : Number(autoText);
  const autoRefused = autoText !== null &&
    !(/^[0-9.][0-9.eE+-]*$/.test(autoText) && autoValue >= 0 && autoValue <= kMaxAutoSeconds);
  const autoSeconds = autoRefused ? -1 : autoValue;
  const touchDevice = window.matchMedia("(pointer: coarse)").matches ||
                      navigator.maxTouchPoints > 0;
  const embedded = params.has("embed");
  // In another page's frame the page takes no focus until it is clicked or tapped.
  const framed = (() => {
    try { return window.self !== window.top; } catch (error) { return true; }
  })();
  const reducedMotion = window.matchMedia("(prefers-reduced-motion: reduce)");

  let wakeWaiter = null;
  let runAgain = null;
  let audio = null;
  let finalPicture = null;  // the last picture of the run that ended
  let endScreen = null;     // the empty text display the program gives back
  let showingEndScreen = false;
  let sharp = params.get("scale") === "sharp";
  let fieldText = "";       // what the entry field held after its last input
  let runKeys = "";         // the keys the run that ended took, as a key script
  let runLesson = null;     // the same keys as the lesson they are, if they are one
  let runGif = null;        // the GIF of the run that ended (bytes), null when too long
  let userActed = !framed;  // a click, tap or key on the page: it may take the focus
  let playMotion = false;   // the ellipsograph shown moving though less motion is preferred
  let inEllipsograph = false;
  let spokenLesson = "";    // the status line as last spoken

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

  const words = english ? {
    ended: "The demonstration has ended.",
    error: "The demonstration stopped with an error:",
    again: "Run again", save: "Save picture", endScreen: "the program's empty end screen",
    lastPicture: "back to the last picture", next: "next", showKeys: "on-screen keys",
    sharp: "sharp", focusLost: "\u26A0 click or tap here to type",
    badScript: "The link's key script is not valid:",
    badAuto: "?auto needs a number of seconds from 0 to 3600, not",
    copyLink: "copy link", copied: "copied:", notCopied: "copy it from here:",
    saveGif: "Save animation", gifTooLong: "animation too long to save", share: "share",
    motion: "animate", title: "vuk: a rod with its ends on two guides",
    wayOut: "F6: to the page's controls, and back to the lesson",
    turn: "With the phone turned sideways the page is larger.",
    ellipsographDone: "The ellipsograph has turned a full turn.",
    badScriptAt: (character) => `at character ${character}`,
    faults: ["these bytes are not UTF-8 text", "a NUL character is no key",
             "this character is not one of the program's", "this brace is never closed",
             "this is not the name of a key", "an {Ahead} group inside another",
             "{/Ahead} without its {Ahead}", "this {Ahead} is never closed by {/Ahead}",
             "a repeat needs a count from 1 to 999999 after its *",
             "the script presses more than a million keys"],
    scenes: {
      starting: "The page is being prepared.",
      introduction: "The introduction: the rod AB with end A on the vertical guide at height " +
        "YA and end B on the horizontal guide at abscissa XB; red lines suggest YA = 200, " +
        "XB = 60 and STEP 5.",
      entry: ["The page asks for YA, the height of A on the vertical guide.",
              "The page asks for XB, the abscissa of B on the horizontal guide.",
              "The page asks for STEP, the turn of the rod at each position, in degrees.",
              "The page asks for AP, the distance from A of the point whose path is drawn."],
      sweep: [(p, n) => `Fixed centrode, position ${p} of ${n}: the rod in red between ` +
                "the guides; the brown normals to the guides at A and at B meet at the " +
                "instantaneous centre of rotation, left as a magenta point; the points so " +
                "far lie on a circle about the crossing of the guides.",
              (p, n) => `Moving centrode, position ${p} of ${n}: the rod stays still in red ` +
                "while the white guides swing about it at a right angle; the white points " +
                "lie on the circle with the rod as its diameter.",
              () => "Ellipsograph: the rod turns by itself through a full turn and a point " +
                "of it leaves a cyan ellipse about the crossing of the guides."],
      errorStop: "The program stopped with an error; its message is on the page.",
      end: "The last picture: both centrodes and the cyan ellipse together.",
    },
    lessonChoice: "The lesson's language", lessonNext: "from the next run",
  } : {
    ended: "La dimostrazione \u00E8 terminata.",
    error: "La dimostrazione si \u00E8 fermata per un errore:",
    again: "Esegui di nuovo", save: "Salva immagine", endScreen: "schermata finale del programma",
    lastPicture: "torna all'ultima immagine", next: "avanti", showKeys: "tasti sullo schermo",
    sharp: "nitido", focusLost: "\u26A0 clicca o tocca qui per scrivere",
    badScript: "Lo script di tasti del collegamento non \u00E8 valido:",
    badAuto: "?auto vuole un numero di secondi da 0 a 3600, non",
    copyLink: "copia link", copied: "copiato:", notCopied: "copialo da qui:",
    saveGif: "Salva animazione", gifTooLong: "animazione troppo lunga da salvare",
    share: "condividi", motion: "anima",
    title: "vuk: asta con gli estremi su due guide",
    wayOut: "F6: ai comandi della pagina, e di nuovo alla lezione",
    turn: "Col telefono girato di lato la pagina \u00E8 pi\u00F9 grande.",
    ellipsographDone: "L'ellissografo ha compiuto il giro completo.",
    badScriptAt: (character) => `al carattere ${character}`,
    faults: ["questi byte non sono testo UTF-8", "un carattere NUL non \u00E8 un tasto",
             "questo carattere non \u00E8 tra quelli del programma",
             "questa parentesi graffa non \u00E8 mai chiusa",
             "questo non \u00E8 il nome di un tasto", "un gruppo {Ahead} dentro un altro",
             "{/Ahead} senza il suo {Ahead}", "questo {Ahead} non \u00E8 mai chiuso da {/Ahead}",
             "una ripetizione vuole dopo il suo * un numero da 1 a 999999",
             "lo script preme pi\u00F9 di un milione di tasti"],
    scenes: {
      starting: "La pagina si sta preparando.",
      introduction: "L'introduzione: l'asta AB con l'estremo A sulla guida verticale ad " +
        "altezza YA e l'estremo B sulla guida orizzontale ad ascissa XB; le linee rosse " +
        "suggeriscono YA = 200, XB = 60 e STEP 5.",
      entry: ["La pagina chiede YA, l'altezza di A sulla guida verticale.",
              "La pagina chiede XB, l'ascissa di B sulla guida orizzontale.",
              "La pagina chiede STEP, la rotazione dell'asta a ogni posizione, in gradi.",
              "La pagina chiede AP, la distanza da A del punto di cui si traccia la traiettoria."],
      sweep: [(p, n) => `Base, posizione ${p} di ${n}: l'asta in rosso tra le guide; le ` +
                "normali marroni alle guide in A e in B si incontrano nel centro di " +
                "istantanea rotazione, lasciato come punto magenta; i punti finora stanno " +
                "su un cerchio attorno all'incrocio delle guide.",
              (p, n) => `Rulletta, posizione ${p} di ${n}: l'asta resta ferma in rosso mentre ` +
                "le guide bianche le ruotano attorno ad angolo retto; i punti bianchi stanno " +
                "sul cerchio che ha l'asta per diametro.",
              () => "Ellissografo: l'asta compie da sola un giro completo e un suo punto " +
                "lascia un'ellisse ciano attorno all'incrocio delle guide."],
      errorStop: "Il programma si \u00E8 fermato per un errore; il messaggio \u00E8 sulla pagina.",
      end: "L'ultima immagine: la base, la rulletta e l'ellisse ciano insieme.",
    },
    lessonChoice: "La lingua della lezione", lessonNext: "dalla prossima esecuzione",
  };
  if (english) {
    document.documentElement.lang = "en";
    document.title = "vuk: a rod with its ends on two guides";
    againButton.textContent = words.again;
    saveButton.textContent = words.save;
    copyLinkButton.textContent = words.copyLink;
    endScreenLink.textContent = words.endScreen;
    nextButton.textContent = words.next;
    keysButton.textContent = words.showKeys;
    scaleButton.textContent = words.sharp;
    focusLost.textContent = words.focusLost;
    saveGifButton.textContent = words.saveGif;
    shareButton.textContent = words.share;
    motionButton.textContent = words.motion;
    wayOut.textContent = words.wayOut;
    $("turn-text").textContent = words.turn;
    $("title").textContent = words.title;
    const labels = { Backspace: "Backspace", Escape: "Esc: clear the line", Enter: "Enter",
                     "-": "minus", ".": "point", E: "exponent E" };
    for (const button of entryKeys.querySelectorAll("button[data-key]")) {
      if (labels[button.dataset.key]) button.setAttribute("aria-label", labels[button.dataset.key]);
      if (button.dataset.key === "Enter") button.textContent = "Enter";
    }
    entryField.setAttribute("aria-label", "Number");
    canvas.setAttribute("aria-label", "The demonstration: use the keyboard, or tap the page");
    mirror.setAttribute("aria-label", "The text of the page");
    scaleButton.title = "Whole-number scale (sharp pixels) or the whole window";
    lessonChoice.setAttribute("aria-label", words.lessonChoice);
    lessonNext.textContent = words.lessonNext;
  }

  // --- scaling ------------------------------------------------------------------------------

  // Device pixels per page pixel: the whole room, or its largest whole number in the sharp
  // mode. A room smaller than the page gets the page smoothly scaled down (both modes), the
  // text still readable down to half its size; a room smaller than that scrolls.
  const kSmallestScale = 0.5;
  let fittedRatio = 0;

  function fit() {
    const ratio = window.devicePixelRatio || 1;
    fittedRatio = ratio;
    const room = Math.min(frame.clientWidth * ratio / kWidth,
                          frame.clientHeight * ratio / kHeight);
    const fill = room >= 1 ? room : Math.max(kSmallestScale, room);
    const scale = sharpScale(room, fill);
    status.scale = scale;
    canvas.classList.toggle("smooth", scale < 1);
    canvas.style.width = `${Math.floor(kWidth * scale) / ratio}px`;
    canvas.style.height = `${Math.floor(kHeight * scale) / ratio}px`;
    showFilled(scale);
    if (typeof VukNumbers !== "undefined") VukNumbers.place();
  }

  // At a fractional scale above 1 a canvas of the room's device pixels is laid over the
  // page: the page enlarged by the largest whole number that fits, pixel for pixel, then the
  // rest of the way with the browser's linear filter, so that edges stay crisp and strokes
  // even (nearest neighbour alone makes some strokes a pixel wider than others). The page's
  // own 640 x 480 canvas stays beneath it with the focus, the taps and its exact pixels.
  function showFilled(scale) {
    const whole = Math.floor(scale);
    filled.hidden = scale < 1 || scale === whole;
    if (filled.hidden) return;
    filled.width = Math.floor(kWidth * scale);
    filled.height = Math.floor(kHeight * scale);
    filled.style.width = canvas.style.width;
    filled.style.height = canvas.style.height;
    filled.style.left = `${canvas.offsetLeft}px`;
    filled.style.top = `${canvas.offsetTop}px`;
    prescaled.width = kWidth * whole;
    prescaled.height = kHeight * whole;
    drawFilled();
  }

  function drawFilled() {
    if (filled.hidden) return;
    prescaledContext.imageSmoothingEnabled = false;
    prescaledContext.drawImage(canvas, 0, 0, prescaled.width, prescaled.height);
    filledContext.imageSmoothingEnabled = true;
    filledContext.imageSmoothingQuality = "low";  // bilinear
    filledContext.drawImage(prescaled, 0, 0, filled.width, filled.height);
  }

  // The sharp mode's scale: the largest whole number of device pixels per page pixel. It is
  // never less than half the fill's (for a room r >= 1, floor(r) >= r / 2; below 1 both are
  // the same), so a choice remembered from another screen always gives a readable page.
  function sharpScale(room, fill) {
    return sharp && room >= 1 ? Math.floor(room) : fill;
  }

  // A change of devicePixelRatio (zoom, a window moved to another screen) without a resize:
  // its media query says so, and where that stays silent a look every second finds it.
  function refitOnNewRatio() {
    if ((window.devicePixelRatio || 1) !== fittedRatio) fit();
  }

  function followPixelRatio() {
    const query = window.matchMedia(`(resolution: ${window.devicePixelRatio || 1}dppx)`);
    query.addEventListener("change", () => {
      fit();
      followPixelRatio();
    }, { once: true });
  }

  function setSharp(on) {
    sharp = on;
    scaleButton.setAttribute("aria-pressed", String(on));
    try { localStorage.setItem("vuk.sharp", on ? "1" : ""); } catch (error) { /* private mode */ }
    fit();
  }

  // --- the canvas and the waits -------------------------------------------------------------

  function present(pointer) {
    const bytes = new Uint8ClampedArray(HEAPU8.buffer, pointer, kWidth * kHeight * 4);
    context.putImageData(new ImageData(bytes, kWidth, kHeight), 0, 0);
    drawFilled();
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
  // animation frame, which paints what the frame's callbacks left on the canvas. A hidden
  // page is painted never and its timers are slowed to one a second or less, so a sweep
  // would crawl unseen: it waits until the page is shown again and goes on from there.
  function nextFrame() {
    if (inEllipsograph && reducedMotion.matches && !playMotion) {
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

  // --- keys from the page -------------------------------------------------------------------

  // A key as the keyboard gives it: a keydown on the canvas, turned into the program's key by
  // the same mapping. Gives whether the program took it.
  function sendKey(key, modifiers = {}) {
    const event = new KeyboardEvent("keydown", Object.assign(
      { key: key, bubbles: true, cancelable: true }, modifiers));
    return !canvas.dispatchEvent(event);
  }

  function entryOpen() {
    return status.running && !entryKeys.hidden;
  }

  // The entry field is an input method: what it gains is typed, what it loses is taken back
  // with Backspace; Enter and the other keys go to the program as they are.
  function onFieldInput() {
    // A phone's number keyboard may give a decimal comma: the program's numbers take a point.
    if (entryField.value.includes(",")) entryField.value = entryField.value.replace(/,/g, ".");
    const now = entryField.value;
    let same = 0;
    while (same < now.length && same < fieldText.length && now[same] === fieldText[same]) same++;
    for (let i = same; i < fieldText.length; i++) sendKey("Backspace");
    for (const ch of now.slice(same)) sendKey(ch);
    fieldText = now;
  }

  function clearField() {
    entryField.value = "";
    fieldText = "";
  }

  function onFieldKeyDown(event) {
    const typed = event.key.length === 1 && !event.ctrlKey && !event.altKey && !event.metaKey;
    if (typed || event.key === "Unidentified" || event.key === "Process" || event.isComposing) {
      return;  // the input event that follows carries it
    }
    if (event.key === "Backspace" && entryField.value !== "") return;
    const modifiers = { ctrlKey: event.ctrlKey, altKey: event.altKey, shiftKey: event.shiftKey,
                        metaKey: event.metaKey };
    if (sendKey(event.key, modifiers)) event.preventDefault();
    if (event.key === "Enter" || event.key === "Escape") clearField();
  }

  // An on-screen key: the same key as the keyboard's, the entry field kept in step.
  function onScreenKey(key) {
    unlockAudio();
    sendKey(key);
    if (key === "Enter" || key === "Escape") clearField();
    else if (key === "Backspace") entryField.value = entryField.value.slice(0, -1);
    else if (entryOpen()) entryField.value += key;
    fieldText = entryField.value;
    backToLesson();
  }

  // --- the focus: the lesson's keys, the way out to the page's controls ---------------------

  // The keyboard to the canvas, once the page may take the focus (in a frame: once the user
  // has clicked, tapped or typed on it).
  function focusLesson() {
    if (userActed) canvas.focus({ preventScroll: true });
  }

  // After a control of the page is used during a run the keyboard goes back to the lesson.
  function backToLesson() {
    if (status.running && document.activeElement !== entryField) focusLesson();
  }

  // The page's controls a keyboard can reach now, in the page's order.
  function pageControls() {
    return Array.prototype.filter.call(panel.querySelectorAll("button, a[href], input, select"), (element) =>
      !element.disabled && element.getClientRects().length > 0);
  }

  // F6 leaves the canvas for the first of the page's controls (Shift+F6 for the last); from
  // a control F6 or Shift+F6 goes back to the lesson. Neither reaches the program.
  function onWayOut(event) {
    if (event.key !== "F6" || event.ctrlKey || event.altKey || event.metaKey) return;
    event.preventDefault();
    event.stopPropagation();
    userActed = true;
    if (document.activeElement === canvas) {
      const controls = pageControls();
      if (controls.length > 0) controls[event.shiftKey ? controls.length - 1 : 0].focus();
    } else {
      canvas.focus({ preventScroll: true });
    }
    checkFocus();
  }

  // --- what the page shows around the canvas -------------------------------------------------

  function showControls(on) {
    controls.hidden = !on;
    $("app").classList.toggle("with-keys", on);
    keysButton.setAttribute("aria-pressed", String(on));
    fit();
  }

  function waiting(kind, singleKeyWaits) {
    status.waiting = kind;
    if (!kind) return;
    status.waits += 1;
    status.singleKeyWaits = singleKeyWaits;
    nextButton.disabled = kind !== "key";
    const entry = kind === "entry";
    if (entryKeys.hidden === entry) {
      // A key that is about to be hidden gives the keyboard back to the lesson first (the
      // phone's own keyboard closes with the entry field).
      const focusGoes = controls.contains(document.activeElement);
      entryKeys.hidden = !entry;
      nextButton.hidden = entry;
      clearField();
      if (focusGoes) focusLesson();
    }
    speakAtWait(kind);
  }

  // Where the lesson is (the host's Stage, Entry and SweepKind numbers): the status line,
  // the scene's description, and the ellipsograph's start and end spoken.
  const kStage = { starting: 0, introduction: 1, entry: 2, sweep: 3, errorStop: 4, end: 5 };
  const kEllipsograph = 2;

  function lesson(text, stage, entry, sweep, position, positions) {
    status.lesson = text;
    statusLine.textContent = text;
    sceneText.textContent = sceneOf(stage, entry, sweep, position, positions);
    const ellipsograph = stage === kStage.sweep && sweep === kEllipsograph;
    if (ellipsograph && !inEllipsograph) speak(`${text}. ${sceneText.textContent}`);
    if (!ellipsograph && inEllipsograph) speak(words.ellipsographDone);
    inEllipsograph = ellipsograph;
    motionButton.hidden = !reducedMotion.matches;
  }

  function sceneOf(stage, entry, sweep, position, positions) {
    const scenes = words.scenes;
    if (stage === kStage.introduction) return scenes.introduction;
    if (stage === kStage.entry) return scenes.entry[entry] || "";
    if (stage === kStage.sweep) return (scenes.sweep[sweep] || (() => ""))(position, positions);
    if (stage === kStage.errorStop) return scenes.errorStop;
    if (stage === kStage.end) return scenes.end;
    return scenes.starting;
  }

  // The screen reader hears the status line and the scene once at each single-key wait, once
  // at each entry (not at every key typed), and at the ellipsograph's start and end.
  function speak(text) {
    spoken.textContent = text;
    status.spoken += 1;
  }

  function speakAtWait(kind) {
    if (kind === "entry" && spokenLesson === status.lesson) return;
    spokenLesson = status.lesson;
    speak(`${status.lesson}. ${sceneText.textContent}`);
  }

  // The rows of the page's text, one element each, so a screen reader hears only the rows
  // that changed.
  function textRows(text) {
    const rows = text.split("\n");
    while (mirror.children.length < rows.length - 1) mirror.append(document.createElement("div"));
    for (let i = 0; i < mirror.children.length; i++) {
      const row = rows[i] || "";
      if (mirror.children[i].textContent !== row) mirror.children[i].textContent = row;
    }
  }

  // The keys reach the program while the canvas or the entry field has the focus; on one of
  // the page's controls the keyboard is where the user took it (F6 comes back).
  function checkFocus() {
    const active = document.activeElement;
    const keyTarget = active === canvas || active === entryField ||
                      (active !== document.body && panel.contains(active));
    status.focusLost = status.running && !(document.hasFocus() && keyTarget);
    focusLost.hidden = !status.focusLost;
  }

  // --- the lesson's language -----------------------------------------------------------------

  // A language the program has the lesson in, offered by the choice unless ?lang names one.
  const offeredLessons = [];
  function offerLesson(code, choice) {
    offeredLessons.push(code);
    const option = document.createElement("option");
    option.value = code;
    option.textContent = choice;
    option.lang = code;
    lessonChoice.append(option);
    if (offeredLessons.includes(chosenLesson)) lessonChoice.value = chosenLesson;
    lessonChoice.hidden = offeredLessons.includes(params.get("lang"));
  }

  function lessonCode() {
    const asked = params.get("lang");
    status.lessonLanguage = offeredLessons.includes(asked) ? asked : chosenLesson;
    mirror.lang = status.lessonLanguage;  // the rows are in the lesson's language
    lessonNext.hidden = true;
    return status.lessonLanguage;
  }

  function chooseLesson() {
    chosenLesson = lessonChoice.value;
    try { localStorage.setItem(kLessonKey, chosenLesson); } catch (error) { /* private mode */ }
    lessonNext.hidden = !status.running || chosenLesson === status.lessonLanguage;
    backToLesson();
  }

  // What the link asks for and cannot be done, said in the bar (after what is there already).
  function say(text) {
    if (!notice.hidden && notice.textContent.includes(text)) return;  // said at an earlier run
    notice.textContent = notice.hidden ? text : `${notice.textContent} ${text}`;
    notice.hidden = false;
  }

  // A bad ?keys=: what is wrong and where, in the page's words.
  function badKeyScript(fault, character, text) {
    const what = words.faults[fault] || "";
    const shown = text ? ` (\u00AB${text}\u00BB)` : "";
    say(`${words.badScript} ${words.badScriptAt(character)}${shown}, ${what}.`);
  }

  // A run starts, or (replay) the lesson player starts it again to go to one of its moments.
  function running(replay) {
    Object.assign(status, { running: true, waiting: "", waits: 0, singleKeyWaits: 0,
                            end: "", message: "" });
    if (!replay) status.runs += 1;
    if (!replay) VukNumbers.runStarts();
    endedBox.hidden = true;
    finalPicture = null;
    showingEndScreen = false;
    nextButton.hidden = false;
    runGif = null;
    focusLesson();
    checkFocus();
  }

  function keepEndScreen(pointer) {
    const bytes = new Uint8ClampedArray(HEAPU8.buffer, pointer, kWidth * kHeight * 4);
    endScreen = new ImageData(new Uint8ClampedArray(bytes), kWidth, kHeight);
  }

  function ended(kind, message) {
    Object.assign(status, { running: false, waiting: "", end: kind, message: message });
    finalPicture = context.getImageData(0, 0, kWidth, kHeight);
    endedText.textContent = kind === "error" ? `${words.error} ${message}` : words.ended;
    endedBox.classList.toggle("error", kind === "error");
    endScreenLink.textContent = words.endScreen;
    copyLinkButton.textContent = words.copyLink;
    runLink.hidden = true;
    entryKeys.hidden = true;
    nextButton.hidden = true;
    endedBox.hidden = false;
    inEllipsograph = false;
    shareButton.hidden = !navigator.share;
    checkFocus();
    fit();
    if (userActed) againButton.focus({ preventScroll: true });
  }

  function keepRunKeys(script, lesson) {
    runKeys = script;
    runLesson = lesson;
  }

  // The run's GIF, made by the program as the run went (the headless --gif's frames).
  function keepRunGif(bytes, cut) {
    runGif = cut ? null : bytes;
    saveGifButton.disabled = cut;
    saveGifButton.textContent = cut ? words.gifTooLong : words.saveGif;
  }

  function download(blob, name) {
    const link = document.createElement("a");
    link.href = URL.createObjectURL(blob);
    link.download = name;
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
  }

  function saveAnimation() {
    if (runGif) download(new Blob([runGif], { type: "image/gif" }), "vuk.gif");
  }

  // The system's share sheet, where the browser has one, with the run's link.
  function shareLink() {
    navigator.share({ title: document.title, url: linkOfRun() }).catch(() => {});
  }

  // The page's address that plays the run that ended again: its keys as ?lesson= when they
  // are exactly a lesson's, else as the shortest ?keys=; the other options kept but ?auto
  // (whose presses are among the keys).
  function linkOfRun() {
    const query = new URLSearchParams(window.location.search);
    for (const name of ["keys", "lesson", "auto"]) query.delete(name);
    if (runLesson !== null) query.set("lesson", runLesson);
    else query.set("keys", runKeys);
    return `${window.location.origin}${window.location.pathname}?${query}`;
  }

  // The link goes to the clipboard where the browser allows it, and is shown either way.
  function copyLink() {
    const link = linkOfRun();
    runLink.href = link;
    runLink.textContent = link;
    runLink.title = link;
    const show = (copied) => {
      runLink.dataset.copied = String(copied);
      const said = copied ? words.copied : words.notCopied;
      copyLinkButton.textContent = `${words.copyLink} \u2013 ${said}`;
      runLink.hidden = false;
    };
    if (!navigator.clipboard || !navigator.clipboard.writeText) {
      show(false);
      return;
    }
    navigator.clipboard.writeText(link).then(() => show(true), () => show(false));
  }

  function runAgainRequested() {
    return new Promise((resolve) => { runAgain = resolve; });
  }

  // The final picture as a 640 x 480 PNG, the page's own pixels.
  function savePicture() {
    if (!finalPicture) return;
    const copy = document.createElement("canvas");
    copy.width = kWidth;
    copy.height = kHeight;
    copy.getContext("2d", { alpha: false }).putImageData(finalPicture, 0, 0);
    copy.toBlob((blob) => download(blob, "vuk.png"), "image/png");
  }

  // --- the page's events --------------------------------------------------------------------

  againButton.addEventListener("click", () => {
    const resolve = runAgain;
    runAgain = null;
    if (resolve) resolve();
  });
  saveButton.addEventListener("click", savePicture);
  saveGifButton.addEventListener("click", saveAnimation);
  copyLinkButton.addEventListener("click", copyLink);
  shareButton.addEventListener("click", shareLink);
  endScreenLink.addEventListener("click", (event) => {
    event.preventDefault();
    if (!finalPicture || !endScreen) return;
    showingEndScreen = !showingEndScreen;
    context.putImageData(showingEndScreen ? endScreen : finalPicture, 0, 0);
    drawFilled();
    endScreenLink.textContent = showingEndScreen ? words.lastPicture : words.endScreen;
  });
  scaleButton.addEventListener("click", () => {
    setSharp(!sharp);
    backToLesson();
  });
  motionButton.addEventListener("click", () => {
    playMotion = !playMotion;
    motionButton.setAttribute("aria-pressed", String(playMotion));
    backToLesson();
  });
  lessonChoice.addEventListener("change", chooseLesson);
  // The keys back to the page: to the entry field where a tap would open it, else to the
  // canvas.
  focusLost.addEventListener("click", () => {
    userActed = true;
    if (entryOpen() && !controls.hidden && touchDevice) entryField.focus();
    else canvas.focus({ preventScroll: true });
    checkFocus();
  });
  keysButton.addEventListener("click", () => {
    showControls(controls.hidden);
    backToLesson();
  });
  // "avanti" is a key only at a single-key wait: tapped twice it types nothing ahead.
  nextButton.addEventListener("click", () => {
    if (status.waiting === "key") onScreenKey("Enter");
  });
  for (const button of entryKeys.querySelectorAll("button[data-key]")) {
    button.addEventListener("click", () => onScreenKey(button.dataset.key));
  }
  entryField.addEventListener("input", onFieldInput);
  entryField.addEventListener("keydown", onFieldKeyDown);

  // A tap or click on the page is a key at a single-key wait; at an entry a tap opens the
  // entry field (and the phone's keyboard). A click that gives the keys back to the page
  // (the focus was in another window, or in the page around the frame) is only that.
  let regainingFocus = false;
  frame.addEventListener("click", (event) => {
    const regained = regainingFocus;
    regainingFocus = false;
    if (!status.running || regained || event.target === focusLost) return;
    if (status.waiting === "key") {
      unlockAudio();
      sendKey("Enter");
    } else if (entryOpen() && !controls.hidden && event.pointerType !== "mouse" &&
               touchDevice) {
      entryField.focus();
    }
  });
  // The canvas keeps the keyboard: a press on the page's controls takes no focus (so nothing
  // moves under the finger), and a press anywhere but on the entry field or the end bar
  // gives it back to the lesson.
  document.addEventListener("mousedown", (event) => {
    userActed = true;
    const target = event.target;
    checkFocus();
    regainingFocus = status.focusLost;
    if (target === entryField || endedBox.contains(target) ||
        (target.closest && target.closest("#bar select, #lesson-form"))) {
      return;  // a choice opens its list, and a field of the lesson's form takes the keys
    }
    event.preventDefault();
    if (status.running && document.activeElement !== entryField) {
      canvas.focus({ preventScroll: true });
    }
    checkFocus();
  });
  document.addEventListener("keydown", () => { userActed = true; }, true);
  document.addEventListener("keydown", onWayOut, true);
  canvas.addEventListener("keydown", unlockAudio, true);
  document.addEventListener("focusin", checkFocus);
  document.addEventListener("focusout", () => setTimeout(checkFocus, 0));
  window.addEventListener("blur", checkFocus);
  window.addEventListener("focus", checkFocus);
  new ResizeObserver(fit).observe(frame);
  window.addEventListener("resize", fit);
  followPixelRatio();
  setInterval(refitOnNewRatio, 1000);

  let storedSharp = null;
  try { storedSharp = localStorage.getItem("vuk.sharp"); } catch (error) { /* private mode */ }
  if (!params.has("scale") && storedSharp !== null) sharp = storedSharp === "1";
  scaleButton.setAttribute("aria-pressed", String(sharp));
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

  window.vuk = status;
  return {
    hold: params.has("hold"),
    // ?auto=SECONDS: the program presses a key itself at a single-key wait (-1: never).
    autoMilliseconds: autoSeconds >= 0 ? Math.round(autoSeconds * 1000) : -1,
    keyScript: params.get("keys"),
    lessonValues: params.get("lesson"),
    numbers: (lines, line, truePath, wait) => VukNumbers.numbers(lines, line, truePath, wait),
    english,
    present, wake, keyOrTimeout, nextFrame, sleep, beep, waiting, running, ended,
    runAgainRequested, lesson, textRows, badKeyScript, keepEndScreen, keepRunKeys, keepRunGif,
    offerLesson, lessonCode, backToLesson,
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
  box.textContent = fromFile && VukPage.english
    ? "Opened as a file, the page cannot load the program (vuk.wasm): the browser " +
      "forbids it. Serve its folder with a web server, for instance with " +
      "platform/browser/serve.sh, and open http://127.0.0.1:8080/"
    : fromFile
    ? "Aperta come file, la pagina non pu\u00F2 caricare il programma (vuk.wasm): il " +
      "browser lo vieta. Servi la cartella con un server web, per esempio con " +
      "platform/browser/serve.sh, e apri http://127.0.0.1:8080/ (Opened as a file, the " +
      "page cannot load vuk.wasm: serve its folder over http.)"
    : VukPage.english ? `The demonstration stopped with an error of the browser (${what}).`
    : `La dimostrazione si \u00E8 fermata per un errore del browser (${what}).`;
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
