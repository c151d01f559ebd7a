// The state of the shadow simulation: the dialogue's answers, the run's flags, the current
// step with its Sun, the view with its geometry and cached chart, and the traces.
#pragma once

#include <cstdint>
#include <string>

#include "shadow/clock.h"
#include "shadow/presets.h"
#include "simulation/traces.h"
#include "astro/calendar.h"
#include "console/console.h"
#include "math/vectors.h"
#include "simulation/view.h"

namespace umbro::simulation {

using shadow::Clock;
using shadow::Presets;

using astro::TCalDate;
using math::Real;
using math::TPolar;
using math::TVector;

// Each question's answer as text (the default offered next time) and its converted value.
struct Answers {
  std::string CityName, LatitudeText, LongitudeText, MonthText, DayText, YearText, ZoneText,
      StepText, ClockText, RotationText;
  char TraceAnswer = 'y', StrobeAnswer = 'n', SmallAnswer = 'n';

  bool CustomPlace = false;
  TPolar TownLocation{1, 0, 0};  // the named town's place (R 1, east longitude and latitude,
                                 // radians) when it is no place of its own
  std::string PlaceZone;   // IANA zone of a town found by its name in the gazetteer; empty
                           // for the built-in towns and a place of its own
  Real Latitude = 0;       // degrees, north positive (custom place only)
  Real Longitude = 0;      // degrees, east positive (custom place only)
  Real ZoneHours = 0;      // local clock minus Universal Time, hours (whole or quarter hours)
  Real StepHours = 0;      // time step in hours; exactly 24 selects the 24-hour mode
  Real ClockTime = 0;      // Universal Time clock (hh.mm) of the 24-hour mode
  bool DrawTrace = true;
  bool Stroboscopic = false;
  Real RotationAngle = 0;  // degrees; turns the view towards the east
  bool SmallPicture = false;
};

// Why the time steps stand still although keys are pressed: they run; the local day is
// over (daily mode); the next step would leave the supported span of dates.
enum class StepsHalt { None, DayEnded, SpanEnded };

// The run's flags and counters: where the dialogue and the steps stand.
struct RunState {
  bool SetupDone = false;
  bool Aborted = false;
  bool Paused = false;
  bool SingleStep = true;
  bool ShowAnalemma = false;
  bool InDialogue = false;     // guards against a second dialogue from a nested tick
  bool InTick = false;         // guards against a tick inside a tick (modal windows)
  bool SunStaysDown = false;   // the first-trial search found no instant with the Sun up
  StepsHalt Halt = StepsHalt::None;
  Real LocalDayEndJD = 0;        // local midnight closing the chosen date (Julian date, UT)
  std::int32_t ShotCounter = 0;  // number of the last screenshot taken in this run
  std::string ExeBaseName;
  std::string LastShotName;      // the last screenshot of this dialogue's run, for the caption
  std::uint64_t ShotBytes = 0;   // bytes the screenshots of this run have written
  std::string OwnOutputName;     // the file the run itself writes (--render): no screenshot's name
  std::string PlaceText, DateText;  // the status texts written last
  Clock PictureClock;            // the clock the status lines read besides UT, chosen at set-up
};

// The current step: the place, its instant and the Sun there.
struct SunStep {
  TPolar Location{1, 0, 0};    // R 1, east longitude and north latitude, radians
  TCalDate SimDate{23, 2, 2015};
  Real LocalClock = 0;         // hh.mm, ZoneHours ahead of Universal Time
  Real JulianDay = 0;          // Julian date (UT) of the current step
  TPolar SunHorizontal;        // R, azimuth from south towards west, altitude
  TVector SunVector;           // towards the Sun, X south, Y west, Z zenith
  Real SunAzimuth = 0, SunAltitude = 0;
};

// The shadow simulation's state, in the parts a reader thinks in. One Program object is
// created by main (or by a test) and handed to every routine of this folder.
struct Program {
  Program(console::Console& con, Presets initial) : console(con), presets(std::move(initial)) {}

  console::Console& console;
  Presets presets;   // what the first dialogue offers
  Answers answers;   // the dialogue's answers, offered again next time
  RunState run;
  SunStep sun;
  View view;
  Traces traces;
};

// True when the time step selects the 24-hour (analemma) mode: exactly 24.0 hours.
inline bool DayStepMode(const Answers& answers) { return answers.StepHours == 24.0L; }
inline bool DayStepMode(const Program& p) { return DayStepMode(p.answers); }

}  // namespace umbro::simulation
