// Values of command-line options and page parameters, read as the user typed them: decimal
// numbers only (no hexadecimal, no octal), nothing empty, texts of any length scanned once in
// constant stack, and the one-line refusals that quote them. No Qt, no exceptions, no regex.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace umbro::console {

// Longest number text taken; a longer one is refused as outside the range.
inline constexpr std::size_t MostNumberCharacters = 64;
// Characters of a value a message quotes before it shortens it with "...".
inline constexpr std::size_t MostQuotedCharacters = 40;

enum class ValueStatus { Read, NotANumber, OutOfRange };

// Reads a real: an optional sign, digits with an optional point and fraction (a digit at
// least), an optional exponent e/E with sign and digits; with `commaAsPoint` a comma may
// stand for the point. Nothing else, no blanks. OutOfRange outside least..most (both
// included) or for more than MostNumberCharacters characters.
ValueStatus ReadReal(std::string_view text, long double least, long double most, long double& value,
                     bool commaAsPoint = false);

// Reads a whole number: an optional sign and decimal digits, leading zeros included
// ("010" is ten). OutOfRange outside least..most.
ValueStatus ReadWhole(std::string_view text, std::int64_t least, std::int64_t most, std::int64_t& value);

// The value as a message quotes it: in double quotes, control characters and the quote and
// backslash escaped (\n, \t, \", \\, \xNN), cut after MostQuotedCharacters with "...".
std::string QuotedValue(std::string_view text);

// A message made one line: control characters escaped as in QuotedValue, cut after
// MostMessageCharacters with "...".
inline constexpr std::size_t MostMessageCharacters = 240;
std::string OneLine(std::string_view message);

// What the console can draw of a UTF-8 text: each letter of Latin-1 as its byte, every other
// letter (and every byte that is no UTF-8) as the one visible substitute '?'.
inline constexpr char ConsoleSubstitute = '?';
std::string Latin1Text(std::string_view utf8);
// The console's Latin-1 text as UTF-8 (every byte is the letter of its code).
std::string Utf8OfLatin1(std::string_view latin1);

// The first option of `arguments` (the program's arguments after its name) that takes a
// value but is given none: it stands last, or the next argument is itself an option
// ("--days --events"). `valueOptions` and `flags` are the option names as typed ("--days");
// a value of the form --name=value is its own. One line "--days needs a value", or empty.
std::string MissingValueRefusal(const std::vector<std::string>& arguments, const std::vector<std::string>& valueOptions,
                                const std::vector<std::string>& flags);

// One line refusing an option's value: `--count "010x": expected 1 to 1000000`.
std::string Refusal(std::string_view option, std::string_view text, std::string_view expected);

}  // namespace umbro::console
