#include "raster/flood_fill.h"

#include <algorithm>
#include <vector>

namespace umbro::raster {
namespace {

// While the fill runs, painted pixels carry alpha 0: that marks them as visited, so an
// area may contain pixels of the fill colour already and still be crossed exactly once.
// A finishing pass over the recorded spans makes them opaque again.
struct Span {
  int Y, Left, Right;  // inclusive
};

class BorderFill {
 public:
  BorderFill(PixelBuffer& image, Pixel border, Pixel fill)
      : image_(image),
        width_(image.Width()),
        height_(image.Height()),
        border_(border & ColourBits),
        marked_(fill & ColourBits),
        opaque_(fill | OpaqueBits) {}

  void Run(int x, int y) {
    seeds_.push_back({x, y});
    while (!seeds_.empty()) {
      const Seed seed = seeds_.back();
      seeds_.pop_back();
      FillSpanAround(seed.X, seed.Y);
    }
    for (const Span& span : spans_) {
      Pixel* row = Row(span.Y);
      std::fill(row + span.Left, row + span.Right + 1, opaque_);
    }
  }

 private:
  struct Seed {
    int X, Y;
  };

  Pixel* Row(int y) { return image_.Row(y); }

  // Open: neither border nor already visited.
  bool Open(Pixel pixel) const { return (pixel & OpaqueBits) != 0 && (pixel & ColourBits) != border_; }

  void FillSpanAround(int x, int y) {
    Pixel* row = Row(y);
    if (!Open(row[x])) return;
    int left = x;
    while (left > 0 && Open(row[left - 1])) --left;
    int right = x;
    while (right + 1 < width_ && Open(row[right + 1])) ++right;
    std::fill(row + left, row + right + 1, marked_);
    spans_.push_back({y, left, right});
    if (y > 0) QueueOpenRuns(y - 1, left, right);
    if (y + 1 < height_) QueueOpenRuns(y + 1, left, right);
  }

  // One seed for each run of open pixels in row y between left and right.
  void QueueOpenRuns(int y, int left, int right) {
    const Pixel* row = Row(y);
    bool inRun = false;
    for (int x = left; x <= right; ++x) {
      const bool open = Open(row[x]);
      if (open && !inRun) seeds_.push_back({x, y});
      inRun = open;
    }
  }

  PixelBuffer& image_;
  const int width_, height_;
  const Pixel border_, marked_, opaque_;
  std::vector<Seed> seeds_;
  std::vector<Span> spans_;
};

}  // namespace

void FillToBorder(PixelBuffer& image, int x, int y, Pixel border, Pixel fill) {
  if (x < 0 || y < 0 || x >= image.Width() || y >= image.Height()) return;
  BorderFill(image, border, fill).Run(x, y);
}

}  // namespace umbro::raster
