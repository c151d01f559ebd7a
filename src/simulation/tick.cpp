#include "simulation/tick.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "shadow/limits.h"
#include "simulation/day_box.h"
#include "simulation/dialogue.h"
#include "simulation/simulation.h"
#include "simulation/status_lines.h"
#include "simulation/zoom.h"
#include "texts/texts.h"

namespace umbro::simulation {

using shadow::MostScreenshotBytes;

namespace {
void StartNewInput(Program& p) {
  p.run.Aborted = true;
  RunDialogue(p);
}

void ToggleAnalemma(RunState& run, Traces& traces) {
  run.ShowAnalemma = !run.ShowAnalemma;
  if (run.ShowAnalemma) traces.Clear();
}

void CarryOut(Program& p, std::int32_t key) {
  switch (key) {
    case KeyNewInput: StartNewInput(p); break;
    case KeyAnalemma: ToggleAnalemma(p.run, p.traces); break;
    case KeyContinuous: p.run.SingleStep = !p.run.SingleStep; break;
    case KeyPause: PauseAnimation(p.console, p.view.picture, p.answers, p.run); break;
    case KeyScreenshot: TakeScreenshot(p.console, p.view.picture, p.answers, p.run); break;
    case KeyZoom: StepZoom(p); break;
    default: break;  // no command; the step follows as usual
  }
}

// The tick proper: dialogue, pause, key command, time step.
void TakeTick(Program& p) {
  console::Console& con = p.console;
  // A dialogue that Esc could not open at once (window not active) opens on a later tick.
  if (!con.DialogueDone || p.run.Aborted) {
    if (con.DialogueCallback) con.DialogueCallback();
  }
  if (p.run.Aborted || !con.DialogueDone) return;
  if (con.KeyPressed() && p.run.Paused) {
    ResumeAnimation(p.console, p.view.picture, p.answers, p.run);
    con.ReadKey();
  }
  if (p.run.Paused) return;
  if (p.run.SingleStep && !con.KeyPressed()) return;
  const std::int32_t key = con.ReadKey();
  if (key == KeyDayBox) {
    ToggleDayBox(p);  // shows the day as it stands: no time step
    return;
  }
  CarryOut(p, key);
  if (p.run.Aborted || con.ExitRequested()) return;
  SimulationStep(p);
}

// Whether two names, each relative to the working folder, name the same file.
bool SameFile(const std::string& a, const std::string& b) {
  if (a.empty() || b.empty()) return false;
  std::error_code unknownA, unknownB;
  const auto whole = [](const std::string& name, std::error_code& unknown) {
    const std::filesystem::path absolute = std::filesystem::absolute(name, unknown);
    return unknown ? absolute : std::filesystem::weakly_canonical(absolute, unknown);
  };
  const std::filesystem::path pathA = whole(a, unknownA), pathB = whole(b, unknownB);
  return unknownA || unknownB ? a == b : pathA == pathB;
}

}  // namespace

std::string ScreenshotName(const std::string& exeBaseName, std::int32_t counter) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%02d", static_cast<int>(counter));
  return exeBaseName + digits + ".bmp";
}

void TakeScreenshot(console::Console& con, const PictureGeometry& picture, const Answers& answers, RunState& run) {
  if (run.ShotBytes >= MostScreenshotBytes) {
    con.StatusText = L_(ScreenshotsStoppedMessage);
    return;
  }
  while (run.ShotCounter < LastScreenshotNumber) {
    const std::string name = ScreenshotName(run.ExeBaseName, run.ShotCounter + 1);
    if (SameFile(name, run.OwnOutputName)) {
      ++run.ShotCounter;
      continue;
    }
    const console::FileOutcome result =
        con.SaveRegionAsNewFile(name, 0, StatusLinesTop(con, picture, run), picture.PicMaxX, picture.PicMaxY);
    if (result.Failed()) return;  // reported; the next try takes the same number
    ++run.ShotCounter;
    if (result.Written()) {
      std::error_code unknown;
      const std::uintmax_t bytes = std::filesystem::file_size(name, unknown);
      run.ShotBytes += unknown ? 0 : bytes;
      run.LastShotName = name;
      ShowCaption(con, picture, answers, RunningCaption(run, con.Touch));
      return;
    }
  }
  con.ReportError(_("No free screenshot name up to ") + ScreenshotName(run.ExeBaseName, LastScreenshotNumber) + ".");
}

void PauseAnimation(console::Console& console, const PictureGeometry& picture, const Answers& answers, RunState& run) {
  run.Paused = true;
  ShowCaption(console, picture, answers, L_(PauseMessage));
}

void ResumeAnimation(console::Console& console, const PictureGeometry& picture, const Answers& answers, RunState& run) {
  run.Paused = false;
  ShowCaption(console, picture, answers, RunningCaption(run, console.Touch));
}

void HandleTick(Program& p) {
  // A modal window opened inside a tick (a prompt, a message about a screenshot) lets
  // further timer events through: they wait until this tick is over.
  if (p.run.InTick) return;
  p.run.InTick = true;
  TakeTick(p);
  p.run.InTick = false;
}

}  // namespace umbro::simulation
