/*
 * Resolves the request into a setting, writes each requested output through a FinishedFile, and
 * places the files only after every content has succeeded. The loops share one error string: a
 * failed content keeps all Place calls from running, and the closing lines turn the string into
 * the message and the status. An output with an empty name is skipped, so a request naming neither
 * file returns 0.
 */
#include "worksheet/sheet_files.h"

#include <cerrno>
#include <cstring>
#include <memory>
#include <vector>

#include "console/finished_file.h"
#include "console/option_values.h"
#include "texts/texts.h"

namespace umbro::worksheet {

using shadow::Presets;
using shadow::ShadowSetting;
using shadow::TableCsv;
using shadow::TableRows;

namespace {
constexpr int BadSheetStatus = 2;
}  // namespace

int WriteSheetFiles(const SheetRequest& request, const Presets& presets, std::ostream& errors,
                    const PdfPainting& paintPdf) {
  using console::FinishedFile;
  ShadowSetting s;
  std::string error = ResolveShadowSetting(request, presets, s);
  if (!error.empty()) {
    errors << "umbrograf: " << error << "\n";
    return BadSheetStatus;
  }
  // Both files are finished before either takes its name: a failure leaves both targets.
  struct Output {
    const char* option;
    const std::string& name;
    console::ContentWriter write;
  };
  // The writers capture the setting and the request by reference, so both must outlive the
  // FinishedFile objects.
  const Output outputs[] = {
      {"--table", request.CsvFile,
       [&s](std::FILE* file) {
         // Computed inside the writer, so a request without a table never builds the rows.
         const std::string csv = TableCsv(s, TableRows(s));
         if (std::fwrite(csv.data(), 1, csv.size(), file) == csv.size()) return console::FileOutcome{};
         return console::FileOutcome::Failure(std::strerror(errno));
       }},
      {"--worksheet", request.PdfFile,
       [&s, &request, &paintPdf](std::FILE* file) { return paintPdf(LayOutWorksheet(s, request.paper), file); }},
  };
  auto failure = [](const Output& o, const console::FileOutcome& outcome) {
    return std::string(o.option) + " " + console::QuotedValue(o.name) + _(": cannot write the file: ") + outcome.cause;
  };
  std::vector<std::unique_ptr<FinishedFile>> finished;
  // Runs parallel to finished, because skipped outputs shift the indices: with only a worksheet,
  // finished[0] belongs to outputs[1].
  std::vector<const Output*> finishedFor;
  for (const Output& o : outputs) {
    if (o.name.empty()) continue;
    finished.push_back(std::make_unique<FinishedFile>(o.name, o.write));
    finishedFor.push_back(&o);
    if (const console::FileOutcome content = finished.back()->Finished(); content.Failed()) {
      error = failure(o, content);
      break;
    }
  }
  // The error test comes first, so this loop does nothing after a failed content and stops at the
  // first failed placement.
  for (std::size_t i = 0; error.empty() && i < finished.size(); ++i) {
    if (const console::FileOutcome placed = finished[i]->Place(true); !placed.Written()) error = failure(*finishedFor[i], placed);
  }
  if (error.empty()) return 0;
  errors << "umbrograf: " << error << "\n";
  return BadSheetStatus;
}

}  // namespace umbro::worksheet
