// Text between the console (Latin-1 bytes) and Qt's widgets on the desktop: the fonts of
// the input dialog and the conversions of its strings.
#pragma once

#include <QFont>
#include <QString>

#include <string>

namespace umbro::hosts::qt {

// The Qt font for a classic font name ("Courier" is Liberation Mono, "MS Sans Serif"
// DejaVu Sans, others as named), size in pixels, without antialiasing.
QFont ConsoleFontPixels(const std::string& name, int pixels, bool bold);

// Latin-1 bytes to a QString and back (characters beyond Latin-1 become '?').
QString FromLatin1(const std::string& text);
std::string ToLatin1(const QString& text);

}  // namespace umbro::hosts::qt
