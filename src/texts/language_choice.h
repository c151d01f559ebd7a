// Which language the desktop program speaks: the locale's, as desktop programs read it,
// unless --lang names one.
#pragma once

#include <functional>
#include <string>

namespace umbro::texts {

// A locale or language name ("de_AT.UTF-8", "en", "C") as a catalog code: "de" or "en"
// (any language of a built-in catalog), "C" for C and POSIX, empty for others.
std::string CatalogCodeOf(const std::string& name);

// The language of the environment, read as gettext reads it: the locale is LC_ALL, else
// LC_MESSAGES, else LANG; when it is unset, C or POSIX the texts stay as written ("C");
// otherwise the first entry of LANGUAGE (a colon-separated list) with a catalog, else the
// locale's own language, else "C".
std::string LanguageFromEnvironment(const std::function<const char*(const char*)>& variable);

// The value of --lang VALUE or --lang=VALUE among the arguments (the last one), or empty.
std::string LanguageFromArguments(int argc, const char* const* argv);

}  // namespace umbro::texts
