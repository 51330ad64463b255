// The program's lines on standard error, "vuk: ...": every one of them goes through here, so
// that a name or an argument quoted in it can never put a control byte on the terminal (an
// escape sequence that sets its title, say).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vuk {

// `text` with every control byte (C0, DEL, C1), every byte of a bidirectional control (which
// would turn the rest of the line around: U+202E and the like) and every byte that is not
// part of valid UTF-8 as \xNN; the rest (printable ASCII, valid UTF-8 such as "è") as it is.
std::string Escaped(std::string_view text);

// A value quoted in a line: its first kShortenedLength characters, then "…" when it is longer.
inline constexpr std::size_t kShortenedLength = 40;
std::string Shortened(std::string_view value);

// Writes "vuk: " + Escaped(line) + "\n" to standard error.
void Say(std::string_view line);

}  // namespace vuk
