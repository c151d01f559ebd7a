#include "worksheet/worksheet_pdf.h"

#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>

#include <cerrno>
#include <cstring>
#include <memory>
#include <vector>

#include "console/finished_file.h"
#include "console/option_values.h"
#include "worksheet/sheet_setting.h"
#include "texts/texts.h"

namespace umbro::app {

namespace {
constexpr int BadSheetStatus = 2;
constexpr double MmPerInch = 25.4;
// Pen widths and mark sizes, millimetres.
constexpr double FrameMm = 0.2, AxisMm = 0.3, CurveMm = 0.45, ScaleBarPenMm = 0.5;
constexpr double FootRadiusMm = 2.5, HourDotMm = 0.8, StepDotMm = 0.35;
constexpr double CentimetreTickMm = 1.5, ScaleEndTickMm = 3;
constexpr const char* FontFamily = "DejaVu Sans";
// What stands for a letter the font lacks: the replacement character, one visible mark.
constexpr char32_t Substitute = 0xFFFD;
// One colour per date, dark enough for a black-and-white printer to keep them apart.
const QColor CurveColours[] = {QColor(0, 60, 170), QColor(190, 30, 30), QColor(0, 120, 50),
                               QColor(150, 80, 0), QColor(120, 0, 140), QColor(0, 120, 130)};

// The UTF-8 text with every letter the font lacks (and every byte that is no UTF-8) as the
// substitute.
QString DrawableText(const std::string& utf8, const QFont& font) {
  const QFontMetricsF metrics(font);
  QString out;
  for (const char32_t letter : QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())).toUcs4()) {
    const bool drawable = letter == ' ' || metrics.inFontUcs4(letter);
    const char32_t shown = drawable ? letter : Substitute;
    out += QString::fromUcs4(&shown, 1);
  }
  return out;
}

class PagePainter {
 public:
  PagePainter(QPainter& painter, double dotsPerMm) : p_(painter), k_(dotsPerMm) {}

  QPointF At(const PagePoint& q) const { return {q.x * k_, q.y * k_}; }
  // Lines end flat at their end points, so that what is measured on paper is what is drawn;
  // curves end round.
  void Pen(const QColor& colour, double widthMm, Qt::PenCapStyle cap = Qt::FlatCap) {
    QPen pen(colour, widthMm * k_, Qt::SolidLine, cap, Qt::RoundJoin);
    p_.setPen(pen);
    p_.setBrush(Qt::NoBrush);
  }
  void Line(const PagePoint& a, const PagePoint& b) { p_.drawLine(At(a), At(b)); }
  void Polyline(const std::vector<PagePoint>& points) {
    QPainterPath path(At(points.front()));
    for (std::size_t i = 1; i < points.size(); ++i) path.lineTo(At(points[i]));
    p_.drawPath(path);
  }
  void Dot(const PagePoint& c, double radiusMm, const QColor& colour) {
    p_.setPen(Qt::NoPen);
    p_.setBrush(colour);
    p_.drawEllipse(At(c), radiusMm * k_, radiusMm * k_);
  }
  void Circle(const PagePoint& c, double radiusMm) { p_.drawEllipse(At(c), radiusMm * k_, radiusMm * k_); }
  void Triangle(const Arrow& a, const QColor& colour) {
    p_.setPen(Qt::NoPen);
    p_.setBrush(colour);
    const QPointF corners[] = {At(a.Tip), At(a.Left), At(a.Right)};
    p_.drawPolygon(corners, 3);
  }
  void Text(const TextBox& t, const QColor& colour = Qt::black) {
    QFont font(FontFamily);
    font.setPointSizeF(t.FontPt);
    font.setBold(t.Bold);
    p_.setFont(font);
    p_.setPen(colour);
    const int horizontal = t.Alignment == TextBox::Align::Centre  ? Qt::AlignHCenter
                           : t.Alignment == TextBox::Align::Right ? Qt::AlignRight
                                                                  : Qt::AlignLeft;
    const int flags = horizontal | (t.Wrap ? Qt::AlignTop | Qt::TextWordWrap : Qt::AlignVCenter);
    const QRectF box(At({t.Box.Left, t.Box.Top}), At({t.Box.Right, t.Box.Bottom}));
    p_.drawText(box, flags, DrawableText(t.Text, font));
  }

 private:
  QPainter& p_;
  double k_;
};

void PaintAxes(PagePainter& pp, const Worksheet& w) {
  pp.Pen(Qt::gray, FrameMm);
  pp.Line({w.Plot.Left, w.Plot.Top}, {w.Plot.Right, w.Plot.Top});
  pp.Line({w.Plot.Right, w.Plot.Top}, {w.Plot.Right, w.Plot.Bottom});
  pp.Line({w.Plot.Right, w.Plot.Bottom}, {w.Plot.Left, w.Plot.Bottom});
  pp.Line({w.Plot.Left, w.Plot.Bottom}, {w.Plot.Left, w.Plot.Top});
  pp.Line(w.West, w.East);
  pp.Pen(Qt::black, AxisMm);
  pp.Line(w.North, w.South);
  for (const TextBox& t : w.CompassLabels) pp.Text(t);
  pp.Circle(w.Foot, FootRadiusMm);
  pp.Line({w.Foot.x - FootRadiusMm, w.Foot.y}, {w.Foot.x + FootRadiusMm, w.Foot.y});
  pp.Line({w.Foot.x, w.Foot.y - FootRadiusMm}, {w.Foot.x, w.Foot.y + FootRadiusMm});
}

void PaintCurve(PagePainter& pp, const DayCurve& c, const QColor& colour) {
  pp.Pen(colour, CurveMm, Qt::RoundCap);
  for (const auto& run : c.Runs) {
    if (run.size() > 1) pp.Polyline(run);
  }
  for (const Arrow& a : c.Arrows) pp.Triangle(a, colour);
  for (const PagePoint& s : c.StepMarks) pp.Dot(s, StepDotMm, colour);
  for (const HourMark& h : c.HourMarks) {
    pp.Dot(h.At, HourDotMm, colour);
    if (h.Label) pp.Text(*h.Label);
  }
  if (c.DateLabel) pp.Text(*c.DateLabel, colour);
}

void PaintScaleBar(PagePainter& pp, const Worksheet& w) {
  pp.Pen(Qt::black, ScaleBarPenMm);
  pp.Line(w.ScaleStart, w.ScaleEnd);
  // The end ticks lie inside the bar, so that its printed length is 10 cm from edge to edge.
  const int centimetres = static_cast<int>(ScaleBarMm / MmPerCm);
  const double inset = ScaleBarPenMm / 2;
  for (int i = 0; i <= centimetres; ++i) {
    const bool end = i == 0 || i == centimetres;
    const double x = w.ScaleStart.x + i * MmPerCm + (i == 0 ? inset : i == centimetres ? -inset : 0);
    pp.Line({x, w.ScaleStart.y - (end ? ScaleEndTickMm : CentimetreTickMm)}, {x, w.ScaleStart.y});
  }
  pp.Text(w.ScaleLabel);
  pp.Text(w.Footer, Qt::darkGray);
}
}  // namespace

bool PaintWorksheetPdf(const Worksheet& w, std::FILE* file, std::string& why) {
  QFile device;
  if (!device.open(file, QIODevice::WriteOnly, QFileDevice::DontCloseHandle)) {
    why = device.errorString().toStdString();
    return false;
  }
  errno = 0;
  QPdfWriter writer(&device);
  writer.setPageSize(QPageSize(QSizeF(w.Size.WidthMm, w.Size.HeightMm), QPageSize::Millimeter,
                               QString(), QPageSize::ExactMatch));
  writer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
  writer.setTitle(QString::fromUtf8(_("Umbrograf worksheet")));
  writer.setCreator(QStringLiteral("Umbrograf " UMBRO_VERSION));
  QPainter painter;
  bool painted = painter.begin(&writer);
  if (painted) {
    painter.setRenderHint(QPainter::Antialiasing);
    PagePainter pp(painter, writer.resolution() / MmPerInch);
    for (const TextBox& t : w.Header) pp.Text(t);
    PaintAxes(pp, w);
    for (std::size_t i = 0; i < w.Curves.size(); ++i) {
      PaintCurve(pp, w.Curves[i], CurveColours[i % std::size(CurveColours)]);
    }
    PaintScaleBar(pp, w);
    painted = painter.end();
  }
  // Every write of the writer went through the device: its error is the first that failed.
  const bool written = device.flush() && device.error() == QFileDevice::NoError;
  if (painted && written) return true;
  why = errno != 0 ? std::strerror(errno) : device.errorString().toStdString();
  return false;
}

int WriteSheetFiles(const SheetRequest& request, const Presets& presets, std::ostream& errors) {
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
  const Output outputs[] = {
      {"--table", request.CsvFile,
       [&s](std::FILE* file, std::string& why) {
         const std::string csv = TableCsv(s, TableRows(s));
         if (std::fwrite(csv.data(), 1, csv.size(), file) == csv.size()) return true;
         why = std::strerror(errno);
         return false;
       }},
      {"--worksheet", request.PdfFile,
       [&s, &request](std::FILE* file, std::string& why) {
         return PaintWorksheetPdf(LayOutWorksheet(s, request.paper), file, why);
       }},
  };
  auto failure = [](const Output& o, const FinishedFile& file) {
    return std::string(o.option) + " " + console::QuotedValue(o.name) + _(": cannot write the file: ") + file.Error();
  };
  std::vector<std::unique_ptr<FinishedFile>> finished;
  std::vector<const Output*> finishedFor;
  for (const Output& o : outputs) {
    if (o.name.empty()) continue;
    finished.push_back(std::make_unique<FinishedFile>(o.name, o.write));
    finishedFor.push_back(&o);
    if (!finished.back()->Finished()) {
      error = failure(o, *finished.back());
      break;
    }
  }
  for (std::size_t i = 0; error.empty() && i < finished.size(); ++i) {
    if (finished[i]->Place(true) != FinishedFile::Outcome::Written) error = failure(*finishedFor[i], *finished[i]);
  }
  if (error.empty()) return 0;
  errors << "umbrograf: " << error << "\n";
  return BadSheetStatus;
}

}  // namespace umbro::app
