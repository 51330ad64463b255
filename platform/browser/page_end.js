// A run's start and end on the web page (VukEnd): the end bar with the final picture, the
// program's empty end screen, the picture and the animation saved, and the link that plays
// the run again (copied or shared); and the run asked for again.
// Built in front of vuk.js after page_language.js (--pre-js), in the same scope and the same
// plain JavaScript.
"use strict";

const VukEnd = (() => {
  const kWidth = VukElements.kWidth;
  const kHeight = VukElements.kHeight;
  const context = VukElements.context;
  const nextButton = VukElements.nextButton;
  const entryKeys = VukElements.entryKeys;
  const endedBox = VukElements.endedBox;
  const endedText = VukElements.endedText;
  const againButton = VukElements.againButton;
  const saveButton = VukElements.saveButton;
  const copyLinkButton = VukElements.copyLinkButton;
  const saveGifButton = VukElements.saveGifButton;
  const shareButton = VukElements.shareButton;
  const runLink = VukElements.runLink;
  const endScreenLink = VukElements.endScreenLink;
  const flags = VukElements.flags;
  const status = VukElements.status;
  const words = VukWords.words;
  const fit = VukScale.fit;
  const drawFilled = VukScale.drawFilled;
  const focusLesson = VukFocus.focusLesson;
  const checkFocus = VukFocus.checkFocus;
  const $app = VukElements.$("app");

  let runAgain = null;
  let finalPicture = null;  // the last picture of the run that ended
  let endScreen = null;     // the empty text display the program gives back
  let showingEndScreen = false;
  let runKeys = "";         // the keys the run that ended took, as a key script
  let runLesson = null;     // the same keys as the lesson they are, if they are one
  let runGif = null;        // the GIF of the run that ended (bytes), null when too long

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
    $app.classList.remove("at-end");
    // A replay the player's controls asked for from the keyboard leaves the keyboard there, and
    // a lesson changed by what if's controls leaves it on them, for the next change.
    const active = document.activeElement;
    const onWhatIf = active && active.closest && active.closest("#what-if, #what-if-layer");
    if (!replay || !(VukFocus.onPageControl() || onWhatIf)) focusLesson();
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
    flags.inEllipsograph = false;
    shareButton.hidden = !navigator.share;
    $app.classList.add("at-end");
    checkFocus();
    fit();
    if (flags.userActed && !VukFocus.onPageControl()) againButton.focus({ preventScroll: true });
  }

  function keepRunKeys(script, lesson) {
    runKeys = script;
    runLesson = lesson;
  }

  // The run's GIF, made by the program as the run went (the headless --gif's frames; after
  // going back, cut back and carried on from there).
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
  // (whose presses are among the keys) and ?at= (the run is played from its start; what if's
  // panel has the link of a moment).
  function linkOfRun() {
    const query = new URLSearchParams(window.location.search);
    for (const name of ["keys", "lesson", "auto", "at"]) query.delete(name);
    if (runLesson !== null) query.set("lesson", runLesson);
    else query.set("keys", runKeys);
    return VukElements.addressOf(query);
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

  return { running: running, keepEndScreen: keepEndScreen, ended: ended,
           keepRunKeys: keepRunKeys, keepRunGif: keepRunGif,
           runAgainRequested: runAgainRequested, download: download };
})();
