#include "texts/texts.h"

#include <algorithm>
#include <cstring>

#include "texts/catalog.h"

namespace umbro::texts {

namespace {
constexpr const char* NoLanguage = "C";
constexpr char ContextSeparator = '\004';

// The process's one choice of language, as gettext keeps it: set by main before the first
// text, read by every translation.
struct Choice {
  std::string code = NoLanguage;
  const Catalog* catalog = nullptr;
  char decimalSeparator = '.';
  char yesLetter = 'y';
};

Choice& Chosen() {
  static Choice choice;
  return choice;
}

const char* Lookup(const CatalogEntry* entries, std::size_t count, const char* msgid) {
  const CatalogEntry* end = entries + count;
  const CatalogEntry* found = std::lower_bound(
      entries, end, msgid, [](const CatalogEntry& e, const char* id) { return std::strcmp(e.Id, id) < 0; });
  return found != end && std::strcmp(found->Id, msgid) == 0 ? found->Text : msgid;
}
// A translation that must be one character (a separator, a letter), else `fallback`.
char SingleLetter(const char* text, char fallback) { return std::strlen(text) == 1 ? text[0] : fallback; }
}  // namespace

std::vector<std::string> CatalogLanguages() {
  std::vector<std::string> codes;
  for (std::size_t i = 0; i < BuiltInCatalogCount; ++i) codes.emplace_back(BuiltInCatalogs[i].Code);
  return codes;
}

bool SetLanguage(const std::string& code) {
  if (code == NoLanguage) {
    Chosen() = Choice{};
    return true;
  }
  for (std::size_t i = 0; i < BuiltInCatalogCount; ++i) {
    if (code == BuiltInCatalogs[i].Code) {
      Chosen() = Choice{code, &BuiltInCatalogs[i]};
      // TRANSLATORS: the one character between the whole part and the fraction of a number
      // on the picture and the worksheet (the CSV table and the command line keep ".").
      Chosen().decimalSeparator = SingleLetter(C_("decimal separator", "."), '.');
      // TRANSLATORS: the one letter that answers a yes/no question with yes ("y" stays
      // accepted in every language).
      Chosen().yesLetter = SingleLetter(C_("the letter of a yes answer", "y"), 'y');
      return true;
    }
  }
  return false;
}

const std::string& CurrentLanguage() { return Chosen().code; }

const char* Translate(const char* msgid) {
  const Catalog* c = Chosen().catalog;
  return c ? Lookup(c->Utf8, c->Utf8Count, msgid) : msgid;
}

const char* TranslateLatin1(const char* msgid) {
  const Catalog* c = Chosen().catalog;
  return c ? Lookup(c->Latin1, c->Latin1Count, msgid) : msgid;
}

const char* TranslateInContext(const char* context, const char* msgid) {
  const Catalog* c = Chosen().catalog;
  if (!c) return msgid;
  const std::string key = std::string(context) + ContextSeparator + msgid;
  const char* text = Lookup(c->Utf8, c->Utf8Count, key.c_str());
  return text == key.c_str() ? msgid : text;
}

std::string LocalDecimals(std::string number) {
  std::replace(number.begin(), number.end(), '.', Chosen().decimalSeparator);
  return number;
}

char YesLetter() { return Chosen().yesLetter; }

ScopedLanguage::ScopedLanguage(const std::string& code) : previous(CurrentLanguage()) { SetLanguage(code); }

ScopedLanguage::~ScopedLanguage() { SetLanguage(previous); }

}  // namespace umbro::texts
