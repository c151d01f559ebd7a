// The introduction page behind the questions when its text is longer than the screen (a
// teacher's own text, a phone held upright): the page scrolls, and a line at the bottom says
// that more follows and how to reach it. A text that fits is drawn as the classic page.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "raster/canvas.h"

namespace umbro::console {

// What one scroll event moves the page by: pixels (a swipe), text lines (the wheel), or the
// visible page less one line (Page Up, Page Down).
enum class ScrollUnit : std::uint8_t { Pixels, Lines, Pages };

class ScrollingIntro {
 public:
  // Draws the page of the file's lines (the screen cleared before by the caller); `touch`
  // words the hint for a touch screen.
  ScrollingIntro(raster::Canvas& canvas, std::vector<std::string> lines, std::string fontName,
                 std::string versionText, std::int32_t color, bool touch);

  // The text is longer than the screen: it scrolls and shows the hint line.
  bool Scrolls() const { return maxShift_ > 0; }
  // Moves the text by `amount` units (positive: towards its end), within its first and its
  // last line, and draws it again; false when it did not move.
  bool ScrollBy(std::int32_t amount, ScrollUnit unit);
  // Pixel rows the text stands higher than on the classic page, 0 ... MaxShift().
  std::int32_t Shift() const { return shift_; }
  std::int32_t MaxShift() const { return maxShift_; }

 private:
  void Draw();
  // The line at the bottom: that more follows, or that the end is shown (Latin-1).
  std::string Hint(bool atEnd) const;

  raster::Canvas& canvas_;
  std::vector<std::string> lines_;
  std::string fontName_, versionText_;
  std::int32_t color_;
  bool touch_;
  std::int32_t lineHeight_ = 0, hintRows_ = 0, shift_ = 0, maxShift_ = 0;
};

}  // namespace umbro::console
