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
#include <vector>

#include "worksheet/sheet_painter.h"
#include "worksheet/sheet_setting.h"
#include "texts/texts.h"

namespace umbro::worksheet {

namespace {
constexpr double MmPerInch = 25.4;
constexpr const char* FontFamily = "DejaVu Sans";
// What stands for a letter the font lacks: the replacement character, one visible mark.
constexpr char32_t Substitute = 0xFFFD;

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

QColor QtColour(const SheetColour& c) { return QColor(c.Red, c.Green, c.Blue); }

// The worksheet's painter on a QPainter of dotsPerMm device dots per millimetre.
class QtSheetPainter : public SheetPainter {
 public:
  QtSheetPainter(QPainter& painter, double dotsPerMm) : p_(painter), k_(dotsPerMm) {}

  void Line(const PagePoint& a, const PagePoint& b, const Stroke& stroke) override {
    Pen(stroke);
    p_.drawLine(At(a), At(b));
  }
  void Polyline(const std::vector<PagePoint>& points, const Stroke& stroke) override {
    Pen(stroke);
    QPainterPath path(At(points.front()));
    for (std::size_t i = 1; i < points.size(); ++i) path.lineTo(At(points[i]));
    p_.drawPath(path);
  }
  void Circle(const PagePoint& c, double radiusMm, const Stroke& stroke) override {
    Pen(stroke);
    p_.drawEllipse(At(c), radiusMm * k_, radiusMm * k_);
  }
  void Dot(const PagePoint& c, double radiusMm, const SheetColour& colour) override {
    p_.setPen(Qt::NoPen);
    p_.setBrush(QtColour(colour));
    p_.drawEllipse(At(c), radiusMm * k_, radiusMm * k_);
  }
  void Arrowhead(const Arrow& a, const SheetColour& colour) override {
    p_.setPen(Qt::NoPen);
    p_.setBrush(QtColour(colour));
    const QPointF corners[] = {At(a.Tip), At(a.Left), At(a.Right)};
    p_.drawPolygon(corners, 3);
  }
  void Text(const TextBox& t, const SheetColour& colour) override {
    QFont font(FontFamily);
    font.setPointSizeF(t.FontPt);
    font.setBold(t.Bold);
    p_.setFont(font);
    p_.setPen(QtColour(colour));
    const int horizontal = t.Alignment == TextBox::Align::Centre  ? Qt::AlignHCenter
                           : t.Alignment == TextBox::Align::Right ? Qt::AlignRight
                                                                  : Qt::AlignLeft;
    const int flags = horizontal | (t.Wrap ? Qt::AlignTop | Qt::TextWordWrap : Qt::AlignVCenter);
    const QRectF box(At({t.Box.Left, t.Box.Top}), At({t.Box.Right, t.Box.Bottom}));
    p_.drawText(box, flags, DrawableText(t.Text, font));
  }

 private:
  QPointF At(const PagePoint& q) const { return {q.x * k_, q.y * k_}; }
  void Pen(const Stroke& stroke) {
    p_.setPen(QPen(QtColour(stroke.Colour), stroke.WidthMm * k_, Qt::SolidLine,
                   stroke.RoundCap ? Qt::RoundCap : Qt::FlatCap, Qt::RoundJoin));
    p_.setBrush(Qt::NoBrush);
  }

  QPainter& p_;
  double k_;
};

}  // namespace

console::FileOutcome PaintWorksheetPdf(const Worksheet& w, std::FILE* file) {
  QFile device;
  if (!device.open(file, QIODevice::WriteOnly, QFileDevice::DontCloseHandle))
    return console::FileOutcome::Failure(device.errorString().toStdString());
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
    QtSheetPainter pp(painter, writer.resolution() / MmPerInch);
    PaintWorksheet(w, pp);
    painted = painter.end();
  }
  // Every write of the writer went through the device: its error is the first that failed.
  const bool written = device.flush() && device.error() == QFileDevice::NoError;
  if (painted && written) return {};
  return console::FileOutcome::Failure(errno != 0 ? std::strerror(errno) : device.errorString().toStdString());
}

}  // namespace umbro::worksheet
