// Loads the program (vuk.js, which loads vuk.wasm), and says so on the page when vuk.js itself
// cannot be loaded (a file opened without its folder, a server error). A file of its own, not
// an inline script and handler, for the page's strict Content-Security-Policy.
"use strict";

(() => {
  function loadFailed() {
    const box = document.createElement("div");
    box.className = "message";
    box.id = "failed";
    box.setAttribute("role", "alert");
    const lang = new URLSearchParams(location.search).get("lang") ||
                 (navigator.languages && navigator.languages[0]) || navigator.language || "it";
    box.textContent = /^it\b/i.test(lang)
      ? "La dimostrazione non si \u00E8 potuta caricare (vuk.js manca)."
      : "The demonstration could not be loaded (vuk.js is missing).";
    document.body.append(box);
  }
  const script = document.createElement("script");
  script.src = "vuk.js";
  script.addEventListener("error", loadFailed);
  document.body.append(script);
})();
