// The page's layout as a person sees it, checked inside the page (a function for
// page.evaluate, in any engine): every control and sentence on screen inside the viewport
// and inside its own border, none over another or over the picture, the status line not
// squeezed to nothing. (The line that says the keyboard is elsewhere lies over the
// picture's top on purpose, so that nothing moves when it comes.) Gives the problems found,
// one line each.
export function layoutProblems() {
  const problems = [];
  const width = window.innerWidth;
  const height = window.innerHeight;
  const shown = (e) => e.getClientRects().length > 0 && getComputedStyle(e).visibility !== "hidden";
  const name = (e) => e.id || e.dataset.key || e.textContent.trim().slice(0, 24);
  const controls = Array.from(document.querySelectorAll(
    "#panel button, #panel a[href], #panel input, #panel select, #frame button")).filter(shown);
  const sentences = Array.from(document.querySelectorAll(
    "#status, #way-out, #notice, #ended-text, #lesson-next, #turn-text, #lesson-warning, " +
    "#lesson-form label, #true-path-note, #numbers")).filter(shown);
  const picture = document.getElementById("screen").getBoundingClientRect();
  const box = (e) => e.getBoundingClientRect();
  const inside = (b) => b.left >= -0.5 && b.top >= -0.5 && b.right <= width + 0.5 &&
                        b.bottom <= height + 0.5;
  const meet = (a, b) => Math.min(a.right, b.right) - Math.max(a.left, b.left) > 0.5 &&
                         Math.min(a.bottom, b.bottom) - Math.max(a.top, b.top) > 0.5;
  const at = (b) => `${Math.round(b.left)},${Math.round(b.top)} ${Math.round(b.width)}x` +
                    `${Math.round(b.height)}`;
  if (!inside(picture) || picture.width < 1) problems.push(`the picture at ${at(picture)}`);
  for (const e of controls.concat(sentences)) {
    const b = box(e);
    if (!inside(b)) problems.push(`${name(e)} outside the viewport (${at(b)})`);
    // What if's handles stand on the entered rod, over the picture, by design.
    const onPicture = e.id === "focus-lost" || e.classList.contains("handle");
    if (!onPicture && meet(b, picture)) problems.push(`${name(e)} over the picture (${at(b)})`);
    // A select's text is the browser's to fit; a field scrolls its own.
    if (e.tagName === "SELECT" || e.tagName === "INPUT") continue;
    const scrolls = getComputedStyle(e).overflowY === "auto";
    if (e.scrollWidth > e.clientWidth + 1 || (!scrolls && e.scrollHeight > e.clientHeight + 1)) {
      problems.push(`${name(e)}'s text is larger than its box (${e.scrollWidth}x` +
                    `${e.scrollHeight} in ${e.clientWidth}x${e.clientHeight})`);
    }
  }
  for (let i = 0; i < controls.length; i++) {
    for (let j = i + 1; j < controls.length; j++) {
      if (controls[i].contains(controls[j]) || controls[j].contains(controls[i])) continue;
      // What stands on the picture by design (what if's handles, the focus notice) may meet.
      const onPicture = (e) => e.id === "focus-lost" || e.classList.contains("handle");
      if (onPicture(controls[i]) && onPicture(controls[j])) continue;
      if (meet(box(controls[i]), box(controls[j]))) {
        problems.push(`${name(controls[i])} over ${name(controls[j])}`);
      }
    }
  }
  const status = document.getElementById("status");
  if (!shown(status) || box(status).width < 40) {
    problems.push(`the status line is ${Math.round(box(status).width)} px wide`);
  }
  return problems;
}
