/*
 * Reads numbers given as option values and builds the one-line messages that refuse bad ones. The
 * readers check the form of the whole text first, then its length and bounds, so malformed input
 * and a number out of range get different results. Messages pass the user's text through one
 * escaping routine that also shortens it. Two converters change text between UTF-8 and Latin-1,
 * and a separate check finds options whose value was left out.
 */
#include "console/option_values.h"

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <locale.h>

#include "texts/texts.h"

namespace umbro::console {
namespace {

// Whole numbers of more digits than this leave the 64-bit range.
constexpr std::size_t MostWholeDigits = 18;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t SkipDigits(std::string_view text, std::size_t i) {
  while (i < text.size() && IsDigit(text[i])) ++i;
  return i;
}

std::size_t SkipSign(std::string_view text, std::size_t i) {
  return i < text.size() && (text[i] == '+' || text[i] == '-') ? i + 1 : i;
}

// True when the whole text has the form of a real as ReadReal describes it.
bool HasRealForm(std::string_view text, bool commaAsPoint) {
  std::size_t i = SkipSign(text, 0);
  const std::size_t integerEnd = SkipDigits(text, i);
  std::size_t digits = integerEnd - i;
  i = integerEnd;
  if (i < text.size() && (text[i] == '.' || (commaAsPoint && text[i] == ','))) {
    const std::size_t fractionEnd = SkipDigits(text, i + 1);
    digits += fractionEnd - (i + 1);
    i = fractionEnd;
  }
  if (digits == 0) return false;
  // An exponent mark needs at least one digit after it: "1e5" and "1e-5" pass, "1e" and "1e+" do
  // not.
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    const std::size_t exponentStart = SkipSign(text, i + 1);
    i = SkipDigits(text, exponentStart);
    if (i == exponentStart) return false;
  }
  return i == text.size();
}

// Converts a checked real with the "C" conventions, whatever locale the process runs in.
long double ConvertCLocale(const std::string& number) {
  static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return strtold_l(number.c_str(), nullptr, cLocale);
}

}  // namespace

// `value` is written only when the result is Read, so a caller's default survives a refusal.
// Blanks are not skipped: " 5" is NotANumber.
ValueStatus ReadReal(std::string_view text, long double least, long double most, long double& value,
                     bool commaAsPoint) {
  if (!HasRealForm(text, commaAsPoint)) return ValueStatus::NotANumber;
  if (text.size() > MostNumberCharacters) return ValueStatus::OutOfRange;
  std::string number(text);
  // The form check let through at most one comma, and only with `commaAsPoint`, so this can only
  // change the decimal point.
  for (char& c : number) {
    if (c == ',') c = '.';
  }
  const long double read = ConvertCLocale(number);
  if (!std::isfinite(read) || read < least || read > most) return ValueStatus::OutOfRange;
  value = read;
  return ValueStatus::Read;
}

ValueStatus ReadWhole(std::string_view text, std::int64_t least, std::int64_t most, std::int64_t& value) {
  const std::size_t start = SkipSign(text, 0);
  // The first test catches the empty text and a lone sign, which also makes reading text[0] below
  // valid.
  if (start == text.size() || SkipDigits(text, start) != text.size()) return ValueStatus::NotANumber;
  std::size_t first = start;
  while (first + 1 < text.size() && text[first] == '0') ++first;  // leading zeros: still decimal
  // Eighteen digits always fit in 64 bits, so the sum below cannot overflow. A longer number is
  // refused even where it would still fit; zeros in front do not count, as "007" leaves one digit.
  if (text.size() - first > MostWholeDigits) return ValueStatus::OutOfRange;
  std::int64_t magnitude = 0;
  for (std::size_t i = first; i < text.size(); ++i) magnitude = magnitude * 10 + (text[i] - '0');
  const std::int64_t read = text[0] == '-' ? -magnitude : magnitude;
  if (read < least || read > most) return ValueStatus::OutOfRange;
  value = read;
  return ValueStatus::Read;
}

namespace {

// The text's first `most` characters (never half a UTF-8 letter) with control characters
// escaped (and, for a quoted value, the quote and the backslash), and "..." when cut.
std::string Escaped(std::string_view text, std::size_t most, bool quoted) {
  std::string out;
  // The limit counts bytes of the input; escapes can make the result longer. If the cut falls
  // inside a letter it moves back to the letter's first byte: a two-byte letter cut after one byte
  // is dropped whole.
  std::size_t shown = std::min(text.size(), most);
  while (shown < text.size() && shown > 0 && (static_cast<unsigned char>(text[shown]) & 0xC0) == 0x80) --shown;
  for (std::size_t i = 0; i < shown; ++i) {
    // Unsigned, because a plain char may be negative and bytes of UTF-8 letters would then pass
    // for control characters.
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '\n') out += "\\n";
    else if (c == '\t') out += "\\t";
    else if (c == '\r') out += "\\r";
    else if (quoted && (c == '"' || c == '\\')) (out += '\\') += static_cast<char>(c);
    else if (c < 0x20 || c == 0x7F) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
      out += escaped;
    } else {
      out += static_cast<char>(c);
    }
  }
  if (shown < text.size()) out += "...";
  return out;
}

}  // namespace

std::string QuotedValue(std::string_view text) { return "\"" + Escaped(text, MostQuotedCharacters, true) + "\""; }

std::string OneLine(std::string_view message) { return Escaped(message, MostMessageCharacters, false); }

std::string Latin1Text(std::string_view utf8) {
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    // The lead byte tells the sequence's length; 0 marks a byte that cannot start a letter.
    const std::size_t length = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : (lead & 0xF8) == 0xF0 ? 4 : 0;
    std::size_t taken = 1;
    std::uint32_t letter = lead;
    bool whole = length != 0 && i + length <= utf8.size();
    if (whole && length > 1) {
      // Keeps the lead byte's payload bits. For C3 A9 that is 3, and 3 << 6 | 0x29 gives E9.
      letter = lead & (0x7F >> length);
      for (std::size_t k = 1; k < length && whole; ++k) {
        const auto next = static_cast<unsigned char>(utf8[i + k]);
        whole = (next & 0xC0) == 0x80;
        letter = letter << 6 | (next & 0x3F);
      }
      if (whole) taken = length;
    }
    // A well-formed letter above FF becomes one substitute and is skipped whole. A broken sequence
    // gives one substitute for its first byte, and reading resumes at the next byte.
    out += whole && letter < 0x100 ? static_cast<char>(letter) : ConsoleSubstitute;
    i += taken;
  }
  return out;
}

std::string Utf8OfLatin1(std::string_view latin1) {
  std::string out;
  for (const char c : latin1) {
    const auto letter = static_cast<unsigned char>(c);
    if (letter < 0x80) {
      out += c;
    } else {
      // Two bytes are enough for values up to FF: E9 becomes C3 A9.
      out += static_cast<char>(0xC0 | letter >> 6);
      out += static_cast<char>(0x80 | (letter & 0x3F));
    }
  }
  return out;
}

// Reports the first option lacking its value, or returns an empty string when there is none. Only
// arguments equal to a whole option name are recognised.
std::string MissingValueRefusal(const std::vector<std::string>& arguments, const std::vector<std::string>& valueOptions,
                                const std::vector<std::string>& flags) {
  const auto named = [](const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
  };
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    if (!named(valueOptions, arguments[i])) continue;
    // A negative number ("-5") is a value; another option's name is not.
    const bool last = i + 1 == arguments.size();
    // Testing `last` first keeps the look at the next argument within the list.
    if (last || named(valueOptions, arguments[i + 1]) || named(flags, arguments[i + 1]))
      return arguments[i] + _(" needs a value");
    ++i;  // its value, whatever it reads
  }
  return {};
}

std::string Refusal(std::string_view option, std::string_view text, std::string_view expected) {
  return std::string(option) + " " + QuotedValue(text) + _(": expected ") + std::string(expected);
}

}  // namespace umbro::console
