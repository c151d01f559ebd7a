#include "simulation/tick.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "shadow/limits.h"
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

void TakeScreenshot(Program& p) {
  console::Console& con = p.console;
  if (p.run.ShotBytes >= MostScreenshotBytes) {
    con.StatusText = L_(ScreenshotsStoppedMessage);
    return;
  }
  while (p.run.ShotCounter < LastScreenshotNumber) {
    const std::string name = ScreenshotName(p.run.ExeBaseName, p.run.ShotCounter + 1);
    if (SameFile(name, p.run.OwnOutputName)) {
      ++p.run.ShotCounter;
      continue;
    }
    const console::FileOutcome result =
        con.SaveRegionAsNewFile(name, 0, StatusLinesTop(p.console, p.view.picture, p.run), p.view.picture.PicMaxX, p.view.picture.PicMaxY);
    if (result.Failed()) return;  // reported; the next try takes the same number
    ++p.run.ShotCounter;
    if (result.Written()) {
      std::error_code unknown;
      const std::uintmax_t bytes = std::filesystem::file_size(name, unknown);
      p.run.ShotBytes += unknown ? 0 : bytes;
      p.run.LastShotName = name;
      ShowCaption(p.console, p.view.picture, p.answers, RunningCaption(p.run));
      return;
    }
  }
  con.ReportError(_("No free screenshot name up to ") + ScreenshotName(p.run.ExeBaseName, LastScreenshotNumber) + ".");
}

void PauseAnimation(Program& p) {
  p.run.Paused = true;
  ShowCaption(p.console, p.view.picture, p.answers, L_(PauseMessage));
}

void ResumeAnimation(Program& p) {
  p.run.Paused = false;
  ShowCaption(p.console, p.view.picture, p.answers, RunningCaption(p.run));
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
