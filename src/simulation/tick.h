// The routine the console calls on every timer event: the first dialogue, the key
// commands (new input, analemma, single step / continuous, pause, screenshot) and one time
// step.
#pragma once

#include <string>

#include "simulation/program.h"
#include "texts/texts.h"

namespace umbro::simulation {

// Key commands: lower-case letters and Esc.
inline constexpr std::int32_t KeyNewInput = 27;   // Esc
inline constexpr std::int32_t KeyAnalemma = 'a';
inline constexpr std::int32_t KeyContinuous = 'e';
inline constexpr std::int32_t KeyPause = 'p';
inline constexpr std::int32_t KeyScreenshot = 's';
inline constexpr const char* PauseMessage = N_("Pausenanfang");

// One timer event: runs the dialogue until it is done (and again after Esc), resumes a
// pause on any key (swallowing it), reads at most one key, carries out its command and
// takes one time step; in single-step mode only when a key was pressed. The day box's key
// (simulation/day_box.h) shows or hides the box and takes no step.
void HandleTick(Program& p);

// Stops the steps (the caption says so) / takes them up again (the caption of a running
// animation); the picture, the answers and the run state are all they touch.
void PauseAnimation(console::Console& console, const PictureGeometry& picture, const Answers& answers, RunState& run);
void ResumeAnimation(console::Console& console, const PictureGeometry& picture, const Answers& answers, RunState& run);

// "umbrograf01.bmp" for the first screenshot; past 99 the counter simply has more digits.
std::string ScreenshotName(const std::string& exeBaseName, std::int32_t counter);
// The highest screenshot number tried before giving up on a folder full of them.
inline constexpr std::int32_t LastScreenshotNumber = 99999;
// The caption once the screenshots of a run have written MostScreenshotBytes.
inline constexpr const char* ScreenshotsStoppedMessage = N_("No more screenshots: 2 GB written in this run");
// Writes the picture from the top of the upper status line to the bottom edge into a new
// file: the lowest free number after the run's previous screenshot, the file created
// exclusively, so no file is ever replaced, and never the run's own output file. The caption
// confirms it; after MostScreenshotBytes in a run it says that no more are taken.
void TakeScreenshot(console::Console& console, const PictureGeometry& picture, const Answers& answers, RunState& run);

}  // namespace umbro::simulation
