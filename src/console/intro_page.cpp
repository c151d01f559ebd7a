// The introduction page that scrolls when its text is longer than the screen.
#include "console/intro_page.h"

#include "console/pages.h"
#include "texts/texts.h"

#include <algorithm>
#include <utility>

namespace umbro::console {
namespace {

constexpr std::int32_t BodyPoints = 12;
constexpr std::int32_t Regular = 0;
// Rows left free below the last line's bottom edge (its descenders) when scrolled to the end.
constexpr std::int32_t EndMargin = 4;

// The row of the last line's bottom edge on the classic page, found by drawing it on a
// canvas one row high (same width, same font at the start).
std::int32_t TextBottom(const raster::Canvas& canvas, const std::vector<std::string>& lines, const std::string& fontName,
                        const std::string& versionText) {
  raster::Canvas scratch(canvas.Width(), 1);
  scratch.SetTextFont(canvas.FontName(), canvas.FontSize(), 0);
  return DrawIntroLines(scratch, lines, fontName, versionText, 0, 0);
}

}  // namespace

ScrollingIntro::ScrollingIntro(raster::Canvas& canvas, std::vector<std::string> lines, std::string fontName,
                               std::string versionText, std::int32_t color, bool touch)
    : canvas_(canvas), lines_(std::move(lines)), fontName_(std::move(fontName)), versionText_(std::move(versionText)),
      color_(color), touch_(touch) {
  const std::int32_t bottom = TextBottom(canvas_, lines_, fontName_, versionText_);
  if (bottom <= canvas_.MaxY()) {
    // It fits: the classic page, nothing added.
    DrawIntroLines(canvas_, lines_, fontName_, versionText_, color_, 0);
    return;
  }
  raster::Canvas body(1, 1);
  body.SetTextFont(fontName_, BodyPoints, Regular);
  lineHeight_ = body.CharHeight();
  // The hint wraps on a narrow screen; its band holds the longer of its two texts.
  std::size_t hintLines = 1;
  for (const bool atEnd : {false, true}) {
    hintLines = std::max(hintLines, raster::LinesWithin(body, Hint(atEnd), canvas_.Width()).size());
  }
  hintRows_ = static_cast<std::int32_t>(hintLines) * lineHeight_ + lineHeight_ / 2;
  // At the end the last line stands just above the hint.
  maxShift_ = std::max(0, bottom + EndMargin - (canvas_.Height() - hintRows_));
  Draw();
}

bool ScrollingIntro::ScrollBy(std::int32_t amount, ScrollUnit unit) {
  if (!Scrolls()) return false;
  const std::int64_t step = unit == ScrollUnit::Pixels ? 1
                            : unit == ScrollUnit::Lines ? lineHeight_
                                                        : std::max(lineHeight_, canvas_.Height() - hintRows_ - lineHeight_);
  const auto wanted = std::clamp<std::int64_t>(shift_ + static_cast<std::int64_t>(amount) * step, 0, maxShift_);
  if (wanted == shift_) return false;
  shift_ = static_cast<std::int32_t>(wanted);
  Draw();
  return true;
}

std::string ScrollingIntro::Hint(bool atEnd) const {
  if (!atEnd) return touch_ ? L_("More text below: swipe up") : L_("More text below: Page Down or the mouse wheel");
  return touch_ ? L_("End of the text. Swipe down to go back up")
                : L_("End of the text. Page Up or the mouse wheel to go back up");
}

void ScrollingIntro::Draw() {
  canvas_.Clear();
  DrawIntroLines(canvas_, lines_, fontName_, versionText_, color_, shift_);
  // The page's text cursor, justification and font stay as the lines left them; the hint
  // stands centred in a white band of its own, with a rule above it.
  const std::int32_t cursorX = canvas_.CursorX(), cursorY = canvas_.CursorY();
  const std::int32_t top = canvas_.Height() - hintRows_;
  for (std::int32_t row = top; row < canvas_.Height(); ++row) {
    canvas_.Pixels().FillSpan(row, 0, canvas_.Width(), raster::WhitePixelValue);
  }
  canvas_.DrawLine(0, top, canvas_.MaxX(), top, color_);
  canvas_.SetTextFont(fontName_, BodyPoints, Regular);
  canvas_.SetTextJustify(1, 0);
  std::int32_t y = top + lineHeight_ / 4;
  for (const std::string& part : raster::LinesWithin(canvas_, Hint(shift_ == maxShift_), canvas_.Width())) {
    y += lineHeight_;
    canvas_.OutTextXY(canvas_.MaxX() / 2, y, part, color_);
  }
  canvas_.SetTextJustify(0, 0);
  canvas_.SetTextCursor(cursorX, cursorY);
  canvas_.MarkChanged();
}

}  // namespace umbro::console
