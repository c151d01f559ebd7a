#!/usr/bin/python3
"""Fails for an entry of a translated catalog whose text equals the English catalog's text of
the same entry: a text left in English (or set back to it), unless the word is the same in
both languages and stands on that language's list below. The lists are written here, by
hand: built from the catalogs themselves they would let any English text through.

Usage: same_as_english.py EN.mo LANG=LANG.mo ...
"""
import gettext
import sys

# Texts that are the same in the language and in English: symbols, units, abbreviations and
# words both languages share. Short on purpose; anything else must be translated.
SAME = {
    "de": {"OK", "Pause", "TEXT", "N", "S", "W", "AZ:", " 00:00 UT",
           "Jan", "Feb", "Apr", "Jun", "Jul", "Aug", "Sep", "Nov", "UT"},
    "fr": {"OK", "Pause", "Options", "OPTIONS", "[options]", "date", "Ctrl+C", "N", "S", "E", " 00:00 UT",
           "UT"},
    "es": {"Ctrl+C", "N", "S", "E", "ALT=30", "ALT=60", ", ALT:", "AZ:", "lat: ", "N, long:", "S, long:",
           " 00:00 UT", "UT", "dec",
           # Spain writes the clocks of Europe by their English abbreviations.
           "CET", "CEST", "WET", "WEST",
           "EET", "EEST"},
}


def catalog(path):
    with open(path, "rb") as f:
        return {k: v for k, v in gettext.GNUTranslations(f)._catalog.items() if k}


def main():
    english = catalog(sys.argv[1])
    status = 0
    for argument in sys.argv[2:]:
        language, path = argument.split("=", 1)
        same = sorted(k for k, v in catalog(path).items()
                      if english.get(k) == v and v not in SAME.get(language, set()))
        for key in same:
            print("%s: the same text as in English: %r" % (language, key.replace("\x04", " | ")))
        status |= bool(same)
    return status


if __name__ == "__main__":
    sys.exit(main())
