#pragma once
// Text that came from outside the game (a level, a script, a console line) as it may be
// echoed into an error: one line, safe to print on a terminal, whole even past a NUL.
#include <string>
#include <string_view>

namespace engine {

// Whether the bytes are well-formed UTF-8 (no overlong forms, surrogates or code points
// past U+10FFFF).
bool IsUtf8(std::string_view text);

// Control characters (C0, DEL and C1) and bytes that are not UTF-8 become \xHH, so that no
// escape sequence reaches the terminal and no NUL cuts the message short; \n, \t and \r
// read as themselves. Backslashes are kept as they are, so that escaping a message twice
// changes nothing and it is safe to escape whole messages built of escaped parts.
std::string Printable(std::string_view text);

// How much of an outside value a message quotes: enough to recognise it, not a wall of text.
inline constexpr size_t kExcerptBytes = 64;

// Printable, cut after `limit` bytes (never inside a character) for a value a message quotes:
// a cut value ends with "... (N bytes)", N the whole value's length, so a 10 MB attribute
// does not flood the log and nobody takes the excerpt for the whole.
std::string Excerpt(std::string_view text, size_t limit = kExcerptBytes);

}  // namespace engine
