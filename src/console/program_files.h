// Names the console derives from the executable's path: the program's name for the
// caption and the text and bitmap files that sit beside the executable.
#pragma once

#include <string>

namespace umbro::console {

// File name without folder and without extension: "/opt/u/umbrograf" -> "umbrograf",
// "C:\\u\\Umbrograf.exe" -> "Umbrograf".
std::string ProgramNameOf(const std::string& executablePath);

// The path with its extension replaced by `extension`, or with ".extension" appended when
// the file name has none: "/opt/u/umbrograf" -> "/opt/u/umbrograf.txt".
std::string WithExtension(const std::string& path, const std::string& extension);

}  // namespace umbro::console
