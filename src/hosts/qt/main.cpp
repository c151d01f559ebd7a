// Umbrograf: the Sun, a stick's shadow and the analemma for a place and a date.
// Start-up: console window and input dialog, console font, the two callbacks, event loop.
#include <chrono>
#include <QApplication>
#include <QCommandLineParser>
#include <QFile>
#include <QStringList>

#include <cstdlib>
#include <memory>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include "hosts/command_line.h"
#include "hosts/headless/render.h"
#include "hosts/qt/qt_host.h"
#include "simulation/program.h"
#include "simulation/run.h"
#include "worksheet/sheet_files.h"
#include "worksheet/worksheet_pdf.h"
#include "console/console.h"
#include "console/finished_file.h"
#include "console/option_values.h"
#include "texts/language_choice.h"
#include "texts/texts.h"

namespace {

using umbro::hosts::CommandLine;

constexpr int BadOptionStatus = 2;
constexpr int UnwrittenOutputStatus = 2;  // standard output could not be written

// Without a window Qt's own notes (a missing runtime folder and the like) are only noise
// on the one line of the outcome; real errors still pass.
void KeepOnlyQtErrors(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtCriticalMsg || type == QtFatalMsg) std::cerr << message.toStdString() << "\n";
}

// While the window system starts: Qt's notes on its platform plugins are dropped, and its
// fatal end (no display to connect to) becomes one line and status 2 instead of an abort.
void ExplainMissingDisplay(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtFatalMsg) {
    const QByteArray display = qgetenv("DISPLAY");
    const std::string why = display.isEmpty() && qgetenv("WAYLAND_DISPLAY").isEmpty()
                                ? _("no display (DISPLAY is not set)")
                                : _("the display ") + display.toStdString() + _(" cannot be opened");
    std::cerr << "umbrograf: " << _("cannot open a window: ") << why << _("; use --render FILE to write a picture without one") << "\n";
    std::_Exit(BadOptionStatus);
  }
  const bool platformNote = context.category && std::string_view(context.category).starts_with("qt.qpa");
  if (!platformNote) std::cerr << message.toStdString() << "\n";
}

// Reads the options into cl; on a bad option returns false with one line in `error`.
bool ReadCommandLine(const QStringList& arguments, QCommandLineParser& parser, CommandLine& cl,
                     std::string& error) {
  parser.setApplicationDescription(QString::fromUtf8(_("Umbrograf: the Sun, a stick's shadow and the analemma.")));
  parser.addHelpOption();
  parser.addVersionOption();
  for (std::size_t i = 0; i < umbro::hosts::OptionCount; ++i) {
    const auto& o = umbro::hosts::OptionTable[i];
    parser.addOption(QCommandLineOption(QString::fromLatin1(o.Name), QString::fromUtf8(umbro::hosts::OptionDescription(o).c_str()),
                                        QString::fromLatin1(o.ValueName)));
  }
  // An option given no value ("--day --month 3"): said so, before the parser would read the
  // next option as the value.
  std::vector<std::string> typed, valueOptions, flags = {"-h", "--help", "--help-all", "-?", "-v", "--version"};
  for (qsizetype i = 1; i < arguments.size(); ++i) typed.push_back(arguments[i].toStdString());
  for (std::size_t i = 0; i < umbro::hosts::OptionCount; ++i) valueOptions.push_back(std::string("--") + umbro::hosts::OptionTable[i].Name);
  error = umbro::console::MissingValueRefusal(typed, valueOptions, flags);
  if (!error.empty()) return false;
  if (!parser.parse(arguments)) {
    const QStringList unknown = parser.unknownOptionNames();
    error = unknown.isEmpty() ? parser.errorText().toStdString()
                              : _("unknown option ") + umbro::console::QuotedValue((unknown.first().size() == 1 ? "-" : "--") +
                                                                                   unknown.first().toStdString());
    return false;
  }
  if (!parser.positionalArguments().isEmpty()) {
    error = _("unexpected argument ") + umbro::console::QuotedValue(parser.positionalArguments().first().toStdString()) +
            _(" (every value follows its option)");
    return false;
  }
  for (std::size_t i = 0; i < umbro::hosts::OptionCount; ++i) {
    const QString name = QString::fromLatin1(umbro::hosts::OptionTable[i].Name);
    if (!parser.isSet(name)) continue;
    // File names as the user typed them (the file system's bytes), texts as UTF-8.
    const QString value = parser.value(name);
    const QByteArray bytes = umbro::hosts::TakesFileName(name.toStdString()) ? QFile::encodeName(value) : value.toUtf8();
    error = umbro::hosts::ApplyOption(cl, name.toStdString(), bytes.toStdString());
    if (!error.empty()) return false;
  }
  umbro::hosts::OfferToday(cl, std::chrono::system_clock::now());
  error = umbro::hosts::CheckCommandLine(cl);
  return error.empty();
}

// The texts' language: the locale's, or the one --lang names (before any text is written).
void ChooseLanguage(int argc, char** argv) {
  umbro::texts::SetLanguage(umbro::texts::LanguageFromEnvironment(std::getenv));
  const std::string chosen = umbro::texts::LanguageFromArguments(argc, argv);
  if (!chosen.empty()) umbro::texts::SetLanguage(chosen);
}

// `text` on standard output, its write checked to the end: status 0, or one line with the
// cause ("No space left on device") and the status of a file that could not be written.
int WrittenToStandardOutput(const std::string& text) {
  umbro::console::WriteStandardOutput(text);
  const umbro::console::FileOutcome closed = umbro::console::CloseStandardOutput();
  if (closed.Written()) return 0;
  std::cerr << "umbrograf: " << _("cannot write the standard output: ") << closed.cause << "\n";
  return UnwrittenOutputStatus;
}

}  // namespace

int main(int argc, char** argv) {
  ChooseLanguage(argc, argv);
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QFile::decodeName(argv[i]);
  QCommandLineParser parser;
  CommandLine cl;
  std::string error;
  if (!ReadCommandLine(arguments, parser, cl, error)) {
    std::cerr << "umbrograf: " << umbro::console::OneLine(error) << "\n";
    return BadOptionStatus;
  }
  if (parser.isSet("help")) {
    // Without an application object the parser cannot know the program's name.
    // Qt's own words of the help (its translations are not loaded) in the program's language.
    QString help = parser.helpText().replace(QStringLiteral("<executable_name>"), QStringLiteral("umbrograf"));
    for (const char* qtWords : {N_("Usage:"), N_("Options:"), N_("Displays help on commandline options."),
                                N_("Displays version information."), N_("Displays help including Qt specific options."), N_("[options]")}) {
      help.replace(QString::fromUtf8(qtWords), QString::fromUtf8(_(qtWords)));
    }
    return WrittenToStandardOutput(help.toStdString());
  }
  if (parser.isSet("version")) return WrittenToStandardOutput("umbrograf " UMBRO_VERSION "\n");
  if (cl.Render) {
    qInstallMessageHandler(KeepOnlyQtErrors);
    return umbro::hosts::headless::RenderPicture(cl.presets, cl.render, std::cerr,
                                     isatty(STDERR_FILENO) ? umbro::simulation::ProgressStyle::Bar : umbro::simulation::ProgressStyle::Lines);
  }
  if (cl.sheet.Requested()) {
    // The PDF is libharu's, with the PDF's own fonts: no Qt, no window.
    return umbro::worksheet::WriteSheetFiles(cl.sheet, cl.presets, std::cerr, umbro::worksheet::PaintWorksheetPdf);
  }

  const QtMessageHandler qtMessages = qInstallMessageHandler(ExplainMissingDisplay);
  QApplication application(argc, argv);
  qInstallMessageHandler(qtMessages);
  umbro::console::ConsoleOptions options;
  if (cl.TickMs > 0) options.TickMs = cl.TickMs;
  umbro::console::Console console(std::make_unique<umbro::hosts::qt::QtHost>(), options);
  umbro::simulation::Program program(console, cl.presets);
  umbro::simulation::StartRun(program);
  return console.Exec();
}
