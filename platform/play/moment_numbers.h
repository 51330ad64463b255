// The numbers of a moment of the lesson, read from the program's shared state without
// changing it: the angle T, the rod's ends A and B, the instantaneous centre (in the world
// frame in the fixed-centrode sweep, in the rod's frame in the moving-centrode sweep), the
// point P and its path's half-axes in the ellipsograph, and L, ANG and CP once known; and
// the lines that say them, in Italian (decimal commas) or in English.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/play/lesson_status.h"

namespace vuk {

// A point of the world frame: the origin at the crossing of the guides, y upwards, in pixels.
struct WorldPoint {
  float x = 0, y = 0;
  bool operator==(const WorldPoint&) const = default;
};

struct MomentNumbers {
  LessonPoint point;
  std::optional<float> L, ANG, AP, CP;    // ANG in degrees
  std::optional<float> T;                 // in degrees
  std::optional<WorldPoint> A, B;         // the rod's ends
  std::optional<WorldPoint> centre;       // base: the instantaneous centre
  std::optional<WorldPoint> centreOnRod;  // rulletta: the instantaneous centre in the rod's
                                          // frame (the rod held where it was entered)
  std::optional<WorldPoint> P;            // Ellissografo: the point of the path
  std::optional<WorldPoint> halfAxes;     // of the path: L - CP across, CP upwards
};

// The numbers at `point`, computed as the program computes them for the position at the
// current T (in a sweep's key wait they are the values it has just stored).
MomentNumbers ReadMomentNumbers(const LessonPoint& point);

// "base 12/126: T = 48,2°, centro istantaneo (139,3; 156,2)": where the lesson is and the
// numbers that matter most there; empty before the first sweep.
std::string MomentLine(const MomentNumbers& numbers, Language language);
// The numbers of MomentLine alone: "T = 48,2°, centro istantaneo (139,3; 156,2)".
std::string MomentShort(const MomentNumbers& numbers, Language language);
// MomentShort in code page 437 bytes, for text drawn with the program's own font, cut to
// `columns` characters; a character with no byte there shows as '?'.
std::string MomentShortCp437(const MomentNumbers& numbers, Language language,
                             std::size_t columns);
// Every number of the moment, one "name value" line each.
std::vector<std::string> MomentLines(const MomentNumbers& numbers, Language language);

// What the true path of P is beside the drawn one, in one sentence: "traccia vera di P
// (arancione): semiassi AP = 100,0 e L − AP = 108,8; la traccia ciano ha L − CP = 113,0 e
// CP = 95,8 (CP = AP·cos ANG, presa con la fase T)"; before AP is known, that it comes then.
std::string TruePathSentence(const MomentNumbers& numbers, Language language);

// A number with one decimal, a comma in Italian ("-0" shown as "0").
std::string Decimal(float value, Language language);

}  // namespace vuk
