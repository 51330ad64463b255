// The worksheet's words in the language of the sheet, from the language files (the hosts'
// words, host_words.h): its headings, the introduction, the questions and their answers,
// which take the values the sheet prints.
#pragma once

#include <string>

#include "demo/lesson_texts.h"
#include "platform/common/play/host_words.h"

namespace vuk {

struct WorksheetWords {
  explicit WorksheetWords(const HostWords& words) : w_(words) {}

  const char* title() const { return w_.sheetTitle; }
  const char* nameLine() const { return w_.sheetNameLine; }
  const char* introduction() const { return w_.sheetIntroduction; }
  const char* moment() const { return w_.sheetMoment; }
  const char* centre() const { return w_.sheetCentre; }
  const char* centreOnRod() const { return w_.sheetCentreOnRod; }
  const char* tableHeading() const { return w_.sheetTableHeading; }
  const char* questionsHeading() const { return w_.sheetQuestionsHeading; }
  const char* keyHeading() const { return w_.sheetKeyHeading; }
  const char* keyNote() const { return w_.sheetKeyNote; }
  // The questions, and their answers with the values.
  std::string nextCentre(const std::string& moment, const std::string& centre) const {
    return Filled(w_.sheetNextCentre, {moment, centre});
  }
  std::string nextCentreAnswer(const std::string& moment, const std::string& centre) const {
    return Filled(w_.sheetNextCentreAnswer, {moment, centre});
  }
  const char* centrodes() const { return w_.sheetCentrodes; }
  std::string centrodesAnswer(const std::string& L, const std::string& halfL) const {
    return Filled(w_.sheetCentrodesAnswer, {L, halfL});
  }
  const char* drawnPath() const { return w_.sheetDrawnPath; }
  std::string drawnPathAnswer(const std::string& across, const std::string& up) const {
    return Filled(w_.sheetDrawnPathAnswer, {across, up});
  }
  const char* truePath() const { return w_.sheetTruePath; }
  std::string truePathAnswer(const std::string& AP, const std::string& LminusAP,
                             const std::string& drawnAcross, const std::string& drawnUp) const {
    return Filled(w_.sheetTruePathAnswer, {AP, LminusAP, drawnAcross, drawnUp});
  }
  const char* midpoint() const { return w_.sheetMidpoint; }
  std::string midpointAnswer(const std::string& halfL) const {
    return Filled(w_.sheetMidpointAnswer, {halfL});
  }

 private:
  const HostWords& w_;
};

inline WorksheetWords WorksheetWordsOf(Language language) {
  return WorksheetWords(WordsOf(language));
}

}  // namespace vuk
