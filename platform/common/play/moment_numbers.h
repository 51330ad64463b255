// The numbers of a moment of the lesson, read from the program's shared state without
// changing it: the rod's angle theta from the vertical guide as drawn (ANG + T, T being the
// program's sweep parameter), the rod's ends A and B, the instantaneous centre I (in the
// guides' frame, or in the rod's in the moving-centrode sweep, where the white point just
// stored is kept apart: it lies on the moving centrode but not at I), the point P and its
// path's half-axes in the ellipsograph, the speeds |vA|, |vB|, |vP| for the rod turning at
// 1 rad per unit of time, and L, ANG, AP and CP once known; the whole motion's geometry
// (motion_geometry.h) for a host's overlays and exports; and the lines that say them, in
// Italian (decimal commas) or in English, with the legend that defines their names.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/common/play/lesson_status.h"
#include "platform/common/play/motion_geometry.h"

namespace vuk {

// A point of the world frame: the origin at the crossing of the guides, y upwards, in pixels.
struct WorldPoint {
  float x = 0, y = 0;
  bool operator==(const WorldPoint&) const = default;
};

struct MomentNumbers {
  LessonPoint point;
  std::optional<float> L, ANG, AP, CP;    // ANG in degrees
  std::optional<float> T;                 // in degrees: the program's sweep parameter
  std::optional<float> theta;             // in degrees, [0, 360): the rod's angle from the
                                          // vertical guide as drawn, ANG + T (ANG at the end)
  std::optional<WorldPoint> A, B;         // the rod's ends
  std::optional<WorldPoint> centre;       // base: the instantaneous centre
  std::optional<WorldPoint> centreOnRod;  // rulletta: the white point stored at this
                                          // position, in the rod's frame (the rod held where
                                          // it was entered); on the moving centrode, ANG
                                          // round it from I
  std::optional<WorldPoint> I;            // the instantaneous centre of the picture drawn: in
                                          // the rod's frame in the rulletta
  std::optional<WorldPoint> P;            // Ellissografo: the point of the path
  std::optional<WorldPoint> halfAxes;     // of the path: L - CP across, CP upwards
  std::optional<float> speedA, speedB;    // |vA| = IA, |vB| = IB
  std::optional<float> speedP;            // |vP| = IP, P the cyan path's point
  // The geometry of the moment drawn (in a sweep and at the end, where the entered rod is
  // drawn), in the frame it is drawn in: what the numbers above are taken from. MotionAt
  // (`motionInput`, the other frame) gives the same moment seen the other way (I on the rod
  // in the first sweep, say).
  std::optional<Motion> motion;
  std::optional<MotionFrame> frame;
  std::optional<MotionInput> motionInput;
};

// The numbers at `point`, computed as the program computes them for the position at the
// current T (in a sweep's key wait they are the values it has just stored).
MomentNumbers ReadMomentNumbers(const LessonPoint& point);

// "base 12 di 126: θ = 64,9°, centro istantaneo (189,1; 88,5)": where the lesson is and the
// numbers that matter most there; empty before the first sweep.
std::string MomentLine(const MomentNumbers& numbers, Language language);
// The numbers of MomentLine alone: "θ = 64,9°, centro istantaneo (189,1; 88,5)".
std::string MomentShort(const MomentNumbers& numbers, Language language);
// MomentShort in code page 437 bytes, for text drawn with the program's own font, cut to
// `columns` characters; θ is written Θ, the font's nearest; another character with no byte
// there shows as '?'.
std::string MomentShortCp437(const MomentNumbers& numbers, Language language,
                             std::size_t columns);
// Every number of the moment, one "name value" line each.
std::vector<std::string> MomentLines(const MomentNumbers& numbers, Language language);
// θ defined in a few words, for a line that has no room for the legend: "θ: angolo
// dell'asta dalla guida verticale, ANG + T"; empty before the first sweep.
std::string ThetaDefinition(const MomentNumbers& numbers, Language language);
// What the names of the numbers mean, in one sentence for the moment's sweep (θ, T, the
// frame and its origin, the speeds, which P); empty before the first sweep.
std::string MomentLegend(const MomentNumbers& numbers, Language language);

// What the true path of P is beside the drawn one, in one sentence: "traccia vera di P
// (arancione): semiassi AP = 100,0 e L − AP = 108,8; la traccia ciano ha L − CP = 113,0 e
// CP = 95,8 (CP = AP·cos ANG, presa con la fase T)"; before AP is known, that it comes then.
std::string TruePathSentence(const MomentNumbers& numbers, Language language);

// A number with one decimal, a comma in Italian ("-0" shown as "0").
std::string Decimal(float value, Language language);

}  // namespace vuk
