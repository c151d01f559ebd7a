// Text from the program's pinned TrueType fonts (Liberation Mono for the console's
// "Courier", DejaVu Sans for "MS Sans Serif"), built into the program and rasterised with
// stb_truetype, so every host draws the same pixels. Glyphs are cut at half coverage
// (no anti-aliasing): text pixels carry exactly the colour asked for.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "raster/pixel_buffer.h"

namespace umbro::raster {

// Pixel size of a font size in points on the classic 96 dpi screen (12 pt -> 16 px).
int PointsToPixels(int points);

// The face a classic font name stands for: "Courier" and "Courier New" (and the pinned
// names themselves) are the monospace face, "MS Sans Serif" the sans-serif face; any other
// name falls back to the monospace face of the console.
enum class FontFace { MonoRegular, MonoBold, SansRegular, SansBold };
FontFace FaceForName(const std::string& name, bool bold);

// One face at one pixel size: metrics and the 256 Latin-1 glyphs, made when first drawn.
class FontRaster {
 public:
  FontRaster(FontFace face, int pixelSize);
  ~FontRaster();

  int Ascent() const { return ascent_; }  // pixels from the top of the text box to the baseline
  int Height() const { return height_; }  // ascent + descent: the height of a text box
  // Width of the text in pixels: the sum of the glyphs' advances, each rounded to a whole
  // pixel (so a monospace line of n characters is n character widths wide).
  int TextWidth(const std::string& latin1) const;
  // Draws the text with its box's top-left corner at (left, top); clipped to the picture.
  void Draw(PixelBuffer& target, int left, int top, const std::string& latin1, Pixel colour) const;

 private:
  struct Glyph {
    int advance = 0;
    int left = 0, top = 0, width = 0, height = 0;  // bitmap box relative to the pen on the baseline
    std::vector<std::uint8_t> mask;               // width x height, 1 where the glyph is inked
    bool made = false;
  };
  const Glyph& GlyphFor(unsigned char code) const;

  struct Face;
  std::unique_ptr<Face> face_;
  float scale_ = 1;
  int ascent_ = 0, height_ = 0;
  mutable std::array<Glyph, 256> glyphs_{};
};

// One FontRaster per face and pixel size for the whole program (fonts never change).
const FontRaster& FontFor(FontFace face, int pixelSize);

}  // namespace umbro::raster
