// The run's data on the web page (VukData), once a run has ended: "scarica dati" saves the
// numbers of every moment as CSV (the bytes headless --numbers writes for the same keys),
// the chart draws a chosen quantity over the lesson's moments with the current moment marked
// (a click, a tap or the arrow keys go to a moment; its data also as a table for a screen
// reader), and "scheda da stampare" prints the worksheet, whose pages the program laid out
// and drew as SVG (a print stylesheet shows them alone). Built in front of vuk.js after
// motion.js (--pre-js), in the same scope; written, as page.js is, without object spread,
// ??, ?., destructuring and shorthand properties.
"use strict";

// var, not const: player.js tells it the current moment before this script may have run.
var VukData = (() => {
  const $ = (id) => document.getElementById(id);
  const saveButton = $("save-data");
  const printButton = $("print-worksheet");
  const chartButton = $("show-chart");
  const chart = $("chart");
  const quantity = $("chart-quantity");
  const canvas = $("chart-canvas");
  const table = $("chart-table");
  const sheets = $("worksheet");
  const words = VukWords.words.data;

  // What the page holds, for a reader of the page (and the browser test).
  const status = { csv: null, pages: 0, current: 0, quantity: "", plot: null };
  window.vukData = status;

  let header = [];
  let rows = [];      // each an array of the CSV's fields
  let shown = false;

  saveButton.textContent = words.save;
  printButton.textContent = words.print;
  chartButton.textContent = words.chart;
  quantity.setAttribute("aria-label", words.quantity);
  canvas.setAttribute("aria-label", words.canvas);
  $("chart-table-summary").textContent = words.table;
  for (const key of Object.keys(words.quantities)) {
    const option = document.createElement("option");
    option.value = key;
    option.textContent = words.quantities[key];
    quantity.append(option);
  }

  function column(name) { return header.indexOf(name); }

  // The chosen quantity's values, NaN where a moment has none.
  function values() {
    const at = column(quantity.value);
    return rows.map((row) => (at >= 0 && row[at] !== "" ? Number(row[at]) : NaN));
  }

  // The plot's box in the canvas's own pixels.
  function box() {
    return { left: 48, right: canvas.width - 8, top: 8, bottom: canvas.height - 20 };
  }

  function draw() {
    if (!shown || rows.length === 0) return;
    const width = Math.max(200, Math.round(canvas.clientWidth));
    if (canvas.width !== width) canvas.width = width;
    const g = canvas.getContext("2d");
    const b = box();
    const v = values();
    const known = v.filter((x) => !Number.isNaN(x));
    let low = known.length ? Math.min.apply(null, known) : 0;
    let high = known.length ? Math.max.apply(null, known) : 1;
    if (high === low) { low -= 1; high += 1; }
    const x = (i) => b.left + (rows.length > 1 ? (i / (rows.length - 1)) * (b.right - b.left) : 0);
    const y = (value) => b.bottom - ((value - low) / (high - low)) * (b.bottom - b.top);
    g.fillStyle = "#000";
    g.fillRect(0, 0, canvas.width, canvas.height);
    g.strokeStyle = "#555";
    g.lineWidth = 1;
    g.strokeRect(b.left + 0.5, b.top + 0.5, b.right - b.left, b.bottom - b.top);
    g.fillStyle = "#aaa";
    g.font = "12px sans-serif";
    g.textAlign = "right";
    g.fillText(axisText(high), b.left - 4, b.top + 10);
    g.fillText(axisText(low), b.left - 4, b.bottom);
    g.textAlign = "left";
    g.fillText(`1`, b.left, canvas.height - 4);
    g.textAlign = "right";
    g.fillText(String(rows.length), b.right, canvas.height - 4);
    g.strokeStyle = "#5ff";
    g.lineWidth = 1.5;
    g.beginPath();
    let drawing = false;
    v.forEach((value, i) => {
      if (Number.isNaN(value)) { drawing = false; return; }
      if (drawing) g.lineTo(x(i), y(value)); else g.moveTo(x(i), y(value));
      drawing = true;
    });
    g.stroke();
    const current = Math.min(status.current, rows.length - 1);
    g.strokeStyle = "#ff5";
    g.beginPath();
    g.moveTo(x(current) + 0.5, b.top);
    g.lineTo(x(current) + 0.5, b.bottom);
    g.stroke();
    status.plot = { left: b.left, right: b.right, count: rows.length,
                    cssScale: canvas.clientWidth / canvas.width };
    const text = describe(current);
    canvas.setAttribute("aria-valuemax", String(rows.length));
    canvas.setAttribute("aria-valuenow", String(current + 1));
    canvas.setAttribute("aria-valuetext", text);
  }

  function axisText(value) {
    return value.toFixed(1).replace(".", VukWords.words.decimalPoint);
  }

  // "base-40: θ (°) 262.41" for the moment `index`.
  function describe(index) {
    const row = rows[index];
    if (!row) return "";
    const at = column(quantity.value);
    const value = at >= 0 && row[at] !== "" ? row[at] : "\u2013";
    return `${row[column("name")]}: ${words.quantities[quantity.value]} ${value}`;
  }

  // The table of the chosen quantity, the CSV's own text for each value.
  function fillTable() {
    const at = column(quantity.value);
    const body = document.createElement("tbody");
    for (const row of rows) {
      const tr = document.createElement("tr");
      for (const text of [row[column("name")], at >= 0 ? row[at] : ""]) {
        const td = document.createElement("td");
        td.textContent = text;
        tr.append(td);
      }
      body.append(tr);
    }
    const head = document.createElement("thead");
    const tr = document.createElement("tr");
    for (const text of [words.moment, words.quantities[quantity.value]]) {
      const th = document.createElement("th");
      th.scope = "col";
      th.textContent = text;
      tr.append(th);
    }
    head.append(tr);
    table.replaceChildren(head, body);
  }

  function goTo(index) {
    const moment = Math.max(0, Math.min(rows.length - 1, index));
    status.current = moment;
    draw();
    VukPlayer.goTo(moment);
  }

  canvas.addEventListener("click", (event) => {
    const b = box();
    const scale = canvas.width / canvas.getBoundingClientRect().width;
    const at = (event.clientX - canvas.getBoundingClientRect().left) * scale;
    goTo(Math.round(((at - b.left) / (b.right - b.left)) * (rows.length - 1)));
  });
  canvas.addEventListener("keydown", (event) => {
    const steps = { ArrowLeft: -1, ArrowRight: 1, ArrowDown: -1, ArrowUp: 1, PageDown: -10,
                    PageUp: 10 };
    if (event.key in steps) goTo(status.current + steps[event.key]);
    else if (event.key === "Home") goTo(0);
    else if (event.key === "End") goTo(rows.length - 1);
    else return;
    event.preventDefault();
  });
  quantity.addEventListener("change", () => {
    status.quantity = quantity.value;
    fillTable();
    draw();
  });
  chartButton.addEventListener("click", () => {
    shown = !shown;
    chart.hidden = !shown;
    chartButton.setAttribute("aria-pressed", String(shown));
    draw();
  });
  window.addEventListener("resize", draw);

  saveButton.addEventListener("click", () => {
    if (status.csv !== null) VukEnd.download(new Blob([status.csv], { type: "text/csv" }), "vuk.csv");
  });
  printButton.addEventListener("click", () => {
    if (sheets.children.length > 0) window.print();
  });

  // The program's data of the run that ended: the CSV, and the worksheet's pages as SVG
  // documents joined by form feeds.
  function keep(csv, pages) {
    status.csv = csv;
    const lines = csv.split("\r\n").filter((line) => line !== "");
    header = lines[0].split(",");
    rows = lines.slice(1).map((line) => line.split(","));
    const parser = new DOMParser();
    sheets.replaceChildren();
    for (const svg of pages.split("\f")) {
      const sheet = parser.parseFromString(svg, "image/svg+xml").documentElement;
      sheets.append(document.importNode(sheet, true));
    }
    status.pages = sheets.children.length;
    status.quantity = quantity.value;
    for (const button of [saveButton, printButton, chartButton]) button.hidden = false;
    fillTable();
    draw();
  }

  // The player's current moment, as its bar shows it.
  function moment(current) {
    if (current === status.current) return;
    status.current = current;
    draw();
  }

  return { keep, moment };
})();
