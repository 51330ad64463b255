#include "platform/common/command_line/say.h"

#include <cstdio>

#include "platform/common/keys/cp437.h"

namespace vuk {
namespace {

void Hex(std::string& out, unsigned char b) {
  static const char kHex[] = "0123456789ABCDEF";
  out += {'\\', 'x', kHex[b >> 4], kHex[b & 15]};
}

// The marks and controls that set the direction of the text after them.
bool Bidirectional(char32_t code) {
  return code == 0x061C || code == 0x200E || code == 0x200F || (code >= 0x202A && code <= 0x202E) ||
         (code >= 0x2066 && code <= 0x2069);
}

// The length of the valid UTF-8 sequence of a printable character at the start of `text`,
// or 0 (a stray or overlong byte, a surrogate, a C1 control, beyond U+10FFFF).
std::size_t PrintableSequence(std::string_view text) {
  const auto b0 = static_cast<unsigned char>(text[0]);
  std::size_t length = 0;
  char32_t code = 0;
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    length = 2, code = b0 & 0x1F;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    length = 3, code = b0 & 0x0F;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    length = 4, code = b0 & 0x07;
  } else {
    return 0;
  }
  if (text.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    const auto b = static_cast<unsigned char>(text[i]);
    if ((b & 0xC0) != 0x80) return 0;
    code = (code << 6) | (b & 0x3F);
  }
  const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < least[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF) ||
      code < 0xA0 || Bidirectional(code)) {
    return 0;
  }
  return length;
}

}  // namespace

std::string Escaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    if (b >= 0x20 && b < 0x7F) {
      out.push_back(static_cast<char>(b));
      ++i;
    } else if (const std::size_t n = b >= 0x80 ? PrintableSequence(text.substr(i)) : 0; n > 0) {
      out.append(text.substr(i, n));
      i += n;
    } else {
      Hex(out, b);
      ++i;
    }
  }
  return out;
}

std::string Shortened(std::string_view value) { return FirstCharacters(value, kShortenedLength); }

void Say(std::string_view line) {
  const std::string text = "vuk: " + Escaped(line) + "\n";
  std::fputs(text.c_str(), stderr);
}

}  // namespace vuk
