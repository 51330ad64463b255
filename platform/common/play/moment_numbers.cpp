#include "platform/common/play/moment_numbers.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "demo/state.h"
#include "platform/common/keys/cp437.h"
#include "platform/common/play/host_words.h"

namespace vuk {
namespace {

constexpr long double kDegreesPerRadian = 180.0L / 3.14159265358979323846264338327950288L;

constexpr const char* kTheta = "\xCE\xB8";  // θ

float Rounded(long double v) { return static_cast<float>(v); }

// sin and cos as the program's SIN and COS give them, without touching its kept pairs.
struct SinCos {
  long double s, c;
};
SinCos Of(long double angle) {
  SinCos r{};
  sincosl(angle, &r.s, &r.c);
  return r;
}

// Appended piece by piece: g++ 12 warns, wrongly, of overlapping copies in "(" + a temporary.
std::string Pair(WorldPoint p, Language language) {
  std::string pair = "(";
  pair.append(Decimal(p.x, language)).append(WordsOf(language).pairSeparator);
  pair.append(Decimal(p.y, language)).append(")");
  return pair;
}

WorldPoint ToWorld(Vec2 p) { return {Rounded(p.x), Rounded(p.y)}; }

void AddMotion(MomentNumbers& n, const MotionInput& input, MotionFrame frame) {
  const Motion m = MotionAt(input, frame);
  n.motion = m;
  n.frame = frame;
  n.motionInput = input;
  n.theta = Rounded(TurnDegrees(m.theta));
  n.I = ToWorld(m.I);
  n.speedA = Rounded(m.A.speed);
  n.speedB = Rounded(m.B.speed);
  if (m.drawnP) n.speedP = Rounded(m.drawnP->speed);
}

}  // namespace

std::string Decimal(float value, Language language) {
  char text[48];
  std::snprintf(text, sizeof text, "%.1f", static_cast<double>(value));
  std::string s = text;
  if (s == "-0.0") s = "0.0";
  const std::size_t point = s.find('.');
  return s.replace(point, 1, WordsOf(language).decimalPoint);
}

MomentNumbers ReadMomentNumbers(const LessonPoint& point) {
  MomentNumbers n;
  n.point = point;
  const bool inSweep = point.stage == Stage::Sweep;
  const bool rodKnown = inSweep || point.stage == Stage::End ||
                        (point.stage == Stage::Entry && point.entry == Entry::AP);
  if (!rodKnown) return n;
  const long double l = L.value(), ang = ANG.value(), t = T.value();
  n.L = L.value();
  n.ANG = Rounded(ang * kDegreesPerRadian);
  const bool pathKnown = (inSweep && point.sweep == SweepKind::Ellipsograph) ||
                         (point.stage == Stage::End && N2.value() > 0);
  if (pathKnown) {
    n.AP = AP.value();
    n.CP = CP.value();
    n.halfAxes = WorldPoint{Rounded(l - CP.value()), CP.value()};
  }
  if (point.stage == Stage::End) {
    AddMotion(n, {l, ang, 0, {}, {}}, MotionFrame::Guides);  // the entered rod is drawn
    n.A = WorldPoint{0, Rounded(n.motion->A.at.y)};
    n.B = WorldPoint{Rounded(n.motion->B.at.x), 0};
  }
  if (!inSweep) return n;
  n.T = Rounded(t * kDegreesPerRadian);
  if (point.sweep == SweepKind::Ellipsograph) {
    AddMotion(n, {l, ang, t, AP.value(), CP.value()}, MotionFrame::Guides);
  } else {
    AddMotion(n, {l, ang, t, {}, {}},
              point.sweep == SweepKind::MovingCentrode ? MotionFrame::Rod : MotionFrame::Guides);
  }
  const SinCos rod = Of(ang + t), sweep = Of(t), entered = Of(ang);
  switch (point.sweep) {
    case SweepKind::FixedCentrode: {
      const float ay = Rounded(rod.c * l), bx = Rounded(rod.s * l);
      n.A = WorldPoint{0, ay};
      n.B = WorldPoint{bx, 0};
      n.centre = WorldPoint{bx, ay};
      break;
    }
    case SweepKind::MovingCentrode: {
      // The rod stays where it was entered; the point stored at this position.
      n.A = WorldPoint{0, YA.value()};
      n.B = WorldPoint{XB.value(), 0};
      const float xr = Rounded(sweep.c * sweep.s * l + entered.s * l / 2);
      const float yr =
          Rounded((sweep.c * sweep.c * l - l / 2) + (YA.value() - entered.c * l / 2));
      n.centreOnRod = WorldPoint{xr, yr};
      break;
    }
    case SweepKind::Ellipsograph: {
      n.A = WorldPoint{0, Rounded(rod.c * l)};
      n.B = WorldPoint{Rounded(rod.s * l), 0};
      const long double cp = CP.value();
      n.P = WorldPoint{Rounded((l - cp) * sweep.s), Rounded(sweep.c * cp)};
      break;
    }
  }
  return n;
}

std::string MomentLine(const MomentNumbers& n, Language language) {
  if (n.point.stage != Stage::Sweep || !n.T) return {};
  const HostWords& words = WordsOf(language);
  std::string line = words.sweeps[static_cast<int>(n.point.sweep)];
  line.append(" ").append(std::to_string(n.point.position));
  if (n.point.positions > 0) {
    line.append(" ").append(words.of).append(" ").append(std::to_string(n.point.positions));
  }
  line.append(": ").append(MomentShort(n, language));
  return line;
}

std::string MomentShort(const MomentNumbers& n, Language language) {
  if (!n.T) return {};
  const HostWords& words = WordsOf(language);
  std::string line = std::string(kTheta) + " = " + Decimal(n.theta.value_or(*n.T), language) +
                     "\xC2\xB0";
  if (n.centre) line += std::string(", ") + words.centre + " " + Pair(*n.centre, language);
  if (n.centreOnRod && n.I) {
    line += std::string(", ") + words.centreOnRod + " " + Pair(*n.I, language);
  }
  if (n.P) line += ", P " + Pair(*n.P, language);
  return line;
}

std::string MomentShortCp437(const MomentNumbers& n, Language language, std::size_t columns) {
  const std::string utf8 = MomentShort(n, language);
  std::string bytes;
  for (std::size_t at = 0; at < utf8.size() && bytes.size() < columns;) {
    const std::optional<Utf8Char> ch = DecodeUtf8(utf8, at);
    const char32_t code = ch && ch->code == U'\u03B8' ? U'\u0398' : ch ? ch->code : 0;
    const std::optional<std::uint8_t> byte = ch ? Cp437FromCodePoint(code) : std::nullopt;
    bytes += byte ? static_cast<char>(*byte) : '?';
    at += ch ? ch->length : 1;
  }
  return bytes;
}

std::vector<std::string> MomentLines(const MomentNumbers& n, Language language) {
  const HostWords& words = WordsOf(language);
  std::vector<std::string> lines;
  const auto add = [&lines](std::string name, const std::string& value) {
    lines.push_back(std::move(name) + " " + value);
  };
  const auto degrees = [language](float v) { return Decimal(v, language) + "\xC2\xB0"; };
  if (n.theta) add(std::string(kTheta) + " =", degrees(*n.theta));
  if (n.T) add(std::string(words.parameter) + " =", degrees(*n.T));
  if (n.A) add("A =", Pair(*n.A, language));
  if (n.B) add("B =", Pair(*n.B, language));
  if (n.I) {
    const bool onRod = n.frame == MotionFrame::Rod;
    add(std::string(onRod ? words.centreOnRod : words.centre) + " =", Pair(*n.I, language));
  }
  if (n.centreOnRod) add(std::string(words.storedPoint) + " =", Pair(*n.centreOnRod, language));
  if (n.P) add("P =", Pair(*n.P, language));
  if (n.speedA) add("|vA| =", Decimal(*n.speedA, language));
  if (n.speedB) add("|vB| =", Decimal(*n.speedB, language));
  if (n.speedP) add("|vP| =", Decimal(*n.speedP, language));
  if (n.halfAxes) add(std::string(words.halfAxes) + " =", Pair(*n.halfAxes, language));
  if (n.L) add("L =", Decimal(*n.L, language));
  if (n.ANG) add("ANG =", degrees(*n.ANG));
  if (n.AP) add("AP =", Decimal(*n.AP, language));
  if (n.CP) add("CP =", Decimal(*n.CP, language));
  return lines;
}

std::string ThetaDefinition(const MomentNumbers& n, Language language) {
  if (!n.theta) return {};
  const bool atEnd = n.point.stage == Stage::End;
  return Filled(WordsOf(language).thetaDefinition, {kTheta, atEnd ? "ANG" : "ANG + T"});
}

std::string MomentLegend(const MomentNumbers& n, Language language) {
  if (!n.theta || !n.frame) return {};
  // The legend's parts, each with θ as {1}.
  const HostWords& w = WordsOf(language);
  const bool onRod = n.frame == MotionFrame::Rod;
  const std::string legend = std::string(w.legendAngle) + (onRod ? w.legendAsDrawn : w.legendEnds) +
                             (n.point.stage == Stage::End ? w.legendAtEnd : w.legendSweeping) +
                             (onRod ? w.legendRodFrame : w.legendGuidesFrame) + w.legendUnits +
                             (onRod ? w.legendStoredPoint : "") + w.legendSpeeds +
                             (n.speedP ? w.legendPoint : "");
  return Filled(legend, {kTheta});
}

std::string TruePathSentence(const MomentNumbers& n, Language language) {
  const HostWords& words = WordsOf(language);
  if (!n.AP || !n.L || !n.CP) return words.truePathLater;
  const auto d = [language](float v) { return Decimal(v, language); };
  return Filled(words.truePath, {d(*n.AP), d(*n.L - *n.AP), d(*n.L - *n.CP), d(*n.CP)});
}

}  // namespace vuk
