/*
 * Writes a rectangle of a picture as an uncompressed bitmap and reads such files back. WriteBmp24
 * and WriteMonoBmp differ only in depth, colour table and the lambda that packs a pixel; both go
 * through WriteBmp, which checks the size, writes the bytes from Headers and then streams one
 * reused row buffer. ReadBmp loads the whole file, checks header, colour table and pixel extent in
 * that order, and decodes into a new buffer that replaces the caller's only at the end. RowBytes
 * gives both directions the same row padding.
 */
#include "raster/bmp_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <vector>

namespace umbro::raster {
namespace {

constexpr std::uint32_t FileHeaderBytes = 14, InfoHeaderBytes = 40;
constexpr std::int32_t PixelsPerMetre = 3780;  // 96 dpi
constexpr std::uint32_t NoCompression = 0;
constexpr std::uint32_t MaxReadSide = 1 << 15;  // larger pictures are not read

// Rows are padded to whole groups of 4 bytes: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 =
// 4 groups, so 16 bytes.
std::int64_t RowBytes(std::int64_t width, int bitsPerPixel) { return (width * bitsPerPixel + 31) / 32 * 4; }

// File header and info header of an uncompressed bitmap, followed by the colour table.
std::vector<unsigned char> Headers(std::int64_t width, std::int64_t height, int bitsPerPixel,
                                   const std::vector<Pixel>& colourTable) {
  const std::uint32_t tableBytes = static_cast<std::uint32_t>(colourTable.size() * 4);
  const std::uint32_t offset = FileHeaderBytes + InfoHeaderBytes + tableBytes;
  const std::int64_t imageBytes = RowBytes(width, bitsPerPixel) * height;
  std::vector<unsigned char> bytes;
  // Both helpers put the low byte first, whatever the byte order of the machine.
  auto put16 = [&bytes](std::uint32_t v) {
    for (int i = 0; i < 2; ++i) bytes.push_back(static_cast<unsigned char>(v >> (8 * i)));
  };
  auto put32 = [&bytes](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<unsigned char>(v >> (8 * i)));
  };
  bytes.push_back('B');
  bytes.push_back('M');
  put32(static_cast<std::uint32_t>(offset + imageBytes));
  put32(0);
  put32(offset);
  put32(InfoHeaderBytes);
  put32(static_cast<std::uint32_t>(width));
  // A positive height tells readers that the bottom row comes first, which is the order WriteBmp
  // uses.
  put32(static_cast<std::uint32_t>(height));
  put16(1);  // colour planes
  put16(static_cast<std::uint32_t>(bitsPerPixel));
  put32(NoCompression);
  put32(static_cast<std::uint32_t>(imageBytes));
  put32(PixelsPerMetre);
  put32(PixelsPerMetre);
  put32(static_cast<std::uint32_t>(colourTable.size()));
  put32(0);
  for (const Pixel c : colourTable) put32(c & ColourBits);
  return bytes;
}

// Writes the rectangle x1..x2, y1..y2 of the picture: headers, then the rows bottom row
// first, as the format wants. `packPixel(column, pixel, row)` puts one picture pixel into a
// file row cleared to zero; pixels outside the picture stay zero (black).
template <typename PackPixel>
bool WriteBmp(std::FILE* file, const PixelBuffer& picture, int x1, int y1, int x2, int y2,
              int bitsPerPixel, const std::vector<Pixel>& colourTable, PackPixel packPixel) {
  // Checked before the first write, so a refused rectangle leaves the file as it was.
  if (!FitsBmp(x1, y1, x2, y2, bitsPerPixel)) {
    errno = EFBIG;
    return false;
  }
  const std::int64_t width = std::int64_t{x2} - x1 + 1, height = std::int64_t{y2} - y1 + 1;
  const std::int64_t rowBytes = RowBytes(width, bitsPerPixel);
  const std::vector<unsigned char> header = Headers(width, height, bitsPerPixel, colourTable);
  bool ok = std::fwrite(header.data(), 1, header.size(), file) == header.size();
  std::vector<unsigned char> row(static_cast<std::size_t>(rowBytes));
  // Columns shared by the rectangle and the picture; left exceeds right when there are none, and
  // the rows then stay black.
  const std::int64_t left = std::max(x1, 0), right = std::min(x2, picture.Width() - 1);
  // The 64-bit counter can step below y1 even when y1 is the smallest int.
  for (std::int64_t y = y2; ok && y >= y1; --y) {
    std::fill(row.begin(), row.end(), 0);
    if (y >= 0 && y < picture.Height()) {
      const Pixel* line = picture.Row(static_cast<int>(y));
      for (std::int64_t x = left; x <= right; ++x) packPixel(x - x1, line[x], row.data());
    }
    ok = std::fwrite(row.data(), 1, row.size(), file) == row.size();
  }
  return ok;
}

std::uint32_t Read32(const unsigned char* p) {
  // The top byte is widened before its shift, since a value of 128 or more would reach the sign
  // bit of an int.
  return static_cast<std::uint32_t>(p[0] | p[1] << 8 | p[2] << 16) | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint32_t Read16(const unsigned char* p) { return static_cast<std::uint32_t>(p[0] | p[1] << 8); }

}  // namespace

// The weights add up to 32, so white stays 255. Pure green gives 255 * 16 / 32 = 127, just under
// MonochromeThreshold, and is written black.
int GreyLevel(Pixel p) { return (RedOf(p) * 11 + GreenOf(p) * 16 + BlueOf(p) * 5) / 32; }

bool FitsBmp(int x1, int y1, int x2, int y2, int bitsPerPixel) {
  const std::int64_t width = std::int64_t{x2} - x1 + 1, height = std::int64_t{y2} - y1 + 1;
  return RowBytes(width, bitsPerPixel) * height + FileHeaderBytes + InfoHeaderBytes + 1024 <=
         std::numeric_limits<std::uint32_t>::max();
}

bool WriteBmp24(std::FILE* file, const PixelBuffer& picture, int x1, int y1, int x2, int y2) {
  const auto packPixel = [](std::int64_t column, Pixel p, unsigned char* row) {
    unsigned char* o = row + column * 3;
    o[0] = static_cast<unsigned char>(BlueOf(p));
    o[1] = static_cast<unsigned char>(GreenOf(p));
    o[2] = static_cast<unsigned char>(RedOf(p));
  };
  return WriteBmp(file, picture, x1, y1, x2, y2, Bmp24Bits, {}, packPixel);
}

bool WriteMonoBmp(std::FILE* file, const PixelBuffer& picture, int x1, int y1, int x2, int y2) {
  const auto packPixel = [](std::int64_t column, Pixel p, unsigned char* row) {
    // The leftmost pixel takes the highest bit: column 10 sets 0x20 in byte 1. Black needs no
    // action because the row starts cleared.
    if (GreyLevel(p) >= MonochromeThreshold) row[column / 8] |= static_cast<unsigned char>(0x80 >> (column % 8));
  };
  // The order of the table matters: a clear bit selects black, a set bit white.
  return WriteBmp(file, picture, x1, y1, x2, y2, MonoBmpBits, {MakePixel(0, 0, 0), WhitePixelValue}, packPixel);
}

bool ReadBmp(const std::string& fileName, PixelBuffer& picture) {
  std::ifstream in(fileName, std::ios::binary);
  if (!in) return false;
  const std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // This size check covers the fixed-position header reads below.
  if (b.size() < FileHeaderBytes + InfoHeaderBytes || b[0] != 'B' || b[1] != 'M') return false;
  const std::uint32_t offset = Read32(&b[10]), infoBytes = Read32(&b[14]);
  const auto width = static_cast<std::int32_t>(Read32(&b[18]));
  const auto rawHeight = static_cast<std::int32_t>(Read32(&b[22]));
  const std::uint32_t bits = Read16(&b[28]), compression = Read32(&b[30]);
  std::uint32_t colours = Read32(&b[46]);
  const bool topDown = rawHeight < 0;
  // Negated in 64 bits, because the smallest 32-bit height has no positive counterpart in 32 bits.
  const std::int64_t height = topDown ? -std::int64_t{rawHeight} : rawHeight;
  if (width <= 0 || height <= 0 || static_cast<std::uint32_t>(width) > MaxReadSide || height > MaxReadSide) return false;
  if (compression != NoCompression || (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32)) return false;
  // A count of zero means a full table; a count too large for the depth is treated the same way.
  if (bits <= 8 && (colours == 0 || colours > (1u << bits))) colours = 1u << bits;
  const std::size_t tableAt = FileHeaderBytes + infoBytes;
  std::vector<Pixel> table;
  for (std::uint32_t i = 0; bits <= 8 && i < colours; ++i) {
    if (tableAt + 4 * i + 4 > b.size()) return false;
    const unsigned char* c = &b[tableAt + 4 * i];
    table.push_back(MakePixel(c[2], c[1], c[0]));
  }
  const std::int64_t rowBytes = RowBytes(width, static_cast<int>(bits));
  // Covers the padded rows in one check, so the loops below index the file without further tests.
  if (static_cast<std::uint64_t>(offset + rowBytes * height) > b.size()) return false;
  PixelBuffer result(width, static_cast<int>(height));
  for (std::int64_t row = 0; row < height; ++row) {
    const unsigned char* in = &b[offset + static_cast<std::size_t>(row * rowBytes)];
    Pixel* out = result.Row(static_cast<int>(topDown ? row : height - 1 - row));
    for (std::int32_t x = 0; x < width; ++x) {
      if (bits >= 24) {
        // Steps 3 or 4 bytes per pixel; the fourth byte of a 32-bit pixel is ignored.
        const unsigned char* p = in + x * (bits / 8);
        out[x] = MakePixel(p[2], p[1], p[0]);
        continue;
      }
      const std::uint32_t perByte = 8 / bits;
      // The leftmost pixel sits in the highest bits. At 4 bits, x = 2 gives byte 1 with shift 4,
      // and x = 3 the same byte with shift 0.
      const unsigned shift = (perByte - 1 - x % perByte) * bits;
      const std::uint32_t index = (in[x / perByte] >> shift) & ((1u << bits) - 1);
      // The table can be shorter than the depth allows, so an index past its end becomes black.
      out[x] = index < table.size() ? table[index] : MakePixel(0, 0, 0);
    }
  }
  picture = std::move(result);
  return true;
}

}  // namespace umbro::raster
