// The storage of the shared state and its reset; the meaning of each variable is told where
// the phases set and read it.
#include "demo/state.h"

namespace vuk {

Single PG, X0, Y0, YA, XB, STEP, L, ANG, T, AY, BX, YS, XS, XE, YE, N1, XR, YR, I, XC, YC, APMAX,
    AP, CP, N2, XP, YP;
PointStore X1, Y1, X2, Y2;
std::string LASTKEY;

const NamedSingle kSharedSingles[27] = {
    {"PG", &PG},   {"X0", &X0},       {"Y0", &Y0}, {"YA", &YA}, {"XB", &XB}, {"STEP", &STEP},
    {"L", &L},     {"ANG", &ANG},     {"T", &T},   {"AY", &AY}, {"BX", &BX}, {"YS", &YS},
    {"XS", &XS},   {"XE", &XE},       {"YE", &YE}, {"N1", &N1}, {"XR", &XR}, {"YR", &YR},
    {"I", &I},     {"XC", &XC},       {"YC", &YC}, {"APMAX", &APMAX},        {"AP", &AP},
    {"CP", &CP},   {"N2", &N2},       {"XP", &XP}, {"YP", &YP},
};

void ResetSharedState() {
  for (const NamedSingle& s : kSharedSingles) *s.variable = Single();
  for (PointStore* store : {&X1, &Y1, &X2, &Y2}) store->Clear();
  LASTKEY.clear();
}

}  // namespace vuk
