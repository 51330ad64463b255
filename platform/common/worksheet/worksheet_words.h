// The worksheet's words in Italian and in English: its headings, the introduction, the
// questions and their answers, which take the values the sheet prints.
#pragma once

#include <string>

#include "demo/lesson_texts.h"

namespace vuk {

struct WorksheetWords {
  const char* title;
  const char* nameLine;
  const char* introduction;
  const char* moment;
  const char* centre;
  const char* centreOnRod;
  const char* tableHeading;
  const char* questionsHeading;
  const char* keyHeading;
  const char* keyNote;
  // The questions, and their answers with the values.
  std::string (*nextCentre)(const std::string& moment, const std::string& centre);
  std::string (*nextCentreAnswer)(const std::string& moment, const std::string& centre);
  const char* centrodes;
  std::string (*centrodesAnswer)(const std::string& L, const std::string& halfL);
  const char* drawnPath;
  std::string (*drawnPathAnswer)(const std::string& across, const std::string& up);
  const char* truePath;
  std::string (*truePathAnswer)(const std::string& AP, const std::string& LminusAP,
                                const std::string& drawnAcross, const std::string& drawnUp);
  const char* midpoint;
  std::string (*midpointAnswer)(const std::string& halfL);
};

// The words of `language`: Italian and English have their own; the lesson's other languages
// take the English ones, until their .po files have the worksheet's words too.
const WorksheetWords& WorksheetWordsOf(Language language);

}  // namespace vuk
