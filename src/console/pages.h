// Text pages that need no console state: the test for a page's file and the introduction.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "raster/canvas.h"

namespace umbro::console {

// Pages read at most this many bytes of their file.
inline constexpr std::uintmax_t MostPageFileBytes = 64 * 1024;

// The named file is a regular file that can be opened for reading (an empty name, a
// folder, a FIFO or a device: false).
bool FileExists(const std::string& name);

// Title (16 pt bold, centred), subtitle, "(Version: ...)" and body lines of a text file,
// in palette entry color; the text cursor ends below the last line.
void ShowIntroPage(raster::Canvas& canvas, const std::string& fileName, const std::string& fontName,
                   const std::string& versionText, std::int32_t color);

// The lines of a page's file as Latin-1 text (at most MostPageFileBytes of it).
std::vector<std::string> ReadPageLines(const std::string& fileName);

// The introduction's lines as ShowIntroPage draws them, every row `shift` pixels higher
// (rows above the canvas are cut); returns the row of the last line's bottom edge, unshifted.
std::int32_t DrawIntroLines(raster::Canvas& canvas, const std::vector<std::string>& lines, const std::string& fontName,
                            const std::string& versionText, std::int32_t color, std::int32_t shift);

}  // namespace umbro::console
