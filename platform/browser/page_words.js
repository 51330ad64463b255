// The web page's own words in its two languages (VukWords): Italian for a browser that
// prefers Italian, English for any other, or as ?lang= says; the page's labels put in
// English where it is English (index.html is in Italian). The lesson's own language is
// another matter (page_language.js).
// Built in front of vuk.js after page_elements.js (--pre-js), in the same scope and the same
// plain JavaScript.
"use strict";

const VukWords = (() => {
  const $ = VukElements.$;
  const params = VukElements.params;
  const canvas = VukElements.canvas;
  const againButton = VukElements.againButton;
  const saveButton = VukElements.saveButton;
  const copyLinkButton = VukElements.copyLinkButton;
  const endScreenLink = VukElements.endScreenLink;
  const nextButton = VukElements.nextButton;
  const keysButton = VukElements.keysButton;
  const scaleButton = VukElements.scaleButton;
  const focusLost = VukElements.focusLost;
  const saveGifButton = VukElements.saveGifButton;
  const shareButton = VukElements.shareButton;
  const motionButton = VukElements.motionButton;
  const wayOut = VukElements.wayOut;
  const entryKeys = VukElements.entryKeys;
  const entryField = VukElements.entryField;
  const mirror = VukElements.mirror;
  const lessonChoice = VukElements.lessonChoice;
  const lessonNext = VukElements.lessonNext;

  // The page's own words: Italian for a browser that prefers Italian, English for any other;
  // ?lang=it or ?lang=en says which.
  const browserLanguage = (navigator.languages && navigator.languages[0]) ||
                          navigator.language || "it";
  const english = params.get("lang") === "en" ||
                  (params.get("lang") !== "it" && !/^it\b/i.test(browserLanguage));

  const words = english ? {
    ended: "The demonstration has ended.",
    error: "The demonstration stopped with an error:",
    again: "Run again", save: "Save picture", endScreen: "the program's empty end screen",
    lastPicture: "back to the last picture", next: "next", showKeys: "on-screen keys",
    sharp: "sharp", focusLost: "\u26A0 click or tap here to type",
    badScript: "The link's key script is not valid:",
    badAuto: "?auto needs a number of seconds from 0 to 3600, not",
    copyLink: "copy link", copied: "copied:", notCopied: "copy it from here:",
    saveGif: "Save animation", gifTooLong: "animation too long to save", share: "share",
    motion: "animate", title: "vuk: a rod with its ends on two guides",
    wayOut: "F6: to the page's controls, and back to the lesson",
    turn: "With the phone turned sideways the page is larger.",
    ellipsographDone: "The ellipsograph has turned a full turn.",
    badScriptAt: (character) => `at character ${character}`,
    faults: { invalidUtf8: "these bytes are not UTF-8 text",
              nulCharacter: "a NUL character is no key",
              noCp437Byte: "this character is not one of the program's",
              unclosedBrace: "this brace is never closed",
              unknownName: "this is not the name of a key",
              nestedAhead: "an {Ahead} group inside another",
              strayAheadEnd: "{/Ahead} without its {Ahead}",
              unclosedAhead: "this {Ahead} is never closed by {/Ahead}",
              badRepeat: "a repeat needs a count from 1 to 999999 after its *",
              tooManyKeys: "the script presses more than 100,000 keys, more than the page holds" },
    scenes: {
      starting: "The page is being prepared.",
      introduction: "The introduction: the rod AB with end A on the vertical guide at height " +
        "YA and end B on the horizontal guide at abscissa XB; red lines suggest YA = 200, " +
        "XB = 60 and STEP 5.",
      entry: {
        YA: "The page asks for YA, the height of A on the vertical guide.",
        XB: "The page asks for XB, the abscissa of B on the horizontal guide.",
        STEP: "The page asks for STEP, the turn of the rod at each position, in degrees.",
        AP: "The page asks for AP, the distance from A of the point whose path is drawn.",
      },
      sweep: {
        fixedCentrode:
          (p, n) => `Fixed centrode, position ${p} of ${n}: the rod in red between ` +
                "the guides; the brown normals to the guides at A and at B meet at the " +
                "instantaneous centre of rotation, left as a magenta point; the points so " +
                "far lie on a circle about the crossing of the guides.",
        movingCentrode:
          (p, n) => `Moving centrode, position ${p} of ${n}: the rod stays still in red ` +
                "while the white guides swing about it at a right angle; the white points " +
                "lie on the circle with the rod as its diameter.",
        ellipsograph:
          () => "Ellipsograph: the rod turns by itself through a full turn and a point " +
                "of it leaves a cyan ellipse about the crossing of the guides.",
      },
      errorStop: "The program stopped with an error; its message is on the page.",
      end: "The last picture: both centrodes and the cyan ellipse together.",
    },
    lessonChoice: "The lesson's language", lessonNext: "from the next run",
    whatIf: "what if", whatIfPanel: "what if: the lesson's values changed in place",
    compare: "compare", before: "before", now: "now", momentLink: "link to this moment",
    handles: { A: "A on the vertical guide: YA", B: "B on the horizontal guide: XB",
               P: "P on the rod: AP" },
    badAt: "The link's ?at= names no moment of the lesson, which starts from its beginning:",
    refusals: { redo: "not a number", overflow: "too large", typeMismatch: "not a number",
                apRange: (l) => `AP must lie from 0 to L = ${l}: the program asks for it again`,
                apNotReached: "AP can be changed once the lesson has reached AP",
                noValue: "type a value" },
    refused: (name, text, why) => `${name} "${text}" refused: ${why}`,
  } : {
    ended: "La dimostrazione \u00E8 terminata.",
    error: "La dimostrazione si \u00E8 fermata per un errore:",
    again: "Esegui di nuovo", save: "Salva immagine", endScreen: "schermata finale del programma",
    lastPicture: "torna all'ultima immagine", next: "avanti", showKeys: "tasti sullo schermo",
    sharp: "nitido", focusLost: "\u26A0 clicca o tocca qui per scrivere",
    badScript: "Lo script di tasti del collegamento non \u00E8 valido:",
    badAuto: "?auto vuole un numero di secondi da 0 a 3600, non",
    copyLink: "copia link", copied: "copiato:", notCopied: "copialo da qui:",
    saveGif: "Salva animazione", gifTooLong: "animazione troppo lunga da salvare",
    share: "condividi", motion: "anima",
    title: "vuk: asta con gli estremi su due guide",
    wayOut: "F6: ai comandi della pagina, e di nuovo alla lezione",
    turn: "Col telefono girato di lato la pagina \u00E8 pi\u00F9 grande.",
    ellipsographDone: "L'ellissografo ha compiuto il giro completo.",
    badScriptAt: (character) => `al carattere ${character}`,
    faults: { invalidUtf8: "questi byte non sono testo UTF-8",
              nulCharacter: "un carattere NUL non \u00E8 un tasto",
              noCp437Byte: "questo carattere non \u00E8 tra quelli del programma",
              unclosedBrace: "questa parentesi graffa non \u00E8 mai chiusa",
              unknownName: "questo non \u00E8 il nome di un tasto",
              nestedAhead: "un gruppo {Ahead} dentro un altro",
              strayAheadEnd: "{/Ahead} senza il suo {Ahead}",
              unclosedAhead: "questo {Ahead} non \u00E8 mai chiuso da {/Ahead}",
              badRepeat: "una ripetizione vuole dopo il suo * un numero da 1 a 999999",
              tooManyKeys: "lo script preme pi\u00F9 di 100.000 tasti, pi\u00F9 di quanti la " +
                           "pagina ne tenga" },
    scenes: {
      starting: "La pagina si sta preparando.",
      introduction: "L'introduzione: l'asta AB con l'estremo A sulla guida verticale ad " +
        "altezza YA e l'estremo B sulla guida orizzontale ad ascissa XB; le linee rosse " +
        "suggeriscono YA = 200, XB = 60 e STEP 5.",
      entry: {
        YA: "La pagina chiede YA, l'altezza di A sulla guida verticale.",
        XB: "La pagina chiede XB, l'ascissa di B sulla guida orizzontale.",
        STEP: "La pagina chiede STEP, la rotazione dell'asta a ogni posizione, in gradi.",
        AP: "La pagina chiede AP, la distanza da A del punto di cui si traccia la traiettoria.",
      },
      sweep: {
        fixedCentrode:
          (p, n) => `Base, posizione ${p} di ${n}: l'asta in rosso tra le guide; le ` +
                "normali marroni alle guide in A e in B si incontrano nel centro di " +
                "istantanea rotazione, lasciato come punto magenta; i punti finora stanno " +
                "su un cerchio attorno all'incrocio delle guide.",
        movingCentrode:
          (p, n) => `Rulletta, posizione ${p} di ${n}: l'asta resta ferma in rosso mentre ` +
                "le guide bianche le ruotano attorno ad angolo retto; i punti bianchi stanno " +
                "sul cerchio che ha l'asta per diametro.",
        ellipsograph:
          () => "Ellissografo: l'asta compie da sola un giro completo e un suo punto " +
                "lascia un'ellisse ciano attorno all'incrocio delle guide.",
      },
      errorStop: "Il programma si \u00E8 fermato per un errore; il messaggio \u00E8 sulla pagina.",
      end: "L'ultima immagine: la base, la rulletta e l'ellisse ciano insieme.",
    },
    lessonChoice: "La lingua della lezione", lessonNext: "dalla prossima esecuzione",
    whatIf: "e se", whatIfPanel: "e se: i valori della lezione cambiati sul posto",
    compare: "confronta", before: "prima", now: "ora", momentLink: "link di questo momento",
    handles: { A: "A sulla guida verticale: YA", B: "B sulla guida orizzontale: XB",
               P: "P sull'asta: AP" },
    badAt: "Il ?at= del collegamento non indica un momento della lezione, che parte " +
      "dall'inizio:",
    refusals: { redo: "non \u00E8 un numero", overflow: "troppo grande",
                typeMismatch: "non \u00E8 un numero",
                apRange: (l) => `AP va da 0 a L = ${l}: il programma lo chiede di nuovo`,
                apNotReached: "AP si cambia quando la lezione \u00E8 arrivata ad AP",
                noValue: "scrivi un valore" },
    refused: (name, text, why) => `${name} "${text}" rifiutato: ${why}`,
  };
  if (english) {
    document.documentElement.lang = "en";
    document.title = "vuk: a rod with its ends on two guides";
    againButton.textContent = words.again;
    saveButton.textContent = words.save;
    copyLinkButton.textContent = words.copyLink;
    endScreenLink.textContent = words.endScreen;
    nextButton.textContent = words.next;
    keysButton.textContent = words.showKeys;
    scaleButton.textContent = words.sharp;
    focusLost.textContent = words.focusLost;
    saveGifButton.textContent = words.saveGif;
    shareButton.textContent = words.share;
    motionButton.textContent = words.motion;
    wayOut.textContent = words.wayOut;
    $("turn-text").textContent = words.turn;
    $("title").textContent = words.title;
    const labels = { Backspace: "Backspace", Escape: "Esc: clear the line", Enter: "Enter",
                     "-": "minus", ".": "point", E: "exponent E" };
    for (const button of entryKeys.querySelectorAll("button[data-key]")) {
      if (labels[button.dataset.key]) button.setAttribute("aria-label", labels[button.dataset.key]);
      if (button.dataset.key === "Enter") button.textContent = "Enter";
    }
    entryField.setAttribute("aria-label", "Number");
    canvas.setAttribute("aria-label", "The demonstration: use the keyboard, or tap the page");
    mirror.setAttribute("aria-label", "The text of the page");
    scaleButton.title = "Whole-number scale (sharp pixels) or the whole window";
    lessonChoice.setAttribute("aria-label", words.lessonChoice);
    lessonNext.textContent = words.lessonNext;
  }

  return { english: english, words: words };
})();
