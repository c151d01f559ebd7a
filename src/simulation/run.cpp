#include "simulation/run.h"

#include "simulation/dialogue.h"
#include "simulation/tick.h"

namespace umbro::app {

namespace {
constexpr std::int32_t SmallScreenWidth = 640;
constexpr std::int32_t SmallScreenHeight = 480;
constexpr int UnwritablePictureStatus = 2;

void PressKey(Program& p, std::int32_t code) {
  p.console.QueueKey(code);
  HandleTick(p);
}
}  // namespace

void StartRun(Program& p) {
  p.console.InitConsole(false, false, "Courier", 10, 0);
  p.console.DialogueCallback = [&p] { RunDialogue(p); };
  p.console.TickCallback = [&p] { HandleTick(p); };
}

void PressKeys(Program& p, const std::string& keys, std::int32_t steps) {
  for (char c : keys) PressKey(p, static_cast<unsigned char>(c));
  for (std::int32_t i = 0; i < steps; ++i) PressKey(p, PlainStepKey);
}

int RenderPicture(const Presets& presets, const RenderRequest& request, std::ostream& errors) {
  console::ConsoleOptions options;
  options.Headless = true;
  const bool small = presets.SmallAnswer == 'y';
  options.CanvasWidth = small ? SmallScreenWidth : request.Width;
  options.CanvasHeight = small ? SmallScreenHeight : request.Height;
  console::Console con(options);
  con.ReportError = [&errors](const std::string& message) { errors << "umbrograf: " << message << "\n"; };
  Program p(con, presets);
  StartRun(p);
  HandleTick(p);  // the first tick runs the dialogue, which keeps every default
  PressKeys(p, request.Keys, request.Steps);
  return con.SaveCanvas(request.FileName) ? 0 : UnwritablePictureStatus;
}

}  // namespace umbro::app
