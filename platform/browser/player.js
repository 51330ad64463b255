// The web page's lesson player bar (VukPlayer): restart, back, play/pause, forward, the speed
// and the timeline over the moments of the lesson with its phases marked, the browser's media
// keys through the Media Session API, and the controls handed to the program, which goes to
// the moment asked for by running the kept keys again (platform/common/play/player.h).
// Built in front of vuk.js after page.js (--pre-js), in the same scope and the same plain
// JavaScript as the page's other scripts.
"use strict";

const VukPlayer = (() => {
  // The controls by the names the host knows them by (PlayerControl,
  // platform/browser/page_names.cpp); "" is none.
  const kPlay = "play";
  const kSpeed = "speed";
  const kBack = "back";
  const kForward = "forward";
  const kGoTo = "goTo";
  const kRestart = "restart";
  const kPlaying = 1;  // the lesson goes on by itself
  const kSpeeds = ["\u00D70.25", "\u00D70.5", "\u00D71", "\u00D72", "\u00D74"];
  // A colour per phase, in the order of the lesson: introduction, YA, XB, STEP, AP, base,
  // rulletta, Ellissografo, end.
  const kPhaseColours = ["#555", "#0a0", "#0a0", "#0a0", "#0a0", "#a50", "#aaa", "#0aa", "#a00"];

  // The buttons' pictures, drawn (no font has them all): 24 x 24 paths.
  const kIcons = {
    restart: "M5 4h3v16H5zM20 4v16L9 12z",
    back: "M12 4v16L2 12zM22 4v16L12 12z",
    play: "M6 4v16l14-8z",
    pause: "M6 4h4v16H6zM14 4h4v16h-4z",
    forward: "M2 4v16l10-8zM12 4v16l10-8z",
  };
  const icon = (name) =>
    `<svg viewBox="0 0 24 24" aria-hidden="true"><path d="${kIcons[name]}"/></svg>`;

  const $ = (id) => document.getElementById(id);
  const bar = $("player");
  const restartButton = $("player-restart");
  const backButton = $("player-back");
  const playButton = $("player-play");
  const forwardButton = $("player-forward");
  const speedSelect = $("player-speed");
  const timeline = $("player-timeline");

  const words = VukWords.words;
  bar.setAttribute("aria-label", words.player);
  restartButton.innerHTML = icon("restart");
  backButton.innerHTML = icon("back");
  playButton.innerHTML = icon("play");
  forwardButton.innerHTML = icon("forward");
  restartButton.setAttribute("aria-label", words.restart);
  restartButton.title = words.restart;
  backButton.setAttribute("aria-label", words.back);
  backButton.title = words.back;
  forwardButton.setAttribute("aria-label", words.forward);
  forwardButton.title = words.forward;
  speedSelect.setAttribute("aria-label", words.speed);
  timeline.setAttribute("aria-label", words.timeline);

  let controls = [];          // pressed and not yet taken by the program
  let controlWaiter = null;   // the end bar's wait for a control
  let phases = [];            // { start, positions, label }, by start
  let dragging = false;
  let target = -1;            // the moment the timeline asked for, until the program is there
  let pauseAsked = false;     // a drag while playing asked for a pause, not yet shown
  // What the bar shows, for a reader of the page (and the browser test).
  const state = { current: 0, known: 0, play: 0, speed: 2, kind: "", marks: 0, text: "",
                  phases: [] };

  function push(kind, argument) {
    if (kind === kGoTo) controls = controls.filter((c) => c.kind !== kGoTo);
    target = kind === kGoTo ? argument : -1;
    controls.push({ kind: kind, argument: argument || 0 });
    VukPage.wake();
    const waiter = controlWaiter;
    controlWaiter = null;
    if (waiter) waiter(1);
  }

  // Something else for the program to look at (what_if.js's change): the waits, and the wait
  // after the end, look at once.
  function nudge() {
    VukPage.wake();
    const waiter = controlWaiter;
    controlWaiter = null;
    if (waiter) waiter(1);
  }

  function takeControl() {
    return controls.shift() || { kind: "", argument: 0 };
  }

  let phaseKinds = [];        // each phase's place in the lesson (kPhaseColours' order)

  // "base 12 di 126", "YA", "introduzione" for the moment `index`: a sweep's moments are its
  // positions, one each.
  function textOf(index) {
    let at = -1;
    while (at + 1 < phases.length && phases[at + 1].start <= index) at++;
    if (at < 0) return "";
    const phase = phases[at];
    if (phaseKinds[at] < 5 || phaseKinds[at] > 7) return phase.label;
    const position = index - phase.start + 1;
    return phase.positions > 0 ? `${phase.label} ${position} ${words.of} ${phase.positions}`
                               : `${phase.label} ${position}`;
  }

  // The phases of the timeline: "start|positions|label" joined by ";".
  function marks(text) {
    phases = text.split(";").map((m) => {
      const parts = m.split("|");
      return { start: Number(parts[0]), positions: Number(parts[1]),
               label: parts.slice(2).join("|") };
    });
    phaseKinds = phases.map(kindOfPhase);
    state.marks = phases.length;
    state.phases = phases;
    paintMarks();
  }

  // The phase's place in the lesson, from its label (the labels are the program's words).
  function kindOfPhase(phase) {
    const t = VukTexts[VukWords.language];
    const order = [t.phaseIntroduction, "YA", "XB", "STEP", "AP", t.phaseFixed, t.phaseMoving,
                   t.phaseEllipsograph];
    const found = order.indexOf(phase.label);
    return found >= 0 ? found : 8;
  }

  // The phases as coloured stretches of the slider's track.
  function paintMarks() {
    const last = Math.max(1, Number(timeline.max));
    const stops = [];
    phases.forEach((phase, i) => {
      const from = (phase.start / last) * 100;
      const to = i + 1 < phases.length ? (phases[i + 1].start / last) * 100 : 100;
      const colour = kPhaseColours[phaseKinds[i]];
      stops.push(`${colour} ${from.toFixed(3)}%`, `${colour} ${to.toFixed(3)}%`);
    });
    timeline.style.backgroundImage = stops.length
      ? `linear-gradient(to right, ${stops.join(", ")})` : "";
    timeline.title = phases.map((p) => p.label).join(" \u2192 ");
  }

  function show(current, known, play, speed, kind) {
    Object.assign(state, { current: current, known: known, play: play, speed: speed,
                           kind: kind });
    bar.hidden = false;
    if (play !== kPlaying) pauseAsked = false;
    if (Number(timeline.max) !== known - 1) {
      timeline.max = String(Math.max(0, known - 1));
      paintMarks();
    }
    // The thumb stays where the finger left it until the program is at that moment.
    if (target === current) target = -1;
    if (!dragging && target < 0) timeline.value = String(current);
    VukData.moment(current);
    state.text = textOf(current);
    timeline.setAttribute("aria-valuetext", textOf(Number(timeline.value)));
    const playing = play === kPlaying;
    playButton.setAttribute("aria-pressed", String(playing));
    playButton.setAttribute("aria-label", playing ? words.pause : words.play);
    playButton.title = playing ? words.pause : words.play;
    if (playButton.dataset.icon !== String(playing)) {
      playButton.dataset.icon = String(playing);
      playButton.innerHTML = icon(playing ? "pause" : "play");
    }
    backButton.disabled = current === 0;
    forwardButton.disabled = current >= known - 1 && kind === "end";
    speedSelect.value = String(speed);
    if ("mediaSession" in navigator) {
      navigator.mediaSession.playbackState = playing ? "playing" : "paused";
    }
  }

  // After the end: resolves 0 for the end bar's "run again", 1 for a control of the player.
  function afterEnd() {
    return new Promise((resolve) => {
      controlWaiter = resolve;
      VukPage.runAgainRequested().then(() => {
        if (controlWaiter === resolve) controlWaiter = null;
        resolve(0);
      });
      if (controls.length > 0) push(takeControl().kind, 0);
    });
  }

  for (let i = 0; i < kSpeeds.length; i++) {
    const option = document.createElement("option");
    option.value = String(i);
    option.textContent = kSpeeds[i];
    speedSelect.append(option);
  }
  speedSelect.value = "2";

  // Each control gives the keyboard back to the lesson once used, as the page's own do.
  const buttons = [[restartButton, kRestart], [backButton, kBack], [playButton, kPlay],
                   [forwardButton, kForward]];
  for (const pair of buttons) {
    pair[0].addEventListener("click", () => {
      push(pair[1]);
      VukPage.backToLesson();
    });
  }
  speedSelect.addEventListener("change", () => {
    push(kSpeed, Number(speedSelect.value));
    VukPage.backToLesson();
  });
  // Dragging the timeline (or the sweep's drawn end, what_if.js) while the lesson plays
  // pauses it, as a video player does.
  function pauseForDrag() {
    if (state.play !== kPlaying || pauseAsked) return;
    pauseAsked = true;
    push(kPlay);
  }
  timeline.addEventListener("pointerdown", pauseForDrag);
  timeline.addEventListener("input", () => {
    pauseForDrag();
    dragging = true;
    timeline.setAttribute("aria-valuetext", textOf(Number(timeline.value)));
    push(kGoTo, Number(timeline.value));
  });
  timeline.addEventListener("change", () => {
    dragging = false;
    push(kGoTo, Number(timeline.value));
  });
  timeline.addEventListener("pointerup", () => {
    dragging = false;
    VukPage.backToLesson();
  });
  // The page keeps the keyboard on the canvas at a press on its controls; the slider and the
  // speed keep the pointer for themselves.
  for (const control of [timeline, speedSelect]) {
    control.addEventListener("mousedown", (event) => event.stopPropagation());
  }

  // The browser's media keys, and its media controls.
  if ("mediaSession" in navigator) {
    const session = navigator.mediaSession;
    const handlers = {
      play: () => { if (state.play !== kPlaying) push(kPlay); },
      pause: () => { if (state.play === kPlaying) push(kPlay); },
      previoustrack: () => push(kBack),
      nexttrack: () => push(kForward),
    };
    for (const action of Object.keys(handlers)) {
      try { session.setActionHandler(action, handlers[action]); } catch (error) { /* unknown */ }
    }
  }

  window.vukPlayer = state;
  // Goes to the moment `index` as the timeline would (the run's chart asks it).
  function goTo(index) { push(kGoTo, index); }

  return { takeControl, show, marks, afterEnd, goTo, nudge, pauseForDrag };
})();
