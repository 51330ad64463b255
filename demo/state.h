// The shared state of the demonstration: every variable a single under its own name, the four
// point stores and the key text, all zero or empty at the start of a run.
#pragma once

#include <string>

#include "display/arithmetic.h"

namespace vuk {

// The stores hold 32768 entries: every sweep the STEP prompt suggests fits whole, and a count
// that passes 32767 already stops in the subscript conversion ("Overflow").
constexpr int kStoreSize = 32768;
using PointStore = SingleArray<kStoreSize>;

extern Single PG, X0, Y0, YA, XB, STEP, L, ANG, T, AY, BX, YS, XS, XE, YE, N1, XR, YR, I, XC,
    YC, APMAX, AP, CP, N2, XP, YP;
extern PointStore X1, Y1, X2, Y2;
extern std::string LASTKEY;

// Every variable by name, in the order of first use (for the state file and for tests).
struct NamedSingle {
  const char* name;
  Single* variable;
};
extern const NamedSingle kSharedSingles[27];

// Back to the start values: every number 0, every store 0, LASTKEY empty.
void ResetSharedState();

}  // namespace vuk
