#include "simulation/tick.h"

#include <cstdio>

#include "simulation/dialogue.h"
#include "simulation/simulation.h"
#include "simulation/status_lines.h"
#include "texts/texts.h"

namespace umbro::app {

namespace {
void StartNewInput(Program& p) {
  p.run.Aborted = true;
  RunDialogue(p);
}

void ToggleAnalemma(Program& p) {
  p.run.ShowAnalemma = !p.run.ShowAnalemma;
  if (p.run.ShowAnalemma) p.traces.Clear();
}

void CarryOut(Program& p, std::int32_t key) {
  switch (key) {
    case KeyNewInput: StartNewInput(p); break;
    case KeyAnalemma: ToggleAnalemma(p); break;
    case KeyContinuous: p.run.SingleStep = !p.run.SingleStep; break;
    case KeyPause: PauseAnimation(p); break;
    case KeyScreenshot: TakeScreenshot(p); break;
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
    ResumeAnimation(p);
    con.ReadKey();
  }
  if (p.run.Paused) return;
  if (p.run.SingleStep && !con.KeyPressed()) return;
  CarryOut(p, con.ReadKey());
  if (p.run.Aborted || con.ExitRequested()) return;
  SimulationStep(p);
}

}  // namespace

std::string ScreenshotName(const std::string& exeBaseName, std::int32_t counter) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%02d", static_cast<int>(counter));
  return exeBaseName + digits + ".bmp";
}

void TakeScreenshot(Program& p) {
  console::Console& con = p.console;
  using Result = console::Console::NewFileResult;
  while (p.run.ShotCounter < LastScreenshotNumber) {
    const std::string name = ScreenshotName(p.run.ExeBaseName, p.run.ShotCounter + 1);
    const Result result =
        con.SaveRegionAsNewFile(name, 0, StatusLinesTop(p), p.view.picture.PicMaxX, p.view.picture.PicMaxY);
    if (result == Result::Failed) return;  // reported; the next try takes the same number
    ++p.run.ShotCounter;
    if (result == Result::Written) {
      p.run.LastShotName = name;
      con.StatusText = RunningCaption(p);
      return;
    }
  }
  con.ReportError(_("No free screenshot name up to ") + ScreenshotName(p.run.ExeBaseName, LastScreenshotNumber) + ".");
}

void PauseAnimation(Program& p) {
  p.run.Paused = true;
  p.console.StatusText = L_(PauseMessage);
}

void ResumeAnimation(Program& p) {
  p.run.Paused = false;
  p.console.StatusText = RunningCaption(p);
}

void HandleTick(Program& p) {
  // A modal window opened inside a tick (a prompt, a message about a screenshot) lets
  // further timer events through: they wait until this tick is over.
  if (p.run.InTick) return;
  p.run.InTick = true;
  TakeTick(p);
  p.run.InTick = false;
}

}  // namespace umbro::app
