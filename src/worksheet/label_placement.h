// Where the worksheet's labels go: the hours beside their marks and each date beside its
// curve, inside the plot area and clear of the labels already placed, the compass letters,
// the foot mark and every curve. Millimetres of the page.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "worksheet/page_geometry.h"
#include "worksheet/sheet_parts.h"

namespace umbro::worksheet {

using shadow::ShadowSetting;

inline constexpr double LabelGapMm = 1.5;  // between a mark and its label
inline constexpr double LabelPt = 7;       // font size of the curves' labels, points

// Where labels may go: inside the area, clear of the boxes already taken and of every
// curve.
struct LabelSpace {
  PageRect Area;
  std::vector<PageRect> Taken;
  std::vector<std::pair<PagePoint, PagePoint>> Segments;  // the curves' visible pieces

  bool Free(const PageRect& box) const {
    if (!Area.Contains(box)) return false;
    if (std::any_of(Taken.begin(), Taken.end(), [&box](const PageRect& r) { return page::Overlap(r, box); })) return false;
    return std::none_of(Segments.begin(), Segments.end(),
                        [&box](const auto& seg) { return page::ClipSegment(seg.first, seg.second, box).has_value(); });
  }
  // The first candidate that fits, which is then taken; nothing when none fits.
  std::optional<TextBox> TakeFirst(const std::vector<TextBox>& candidates) {
    for (const TextBox& t : candidates) {
      if (!Free(t.Box)) continue;
      Taken.push_back(t.Box);
      return t;
    }
    return std::nullopt;
  }
};

// The date of a curve: beside its visible point nearest the foot, on the side towards the
// foot; where that is taken, beside the next nearest points (every few along the curve).
std::optional<TextBox> DateLabelOf(const DayCurve& curve, const PagePoint& foot, LabelSpace& labels);

// The labels of a curve's hour marks, across the curve where there is room.
void LabelHours(const ShadowSetting& s, DayCurve& curve, const PagePoint& foot, LabelSpace& labels);

}  // namespace umbro::worksheet
