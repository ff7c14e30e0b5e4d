#pragma once
// The text of a value in the save file. The game has always written its saves in one
// invariant form, whatever the device's language: whole numbers in plain decimal, bools
// as "true"/"false", floats as the shortest text that reads back to the same 32-bit
// value, with "." and, for very small or very large magnitudes, an "E" exponent with its
// sign and at least two digits (1E-07, 3.4028235E+38), and "INF", "-INF", "-0", "NaN".
// Reading is as forgiving as the files it must accept: blanks around the value, a leading
// sign, bools in any letter case, floats with or without an exponent.
#include <optional>
#include <string>
#include <string_view>

namespace game {

std::string IntText(int value);
std::string BoolText(bool value);
std::string FloatText(float value);

// Nothing when the text is not a value of the kind (or an int out of range).
std::optional<int> ReadIntText(std::string_view text);
std::optional<bool> ReadBoolText(std::string_view text);
// A float beyond the 32-bit range, or one that would round to zero, is not read as one.
std::optional<float> ReadFloatText(std::string_view text);

}  // namespace game
