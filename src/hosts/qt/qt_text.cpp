/*
 * Maps font names to substitute families and converts strings one byte per character, so lengths
 * match both ways.
 */
#include "hosts/qt/qt_text.h"

#include <algorithm>

namespace umbro::hosts::qt {
namespace {

std::string FontFamily(const std::string& name) {
  if (name == "Courier" || name == "Courier New") return "Liberation Mono";
  if (name == "MS Sans Serif") return "DejaVu Sans";
  return name;
}

}  // namespace

QFont ConsoleFontPixels(const std::string& name, int pixels, bool bold) {
  QFont font(QString::fromStdString(FontFamily(name)));
  // Qt rejects pixel sizes of zero or less, so 0 or -3 becomes 1.
  font.setPixelSize(std::max(1, pixels));
  font.setBold(bold);
  font.setStyleStrategy(QFont::NoAntialias);
  font.setHintingPreference(QFont::PreferFullHinting);
  return font;
}

QString FromLatin1(const std::string& text) {
  // Passing the size keeps zero bytes inside the text; a bare pointer would stop at the first.
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

std::string ToLatin1(const QString& text) {
  const QByteArray bytes = text.toLatin1();
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

}  // namespace umbro::hosts::qt
