/*
 * Turns locale names, environment variables and command-line arguments into a language, without
 * setting it. LanguageFromEnvironment passes names through CatalogCodeOf, whereas
 * LanguageFromArguments returns the value as typed, unchecked against the catalogs.
 */
#include "texts/language_choice.h"

#include <string_view>

#include "texts/texts.h"

namespace umbro::texts {

std::string CatalogCodeOf(const std::string& name) {
  if (name == "C" || name == "POSIX" || name.starts_with("C.") || name.starts_with("POSIX.")) return "C";
  // Cuts at the first separator, so "de_AT.UTF-8" gives "de"; without one, npos keeps the whole
  // name.
  const std::string language = name.substr(0, name.find_first_of("_.@"));
  for (const std::string& code : CatalogLanguages()) {
    if (language == code) return code;
  }
  return {};
}

std::string LanguageFromEnvironment(const std::function<const char*(const char*)>& variable) {
  const auto value = [&variable](const char* name) {
    const char* v = variable(name);
    return std::string(v ? v : "");
  };
  std::string locale = value("LC_ALL");
  if (locale.empty()) locale = value("LC_MESSAGES");
  if (locale.empty()) locale = value("LANG");
  // Tested before LANGUAGE is read, so LANG=C with LANGUAGE=de still gives "C".
  if (locale.empty() || CatalogCodeOf(locale) == "C") return "C";
  const std::string list = value("LANGUAGE");
  for (std::size_t start = 0; start < list.size();) {
    std::size_t end = list.find(':', start);
    if (end == std::string::npos) end = list.size();
    const std::string code = CatalogCodeOf(list.substr(start, end - start));
    // A C entry is passed over like one without a catalog, and the search goes on.
    if (!code.empty() && code != "C") return code;
    start = end + 1;
  }
  const std::string code = CatalogCodeOf(locale);
  return code.empty() ? "C" : code;
}

std::string LanguageFromArguments(int argc, const char* const* argv) {
  std::string found;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    // A trailing --lang without a value is ignored; ++i consumes the value so that it is not read
    // as an option.
    if (argument == "--lang" && i + 1 < argc) {
      found = argv[++i];
    } else if (argument.starts_with("--lang=")) {
      found = std::string(argument.substr(7));
    }
  }
  return found;
}

}  // namespace umbro::texts
