/*
 * Turns text into numbers and numbers into text. Both parsers walk the text with an index, and a
 * syntax error reports that index as a 1-based position, so 0 is left only when the whole text was
 * used. Integers are accumulated digit by digit; reals reach the C library only after their form
 * has been checked. The formatter unpacks a field width and a number of decimals from a single
 * real.
 */
#include "console/number_text.h"

#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <locale.h>

namespace umbro::console {
namespace {

// Largest field FormatReal pads to: a classic string holds at most 255 characters.
constexpr long double MaxFieldWidth = 255.0L;
// Largest number of decimals FormatReal can be asked for (first decimal digit, rounded up).
constexpr int MaxDecimals = 10;
constexpr std::int64_t Int32Limit = 2147483648LL;  // 2^31: magnitude of the most negative value

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// printf into a string of whatever length the number needs.
template <typename... Args>
std::string Printed(const char* pattern, Args... args) {
  // The first call only measures. The second fills exactly that room, its terminating zero landing
  // on the string's own; a printf error (negative length) gives an empty string.
  const int length = std::snprintf(nullptr, 0, pattern, args...);
  std::string out(static_cast<std::size_t>(length > 0 ? length : 0), ' ');
  std::snprintf(out.data(), out.size() + 1, pattern, args...);
  return out;
}

std::int32_t Position(std::size_t index) { return static_cast<std::int32_t>(index + 1); }

// Only the space counts, not a tab. A text of blanks alone returns its size, so callers test the
// index before reading.
std::size_t SkipBlanks(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  return i;
}

// Converts an already validated decimal real with the "C" conventions, whatever locale
// the process runs in.
long double ConvertCLocale(const std::string& number, bool& overflow) {
  static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  errno = 0;
  const long double value = strtold_l(number.c_str(), nullptr, cLocale);
  // Only infinity counts as overflow; a range error for a tiny value is passed over.
  overflow = std::isinf(value);
  return value;
}

}  // namespace

ParseResult<std::int32_t> ParseInt(const std::string& text) {
  ParseResult<std::int32_t> result;
  std::size_t i = SkipBlanks(text);
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  int base = 10;
  if (i < text.size() && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
    base = 16;
    ++i;
  } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }
  if (i >= text.size()) {
    result.ErrorPosition = Position(i);
    return result;
  }
  // The negative side reaches one further: "-2147483648" converts, while "2147483648" fails at
  // position 10, its last digit.
  const std::int64_t limit = negative ? Int32Limit : Int32Limit - 1;
  std::int64_t magnitude = 0;
  for (; i < text.size(); ++i) {
    const int digit = base == 16 ? HexDigitValue(text[i]) : (IsDigit(text[i]) ? text[i] - '0' : -1);
    if (digit < 0) {
      result.ErrorPosition = Position(i);
      return result;
    }
    // The check after each digit keeps the magnitude within 2^31 before the next multiplication,
    // so 64 bits suffice however long the text is.
    magnitude = magnitude * base + digit;
    if (magnitude > limit) {
      result.ErrorPosition = Position(i);
      return result;
    }
  }
  result.Value = static_cast<std::int32_t>(negative ? -magnitude : magnitude);
  return result;
}

void ParseInt(const std::string& text, std::int32_t& value, std::int32_t& errorPosition) {
  const auto result = ParseInt(text);
  value = result.Value;
  errorPosition = result.ErrorPosition;
}

ParseResult<long double> ParseReal(const std::string& text) {
  ParseResult<long double> result;
  std::size_t i = SkipBlanks(text);
  const std::size_t numberStart = i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  }
  // Digits on both sides of the point count together: "5." and ".5" pass, "." fails at position 2.
  if (digits == 0) {
    result.ErrorPosition = Position(i);
    return result;
  }
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t exponentDigits = 0;
    while (i < text.size() && IsDigit(text[i])) ++i, ++exponentDigits;
    if (exponentDigits == 0) {
      result.ErrorPosition = Position(i);
      return result;
    }
  }
  if (i < text.size()) {
    result.ErrorPosition = Position(i);
    return result;
  }
  bool overflow = false;
  const long double value = ConvertCLocale(text.substr(numberStart), overflow);
  if (overflow) {
    // No single character is to blame, so the position is the number's start, sign included.
    result.ErrorPosition = Position(numberStart);
    return result;
  }
  result.Value = value;
  return result;
}

void ParseReal(const std::string& text, long double& value, std::int32_t& errorPosition) {
  const auto result = ParseReal(text);
  value = result.Value;
  errorPosition = result.ErrorPosition;
}

std::string FormatReal(long double value, long double format) {
  long double widthPart = std::isfinite(format) ? std::trunc(format) : 0.0L;
  const long double fraction = std::isfinite(format) ? format - widthPart : 0.0L;
  if (widthPart < 0.0L) widthPart = 0.0L;
  if (widthPart > MaxFieldWidth) widthPart = MaxFieldWidth;
  const int width = static_cast<int>(widthPart);
  // Rounding absorbs the binary error of the fraction: 2.3 less 2, times 10, may fall just under
  // 3, and truncation would lose a decimal.
  int decimals = static_cast<int>(std::lround(static_cast<double>(fraction * 10.0L)));
  if (decimals > MaxDecimals) decimals = MaxDecimals;

  if (decimals > 0) return Printed("%*.*Lf", width + decimals + 2, decimals, value);
  // Half goes to the even neighbour: nearbyint under the default rounding mode.
  long double rounded = std::nearbyintl(value);
  // -0.4 rounds to negative zero, which compares equal to 0 and is replaced here.
  if (rounded == 0.0L) rounded = 0.0L;  // no "-0"
  return Printed("%*.0Lf", width, rounded);
}

}  // namespace umbro::console
