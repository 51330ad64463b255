#include "display/conversion.h"

#include <locale.h>

#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "display/entry.h"

namespace vuk {
namespace {

constexpr bool IsBlank(char c) { return c == ' ' || c == '\t'; }
constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }
constexpr bool IsSign(char c) { return c == '+' || c == '-'; }
constexpr bool IsExponentLetter(char c) { return c == 'E' || c == 'e' || c == 'D' || c == 'd'; }
constexpr bool IsTypeMark(char c) { return c == '!' || c == '#' || c == '%' || c == '&'; }

// 16-bit whole numbers after &H, &O or &.
constexpr unsigned kLargestWhole = 0xFFFF;
constexpr unsigned kNegativeFrom = 0x8000;  // from here on a whole number reads as negative

// The characters of the line with blanks and tabs skipped, one at a time. It also knows
// whether a blank stood right before the current character: a type mark must not have one.
class Reader {
 public:
  explicit Reader(std::string_view line) : line_(line) { SkipBlanks(); }

  bool AtEnd() const { return next_ == line_.size(); }
  // The current character, or NUL at the end (which no test below accepts).
  char Peek() const { return AtEnd() ? '\0' : line_[next_]; }
  bool BlankBefore() const { return blankBefore_; }
  char Take() {
    const char c = line_[next_++];
    SkipBlanks();
    return c;
  }

 private:
  void SkipBlanks() {
    blankBefore_ = false;
    while (!AtEnd() && IsBlank(line_[next_])) {
      ++next_;
      blankBefore_ = true;
    }
  }

  std::string_view line_;
  std::size_t next_ = 0;
  bool blankBefore_ = false;
};

// The number as strtod is to read it, in a buffer of its own: strtod then never looks past
// the line, and it sees only characters checked here (no "inf", no "0x", no locale's point).
class NumberText {
 public:
  // False when the number is longer than any line the editor lets through.
  bool Append(char c) {
    if (length_ == kMaxLineLength) return false;
    text_[length_++] = c;
    text_[length_] = '\0';
    return true;
  }
  const char* c_str() const { return text_; }

 private:
  char text_[kMaxLineLength + 1] = {};
  int length_ = 0;
};

// A type mark directly after the number, if there is one.
char TakeTypeMark(Reader& in) {
  if (in.AtEnd() || in.BlankBefore() || !IsTypeMark(in.Peek())) return '\0';
  return in.Take();
}

// The decimal text rounded to the nearest double. strtod is correctly rounded; it runs
// under the "C" locale, so the point is '.' whatever locale the user has chosen.
double ReadDecimal(const NumberText& number) {
  static const locale_t kCLocale = newlocale(LC_ALL_MASK, "C", locale_t(0));
  if (kCLocale == locale_t(0)) {  // the "C" locale always exists: only memory can be short
    throw std::runtime_error("the \"C\" locale cannot be made for reading numbers");
  }
  const locale_t previous = uselocale(kCLocale);
  const double value = std::strtod(number.c_str(), nullptr);
  uselocale(previous);
  return value;
}

Conversion Fails(ConversionStatus status) { return Conversion{status, 0.0f}; }

// A whole number after &H (hexadecimal), &O or & (octal), taken as a 16-bit value: &HFFFF
// and &O177777 are the largest, 8000 hex and above read as negative (&HFFFF is -1), and a
// value above FFFF hex is "Overflow". No sign may stand before the &, and no digits give 0.
// The type marks may follow; none of them changes the value.
Conversion ConvertWhole(Reader& in) {
  in.Take();  // the &
  unsigned base = 8;
  if (in.Peek() == 'H' || in.Peek() == 'h') {
    base = 16;
    in.Take();
  } else if (in.Peek() == 'O' || in.Peek() == 'o') {
    in.Take();
  }
  unsigned value = 0;
  bool overflow = false;
  for (;;) {
    const char c = in.Peek();
    unsigned digit = base;
    if (IsDigit(c)) digit = static_cast<unsigned>(c - '0');
    else if (c >= 'A' && c <= 'F') digit = static_cast<unsigned>(c - 'A' + 10);
    else if (c >= 'a' && c <= 'f') digit = static_cast<unsigned>(c - 'a' + 10);
    if (digit >= base) break;
    in.Take();
    value = value * base + digit;
    if (value > kLargestWhole) {
      overflow = true;
      value = 0;  // keeps the sum small while the rest of the digits are checked
    }
  }
  TakeTypeMark(in);
  if (!in.AtEnd()) return Fails(ConversionStatus::NotANumber);
  if (overflow) return Fails(ConversionStatus::Overflow);
  const int whole = value >= kNegativeFrom ? static_cast<int>(value) - 0x10000 : static_cast<int>(value);
  return Conversion{ConversionStatus::Ok, static_cast<float>(whole)};
}

}  // namespace

Conversion ConvertLine(std::string_view line) {
  Reader in(line);
  if (in.Peek() == '&') return ConvertWhole(in);

  NumberText number;
  bool room = true;
  if (IsSign(in.Peek())) room = number.Append(in.Take());
  bool point = false, digits = false;
  while (IsDigit(in.Peek()) || (in.Peek() == '.' && !point)) {
    const char c = in.Take();
    point = point || c == '.';
    digits = digits || c != '.';
    room = room && number.Append(c);
  }
  bool exponent = false;
  if (IsExponentLetter(in.Peek())) {
    in.Take();
    exponent = true;
    // The exponent goes into the text only with its digits: "1E" and "1E-" are 1E0. Its sign
    // only where one was typed, so that the text is never longer than the number typed.
    char sign = '\0';
    if (IsSign(in.Peek())) sign = in.Take();
    bool first = true;
    while (IsDigit(in.Peek())) {
      if (first) room = room && number.Append('e') && (sign == '\0' || number.Append(sign));
      first = false;
      const char digit = in.Take();  // taken even when the text is full: the loop must end
      room = room && number.Append(digit);
    }
  }
  const char mark = TakeTypeMark(in);
  if (!in.AtEnd() || !room) return Fails(ConversionStatus::NotANumber);

  const bool whole = mark == '%' || mark == '&';
  if (whole && (point || exponent)) return Fails(ConversionStatus::TypeMismatch);
  // No digits before the exponent ("", "-", ".", "E5"): the value is 0.
  double value = digits ? ReadDecimal(number) : 0.0;
  if (mark == '%' && !(value >= -32768.0 && value <= 32767.0))
    return Fails(ConversionStatus::TypeMismatch);
  if (whole) value += 0.0;  // a whole number has no -0
  const float single = static_cast<float>(value);  // the second rounding, to nearest
  if (std::isinf(single)) return Fails(ConversionStatus::Overflow);
  return Conversion{ConversionStatus::Ok, single};
}

}  // namespace vuk
