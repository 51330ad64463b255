// The web page's scaling (VukScale): the page's 640 x 480 canvas fitted to its room, sharp
// (whole device pixels per page pixel) or filling it, the filled picture laid over it at a
// fractional scale, and a new devicePixelRatio followed.
// Built in front of vuk.js after page_words.js (--pre-js), in the same scope and the same
// plain JavaScript.
"use strict";

const VukScale = (() => {
  const kWidth = VukElements.kWidth;
  const kHeight = VukElements.kHeight;
  const canvas = VukElements.canvas;
  const filled = VukElements.filled;
  const filledContext = VukElements.filledContext;
  const prescaled = VukElements.prescaled;
  const prescaledContext = VukElements.prescaledContext;
  const frame = VukElements.frame;
  const scaleButton = VukElements.scaleButton;
  const params = VukElements.params;
  const status = VukElements.status;
  let sharp = params.get("scale") === "sharp";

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
  // page: the page enlarged by the whole number above the scale (at least 3), pixel for
  // pixel, then reduced the rest of the way with the browser's linear filter, so that edges
  // stay crisp, strokes even (nearest neighbour alone makes some strokes a pixel wider than
  // others) and a lone page pixel keeps nearly its colour (enlarged by the number below and
  // then stretched, it blurs to about 60 % of it at 1.6 times). The page's own 640 x 480
  // canvas stays beneath it with the focus, the taps and its exact pixels.
  function showFilled(scale) {
    const whole = Math.floor(scale);
    filled.hidden = scale < 1 || scale === whole;
    if (filled.hidden) return;
    const prescale = Math.max(3, whole + 1);
    filled.width = Math.floor(kWidth * scale);
    filled.height = Math.floor(kHeight * scale);
    filled.style.width = canvas.style.width;
    filled.style.height = canvas.style.height;
    filled.style.left = `${canvas.offsetLeft}px`;
    filled.style.top = `${canvas.offsetTop}px`;
    prescaled.width = kWidth * prescale;
    prescaled.height = kHeight * prescale;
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

  // Sharp or not as last chosen (unless ?scale= says), and the room followed.
  let storedSharp = null;
  try { storedSharp = localStorage.getItem("vuk.sharp"); } catch (error) { /* private mode */ }
  if (!params.has("scale") && storedSharp !== null) sharp = storedSharp === "1";
  scaleButton.setAttribute("aria-pressed", String(sharp));
  scaleButton.addEventListener("click", () => {
    setSharp(!sharp);
    VukFocus.backToLesson();
  });
  new ResizeObserver(fit).observe(frame);
  window.addEventListener("resize", fit);
  followPixelRatio();
  setInterval(refitOnNewRatio, 1000);

  return { fit: fit, drawFilled: drawFilled };
})();
