// The checked operations of the program's arithmetic. Every result is exact long double
// arithmetic on the operands; a fault met on the way travels with the value to its store.
#include "display/arithmetic.h"

#include <cmath>

#include "display/termination.h"

namespace vuk {

using arithmetic_detail::Combine;

const char* FaultMessage(Fault fault) {
  switch (fault) {
    case Fault::None: return "";
    case Fault::DivisionByZero: return "Division by zero";
    case Fault::Overflow: return "Overflow";
    case Fault::IllegalFunctionCall: return "Illegal function call";
  }
  return "";
}

Ext ATN(Ext x) { return Ext::Raw(std::atan(x.v), x.fault); }

Ext SQR(Ext x) {
  if (x.fault == Fault::None && x.v < 0) return Ext::Raw(0, Fault::IllegalFunctionCall);
  return Ext::Raw(std::sqrt(x.v), x.fault);
}

Ext INT(Ext x) { return Ext::Raw(std::floor(x.v), x.fault); }

Ext Power(Ext a, Ext b) {
  if (b.fault == Fault::None && b.v == 2) return a * a;  // exact for a single's 24 bits
  return Combine(std::pow(a.v, b.v), a, b);
}

// Kept from the start: a NaN angle, which no angle equals, not even a NaN.
arithmetic_detail::SinCos arithmetic_detail::sinCosKept[kSinCosKept] = {
    {NAN, 0, 0}, {NAN, 0, 0}, {NAN, 0, 0}, {NAN, 0, 0}};

const arithmetic_detail::SinCos& arithmetic_detail::NewSinCos(long double angle) {
  static int next = 0;
  SinCos& k = sinCosKept[next];
  next = (next + 1) % kSinCosKept;
  k.angle = angle;
  sincosl(angle, &k.sin, &k.cos);
  return k;
}

void arithmetic_detail::StopRounding(Ext e, Where where) {
  StopWithError(e.fault != Fault::None ? FaultMessage(e.fault) : "Overflow", where);
}

int Index16(Single s, Where where) {
  const float r = std::nearbyint(s.value());  // halves to even in the default rounding mode
  if (!(r >= -32768.0f && r <= 32767.0f)) StopWithError("Overflow", where);
  return static_cast<int>(r);
}

void StopOnBadSubscript(Where where) { StopWithError("Subscript out of range", where); }

}  // namespace vuk
