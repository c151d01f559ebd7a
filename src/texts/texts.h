// The program's texts in the user's language. A text is marked where it stands, and its
// message id is the text as written, so with no language chosen ("C") every text stays
// as written. xgettext finds the marks (tools/build/update-po.sh); po/<lang>.po holds the
// translations, built into the program.
#pragma once

#include <string>
#include <vector>

namespace umbro::texts {

// The codes of the languages with a built-in catalog ("de", "en").
std::vector<std::string> CatalogLanguages();

// Chooses the language of every later translation: a code of CatalogLanguages() or "C"
// (the texts as written). False, and the language unchanged, for any other code.
bool SetLanguage(const std::string& code);

// The chosen language's code; "C" at start.
const std::string& CurrentLanguage();

// The text for `msgid` in the chosen language (UTF-8): for messages, help and the worksheet.
// The id itself when the language is C or the catalog has no entry for it.
const char* Translate(const char* msgid);

// The same for the console, which draws Latin-1: the id is in Latin-1, so is the text.
const char* TranslateLatin1(const char* msgid);

// The text for `msgid` in `context` (xgettext's msgctxt), UTF-8; the id when untranslated.
const char* TranslateInContext(const char* context, const char* msgid);

// A number written with the point ("12.5", "-3.25") as the language writes it: "12,5" in
// German. Digits, signs and blanks are kept.
std::string LocalDecimals(std::string number);

// The letter the language answers "yes" with ('y'; 'j' in German).
char YesLetter();

// Holds a language for a scope and then restores the previous one (tests).
class ScopedLanguage {
 public:
  explicit ScopedLanguage(const std::string& code);
  ~ScopedLanguage();
  ScopedLanguage(const ScopedLanguage&) = delete;
  ScopedLanguage& operator=(const ScopedLanguage&) = delete;

 private:
  std::string previous;
};

}  // namespace umbro::texts

// The marks xgettext looks for: _ for UTF-8 texts, L_ for the console's Latin-1 texts,
// C_ with a context, N_ (NC_ with a context) for a text translated later where it is used.
#define _(msgid) ::umbro::texts::Translate(msgid)
#define L_(msgid) ::umbro::texts::TranslateLatin1(msgid)
#define C_(context, msgid) ::umbro::texts::TranslateInContext(context, msgid)
#define N_(msgid) msgid
#define NC_(context, msgid) msgid
