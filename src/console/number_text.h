// Number conversions of the console's prompts and status lines: the classic Pascal-style
// readers and the fixed-width writer. Plain C++, no Qt, so they can be fuzzed on their own.
#pragma once

#include <cstdint>
#include <string>

namespace umbro::console {

// Result of a conversion: the value and the 1-based position of the first character
// that does not fit the number's syntax (0 means the whole text converted).
template <typename T>
struct ParseResult {
  T Value{};
  std::int32_t ErrorPosition = 0;
};

// Reads a 32-bit signed integer: leading blanks, an optional sign, then decimal digits or
// hexadecimal digits after "$", "x", "X", "0x" or "0X"; the whole text must be used.
// A magnitude beyond the 32-bit signed range fails at the digit that overflows it.
// An empty text fails at position 1.
ParseResult<std::int32_t> ParseInt(const std::string& text);
void ParseInt(const std::string& text, std::int32_t& value, std::int32_t& errorPosition);

// Reads an extended-precision real: leading blanks, an optional sign, digits with an
// optional "." and fraction (at least one digit in all), an optional exponent "e"/"E"
// with optional sign and digits. Always "." as the decimal point, whatever the locale.
// A value beyond the range of long double fails (never infinity); an underflow gives 0.
ParseResult<long double> ParseReal(const std::string& text);
void ParseReal(const std::string& text, long double& value, std::int32_t& errorPosition);

// Writes value in the field that format w.d describes: w the integer part of format,
// d its first decimal (rounded). d > 0: fixed point with d decimals, right-aligned in
// w + d + 2 characters; otherwise the value rounded half-to-even to an integer,
// right-aligned in w characters. The field grows when the number needs more room.
// Examples: (7, 2) -> " 7", (12.5, 2.2) -> " 12.50", (45.67, 2.1) -> " 45.7".
std::string FormatReal(long double value, long double format);

}  // namespace umbro::console
