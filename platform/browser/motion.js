// The web page's overlays of the motion's meaning (VukMotion), each off by default and drawn
// on a layer over the canvas, the page's own pixels untouched: "velocità" (the lines from the
// instantaneous centre I to A, B and P, and each point's velocity as an arrow half its speed
// long, the rod turning at 1 rad per unit of time, so that |v| is the distance to I; P the
// point whose path is shown: the cyan one's, or the true P while its path is shown),
// "rotolamento" (the centrode that rolls: the moving one touching the fixed one at I, or in
// the moving-centrode sweep the fixed one as the rod sees it) and "tracce spesse" (the
// centrodes' and the path's points as discs). The shapes come from the C++ side in page
// pixels (VukPage.motion).
// Built in front of vuk.js after numbers.js (--pre-js), in the same scope; written, as
// page.js is, without object spread, ??, ?., destructuring and shorthand properties.
"use strict";

var VukMotion = (() => {
  const kWidth = 640;
  const kHeight = 480;
  const kLayerScale = 2;  // layer pixels per page pixel
  const kColours = { toCentre: "#969696", velocity: "#78ff5a", rolling: "#5aaaff" };
  const kTraceColours = { 3: "#00aaaa", 5: "#aa00aa", 15: "#ffffff" };

  const $ = (id) => document.getElementById(id);
  const layer = $("motion-layer");
  const legend = $("motion-legend");
  const status = window.vuk;
  const toggles = {
    velocities: $("show-velocities"),
    rolling: $("show-rolling"),
    bold: $("bold-traces"),
  };
  const t = VukTexts[VukWords.language];
  const words = { velocities: t.velocities, rolling: t.rolling, bold: t.boldTraces,
                  legend: t.motionLegend };
  const on = { velocities: false, rolling: false, bold: false };
  let shapes = {};

  Object.assign(status, { motion: null });

  function draw() {
    const g = layer.getContext("2d");
    g.setTransform(1, 0, 0, 1, 0, 0);
    g.clearRect(0, 0, layer.width, layer.height);
    const any = on.velocities || on.rolling || on.bold;
    layer.hidden = !any;
    legend.hidden = !(on.velocities || on.rolling) || !shapes.I;
    if (!any) return;
    // Page pixel (x, y) has its centre at x + 0.5, y + 0.5.
    g.setTransform(kLayerScale, 0, 0, kLayerScale, kLayerScale / 2, kLayerScale / 2);
    if (on.bold) {
      // A page pixel's radius, and never less than 3 device pixels.
      const devicePerPage = (layer.getBoundingClientRect().width || kWidth) / kWidth *
                            (window.devicePixelRatio || 1);
      const radius = Math.max(1, 3 / devicePerPage);
      for (const p of tracePoints()) {
        g.fillStyle = kTraceColours[p[2]];
        g.beginPath();
        g.arc(p[0], p[1], radius, 0, 2 * Math.PI);
        g.fill();
      }
    }
    if (!shapes.I) return;
    g.lineWidth = 1;
    if (on.rolling) {
      g.strokeStyle = kColours.rolling;
      g.beginPath();
      g.arc(shapes.rolling[0], shapes.rolling[1], shapes.rolling[2], 0, 2 * Math.PI);
      g.stroke();
    }
    if (!on.velocities) return;
    const arrows = [shapes.A, shapes.B];
    const p = VukNumbers.showsTruePath() ? shapes.trueP : shapes.P;
    if (p) arrows.push(p);
    g.strokeStyle = kColours.toCentre;
    g.beginPath();
    for (const a of arrows) {
      g.moveTo(shapes.I[0], shapes.I[1]);
      g.lineTo(a[0], a[1]);
    }
    g.stroke();
    g.strokeStyle = kColours.velocity;
    g.beginPath();
    for (const a of arrows) {
      g.moveTo(a[0], a[1]);
      g.lineTo(a[2], a[3]);
      g.moveTo(a[4], a[5]);
      g.lineTo(a[2], a[3]);
      g.lineTo(a[6], a[7]);
    }
    g.stroke();
  }

  // The traces' points on the canvas: its magenta and cyan pixels, which only the centres and
  // the path are drawn in, and the moving centrode's stored points where it shows them white.
  function tracePoints() {
    const pixels = VukElements.canvas.getContext("2d").getImageData(0, 0, kWidth, kHeight).data;
    const colour = (x, y) => {
      const o = (y * kWidth + x) * 4;
      return `${pixels[o]},${pixels[o + 1]},${pixels[o + 2]}`;
    };
    const byRgb = { "0,170,170": 3, "170,0,170": 5 };
    const points = [];
    for (let y = 0; y < kHeight; y++) {
      for (let x = 0; x < kWidth; x++) {
        const c = byRgb[colour(x, y)];
        if (c) points.push([x, y, c]);
      }
    }
    const stored = shapes.stored || [];
    for (let i = 0; i + 1 < stored.length; i += 2) {
      const x = stored[i], y = stored[i + 1];
      if (x >= 0 && x < kWidth && y >= 0 && y < kHeight && colour(x, y) === "255,255,255") {
        points.push([x, y, 15]);
      }
    }
    status.tracePoints = points.length;
    return points;
  }

  // The moment's shapes, from the C++ side.
  function motion(json) {
    shapes = JSON.parse(json);
    status.motion = shapes;
    draw();
  }

  // The layer lies where numbers.js lays the true path's.
  function place(box) {
    layer.style.left = `${box.left}px`;
    layer.style.top = `${box.top}px`;
    layer.style.width = `${box.width}px`;
    layer.style.height = `${box.height}px`;
  }

  layer.width = kWidth * kLayerScale;
  layer.height = kHeight * kLayerScale;
  legend.textContent = words.legend;
  for (const name of Object.keys(toggles)) {
    const button = toggles[name];
    button.textContent = words[name];
    button.setAttribute("aria-pressed", "false");
    button.addEventListener("click", () => {
      on[name] = !on[name];
      button.setAttribute("aria-pressed", String(on[name]));
      status.overlays = Object.assign({}, on);
      draw();
    });
  }
  status.overlays = Object.assign({}, on);

  return { motion, place, draw };
})();
