/*
 * Turns Latin-1 text into single-colour pixels: a face and pixel size select a cached FontRaster,
 * whose constructor fixes scale and rounded metrics. Measuring and drawing both go through
 * GlyphFor, which builds a glyph's mask and advance on first use, so measured and drawn widths
 * agree. Drawing walks a pen along the baseline and writes only inked pixels, leaving the
 * background untouched.
 */
#include "raster/font_raster.h"

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include <cmath>
#include <stdexcept>

namespace umbro::raster {

namespace embedded {
extern const unsigned char LiberationMonoRegular[];
extern const unsigned char LiberationMonoBold[];
extern const unsigned char DejaVuSans[];
extern const unsigned char DejaVuSansBold[];
}  // namespace embedded

namespace {

constexpr int ScreenDpi = 96;  // sizes in points are taken at this resolution
constexpr int PointsPerInch = 72;
constexpr unsigned char InkedCoverage = 128;  // a pixel at least half covered is inked

const unsigned char* FontData(FontFace face) {
  switch (face) {
    case FontFace::MonoRegular: return embedded::LiberationMonoRegular;
    case FontFace::MonoBold: return embedded::LiberationMonoBold;
    case FontFace::SansRegular: return embedded::DejaVuSans;
    case FontFace::SansBold: return embedded::DejaVuSansBold;
  }
  return embedded::LiberationMonoRegular;
}

}  // namespace

// Adding half the divisor rounds to the nearest pixel in integers: 11 pt gives (1056 + 36) / 72 =
// 15, where plain division would give 14.
int PointsToPixels(int points) { return (points * ScreenDpi + PointsPerInch / 2) / PointsPerInch; }

FontFace FaceForName(const std::string& name, bool bold) {
  const bool sans = name == "MS Sans Serif" || name == "DejaVu Sans";
  if (sans) return bold ? FontFace::SansBold : FontFace::SansRegular;
  return bold ? FontFace::MonoBold : FontFace::MonoRegular;
}

// Defined here so that stb_truetype stays out of the header; the destructor must follow this
// definition because unique_ptr needs the complete type.
struct FontRaster::Face {
  stbtt_fontinfo info{};
};

FontRaster::FontRaster(FontFace face, int pixelSize) : face_(std::make_unique<Face>()) {
  const unsigned char* data = FontData(face);
  if (!stbtt_InitFont(&face_->info, data, stbtt_GetFontOffsetForIndex(data, 0))) {
    throw std::runtime_error("a built-in font cannot be read");
  }
  // The size is that of the em square, not of ascent plus descent, so Height() can differ from
  // pixelSize. Sizes below 1 count as 1.
  scale_ = stbtt_ScaleForMappingEmToPixels(&face_->info, static_cast<float>(std::max(1, pixelSize)));
  int ascent = 0, descent = 0, lineGap = 0;
  stbtt_GetFontVMetrics(&face_->info, &ascent, &descent, &lineGap);
  ascent_ = static_cast<int>(std::lround(ascent * scale_));
  // The font's descent is negative below the baseline, hence the sign change.
  height_ = ascent_ + static_cast<int>(std::lround(-descent * scale_));
}

FontRaster::~FontRaster() = default;

const FontRaster::Glyph& FontRaster::GlyphFor(unsigned char code) const {
  Glyph& g = glyphs_[code];
  if (g.made) return g;
  g.made = true;
  const int index = stbtt_FindGlyphIndex(&face_->info, code);  // Latin-1 code = Unicode code point
  int advance = 0, bearing = 0;
  stbtt_GetGlyphHMetrics(&face_->info, index, &advance, &bearing);
  g.advance = static_cast<int>(std::lround(advance * scale_));
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  stbtt_GetGlyphBitmapBox(&face_->info, index, scale_, scale_, &x0, &y0, &x1, &y1);
  // A blank glyph such as the space keeps its advance but has zero width and height, so Draw
  // paints nothing and still moves the pen.
  if (x1 <= x0 || y1 <= y0) return g;
  g.left = x0;
  g.top = y0;
  g.width = x1 - x0;
  g.height = y1 - y0;
  std::vector<unsigned char> coverage(static_cast<std::size_t>(g.width * g.height));
  stbtt_MakeGlyphBitmap(&face_->info, coverage.data(), g.width, g.height, g.width, scale_, scale_, index);
  g.mask.resize(coverage.size());
  for (std::size_t i = 0; i < coverage.size(); ++i) g.mask[i] = coverage[i] >= InkedCoverage;
  return g;
}

int FontRaster::TextWidth(const std::string& latin1) const {
  int width = 0;
  for (const char c : latin1) width += GlyphFor(static_cast<unsigned char>(c)).advance;
  return width;
}

void FontRaster::Draw(PixelBuffer& target, int left, int top, const std::string& latin1, Pixel colour) const {
  const int baseline = top + ascent_;
  int pen = left;
  for (const char c : latin1) {
    const Glyph& g = GlyphFor(static_cast<unsigned char>(c));
    for (int row = 0; row < g.height; ++row) {
      const int y = baseline + g.top + row;
      if (y < 0 || y >= target.Height()) continue;
      Pixel* line = target.Row(y);
      const std::uint8_t* mask = g.mask.data() + static_cast<std::size_t>(row * g.width);
      const int x0 = pen + g.left;
      // Clips columns before the loop: x0 = -3 with width 8 draws columns 3 to 7; a glyph wholly
      // outside leaves from >= to.
      const int from = std::max(0, -x0), to = std::min(g.width, target.Width() - x0);
      for (int col = from; col < to; ++col) {
        if (mask[col]) line[x0 + col] = colour;
      }
    }
    pen += g.advance;
  }
}

const FontRaster& FontFor(FontFace face, int pixelSize) {
  static std::map<std::pair<FontFace, int>, std::unique_ptr<FontRaster>> fonts;
  // A throwing constructor leaves the slot null, so the next call tries again. Returned references
  // stay valid as the map grows.
  auto& slot = fonts[{face, pixelSize}];
  if (!slot) slot = std::make_unique<FontRaster>(face, pixelSize);
  return *slot;
}

}  // namespace umbro::raster
