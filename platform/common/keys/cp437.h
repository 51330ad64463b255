// Text encodings at the edge of the program: UTF-8 from the outside world (key scripts, text
// typed into a window) and the code page 437 bytes the core works in.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vuk {

// The code page 437 byte of a Unicode character: the same value for U+0000 to U+007F, the
// table's byte for the 128 upper characters, nothing for any other character.
std::optional<std::uint8_t> Cp437FromCodePoint(char32_t code);

// The Unicode character a code page 437 byte stands for (the inverse of the above).
char32_t CodePointOfCp437(std::uint8_t byte);

// One character decoded from UTF-8 and the number of bytes it took.
struct Utf8Char {
  char32_t code;
  std::size_t length;
};

// The character that starts at byte `offset` of `text` (offset < text.size()), or nothing
// when the bytes there are no valid UTF-8: a stray continuation byte, a truncated, overlong
// or surrogate sequence, or a value beyond U+10FFFF.
std::optional<Utf8Char> DecodeUtf8(std::string_view text, std::size_t offset);

// The character the program's font shows for `code` where code page 437 lacks it: θ as Θ,
// the minus sign and the dashes as '-', the curly quotes as straight ones; any other
// character as itself.
char32_t Cp437StandIn(char32_t code);

// `utf8` in code page 437 bytes, for text drawn with the program's own font, cut to `columns`
// characters; a character with no byte there, or a broken sequence, shows as '?'.
std::string Cp437OfUtf8(std::string_view utf8, std::size_t columns);

// Appends the UTF-8 bytes of `code` (a Unicode scalar value) to `out`.
void AppendUtf8(char32_t code, std::string& out);

// The first `most` characters of UTF-8 `text` (a character starts at every byte but a
// continuation byte), then "…" when it has more: a value quoted in a line.
std::string FirstCharacters(std::string_view text, std::size_t most);

}  // namespace vuk
