// The program in German, English, French and Spanish: the dialogue with each language's answers and
// decimal commas, the input dialog's words, the status lines and key help whole on every
// tested screen shape, and no text drawn, asked or printed that the language left as
// written.
#include <gtest/gtest.h>

#include <QPushButton>

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

#include "simulation/chart.h"
#include "simulation/status_lines.h"
#include "simulation_test_support.h"
#include "texts/texts.h"

namespace umbro::simulation::testing {
using namespace umbro::shadow;
namespace {

using texts::ScopedLanguage;

// The answers of a whole dialogue as a German class types them, and as an English, a French
// and a Spanish one.
TEST(Languages, DialogueWithTheLanguagesAnswers) {
  struct Case {
    const char* language;
    Script script;
    bool small, trace, strobe;
    Real latitude, clock, rotation;
  };
  const Case cases[] = {
      {"de", Script{.small = "j", .city = "Nirgendwo", .lat = "51,6", .lon = "7,25", .interval = "1440",
                    .clock = "8,30", .trace = "ja", .strobe = "nein", .rotation = "12,5"},
       true, true, false, 51.6L, 8.3L, 12.5L},
      {"de", Script{.small = "n", .trace = "J", .strobe = "y", .rotation = "-3,25"}, false, true, true, 0, 0, -3.25L},
      {"de", Script{.small = "Ja", .trace = "n", .strobe = "NEIN"}, true, false, false, 0, 0, 0},
      {"en", Script{.small = "y", .city = "Nowhere", .lat = "51.6", .lon = "7.25", .interval = "1440",
                    .clock = "8.30", .trace = "yes", .strobe = "no", .rotation = "12.5"},
       true, true, false, 51.6L, 8.3L, 12.5L},
      // "j" is no yes in English: its last character counts, as any other word's.
      {"en", Script{.small = "n", .trace = "j", .strobe = "Y"}, false, false, true, 0, 0, 0},
      {"fr", Script{.small = "o", .city = "Nulle part", .lat = "51,6", .lon = "7,25", .interval = "1440",
                    .clock = "8,30", .trace = "oui", .strobe = "non", .rotation = "12,5"},
       true, true, false, 51.6L, 8.3L, 12.5L},
      {"fr", Script{.small = "n", .trace = "O", .strobe = "n"}, false, true, false, 0, 0, 0},
      {"es", Script{.small = "s", .city = "Ninguna parte", .lat = "51,6", .lon = "7,25", .interval = "1440",
                    .clock = "8,30", .trace = "si", .strobe = "no", .rotation = "12,5"},
       true, true, false, 51.6L, 8.3L, 12.5L},
      {"es", Script{.small = "S", .trace = "n", .strobe = "s"}, false, false, true, 0, 0, 0},
  };
  for (const Case& c : cases) {
    ScopedLanguage language(c.language);
    HeadlessRun run(Presets{}, 800, 600);
    run.Start(c.script.List());
    const Answers& a = run.program.answers;
    const std::string what = std::string(c.language) + " " + c.script.small + "/" + c.script.trace;
    ASSERT_TRUE(run.console.DialogueDone) << what;
    EXPECT_EQ(a.SmallPicture, c.small) << what;
    EXPECT_EQ(a.DrawTrace, c.trace) << what;
    EXPECT_EQ(a.Stroboscopic, c.strobe) << what;
    if (c.latitude != 0) {
      EXPECT_NEAR(static_cast<double>(a.Latitude), static_cast<double>(c.latitude), 1e-12) << what;
      EXPECT_NEAR(static_cast<double>(a.ClockTime), static_cast<double>(c.clock), 1e-12) << what;
    }
    EXPECT_NEAR(static_cast<double>(a.RotationAngle), static_cast<double>(c.rotation), 1e-12) << what;
  }
}

// The real dialog: German questions with the German default ("j") and decimal comma, the
// title and the buttons in the language.
TEST(Languages, InputDialogSpeaksTheLanguage) {
  struct Case { const char* language, *title, *cancel, *smallPrompt, *smallDefault, *latitudeDefault; };
  const Case cases[] = {{"de", "Eingabe", "Abbruch", "kleines Bild (j/n)?", "j", "51,6"},
                        {"en", "Input", "Cancel", "small picture (y/n)?", "y", "51.6"}};
  for (const Case& c : cases) {
    ScopedLanguage language(c.language);
    std::string title, cancel;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
      if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
        title = dialog->windowTitle().toStdString();
        for (QPushButton* b : dialog->findChildren<QPushButton*>()) {
          if (b->text() != "OK") cancel = b->text().toStdString();
        }
      }
    });
    look.start(1);
    Presets presets;
    presets.SmallAnswer = 'y';
    WindowRun run(presets);
    ASSERT_TRUE(run.Start(Script{.small = "", .city = "Nirgendwo", .lat = "", .lon = ""}.List())) << c.language;
    const auto& seen = run.user.SeenPrompts();
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(seen[0].prompt, c.smallPrompt);
    EXPECT_EQ(seen[0].defaultText, c.smallDefault);
    EXPECT_EQ(seen[2].defaultText, c.latitudeDefault);
    EXPECT_EQ(title, c.title);
    EXPECT_EQ(cancel, c.cancel);
    EXPECT_TRUE(run.program.answers.SmallPicture) << c.language;
  }
}

// On every screen shape the tests use, in both languages and as written: the two status
// lines leave at least a character between their left and right texts; in both languages
// the key help (either) fits the picture's width. (As written it is wider than the small
// picture and than 800 pixels, and is cut there, as always.)
TEST(Languages, StatusLinesAndKeyHelpWholeOnEveryScreen) {
  const std::pair<int, int> shapes[] = {{640, 480},  {800, 600},   {1366, 768}, {1920, 1080}, {1080, 1920},
                                        {1280, 720}, {1024, 600},  {2560, 1080}, {3440, 1440}, {5120, 1440}};
  for (const char* code : {"C", "de", "en", "es", "fr"}) {
    ScopedLanguage language(code);
    for (const auto& [width, height] : shapes) {
      for (const char* small : {"y", "n"}) {
        HeadlessRun run(Presets{}, width, height);
        // A place of its own with long coordinates, the Sun's longest texts.
        run.Start(Script{.small = small, .city = "X", .lat = "-45.125", .lon = "-122.375", .month = "12",
                         .day = "21", .zone = "-10"}.List());
        run.Press("", 3);
        const Program& p = run.program;
        raster::Canvas& canvas = run.console.Canvas();
        const int gap = run.console.Canvas().CharWidth(), right = p.view.picture.PicMaxX;
        const std::string where = std::string(code) + " " + std::to_string(width) + "x" + std::to_string(height) + small;
        const std::string sun = SunTextOf(-179.95L * math::DegToRad, -89.95L * math::DegToRad);
        EXPECT_LE(gap + canvas.TextWidth(p.run.PlaceText) + gap, right - canvas.TextWidth(sun)) << where << p.run.PlaceText;
        EXPECT_LE(gap + canvas.TextWidth(p.run.DateText) + gap, right - canvas.TextWidth("23:59 UT ")) << where;
        if (std::string(code) == "C") continue;
        for (const char* help : {KeyPromptDaily, KeyPromptDayStep}) {
          EXPECT_LE(canvas.TextWidth(L_(help)), right + 1) << where << ": " << L_(help);
        }
      }
    }
  }
}

// Every catalog id that a language translates to another text, of four letters or more:
// such an id found in what the program shows in that language was left as written.
std::vector<std::string> ChangedIds(const char* code) {
  std::vector<std::string> ids;
  ScopedLanguage language(code);
  std::ifstream pot(std::string(UMBRO_SOURCE_DIR) + "/po/umbrograf.pot");
  std::string line;
  while (std::getline(pot, line)) {
    if (line.rfind("msgid \"", 0) != 0 || line.size() < 12) continue;
    std::string id;
    for (std::size_t i = 7; i + 1 < line.size(); ++i) {
      if (line[i] == '\\' && i + 2 < line.size()) ++i;
      id += line[i];
    }
    if (std::string(texts::Translate(id.c_str())) != id) ids.push_back(id);
  }
  return ids;
}

std::string Latin1ToUtf8(const std::string& latin1) {
  std::string out;
  for (const char c : latin1) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x80) {
      out += c;
    } else {
      out += static_cast<char>(0xC0 | b >> 6);
      out += static_cast<char>(0x80 | (b & 0x3F));
    }
  }
  return out;
}

std::string ProgramOutput(const std::string& arguments) {
  const std::string command = std::string(UMBRO_PROGRAM) + " " + arguments + " 2>&1";
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
    pclose(pipe);
  }
  return out;
}

TEST(Languages, NothingShownIsLeftAsWritten) {
  for (const char* code : {"de", "en", "es", "fr"}) {
    const std::vector<std::string> ids = ChangedIds(code);
    ASSERT_GT(ids.size(), 10u) << code;
    std::string shown;
    {
      ScopedLanguage language(code);
      // The dialogue with a refused answer, steps in both modes, a pause, the day's end.
      for (const char* interval : {"30", "1440"}) {
        HeadlessRun run(Presets{}, 800, 600);
        run.Start(Script{.city = "X", .lat = "95", .interval = interval}.List());
        run.Press("p");
        shown += run.console.StatusText + "\n";
        run.Press("", 60);
        shown += run.console.StatusText + "\n" + RunningCaption(run.program.run) + "\n";
        shown += run.program.run.PlaceText + "\n" + SunTextOf(0.5L, 0.25L) + "\n";
        shown += std::string(L_(KeyPromptDaily)) + "\n" + L_(KeyPromptDayStep) + "\n";
        for (const std::string& m : run.messages) shown += m + "\n";
      }
      shown = Latin1ToUtf8(shown);
    }
    const std::string lang = std::string("--lang ") + code;
    shown += ProgramOutput(lang + " --help");
    shown += ProgramOutput(lang + " --lat 95 --render x.png");
    shown += ProgramOutput(lang + " --size 1x1 --render x.png");
    shown += ProgramOutput(lang + " --worksheet x.txt");
    shown += ProgramOutput(lang + " --city Nirgendwo --worksheet x.pdf");
    for (const std::string& id : ids) {
      if (id.size() < 4) continue;
      EXPECT_EQ(shown.find(id), std::string::npos) << code << ": \"" << id << "\" left as written";
    }
    // And the texts as the language writes them are there.
    const std::map<std::string, const char*> paused = {{"de", "Pausenanfang"}, {"en", "Paused"}, {"es", "En pausa"}, {"fr", "En pause"}};
    EXPECT_NE(shown.find(paused.at(code)), std::string::npos) << code;
  }
}

}  // namespace
}  // namespace umbro::simulation::testing
