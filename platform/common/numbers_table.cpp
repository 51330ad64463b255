#include "platform/common/numbers_table.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "demo/state.h"
#include "platform/common/moment_names.h"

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
  rows_.push_back({moment, ReadMomentNumbers(moment.point)});
  entered_ = {YA.value(), XB.value(), STEP.value()};
}

CentreFrames CentreInBothFrames(const MomentNumbers& n) {
  if (!n.motion || !n.frame || !n.motionInput) return {};
  const MotionFrame other =
      *n.frame == MotionFrame::Guides ? MotionFrame::Rod : MotionFrame::Guides;
  const Vec2 seen = MotionAt(*n.motionInput, other).I;
  const std::optional<WorldPoint> otherI =
      WorldPoint{static_cast<float>(seen.x), static_cast<float>(seen.y)};
  if (*n.frame == MotionFrame::Guides) return {n.I, otherI};
  return {otherI, n.I};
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
  // Plain decimals where a spreadsheet reads them as they are (60, not 6e+01), else the
  // exponent form; either way no more digits than the single needs.
  const float size = std::fabs(value);
  if (size == 0 || (size >= 1e-4f && size < 1e9f)) {
    for (int decimals = 0; decimals <= 13; ++decimals) {
      std::snprintf(text, sizeof text, "%.*f", decimals, static_cast<double>(value));
      if (std::strtof(text, nullptr) == value) return text;
    }
  }
  for (int digits = 1; digits <= 9; ++digits) {
    std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
    if (std::strtof(text, nullptr) == value) break;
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
    const MomentNumbers& n = row.numbers;
    const LessonPoint& p = row.moment.point;
    std::string line =
        std::to_string(i + 1) + ',' + MomentNameOf(moments, i) + ',' + PhaseWord(p) + ',';
    if (p.stage == Stage::Sweep) line += std::to_string(p.position);
    line += ',';
    if (p.stage == Stage::Sweep && p.positions > 0) line += std::to_string(p.positions);
    line += ',' + std::to_string(row.moment.keysTaken);
    const CentreFrames centre = CentreInBothFrames(n);
    Field(line, n.theta);
    Field(line, n.A);
    Field(line, n.B);
    Field(line, centre.world);
    Field(line, centre.rod);
    Field(line, n.P);
    Field(line, n.speedA);
    Field(line, n.speedB);
    Field(line, n.speedP);
    csv += line + "\r\n";
  }
  return csv;
}

}  // namespace vuk
