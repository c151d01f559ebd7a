// The built-in catalogs and the choice of language: lookups in both encodings, the C
// language as the texts are written, the locale variables read as gettext reads them.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "texts/language_choice.h"
#include "texts/texts.h"

namespace umbro::texts {
namespace {

TEST(Texts, BothLanguagesAndCAsWritten) {
  const std::vector<std::string> languages = CatalogLanguages();
  EXPECT_NE(std::find(languages.begin(), languages.end(), "de"), languages.end());
  EXPECT_NE(std::find(languages.begin(), languages.end(), "en"), languages.end());
  const char* unknown = "no such text";
  EXPECT_EQ(Translate(unknown), unknown);  // C: the very text, no copy
  EXPECT_EQ(LocalDecimals("-12.5"), "-12.5");
  EXPECT_EQ(YesLetter(), 'y');
  {
    ScopedLanguage german("de");
    EXPECT_EQ(CurrentLanguage(), "de");
    EXPECT_EQ(LocalDecimals("-12.5"), "-12,5");
    EXPECT_EQ(YesLetter(), 'j');
    EXPECT_STREQ(TranslateInContext("decimal separator", "."), ",");
    EXPECT_EQ(Translate(unknown), unknown);
    EXPECT_EQ(TranslateLatin1(unknown), unknown);
  }
  EXPECT_EQ(CurrentLanguage(), "C");
  {
    ScopedLanguage english("en");
    EXPECT_EQ(LocalDecimals("-12.5"), "-12.5");
    EXPECT_EQ(YesLetter(), 'y');
  }
  // French and Spanish: the decimal comma and their own yes letter, oui and si.
  for (const auto& [language, yes] : {std::pair{"fr", 'o'}, std::pair{"es", 's'}}) {
    ScopedLanguage chosen(language);
    EXPECT_EQ(CurrentLanguage(), language);
    EXPECT_EQ(LocalDecimals("-12.5"), "-12,5");
    EXPECT_EQ(YesLetter(), yes);
  }
  EXPECT_FALSE(SetLanguage("xx"));
  EXPECT_EQ(CurrentLanguage(), "C");
  EXPECT_EQ(LocalDecimals("1.5"), "1.5");
}

TEST(LanguageChoice, LocaleVariablesAsGettextReadsThem) {
  struct Case { std::map<std::string, std::string> environment; const char* language; };
  const Case cases[] = {
      {{}, "C"},
      {{{"LANG", "de_DE.UTF-8"}}, "de"},
      {{{"LANG", "en_GB.UTF-8"}}, "en"},
      {{{"LANG", "fr_FR.UTF-8"}}, "fr"},
      {{{"LANG", "es_MX.UTF-8"}}, "es"},
      {{{"LANG", "it_IT.UTF-8"}}, "C"},
      {{{"LANG", "C.UTF-8"}, {"LANGUAGE", "de"}}, "C"},  // a C locale ignores LANGUAGE
      {{{"LANG", "it_IT.UTF-8"}, {"LANGUAGE", "it:de:en"}}, "de"},
      {{{"LANG", "pt_BR.UTF-8"}, {"LANGUAGE", "pt:es:en"}}, "es"},
      {{{"LANG", "de_AT.UTF-8"}, {"LC_MESSAGES", "en_US.UTF-8"}}, "en"},
      {{{"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "en_US.UTF-8"}, {"LC_ALL", "POSIX"}}, "C"},
      {{{"LC_ALL", "de_CH@euro"}}, "de"},
  };
  for (const Case& c : cases) {
    const auto variable = [&c](const char* name) -> const char* {
      const auto found = c.environment.find(name);
      return found == c.environment.end() ? nullptr : found->second.c_str();
    };
    EXPECT_EQ(LanguageFromEnvironment(variable), c.language) << ::testing::PrintToString(c.environment);
  }
  const char* args[] = {"umbrograf", "--lang", "en", "--city", "Essen", "--lang=de"};
  EXPECT_EQ(LanguageFromArguments(6, args), "de");
  EXPECT_EQ(LanguageFromArguments(5, args), "en");
  EXPECT_EQ(LanguageFromArguments(2, args), "");  // --lang without its value
}

}  // namespace
}  // namespace umbro::texts
