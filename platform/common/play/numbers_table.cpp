#include "platform/common/play/numbers_table.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "demo/state.h"
#include "platform/common/play/moment_lookup.h"

namespace vuk {

void NumbersTable::AtWait(KeyWait why) {
  if (ended_) return;  // the window's held end is the end already
  Add(counter_.AtWait(why));
  counter_.KeyTaken();
}

void NumbersTable::Erasing() {
  if (const std::optional<Moment> moment = counter_.Erasing()) Add(*moment);
}

void NumbersTable::Ended() {
  if (ended_) return;
  ended_ = true;
  Add(counter_.Ended());
}

void NumbersTable::Add(const Moment& moment) {
  rows_.push_back({moment, ValuesOf(ReadMomentNumbers(moment.point))});
  entered_ = {YA.value(), XB.value(), STEP.value()};
}

MomentValues ValuesOf(const MomentNumbers& n) {
  MomentValues v;
  v.theta = n.theta;
  v.L = n.L;
  v.ANG = n.ANG;
  v.AP = n.AP;
  v.CP = n.CP;
  v.A = n.A;
  v.B = n.B;
  v.centre = n.centre;
  v.centreOnRod = n.centreOnRod;
  v.P = n.P;
  v.speedA = n.speedA;
  v.speedB = n.speedB;
  v.speedP = n.speedP;
  if (!n.motion || !n.frame || !n.motionInput) return v;
  const auto single = [](Vec2 p) {
    return WorldPoint{static_cast<float>(p.x), static_cast<float>(p.y)};
  };
  const bool guides = *n.frame == MotionFrame::Guides;
  const WorldPoint other =
      single(MotionAt(*n.motionInput, guides ? MotionFrame::Rod : MotionFrame::Guides).I);
  v.I = guides ? n.I : other;
  v.rodI = guides ? other : n.I;
  if (!guides) v.crossing = single(n.motion->crossing);
  return v;
}

std::vector<Moment> NumbersTable::moments() const {
  std::vector<Moment> moments;
  moments.reserve(rows_.size());
  for (const NumbersRow& row : rows_) moments.push_back(row.moment);
  return moments;
}

std::string ShortestSingle(float value) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  char text[64];
  // The fewest digits that read back as the same single: a form with more digits reads back
  // whenever one with fewer does, so the count is searched by halves (the decimal library
  // calls are what a table's time goes on).
  const auto fewest = [&text, value](const char* format, int low, int high) {
    while (low < high) {
      const int middle = (low + high) / 2;
      std::snprintf(text, sizeof text, format, middle, static_cast<double>(value));
      if (std::strtof(text, nullptr) == value) high = middle;
      else low = middle + 1;
    }
    std::snprintf(text, sizeof text, format, low, static_cast<double>(value));
  };
  // Plain decimals where a spreadsheet reads them as they are (60, not 6e+01): 13 decimals
  // give every single from 0.0001 up its 9 digits. The exponent form beyond.
  const float size = std::fabs(value);
  if (size == 0 || (size >= 1e-4f && size < 1e9f)) {
    fewest("%.*f", 0, 13);
  } else {
    fewest("%.*g", 1, 9);
  }
  return text;
}

namespace {

constexpr const char* kHeader =
    "moment,name,phase,position,positions,keys,theta,A_x,A_y,B_x,B_y,I_x,I_y,I_rod_x,I_rod_y,"
    "P_x,P_y,vA,vB,vP";

// The phase as the moment names write it.
const char* PhaseWord(const LessonPoint& point) {
  static constexpr const char* kEntries[] = {"YA", "XB", "STEP", "AP"};
  static constexpr const char* kSweeps[] = {"base", "rulletta", "ellissografo"};
  switch (point.stage) {
    case Stage::Starting:
    case Stage::Introduction:
      return "introduction";
    case Stage::Entry:
      return kEntries[static_cast<int>(point.entry)];
    case Stage::Sweep:
      return kSweeps[static_cast<int>(point.sweep)];
    case Stage::ErrorStop:
      return "error";
    case Stage::End:
      break;
  }
  return "end";
}

void Field(std::string& line, const std::optional<float>& value) {
  line += ',';
  if (value) line += ShortestSingle(*value);
}

void Field(std::string& line, const std::optional<WorldPoint>& p) {
  Field(line, p ? std::optional<float>(p->x) : std::nullopt);
  Field(line, p ? std::optional<float>(p->y) : std::nullopt);
}

}  // namespace

std::string NumbersCsv(const std::vector<NumbersRow>& rows) {
  std::vector<Moment> moments;
  for (const NumbersRow& row : rows) moments.push_back(row.moment);
  std::string csv = std::string(kHeader) + "\r\n";
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const NumbersRow& row = rows[i];
    const MomentValues& n = row.values;
    const LessonPoint& p = row.moment.point;
    std::string line =
        std::to_string(i + 1) + ',' + MomentNameOf(moments, i) + ',' + PhaseWord(p) + ',';
    if (p.stage == Stage::Sweep) line += std::to_string(p.position);
    line += ',';
    if (p.stage == Stage::Sweep && p.positions > 0) line += std::to_string(p.positions);
    line += ',' + std::to_string(row.moment.keysTaken);
    Field(line, n.theta);
    Field(line, n.A);
    Field(line, n.B);
    Field(line, n.I);
    Field(line, n.rodI);
    Field(line, n.P);
    Field(line, n.speedA);
    Field(line, n.speedB);
    Field(line, n.speedP);
    csv += line + "\r\n";
  }
  return csv;
}

}  // namespace vuk
