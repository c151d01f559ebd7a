/*
 * Turns a laid-out worksheet into the bytes of a PDF and writes them to an open file. The bytes
 * are built in memory: a libharu document gets one page of the sheet's size, PaintWorksheet draws
 * on it through the painter, and the finished stream is copied into a string. The painter converts
 * page millimetres to points and passes its texts through the Windows-1252 conversion before
 * measuring or printing them. Errors inside libharu meet in one shared flag, read once after the
 * painting, so the drawing methods check no status themselves.
 */
#include "worksheet/worksheet_pdf.h"

#include <hpdf.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <vector>

#include "worksheet/page_geometry.h"
#include "worksheet/sheet_painter.h"
#include "texts/texts.h"

namespace umbro::worksheet {

namespace {

// A PDF point is 1/72 inch and an inch is 25.4 mm, so a 210 mm width becomes about 595.28 points.
constexpr double PointsPerMm = 72 / 25.4;
constexpr const char* Encoding = "WinAnsiEncoding";

// Windows-1252's letters in 0x80 ... 0x9F (0 where it has none); 0xA0 ... 0xFF are Latin-1's.
constexpr char32_t WinAnsiHigh[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The next letter of UTF-8 at `i` (advanced past it), or 0xFFFD for a byte that starts none.
char32_t NextLetter(const std::string& s, std::size_t& i) {
  // Plain char may be signed; without the cast, bytes from 0x80 up could turn negative and pass
  // the b < 0x80 test as ASCII.
  const auto byte = [&s](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char b = byte(i);
  // The lead byte's high bits give the sequence's length: 0xC3 gives 2, 0xE2 gives 3. A
  // continuation byte (10xxxxxx) matches none of them and gives 0.
  const int length = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 0;
  if (length == 0 || i + length > s.size()) {
    ++i;
    return 0xFFFD;
  }
  // The shift leaves just the lead byte's payload bits: 0x1F for two bytes, 0x0F for three, 0x07
  // for four. For C3 A9 the lead gives 3, and the loop makes (3 << 6) | 0x29 = 0xE9.
  char32_t letter = length == 1 ? b : b & (0x7F >> length);
  for (int k = 1; k < length; ++k) {
    // A broken sequence uses up its first byte alone, so the byte that broke it is read again as a
    // start: C3 41 gives 0xFFFD and then "A".
    if ((byte(i + k) & 0xC0) != 0x80) {
      ++i;
      return 0xFFFD;
    }
    letter = (letter << 6) | (byte(i + k) & 0x3F);
  }
  i += length;
  // Overlong forms stand for no letter of their own.
  constexpr char32_t Least[] = {0, 0, 0x80, 0x800, 0x10000};
  // Least is indexed by length, from 1 to 4. C0 80 decodes to 0, below the 0x80 that two bytes
  // must reach, so the pair as a whole gives one 0xFFFD.
  return letter < Least[length] ? 0xFFFD : letter;
}

// The PDF's drawing state: a page of heightMm, millimetres of the page turned into points from
// the bottom left corner.
class HpdfSheetPainter : public SheetPainter {
 public:
  // The page and font handles belong to the document, so the painter frees nothing and must not be
  // used after the document is freed.
  HpdfSheetPainter(HPDF_Doc doc, HPDF_Page page, double heightMm)
      : page_(page), heightMm_(heightMm),
        regular_(HPDF_GetFont(doc, "Helvetica", Encoding)), bold_(HPDF_GetFont(doc, "Helvetica-Bold", Encoding)) {}

  void Line(const PagePoint& a, const PagePoint& b, const Stroke& stroke) override {
    Pen(stroke);
    MoveTo(a);
    LineTo(b);
    HPDF_Page_Stroke(page_);
  }
  // Needs at least one point, because the path starts at the front one.
  void Polyline(const std::vector<PagePoint>& points, const Stroke& stroke) override {
    Pen(stroke);
    MoveTo(points.front());
    for (std::size_t i = 1; i < points.size(); ++i) LineTo(points[i]);
    HPDF_Page_Stroke(page_);
  }
  void Circle(const PagePoint& c, double radiusMm, const Stroke& stroke) override {
    Pen(stroke);
    HPDF_Page_Circle(page_, X(c), Y(c), static_cast<HPDF_REAL>(radiusMm * PointsPerMm));
    HPDF_Page_Stroke(page_);
  }
  void Dot(const PagePoint& c, double radiusMm, const SheetColour& colour) override {
    Fill(colour);
    HPDF_Page_Circle(page_, X(c), Y(c), static_cast<HPDF_REAL>(radiusMm * PointsPerMm));
    HPDF_Page_Fill(page_);
  }
  void Arrowhead(const Arrow& a, const SheetColour& colour) override {
    Fill(colour);
    MoveTo(a.Tip);
    LineTo(a.Left);
    LineTo(a.Right);
    HPDF_Page_ClosePath(page_);
    HPDF_Page_Fill(page_);
  }
  // One line centred in its box's height, or lines broken at blanks within its width from its
  // top (Wrap), each placed by the box's alignment; a line's height is the layout's.
  void Text(const TextBox& t, const SheetColour& colour) override {
    const HPDF_Font font = t.Bold ? bold_ : regular_;
    const double pt = t.FontPt;
    HPDF_Page_SetRGBFill(page_, Part(colour.Red), Part(colour.Green), Part(colour.Blue));
    HPDF_Page_BeginText(page_);
    HPDF_Page_SetFontAndSize(page_, font, static_cast<HPDF_REAL>(pt));
    // Font metrics are in thousandths of the font size. The descent is negative, being below the
    // baseline, so ascent minus descent is the full height of the letters.
    const double ascentPt = HPDF_Font_GetAscent(font) * pt / 1000, descentPt = HPDF_Font_GetDescent(font) * pt / 1000;
    const double lineMm = page::TextHeightMm(pt);
    // Converted before measuring, since the font's widths go by single WinAnsi bytes. A width of
    // -1 switches off the breaks by width and keeps those at line feeds.
    const std::vector<std::string> lines = Lines(WinAnsiText(t.Text), font, pt, t.Wrap ? t.Box.Right - t.Box.Left : -1);
    // Baseline of the first line, points from the box's top.
    const double firstPt = t.Wrap ? ascentPt
                                  : ((t.Box.Bottom - t.Box.Top) * PointsPerMm - (ascentPt - descentPt)) / 2 + ascentPt;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      // An empty line prints nothing but still counts in i, so the lines after it keep their
      // distance.
      if (lines[i].empty()) continue;
      const double widthMm = WidthPt(lines[i], font, pt) / PointsPerMm;
      // For a box from 10 to 50 mm and a text 20 mm wide, centring gives (60 - 20) / 2 = 20 mm as
      // the left edge.
      const double left = t.Alignment == TextBox::Align::Left     ? t.Box.Left
                          : t.Alignment == TextBox::Align::Centre ? (t.Box.Left + t.Box.Right - widthMm) / 2
                                                                  : t.Box.Right - widthMm;
      const double baselinePt = (heightMm_ - t.Box.Top - i * lineMm) * PointsPerMm - firstPt;
      HPDF_Page_TextOut(page_, static_cast<HPDF_REAL>(left * PointsPerMm), static_cast<HPDF_REAL>(baselinePt),
                        lines[i].c_str());
    }
    HPDF_Page_EndText(page_);
  }

 private:
  static HPDF_REAL Part(std::uint8_t c) { return static_cast<HPDF_REAL>(c / 255.0); }
  HPDF_REAL X(const PagePoint& q) const { return static_cast<HPDF_REAL>(q.x * PointsPerMm); }
  // PDF's y grows upwards from the bottom edge: on a page 297 mm high, y = 0 becomes about 841.89
  // points and y = 297 becomes 0.
  HPDF_REAL Y(const PagePoint& q) const { return static_cast<HPDF_REAL>((heightMm_ - q.y) * PointsPerMm); }
  void MoveTo(const PagePoint& q) { HPDF_Page_MoveTo(page_, X(q), Y(q)); }
  void LineTo(const PagePoint& q) { HPDF_Page_LineTo(page_, X(q), Y(q)); }
  // Sets the whole stroke state each time, so nothing carries over from the shape before. It has
  // to run before the path is begun, as PDF allows no such changes between a path's start and its
  // painting.
  void Pen(const Stroke& s) {
    HPDF_Page_SetRGBStroke(page_, Part(s.Colour.Red), Part(s.Colour.Green), Part(s.Colour.Blue));
    HPDF_Page_SetLineWidth(page_, static_cast<HPDF_REAL>(s.WidthMm * PointsPerMm));
    HPDF_Page_SetLineCap(page_, s.RoundCap ? HPDF_ROUND_END : HPDF_BUTT_END);
    HPDF_Page_SetLineJoin(page_, HPDF_ROUND_JOIN);
  }
  void Fill(const SheetColour& c) { HPDF_Page_SetRGBFill(page_, Part(c.Red), Part(c.Green), Part(c.Blue)); }
  static double WidthPt(const std::string& text, HPDF_Font font, double pt) {
    const HPDF_TextWidth w = HPDF_Font_TextWidth(font, reinterpret_cast<const HPDF_BYTE*>(text.data()),
                                                 static_cast<HPDF_UINT>(text.size()));
    return w.width * pt / 1000;
  }
  // The text's lines: its own line breaks, and with a width (millimetres, not negative) breaks
  // at the last blank that keeps a line within it (a word longer than the width stands alone).
  static std::vector<std::string> Lines(const std::string& text, HPDF_Font font, double pt, double widthMm) {
    std::vector<std::string> lines(1);
    std::size_t start = 0;
    // The comparison includes text.size() so that an empty text, or the end after a last blank,
    // still passes through once with an empty word; start then moves beyond the size and ends the
    // loop.
    while (start <= text.size()) {
      std::size_t end = text.find(' ', start);
      if (end == std::string::npos) end = text.size();
      std::string word = text.substr(start, end - start);
      for (std::size_t nl; (nl = word.find('\n')) != std::string::npos;) {
        lines.back() += word.substr(0, nl);
        lines.emplace_back();
        word.erase(0, nl + 1);
      }
      // Taken only after the loop above, whose emplace_back may move the strings and leave an
      // earlier reference dangling.
      std::string& line = lines.back();
      const std::string joined = line.empty() ? word : line + " " + word;
      // The test for an empty line lets a word wider than the box stay on the line it starts, with
      // no empty line put before it. At 20 mm the limit is 56.69 points.
      if (widthMm >= 0 && !line.empty() && WidthPt(joined, font, pt) > widthMm * PointsPerMm) {
        lines.push_back(word);
      } else {
        line = joined;
      }
      start = end + 1;
    }
    return lines;
  }

  HPDF_Page page_;
  double heightMm_;
  HPDF_Font regular_, bold_;
};

// libharu's error handler. It returns normally, so painting runs on after an error, and the flag
// is never reset.
void NoteFailure(HPDF_STATUS, HPDF_STATUS, void* failed) { *static_cast<bool*>(failed) = true; }

}  // namespace

std::string WinAnsiText(const std::string& utf8) {
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const char32_t c = NextLetter(utf8, i);
    char shown = '?';
    // ASCII, line feeds included, and 0xA0 to 0xFF keep their code as one byte. Others go through
    // the table: the euro sign, 0x20AC, stands at index 0 and becomes 0x80. Code points 0x80 to
    // 0x9F are not in it and stay "?".
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
      shown = static_cast<char>(c);
    } else {
      for (int k = 0; k < 32; ++k) {
        if (WinAnsiHigh[k] == c && c != 0) shown = static_cast<char>(0x80 + k);
      }
    }
    out += shown;
  }
  return out;
}

std::string WorksheetPdfBytes(const Worksheet& w) {
  // Declared before the document, and so destroyed after it, because the document's error handler
  // holds this address.
  bool failed = false;
  const std::unique_ptr<std::remove_pointer_t<HPDF_Doc>, void (*)(HPDF_Doc)> doc(HPDF_New(NoteFailure, &failed), HPDF_Free);
  if (!doc) return {};
  HPDF_SetInfoAttr(doc.get(), HPDF_INFO_TITLE, WinAnsiText(_("Umbrograf worksheet")).c_str());
  HPDF_SetInfoAttr(doc.get(), HPDF_INFO_CREATOR, "Umbrograf " UMBRO_VERSION);
  const HPDF_Page page = HPDF_AddPage(doc.get());
  HPDF_Page_SetWidth(page, static_cast<HPDF_REAL>(w.Size.WidthMm * PointsPerMm));
  HPDF_Page_SetHeight(page, static_cast<HPDF_REAL>(w.Size.HeightMm * PointsPerMm));
  HpdfSheetPainter painter(doc.get(), page, w.Size.HeightMm);
  PaintWorksheet(w, painter);
  if (failed || HPDF_SaveToStream(doc.get()) != HPDF_OK) return {};
  std::string bytes(HPDF_GetStreamSize(doc.get()), '\0');
  if (bytes.empty()) return {};
  // Goes in as the buffer's capacity and comes back as the number of bytes read, which the check
  // below compares with the full size.
  auto size = static_cast<HPDF_UINT32>(bytes.size());
  // Reading the whole stream may end on its end: what counts is that all of it came.
  const HPDF_STATUS read = HPDF_ReadFromStream(doc.get(), reinterpret_cast<HPDF_BYTE*>(bytes.data()), &size);
  if ((read != HPDF_OK && read != HPDF_STREAM_EOF) || size != bytes.size()) return {};
  return bytes;
}

// The whole PDF is built before the first write, so a failure in building it leaves the file
// untouched. The file is flushed but stays open for the caller.
console::FileOutcome PaintWorksheetPdf(const Worksheet& w, std::FILE* file) {
  const std::string pdf = WorksheetPdfBytes(w);
  if (pdf.empty()) return console::FileOutcome::Failure(std::strerror(ENOMEM));
  // Cleared so that an older error is not reported as this write's cause; if the failure sets
  // none, EIO stands in.
  errno = 0;
  // fwrite may only fill the stream's buffer, so a full disk can first show at the flush.
  if (std::fwrite(pdf.data(), 1, pdf.size(), file) == pdf.size() && std::fflush(file) == 0) return {};
  return console::FileOutcome::Failure(std::strerror(errno != 0 ? errno : EIO));
}

}  // namespace umbro::worksheet
