// The web page's own words (VukWords), in the language of the page: the one ?lang= names,
// else the first of the browser's languages the page has words in, else English. The words
// are the language files' (languages/*.po), compiled in as VukTexts (page_texts.js); the
// page's labels are put in that language (index.html is in Italian). The lesson's own
// language is another matter (page_language.js).
// Built in front of vuk.js after page_texts.js (--pre-js), in the same scope and the same
// plain JavaScript.
"use strict";

const VukWords = (() => {
  const $ = VukElements.$;
  const params = VukElements.params;
  const canvas = VukElements.canvas;
  const entryKeys = VukElements.entryKeys;

  // ?lang= first, then each of the browser's languages by its first part ("de" of "de-AT").
  const asked = [params.get("lang") || "",
                 ...(navigator.languages || [navigator.language || ""])];
  const language = asked.map((tag) => tag.toLowerCase().split("-")[0])
    .find((code) => Object.hasOwn(VukTexts, code)) || "en";
  const t = VukTexts[language];
  // A sentence of the language files with its {1}, {2} ... filled in.
  const fill = (text, ...values) => text.replace(/\{([1-9])\}/g, (m, n) => String(values[n - 1]));

  const words = {
    ended: t.ended, error: t.error, again: t.again, save: t.save, endScreen: t.endScreen,
    lastPicture: t.lastPicture, next: t.next, showKeys: t.showKeys, sharp: t.sharp,
    focusLost: t.focusLost, badScript: t.badScript, badAuto: t.badAuto, copyLink: t.copyLink,
    copied: t.copied, notCopied: t.notCopied, saveGif: t.saveGif, gifTooLong: t.gifTooLong,
    share: t.share, motion: t.motion, title: t.title, wayOut: t.wayOut, turn: t.turn,
    ellipsographDone: t.ellipsographDone,
    badScriptAt: (character) => fill(t.badScriptAt, character),
    faults: { invalidUtf8: t.faultUtf8, nulCharacter: t.faultNul, noCp437Byte: t.faultCharacter,
              unclosedBrace: t.faultBrace, unknownName: t.faultName,
              nestedAhead: t.faultAheadNested, strayAheadEnd: t.faultAheadUnopened,
              unclosedAhead: t.faultAheadUnclosed, badRepeat: t.faultRepeat,
              tooManyKeys: t.faultTooMany },
    scenes: {
      starting: t.sceneStarting,
      introduction: t.sceneIntroduction,
      entry: { YA: t.sceneYa, XB: t.sceneXb, STEP: t.sceneStep, AP: t.sceneAp },
      sweep: {
        fixedCentrode: (p, n) => fill(t.sceneFixed, p, n),
        movingCentrode: (p, n) => fill(t.sceneMoving, p, n),
        ellipsograph: () => t.sceneEllipsograph,
      },
      errorStop: t.sceneError,
      end: t.sceneEnd,
    },
    lessonChoice: t.lessonChoice, lessonNext: t.lessonNext,
    // The player's bar (player.js), the numbers and the new lesson's form (numbers.js), the
    // page that could not start (page.js).
    player: t.player, restart: t.restart, back: t.back, play: t.play, pause: t.pause,
    forward: t.forward, speed: t.speed, timeline: t.timeline, of: t.numbersOf,
    numbers: t.numbers, truePath: t.truePath, newLesson: t.newLesson, start: t.start,
    link: t.link, apRange: t.apRange, badLesson: t.badLesson, numbersRegion: t.numbersRegion,
    note: (v) => fill(t.truePathNote, v.AP, v.LAP, v.LCP, v.CP),
    decimalPoint: t.numbersDecimalPoint,
    fromFile: t.fromFile,
    browserError: (what) => fill(t.browserError, what),
  };

  // The bar's "altro" and "descrivi", the form's range sentences, and the program's
  // problems with a lesson (said in English by the program, put in the page's language here).
  const added = {
    more: t.more, describe: t.describe, describeTitle: t.describeTitle,
    lessonRange: {
      taken: (name, value, low, high) => fill(t.lessonTaken, name, value, low, high),
      takenAp: (value, top) => fill(t.lessonTakenAp, value, top),
      refusedAp: (value, L) => fill(t.lessonRefusedAp, value, L),
    },
    lessonProblem: (problem) => {
      const count = /^a lesson is four values YA,XB,STEP,AP, any of them empty \(as 200,60,,\), not (\d+)$/
        .exec(problem);
      if (count) return fill(t.lessonProblemCount, count[1]);
      const character = /^the character "(.*)" cannot be typed into an entry$/.exec(problem);
      if (character) return fill(t.lessonProblemCharacter, character[1]);
      if (problem === "a value is not valid UTF-8") return t.lessonProblemUtf8;
      return problem;
    },
    // What if (what_if.js).
    whatIf: {
      whatIf: t.whatIf, whatIfPanel: t.whatIfPanel, compare: t.compare,
      before: t.compareBefore, now: t.compareNow, momentLink: t.momentLink,
      handles: { A: t.handleA, B: t.handleB, P: t.handleP },
      handleDrawn: t.handleDrawn, handleCrossing: t.handleCrossing,
      badAt: t.badAt,
      refusals: { redo: t.refusedRedo, overflow: t.refusedOverflow,
                  typeMismatch: t.refusedTypeMismatch,
                  apRange: (l) => fill(t.refusedApRange, l),
                  apNotReached: t.refusedApNotReached, noValue: t.refusedNoValue },
      refused: (name, text, why) => fill(t.refused, name, text, why),
    },
    // The run's data and worksheet (lesson_data.js).
    data: {
      save: t.saveData, print: t.printWorksheet, chart: t.chart, quantity: t.chartQuantity,
      canvas: t.chartCanvas, moment: t.chartMoment, value: t.chartValue, table: t.chartTable,
      quantities: { theta: "\u03B8 (\u00B0)", I_x: t.chartIX, I_y: t.chartIY, P_x: t.chartPX,
                    P_y: t.chartPY, vP: "|vP| = IP" },
    },
  };
  Object.assign(words, added);
  $("describe").textContent = added.describe;
  $("describe").title = added.describeTitle;
  $("more").textContent = added.more;

  document.documentElement.lang = language;
  document.title = t.title;
  const texts = {
    again: t.again, save: t.save, "copy-link": t.copyLink, "end-screen": t.endScreen,
    next: t.next, "show-keys": t.showKeys, "scale-mode": t.sharp, "focus-lost": t.focusLost,
    "save-gif": t.saveGif, share: t.share, motion: t.motion, "way-out": t.wayOut,
    "turn-text": t.turn, "turn-ok": t.turnOk, title: t.title, "lesson-next": t.lessonNext,
  };
  // (Not a destructuring for-of: Emscripten's minifier of the page's scripts drops it.)
  for (const id of Object.keys(texts)) $(id).textContent = texts[id];
  const labels = { Backspace: t.keyBackspace, Escape: t.keyEscape, Enter: t.keyEnter,
                   "-": t.keyMinus, ".": t.keyPoint, E: t.keyExponent };
  for (const button of entryKeys.querySelectorAll("button[data-key]")) {
    if (labels[button.dataset.key]) button.setAttribute("aria-label", labels[button.dataset.key]);
    if (button.dataset.key === "Enter") button.textContent = t.keyEnter;
  }
  VukElements.entryField.setAttribute("aria-label", t.entry);
  canvas.setAttribute("aria-label", t.canvas);
  VukElements.mirror.setAttribute("aria-label", t.mirror);
  VukElements.scaleButton.title = t.sharpTitle;
  VukElements.lessonChoice.setAttribute("aria-label", t.lessonChoice);

  return { language: language, words: words };
})();
