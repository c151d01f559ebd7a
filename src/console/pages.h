// Text pages that need no console state: the test for a page's file and the introduction.
#pragma once

#include <cstdint>
#include <string>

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

}  // namespace umbro::console
