// Tests of the code page 437 table (every byte, known characters, characters without a
// byte) and of the UTF-8 decoder and encoder (valid, invalid, every length).
#include "platform/common/keys/cp437.h"

#include <gtest/gtest.h>

#include <string>

namespace vuk {
namespace {

// Going back to the same byte for all 256 values also proves that no two bytes share a character:
// a shared one could lead back to only one of them.
TEST(Cp437, EveryByteRoundTripsThroughItsCharacter) {
  // The counter is an int because a std::uint8_t would wrap from 255 to 0 and the loop would never
  // end.
  for (int b = 0; b < 256; ++b) {
    const char32_t code = CodePointOfCp437(static_cast<std::uint8_t>(b));
    EXPECT_EQ(Cp437FromCodePoint(code), std::optional<std::uint8_t>(b)) << "byte " << b;
  }
}

TEST(Cp437, KnownCharacters) {
  const struct {
    char32_t code;
    int byte;
  } cases[] = {
      {U'A', 0x41}, {U'\x7F', 0x7F}, {U'Ç', 0x80}, {U'è', 0x8A}, {U'à', 0x85},
      {U'ì', 0x8D}, {U'ò', 0x95},    {U'ù', 0x97}, {U'é', 0x82}, {U'₧', 0x9E},
      {U'░', 0xB0}, {U'█', 0xDB},    {U'▄', 0xDC}, {U'α', 0xE0}, {U'ß', 0xE1},
      {U'µ', 0xE6}, {U'²', 0xFD},    {U'■', 0xFE}, {U'\u00A0', 0xFF},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Cp437FromCodePoint(c.code), std::optional<std::uint8_t>(c.byte))
        << "U+" << std::hex << static_cast<unsigned>(c.code);
  }
}

// U+00C0 has no byte although its small letter U+00E0 has one, 0x85: the lookup must not fold
// case.
TEST(Cp437, CharactersWithoutAByte) {
  for (char32_t code : {U'☺', U'€', U'\u0100', U'\u00C0', U'😀'}) {
    EXPECT_EQ(Cp437FromCodePoint(code), std::nullopt)
        << "U+" << std::hex << static_cast<unsigned>(code);
  }
}

TEST(Utf8, DecodesValidSequences) {
  const struct {
    std::string bytes;
    char32_t code;
  } cases[] = {
      {"A", U'A'},
      {"\xC3\xA8", U'è'},
      {"\xE2\x82\xAC", U'€'},
      {"\xF0\x9F\x98\x80", U'😀'},
      {"\xF4\x8F\xBF\xBF", U'\U0010FFFF'},
  };
  for (const auto& c : cases) {
    // The x makes decoding start inside the text, and the y must stay out of the length: C3 A8
    // gives a text of 4 bytes and a length of 2.
    const std::string text = "x" + c.bytes + "y";
    const auto decoded = DecodeUtf8(text, 1);
    ASSERT_TRUE(decoded.has_value()) << c.bytes;
    EXPECT_EQ(decoded->code, c.code);
    EXPECT_EQ(decoded->length, c.bytes.size());
  }
}

// Some cases have well-formed bits but a forbidden value: F0 8F BF BF would carry U+FFFF, which
// fits in three bytes, ED A0 80 the surrogate U+D800, and F4 90 80 80 the value 0x110000.
TEST(Utf8, RejectsInvalidSequences) {
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"stray continuation", "\x80"},    {"truncated at the end", "\xC3"},
      {"truncated 3-byte", "\xE2\x82"},  {"bad continuation", "\xC3\x41"},
      {"overlong 2-byte", "\xC0\x80"},   {"overlong 3-byte", "\xE0\x80\x80"},
      {"overlong 4-byte", "\xF0\x8F\xBF\xBF"}, {"surrogate", "\xED\xA0\x80"},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80"}, {"5-byte lead", "\xF8\x88\x80\x80\x80"},
      {"byte FF", "\xFF"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DecodeUtf8(c.bytes, 0).has_value(), false) << c.what;
  }
}

TEST(Utf8, EncodingRoundTripsAtEveryLengthBoundary) {
  // The codes pair the last of one length with the first of the next, such as U+07FF in two bytes
  // and U+0800 in three.
  for (char32_t code : {U'\0', U'\x7F', U'\x80', U'\u07FF', U'\u0800', U'\uFFFF',
                        U'\U00010000', U'\U0010FFFF'}) {
    // A fresh string for each code, since AppendUtf8 adds to what is there and decoding at 0 would
    // read the first code again.
    std::string bytes;
    AppendUtf8(code, bytes);
    const auto decoded = DecodeUtf8(bytes, 0);
    ASSERT_TRUE(decoded.has_value()) << static_cast<unsigned>(code);
    EXPECT_EQ(decoded->code, code);
    EXPECT_EQ(decoded->length, bytes.size());
  }
}

}  // namespace
}  // namespace vuk
