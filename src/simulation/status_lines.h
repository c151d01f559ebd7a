// The two status lines in the white band above the chart (place and Sun position; date and
// Universal Time) and the caption message of a running animation.
#pragma once

#include <string>

#include "shadow/day_texts.h"
#include "simulation/program.h"
#include "texts/texts.h"

namespace umbro::simulation {

using math::Real;
using math::TPolar;

// The caption message while the animation runs.
inline constexpr const char* RunningMessage = N_(" \"p\": Pause, \"Esc\": Abbruch");
inline constexpr const char* AbortMessage = N_("Abbruch");
// The caption once the time steps stand still (Latin-1: \xFC is the u with umlaut).
inline constexpr const char* DayEndedMessage = N_(" Tagesende: Esc f\xFCr neue Eingabe");
inline constexpr const char* SpanEndedMessage = N_(" Grenze der Jahre des Programms: Esc f\xFCr neue Eingabe");
// The same on a touch screen, naming the bar's buttons.
inline constexpr const char* TouchRunningMessage = N_(" \"Pause\": anhalten, \"Neue Eingabe\": neu fragen");
inline constexpr const char* TouchDayEndedMessage = N_(" Tagesende: \"Neue Eingabe\" tippen");
inline constexpr const char* TouchSpanEndedMessage = N_(" Grenze der Jahre des Programms: \"Neue Eingabe\" tippen");

// "lat: 48.2°N, long:16.4°E" from the answer texts (a leading "-" dropped) and the
// hemisphere of the place; a latitude of 0 (also "-0") counts as "N".
std::string PlaceTextOf(const std::string& latitudeText, const std::string& longitudeText,
                        const TPolar& location);

// "AZ: -12.3°, ALT: 24.5° ": azimuth (negative east of south) and altitude in degrees;
// a value that is not a number shows as dashes.
std::string SunTextOf(Real azimuth, Real altitude);

// The least bottom row of the white band that holds both status lines whole, for text
// lines `charHeight` pixels high: the gap below the lower line, two lines, the same gap
// above the upper one; the gaps grow with the picture's zoom.
std::int32_t LeastStatusBottom(std::int32_t charHeight, std::int32_t zoom = 1);
// Top row of the upper status line (clipped to the picture): where a screenshot begins.
std::int32_t StatusLinesTop(const console::Console& con, const PictureGeometry& picture, const RunState& run);

// The clock of the picture: the time zone of --tz (`zoneName`) where the answered zone
// (`zoneHours`) is its offset at `middleJdUT`, the middle of the chosen local day, so that
// summer time switches during the run are followed; else the answered fixed zone.
Clock PictureClockOf(const std::string& zoneName, Real zoneHours, Real middleJdUT);

// The 24-hour mode's clock, hours ahead of UT: the standard offset (summer time left out,
// so the analemma stays one figure) of the --tz zone `zoneName` where the answered zone
// (`zoneHours`) is that zone's offset at `middleJdUT`, else the answered zone itself.
Real StandardHoursOf(const std::string& zoneName, Real zoneHours, Real middleJdUT);

// The short name of that standard clock as the database writes it ("CET" for Europe/Berlin,
// also in summer), read at an instant of the year around `middleJdUT` when the zone keeps its
// standard time; empty for a fixed zone or a zone without such a name.
std::string StandardNameOf(const std::string& zoneName, Real zoneHours, Real middleJdUT);

// "2015-12-17  6:20 ACDT", "2015-06-21 13:40 UT+5:30": the local date and clock of the
// step `sun` on the run's picture clock, with the clock's name (in the user's language) or
// offset; empty where the clock adds nothing to Universal Time's line (a fixed zone of whole
// hours). The 24-hour mode reads the standard clock by its name ("2027-06-21 12:00 CET"
// in summer too) or offset ("12:00 UT+1"), and adds nothing where it is UT itself.
std::string LocalClockTextOf(const SunStep& sun, const RunState& run);

// Writes both lines for the current step into the picture's band; sets run.PlaceText and
// run.DateText (the local date and clock where LocalClockTextOf gives them, else the UT date).
void DrawStatusLines(console::Console& con, const PictureGeometry& picture, const SunStep& sun, const Answers& answers,
                     RunState& run);

// The caption while the animation runs: the key help (or why the steps stand still), a
// note when the Sun stays below 2.5 deg all day, and the last screenshot saved; on a touch
// screen in touch words, naming the bar's buttons.
std::string RunningCaption(const RunState& run, bool touch = false);

// Sets the caption's message and shows it in the picture's bottom line as well, in place of
// the key prompt, while it says more than the key help (a saved picture, a pause, the end of
// the day or of the dates); the key prompt comes back when it no longer does.
void ShowCaption(console::Console& con, const PictureGeometry& picture, const Answers& answers, const std::string& text);
// Writes the caption's message over the key prompt when it says more than the key help;
// for a step that has just put the chart (and its key prompt) back.
void DrawStandingMessage(console::Console& con, const PictureGeometry& picture, const Answers& answers);

}  // namespace umbro::simulation
