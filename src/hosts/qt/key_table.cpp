#include "hosts/qt/key_table.h"

#include <array>
#include <utility>

namespace umbro::hosts::qt {
namespace {

constexpr std::int32_t FunctionKeyCount = 12;
constexpr std::int32_t FirstFunctionCode = 1;        // F1
constexpr std::int32_t FirstShiftFunctionCode = 28;  // Shift+F1
constexpr std::int32_t CarriageReturn = 13;
constexpr std::int32_t Escape = 27;
constexpr std::int32_t Backspace = 8;
constexpr std::int32_t Tab = 9;
constexpr std::int32_t LastLatin1 = 255;

// Keys whose code does not depend on the modifiers.
constexpr std::array<std::pair<int, std::int32_t>, 10> CursorKeys{{
    {Qt::Key_Left, 13}, {Qt::Key_Right, 14}, {Qt::Key_Up, 15}, {Qt::Key_Down, 16}, {Qt::Key_Home, 17},
    {Qt::Key_End, 18}, {Qt::Key_PageUp, 19}, {Qt::Key_PageDown, 20}, {Qt::Key_Insert, 21}, {Qt::Key_Delete, 22},
}};

// Shift, Ctrl, Alt (and Meta) held; the keypad flag is no modifier key.
Qt::KeyboardModifiers HeldModifiers(Qt::KeyboardModifiers modifiers) {
  return modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
}

}  // namespace

std::int32_t KeyDownCode(int key, Qt::KeyboardModifiers modifiers) {
  for (const auto& [cursorKey, code] : CursorKeys) {
    if (key == cursorKey) return code;
  }
  if (key >= Qt::Key_F1 && key < Qt::Key_F1 + FunctionKeyCount) {
    const std::int32_t offset = key - Qt::Key_F1;
    const Qt::KeyboardModifiers held = HeldModifiers(modifiers);
    if (held == Qt::NoModifier) return FirstFunctionCode + offset;
    if (held == Qt::ShiftModifier) return FirstShiftFunctionCode + offset;
  }
  return 0;
}

std::int32_t CharacterCode(const QKeyEvent& event) {
  const int key = event.key();
  if (key == Qt::Key_Return || key == Qt::Key_Enter) return CarriageReturn;
  const Qt::KeyboardModifiers held = HeldModifiers(event.modifiers());
  if ((held & Qt::ControlModifier) && !(held & Qt::AltModifier) && key >= Qt::Key_A && key <= Qt::Key_Z) {
    return key - Qt::Key_A + 1;
  }
  // Alt with a key is a menu command on the classic desktop and types no character
  // (AltGr is no Alt: it reports the group switch).
  if ((held & Qt::AltModifier) && !(held & Qt::ControlModifier)) return -1;
  const QString text = event.text();
  if (text.size() == 1 && text[0].unicode() <= LastLatin1 && text[0].unicode() > 0) return text[0].unicode();
  if (key == Qt::Key_Escape) return Escape;
  if (key == Qt::Key_Backspace) return Backspace;
  if (key == Qt::Key_Tab) return Tab;
  return -1;
}

bool IsControlC(const QKeyEvent& event) {
  return event.key() == Qt::Key_C && HeldModifiers(event.modifiers()) == Qt::ControlModifier;
}

}  // namespace umbro::hosts::qt
