// The program's arithmetic: single-precision variables, expressions carried in 80-bit long
// double, each failure (division by zero, invalid operation, overflow) checked explicitly.
// A failure is carried inside the expression and reported where the value is stored.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <compare>
#include <cstdint>

namespace vuk {

// The place of a statement in the source, taken at the call site through default arguments,
// so a failing statement is named without any bookkeeping by the caller.
struct Where {
  const char* file;
  unsigned line;
  constexpr Where(const char* f = __builtin_FILE(), unsigned l = __builtin_LINE())
      : file(f), line(l) {}
};

enum class Fault : std::uint8_t { None, DivisionByZero, Overflow, IllegalFunctionCall };

// The message under which a fault stops the program; empty for Fault::None.
const char* FaultMessage(Fault fault);

// A variable of the program: an IEEE single. It has no arithmetic of its own; every
// expression over singles is an Ext, stored back only through Let (or a service).
class Single {
 public:
  constexpr Single() = default;
  constexpr Single(int v) : v_(static_cast<float>(v)) {}
  constexpr Single(double v) : v_(static_cast<float>(v)) {}  // constants with a point
  static constexpr Single Of(float f) {
    Single s;
    s.v_ = f;
    return s;
  }
  constexpr float value() const { return v_; }

  friend constexpr bool operator==(Single a, Single b) { return a.v_ == b.v_; }
  friend constexpr std::partial_ordering operator<=>(Single a, Single b) { return a.v_ <=> b.v_; }

 private:
  float v_ = 0.0f;
};

// An expression value: extended precision, with the first fault met on the way.
struct Ext {
  long double v = 0;
  Fault fault = Fault::None;

  constexpr Ext() = default;
  constexpr Ext(Single s) : v(s.value()) {}
  constexpr Ext(int i) : v(i) {}
  constexpr Ext(double d) : v(static_cast<float>(d)) {}  // constants are singles
  static constexpr Ext Raw(long double value, Fault f = Fault::None) {
    Ext e;
    e.v = value;
    e.fault = f;
    return e;
  }
};

// Inline, below, as are SIN, COS and Round: every position of the sweeps evaluates dozens of
// them, and out of line each would pass its operands through memory.
inline Ext operator+(Ext a, Ext b);
inline Ext operator-(Ext a, Ext b);
inline Ext operator*(Ext a, Ext b);
inline Ext operator/(Ext a, Ext b);
inline Ext operator-(Ext a);

// The functions of the program's formulas.
inline Ext SIN(Ext x);
inline Ext COS(Ext x);
Ext ATN(Ext x);
Ext SQR(Ext x);
Ext INT(Ext x);
Ext Power(Ext a, Ext b);  // a^b; the program uses only b = 2

// Rounds an expression to single as it is stored or handed to a service; stops the program
// with the expression's fault, or with "Overflow" when the value does not fit a single.
inline Single Round(Ext e, Where where = Where());

// Round to a whole number, halves to even, as a subscript: outside -32768..32767 stops with
// "Overflow".
int Index16(Single s, Where where = Where());

// `Let(AY) = COS(ANG + T) * L;` stores the expression in AY, rounded and checked, and names
// this statement if it fails.
class Assignment {
 public:
  Assignment(Single& target, Where where) : target_(target), where_(where) {}
  void operator=(Ext e) { target_ = Round(e, where_); }

 private:
  Single& target_;
  Where where_;
};

inline Assignment Let(Single& target, Where where = Where()) { return Assignment(target, where); }

// A fixed-size array of singles, indexed by a single as the program indexes its stores. It
// notes the lowest entry that operator() hands out, the only way to change one, so that a
// reader that keeps something worked out from the entries (the redraw of a store keeps their
// pixels) learns which of them may have changed since it last looked. Clearing empties only
// the entries ever handed out: a run uses a few hundred of a store's 32768, and emptying all
// four stores whole would write (and fault in) half a megabyte that is still zero.
template <int Size>
class SingleArray {
 public:
  static constexpr int kSize = Size;

  SingleArray() = default;
  // A copy has entries its reader has not seen: all of them count as changed.
  SingleArray(const SingleArray& other) : items_(other.items_), reached_(other.reached_) {}
  SingleArray& operator=(const SingleArray& other) {
    items_ = other.items_;
    reached_ = other.reached_;
    lowestTouched_ = 0;
    reader_ = nullptr;
    return *this;
  }

  Single& operator()(Single index, Where where = Where());
  const Single& at(int i) const { return items_[i]; }
  void Clear() {
    std::fill_n(items_.begin(), reached_, Single());
    reached_ = 0;
    lowestTouched_ = 0;
  }

  // The lowest entry that may have changed since `reader` last called this: Size when none,
  // 0 (all of them) when another reader called last. Starts afresh from here.
  int TakeLowestTouched(const void* reader) {
    const int lowest = reader == reader_ ? lowestTouched_ : 0;
    reader_ = reader;
    lowestTouched_ = Size;
    return lowest;
  }

 private:
  std::array<Single, Size> items_{};
  int reached_ = 0;  // entries from here on have never been handed out, so are still 0
  int lowestTouched_ = 0;
  const void* reader_ = nullptr;
};

[[noreturn]] void StopOnBadSubscript(Where where);

template <int Size>
Single& SingleArray<Size>::operator()(Single index, Where where) {
  int i = Index16(index, where);
  if (i < 0 || i >= Size) StopOnBadSubscript(where);
  if (i < lowestTouched_) lowestTouched_ = i;
  if (i >= reached_) reached_ = i + 1;
  return items_[i];
}

// ---- The inline operations ----

namespace arithmetic_detail {

// The fault of a result: the first operand's, else the second's, else "Overflow" for an
// invalid operation (a NaN).
inline Ext Combine(long double v, Ext a, Ext b) {
  Fault f = a.fault != Fault::None ? a.fault : b.fault;
  if (f == Fault::None && std::isnan(v)) f = Fault::Overflow;
  return Ext::Raw(v, f);
}

// SIN and COS cannot reduce an angle of 2^63 or more.
constexpr long double kLargestAngle = 9223372036854775808.0L;

// The sine and cosine of an angle. A position of the sweeps takes SIN and COS of the same
// few angles (T, ANG + T, ANG) again and again, so the last few pairs are kept; a new angle
// has both worked out in one reduction (sincosl, which gives the bits of sinl and cosl).
struct SinCos {
  long double angle, sin, cos;
};
constexpr int kSinCosKept = 4;
extern SinCos sinCosKept[kSinCosKept];
const SinCos& NewSinCos(long double angle);

inline const SinCos& SinCosOf(long double angle) {
  for (const SinCos& k : sinCosKept)  // the same number, and the same sign for a zero
    if (k.angle == angle && std::signbit(k.angle) == std::signbit(angle)) return k;
  return NewSinCos(angle);
}

// The stop of Round: the expression's fault, or "Overflow". Never returns.
[[noreturn]] void StopRounding(Ext e, Where where);

}  // namespace arithmetic_detail

inline Ext operator+(Ext a, Ext b) { return arithmetic_detail::Combine(a.v + b.v, a, b); }
inline Ext operator-(Ext a, Ext b) { return arithmetic_detail::Combine(a.v - b.v, a, b); }
inline Ext operator*(Ext a, Ext b) { return arithmetic_detail::Combine(a.v * b.v, a, b); }
inline Ext operator-(Ext a) { return Ext::Raw(-a.v, a.fault); }

inline Ext operator/(Ext a, Ext b) {
  if (a.fault == Fault::None && b.fault == Fault::None && b.v == 0)
    return Ext::Raw(0, a.v != 0 ? Fault::DivisionByZero : Fault::Overflow);
  return arithmetic_detail::Combine(a.v / b.v, a, b);
}

inline Ext SIN(Ext x) {
  if (x.fault == Fault::None && std::fabs(x.v) >= arithmetic_detail::kLargestAngle)
    return Ext::Raw(0, Fault::IllegalFunctionCall);
  return Ext::Raw(arithmetic_detail::SinCosOf(x.v).sin, x.fault);
}

inline Ext COS(Ext x) {
  if (x.fault == Fault::None && std::fabs(x.v) >= arithmetic_detail::kLargestAngle)
    return Ext::Raw(0, Fault::IllegalFunctionCall);
  return Ext::Raw(arithmetic_detail::SinCosOf(x.v).cos, x.fault);
}

inline Single Round(Ext e, Where where) {
  const float f = static_cast<float>(e.v);  // one rounding, to nearest
  if (e.fault != Fault::None || std::isnan(e.v) || std::isinf(f)) [[unlikely]]
    arithmetic_detail::StopRounding(e, where);
  return Single::Of(f);
}

}  // namespace vuk
