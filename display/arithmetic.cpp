// The checked operations of the program's arithmetic. Every result is exact long double
// arithmetic on the operands; a fault met on the way travels with the value to its store.
#include "display/arithmetic.h"

#include <cmath>

#include "display/termination.h"

namespace vuk {
namespace {

Ext Combine(long double v, Ext a, Ext b) {
  Fault f = a.fault != Fault::None ? a.fault : b.fault;
  if (f == Fault::None && std::isnan(v)) f = Fault::Overflow;  // an invalid operation
  return Ext::Raw(v, f);
}

// SIN and COS cannot reduce an angle of 2^63 or more.
constexpr long double kLargestAngle = 9223372036854775808.0L;

}  // namespace

const char* FaultMessage(Fault fault) {
  switch (fault) {
    case Fault::None: return "";
    case Fault::DivisionByZero: return "Division by zero";
    case Fault::Overflow: return "Overflow";
    case Fault::IllegalFunctionCall: return "Illegal function call";
  }
  return "";
}

Ext operator+(Ext a, Ext b) { return Combine(a.v + b.v, a, b); }
Ext operator-(Ext a, Ext b) { return Combine(a.v - b.v, a, b); }
Ext operator*(Ext a, Ext b) { return Combine(a.v * b.v, a, b); }
Ext operator-(Ext a) { return Ext::Raw(-a.v, a.fault); }

Ext operator/(Ext a, Ext b) {
  if (a.fault == Fault::None && b.fault == Fault::None && b.v == 0)
    return Ext::Raw(0, a.v != 0 ? Fault::DivisionByZero : Fault::Overflow);
  return Combine(a.v / b.v, a, b);
}

Ext SIN(Ext x) {
  if (x.fault == Fault::None && std::fabs(x.v) >= kLargestAngle)
    return Ext::Raw(0, Fault::IllegalFunctionCall);
  return Ext::Raw(std::sin(x.v), x.fault);
}

Ext COS(Ext x) {
  if (x.fault == Fault::None && std::fabs(x.v) >= kLargestAngle)
    return Ext::Raw(0, Fault::IllegalFunctionCall);
  return Ext::Raw(std::cos(x.v), x.fault);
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

Single Round(Ext e, Where where) {
  if (e.fault != Fault::None) StopWithError(FaultMessage(e.fault), where);
  const float f = static_cast<float>(e.v);  // one rounding, to nearest
  if (std::isnan(e.v) || std::isinf(f)) StopWithError("Overflow", where);
  return Single::Of(f);
}

int Index16(Single s, Where where) {
  const float r = std::nearbyint(s.value());  // halves to even in the default rounding mode
  if (!(r >= -32768.0f && r <= 32767.0f)) StopWithError("Overflow", where);
  return static_cast<int>(r);
}

void StopOnBadSubscript(Where where) { StopWithError("Subscript out of range", where); }

}  // namespace vuk
