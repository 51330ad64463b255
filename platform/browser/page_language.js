// The lesson's language on the web page (VukLanguage): the languages the program has the
// lesson in, offered by a choice kept across visits unless ?lang= names one, and the one the
// program takes at each run.
// Built in front of vuk.js after page_telling.js (--pre-js), in the same scope and the same
// plain JavaScript.
"use strict";

const VukLanguage = (() => {
  const mirror = VukElements.mirror;
  const lessonChoice = VukElements.lessonChoice;
  const lessonNext = VukElements.lessonNext;
  const params = VukElements.params;
  const status = VukElements.status;
  const backToLesson = VukFocus.backToLesson;

  // The lesson's language: the one ?lang names, else the one last chosen on the page (kept
  // across visits), else the program's own, Italian. The program takes it at each run.
  const kLessonKey = "vuk.lesson";
  let chosenLesson = "it";
  try {
    chosenLesson = localStorage.getItem(kLessonKey) || "it";
  } catch (error) { /* private mode */ }

  // A language the program has the lesson in, offered by the choice unless ?lang names one.
  const offeredLessons = [];
  function offerLesson(code, choice) {
    offeredLessons.push(code);
    const option = document.createElement("option");
    option.value = code;
    option.textContent = choice;
    option.lang = code;
    lessonChoice.append(option);
    if (offeredLessons.includes(chosenLesson)) lessonChoice.value = chosenLesson;
    lessonChoice.hidden = offeredLessons.includes(params.get("lang"));
  }

  function lessonCode() {
    const asked = params.get("lang");
    status.lessonLanguage = offeredLessons.includes(asked) ? asked : chosenLesson;
    mirror.lang = status.lessonLanguage;  // the rows are in the lesson's language
    lessonNext.hidden = true;
    return status.lessonLanguage;
  }

  function chooseLesson() {
    chosenLesson = lessonChoice.value;
    try { localStorage.setItem(kLessonKey, chosenLesson); } catch (error) { /* private mode */ }
    lessonNext.hidden = !status.running || chosenLesson === status.lessonLanguage;
    backToLesson();
  }
  lessonChoice.addEventListener("change", chooseLesson);

  return { offerLesson: offerLesson, lessonCode: lessonCode };
})();
