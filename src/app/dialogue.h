// Start of a run and the question dialogue: the first-time set-up (defaults, picture size,
// chart bitmap), the questions with their defaults and conversions, and the hand-over to
// the simulation set-up.
#pragma once

#include <string>

#include "app/program.h"

namespace umbro::app {

// Introduction page shown before every dialogue, looked up in the current directory.
inline constexpr const char* IntroFileName = "Umbrograf.txt";
inline constexpr const char* IntroVersionText = "15. Februar 2015";
// The caption message while the animation runs.
inline constexpr const char* RunningMessage = " \"p\": Pause, \"Esc\": Abbruch";
inline constexpr const char* AbortMessage = "Abbruch";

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

// Whether a y/n answer character means yes: 'y' or 'Y'.
bool IsYes(char answer);

// The executable's file name without its folder and without its extension (if it has
// one): "/usr/bin/umbrograf" -> "umbrograf", "C:\\x\\umbrograf.exe" -> "umbrograf".
std::string ExeBaseNameOf(const std::string& executablePath);

}  // namespace umbro::app
