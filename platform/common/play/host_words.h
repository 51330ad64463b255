// The hosts' words in every language, compiled from the language files (languages/*.po):
// the window's title and bar, the timeline's phases, the numbers' words and sentences. The
// words in the program's font (the bar) are code page 437 characters, the title's Latin-1,
// all of them held here in UTF-8.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "demo/lesson_texts.h"

namespace vuk {

struct HostWords {
  Language language;
  const char* code;
  const char* name;  // the language's name in itself: "Deutsch"

  // The lesson's phases and what a wait asks (lesson_status.h, moments.h).
  const char* introduction;
  const char* typeTheNumber;
  const char* sweeps[3];  // by SweepKind
  const char* keyGoesOn;
  const char* errorStop;
  const char* keyEnds;
  const char* end;
  const char* keyCloses;

  // The numbers (moment_numbers.h).
  const char* of;  // "12 of 126"
  const char* centre;
  const char* centreOnRod;
  const char* halfAxes;
  const char* pairSeparator;  // "(139.3, 156.2)", "(139,3; 156,2)"
  const char* decimalPoint;
  const char* truePathLater;
  const char* truePath;  // {1} AP, {2} L - AP, {3} L - CP, {4} CP
  const char* parameter;
  const char* storedPoint;
  const char* thetaDefinition;  // {1} theta, {2} ANG or ANG + T
  // The legend's parts, {1} theta in each (MomentLegend puts them together).
  const char* legendAngle;
  const char* legendEnds;
  const char* legendAsDrawn;
  const char* legendAtEnd;
  const char* legendSweeping;
  const char* legendRodFrame;
  const char* legendGuidesFrame;
  const char* legendUnits;
  const char* legendStoredPoint;
  const char* legendSpeeds;
  const char* legendPoint;

  // The window's bar (player_bar.h).
  const char* branchNotice;

  // The window's values changed in place (value_panel.h): the panel's heading, the button
  // of the handles (saying whether they are shown), the hint while a value is typed, a refusal ({1} the value's name, {2}
  // the text, {3} why) and the reasons ({1} in the AP range: L).
  const char* whatIf;
  const char* handlesOff;  // while hidden
  const char* handlesOn;
  // The button that compares the lesson with the one before the change (saying whether it is
  // on), and the word before the values of that one.
  const char* compareOff;
  const char* compareOn;
  const char* compareBefore;
  const char* typingHint;
  const char* refused;
  const char* refusalNotANumber;
  const char* refusalTooLarge;
  const char* refusalApRange;
  const char* refusalApNotReached;
  const char* refusalNoValue;

  // The worksheet (platform/common/worksheet): its headings and introduction, its questions
  // and their answers, the values of the answers as {1}, {2} ...
  const char* sheetTitle;
  const char* sheetNameLine;
  const char* sheetIntroduction;
  const char* sheetMoment;
  const char* sheetCentre;
  const char* sheetCentreOnRod;
  const char* sheetTableHeading;
  const char* sheetQuestionsHeading;
  const char* sheetKeyHeading;
  const char* sheetKeyNote;
  const char* sheetNextCentre;
  const char* sheetNextCentreAnswer;
  const char* sheetCentrodes;
  const char* sheetCentrodesAnswer;
  const char* sheetDrawnPath;
  const char* sheetDrawnPathAnswer;
  const char* sheetTruePath;
  const char* sheetTruePathAnswer;
  const char* sheetMidpoint;
  const char* sheetMidpointAnswer;
};

const HostWords& WordsOf(Language language);

// `text` with {1}, {2}, ... replaced by the values in order.
std::string Filled(std::string_view text, std::initializer_list<std::string> values);

}  // namespace vuk
