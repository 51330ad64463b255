// The web page's keys and focus (VukFocus): the keys it sends the program (the entry field as
// an input method, the on-screen keys, a tap at a single-key wait), the keyboard kept on the
// canvas, F6, the way out to the page's controls and back, Esc back from a control, and F7,
// the whole scene described. A control used from the keyboard keeps it (its keys repeat);
// one used by pointer or touch gives it back to the lesson at once.
// Built in front of vuk.js after page_waits.js (--pre-js), in the same scope and the same
// plain JavaScript.
"use strict";

const VukFocus = (() => {
  const canvas = VukElements.canvas;
  const frame = VukElements.frame;
  const focusLost = VukElements.focusLost;
  const controls = VukElements.controls;
  const nextButton = VukElements.nextButton;
  const entryKeys = VukElements.entryKeys;
  const entryField = VukElements.entryField;
  const endedBox = VukElements.endedBox;
  const panel = VukElements.panel;
  const touchDevice = VukElements.touchDevice;
  const flags = VukElements.flags;
  const status = VukElements.status;
  const unlockAudio = VukWaits.unlockAudio;

  let fieldText = "";       // what the entry field held after its last input
  let byKeyboard = false;   // the user's last act was a key (not a pointer's press)
  // In another page's frame the first press on the page is what it is at the top level,
  // not only the focus taken: it has never had the keys.
  let everFocused = document.hasFocus();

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

  // The keyboard to the canvas, once the page may take the focus (in a frame: once the user
  // has clicked, tapped or typed on it).
  function focusLesson() {
    if (flags.userActed) canvas.focus({ preventScroll: true });
  }

  // A control of the page the keyboard is on (not the canvas, nor the entry field).
  function onPageControl() {
    const active = document.activeElement;
    return active !== entryField && active !== canvas && panel.contains(active);
  }

  // After a control of the page is used during a run the keyboard goes back to the lesson,
  // but for a control used from the keyboard, which keeps it (Esc or F6 gives it back).
  function backToLesson() {
    if (byKeyboard && onPageControl()) return;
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
    byKeyboard = true;
    const plain = !event.ctrlKey && !event.altKey && !event.metaKey;
    if (event.key === "F7" && plain && !event.shiftKey) {
      event.preventDefault();
      event.stopPropagation();
      VukTelling.describe();
      return;
    }
    if (event.key === "Escape" && plain && onPageControl()) {
      event.preventDefault();
      event.stopPropagation();
      flags.userActed = true;
      canvas.focus({ preventScroll: true });
      checkFocus();
      return;
    }
    if (event.key !== "F6" || !plain) return;
    event.preventDefault();
    event.stopPropagation();
    flags.userActed = true;
    if (document.activeElement === canvas) {
      const controls = pageControls();
      if (controls.length > 0) controls[event.shiftKey ? controls.length - 1 : 0].focus();
    } else {
      canvas.focus({ preventScroll: true });
    }
    checkFocus();
  }

  // The keys reach the program while the canvas or the entry field has the focus; on one of
  // the page's controls the keyboard is where the user took it (F6 comes back).
  function checkFocus() {
    const active = document.activeElement;
    const keyTarget = active === canvas || active === entryField ||
                      (active !== document.body && panel.contains(active)) ||
                      (active.closest && active.closest("#what-if-layer") !== null);
    status.focusLost = status.running && !(document.hasFocus() && keyTarget);
    focusLost.hidden = !status.focusLost;
  }

  // The keys back to the page: to the entry field where a tap would open it, else to the
  // canvas.
  focusLost.addEventListener("click", () => {
    flags.userActed = true;
    if (entryOpen() && !controls.hidden && touchDevice) entryField.focus();
    else canvas.focus({ preventScroll: true });
    checkFocus();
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
    flags.userActed = true;
    byKeyboard = false;
    const target = event.target;
    checkFocus();
    regainingFocus = status.focusLost && everFocused;
    everFocused = true;
    if (target === entryField || endedBox.contains(target) ||
        (target.closest && target.closest("#bar select, #lesson-form, #what-if, .handle"))) {
      return;  // a choice opens its list, and a field of the lesson's form takes the keys
    }
    event.preventDefault();
    if (status.running && document.activeElement !== entryField) {
      canvas.focus({ preventScroll: true });
    }
    checkFocus();
  });
  document.addEventListener("keydown", () => { flags.userActed = true; }, true);
  document.addEventListener("keydown", onWayOut, true);
  canvas.addEventListener("keydown", unlockAudio, true);
  document.addEventListener("focusin", checkFocus);
  document.addEventListener("focusout", () => setTimeout(checkFocus, 0));
  window.addEventListener("blur", checkFocus);
  window.addEventListener("focus", () => {
    everFocused = true;
    checkFocus();
  });
  document.addEventListener("pointerdown", () => { byKeyboard = false; }, true);

  return { clearField: clearField, focusLesson: focusLesson, backToLesson: backToLesson,
           checkFocus: checkFocus, onPageControl: onPageControl };
})();
