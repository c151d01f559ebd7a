// Start of a run and the question dialogue: the first-time set-up (defaults, picture size,
// chart bitmap), the questions with their defaults and conversions, and the hand-over to
// the simulation set-up.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "simulation/program.h"
#include "texts/texts.h"

namespace umbro::simulation {

using astro::TCalDate;
using math::Real;

// Introduction page shown before every dialogue.
inline constexpr const char* IntroFileName = "Umbrograf.txt";
// Where the introduction page is looked for, in this order: the current folder, the
// executable's folder, the installed data folder; each first for the language's own page.
std::vector<std::string> IntroFileCandidates(const std::string& executablePath);
// The introduction's names in the chosen language: "Umbrograf.de.txt", then "Umbrograf.txt";
// the latter alone when no language is chosen.
std::vector<std::string> IntroFileNames();
// The first candidate that is a readable file; empty when there is none.
std::string FindIntroFile(const std::string& executablePath);
inline constexpr const char* IntroVersionText = N_("15. Februar 2015");

// Once per run: default answers from the presets, the executable's base name, the intro
// page, the small-picture question, picture size, marker radius and chart bitmap.
void FirstTimeSetup(Program& p);

// The dialogue: returns at once while the console window is not active or a dialogue is
// already open; otherwise asks every question (previous answers as defaults), converts the
// answers, sets up the simulation and marks the dialogue done.
void RunDialogue(Program& p);

// The time step in hours for a time-interval answer in minutes: above 60 the 24-hour mode
// (24.0 exactly); otherwise the minutes read as the fraction .mm of an hh.mm clock.
Real StepHoursFromMinutes(Real minutes);

// The IANA zone whose legal clock the zone question offers and the status lines read: --tz
// (the page's ?tz=), else the zone of the town named in the dialogue (empty for the built-in
// towns and a place of its own).
std::string ClockZoneOf(const Presets& presets, const Answers& answers);

// Whether a y/n answer character means yes: 'y' or 'Y'.
bool IsYes(char answer);

// 'y' for the words "yes", "ja", "oui", "si" (with or without its accent), 'n' for "no", "nein" and "non" (in any
// case); else nothing.
std::optional<char> YesNoWord(const std::string& typed);
// The answer character of a y/n question for the typed text: a yes/no word as such; any
// other text its last character, the language's yes letter ("j" in German) read as 'y'/'Y';
// an empty text keeps `previous`.
char YesNoAnswerOf(const std::string& typed, char previous);

// Whether a run's start lies in the supported span of dates: the whole day `date` (0 to
// 24 h UT), and its instant at the Universal Time `utClock` (hh.mm), also on the local clock
// `zoneHours` ahead of Universal Time.
bool RunStartIsSupported(const TCalDate& date, Real utClock, Real zoneHours);
// "dates from -2350-01-01 00:00 UT to 5399-01-01 00:00 UT": the span, for refusals.
std::string SupportedDatesText();

// The executable's file name without its folder and without its extension (if it has
// one): "/usr/bin/umbrograf" -> "umbrograf", "C:\\x\\umbrograf.exe" -> "umbrograf".
std::string ExeBaseNameOf(const std::string& executablePath);

}  // namespace umbro::simulation
