// What the web page tells around the canvas (VukTelling): the on-screen keys shown or not,
// the wait the program is in, the status line, the scene's description and what a screen
// reader is told in the page's one spoken region (once per wait, at a sweep's wait only the
// position and its numbers, at the ellipsograph's start and end, and the whole scene on
// request: "descrivi" or F7), the text mirror, and the notice of what the page's address
// asks for and cannot be done.
// Built in front of vuk.js after page_focus.js (--pre-js), in the same scope and the same
// plain JavaScript.
"use strict";

const VukTelling = (() => {
  const $ = VukElements.$;
  const statusLine = VukElements.statusLine;
  const notice = VukElements.notice;
  const controls = VukElements.controls;
  const nextButton = VukElements.nextButton;
  const entryKeys = VukElements.entryKeys;
  const keysButton = VukElements.keysButton;
  const motionButton = VukElements.motionButton;
  const spoken = VukElements.spoken;
  const sceneText = VukElements.sceneText;
  const mirror = VukElements.mirror;
  const reducedMotion = VukElements.reducedMotion;
  const flags = VukElements.flags;
  const status = VukElements.status;
  const words = VukWords.words;
  const fit = VukScale.fit;
  const clearField = VukFocus.clearField;
  const focusLesson = VukFocus.focusLesson;

  let spokenLesson = "";    // the status line as last spoken
  let inSweepWaits = false; // the lesson is at a key-driven sweep (base, rulletta)

  function showControls(on) {
    controls.hidden = !on;
    $("app").classList.toggle("with-keys", on);
    keysButton.setAttribute("aria-pressed", String(on));
    fit();
  }

  function waitsSoFar(waits, singleKeyWaits) {
    status.waits = waits;
    status.singleKeyWaits = singleKeyWaits;
  }

  // A wait of the program begins (kind "key" or "entry"), the waits of the run so far with
  // it, or ends (kind ""). The waits a key script answered are counted too, though the page
  // is told of them only at the frames shown (waitsSoFar).
  function waiting(kind, waits, singleKeyWaits) {
    status.waiting = kind;
    if (!kind) return;
    status.waits = waits;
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

  // Where the lesson is (the host's Stage, Entry and SweepKind, by the names
  // platform/browser/page_names.cpp gives them): the status line, the scene's description,
  // and the ellipsograph's start and end spoken.

  function lesson(text, stage, entry, sweep, position, positions) {
    status.lesson = text;
    statusLine.textContent = text;
    sceneText.textContent = sceneOf(stage, entry, sweep, position, positions);
    const ellipsograph = stage === "sweep" && sweep === "ellipsograph";
    if (ellipsograph && !flags.inEllipsograph) speak(`${text}. ${sceneText.textContent}`);
    if (!ellipsograph && flags.inEllipsograph) speak(words.ellipsographDone);
    flags.inEllipsograph = ellipsograph;
    inSweepWaits = stage === "sweep" && !ellipsograph;
    motionButton.hidden = !reducedMotion.matches;
  }

  function sceneOf(stage, entry, sweep, position, positions) {
    const scenes = words.scenes;
    if (stage === "introduction") return scenes.introduction;
    if (stage === "entry") return scenes.entry[entry] || "";
    if (stage === "sweep") return (scenes.sweep[sweep] || (() => ""))(position, positions);
    if (stage === "errorStop") return scenes.errorStop;
    if (stage === "end") return scenes.end;
    return scenes.starting;
  }

  // The screen reader hears the status line and the scene once at each single-key wait, once
  // at each entry (not at every key typed), and at the ellipsograph's start and end.
  function speak(text) {
    // The same words again are still a change a screen reader hears.
    spoken.textContent = spoken.textContent === text ? `${text}\u00A0` : text;
    status.spoken += 1;
  }

  // At a sweep's wait what changed: the position and its numbers (the moment's line); the
  // scene itself once, at the sweep's start, or on request.
  function speakAtWait(kind) {
    if (kind === "entry" && spokenLesson === status.lesson) return;
    spokenLesson = status.lesson;
    if (kind === "key" && inSweepWaits && status.momentLine) speak(status.momentLine);
    else speak(`${status.lesson}. ${sceneText.textContent}`);
  }

  // The whole scene on request: where the lesson is, what the picture shows, the numbers.
  function describe() {
    const numbers = (status.numbers || "").split("\n").filter((l) => l !== "").join("; ");
    speak([status.lesson, sceneText.textContent, numbers].filter((t) => t).join(". "));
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

  // What the link asks for and cannot be done, said in the bar (after what is there already).
  function say(text) {
    if (!notice.hidden && notice.textContent.includes(text)) return;  // said at an earlier run
    notice.textContent = notice.hidden ? text : `${notice.textContent} ${text}`;
    notice.hidden = false;
  }

  // A bad ?keys=: what is wrong (the fault by its name) and where, in the page's words.
  function badKeyScript(fault, character, text) {
    const what = words.faults[fault] || "";
    const shown = text ? ` (\u00AB${text}\u00BB)` : "";
    say(`${words.badScript} ${words.badScriptAt(character)}${shown}, ${what}.`);
  }

  keysButton.addEventListener("click", () => {
    showControls(controls.hidden);
    VukFocus.backToLesson();
  });
  // In a low window the toggles wait behind "altro".
  $("more").addEventListener("click", () => {
    const open = !$("app").classList.contains("more-open");
    $("app").classList.toggle("more-open", open);
    $("more").setAttribute("aria-expanded", String(open));
    fit();
    VukFocus.backToLesson();
  });
  $("describe").addEventListener("click", () => {
    describe();
    VukFocus.backToLesson();
  });

  return { showControls: showControls, waiting: waiting, waitsSoFar: waitsSoFar, lesson: lesson,
           textRows: textRows, say: say, badKeyScript: badKeyScript, describe: describe,
           speak: speak };
})();
