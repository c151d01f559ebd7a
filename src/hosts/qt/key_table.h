// The console's key table: which Qt key press gives which code of the key queue.
#pragma once

#include <QKeyEvent>

#include <cstdint>

namespace umbro::hosts::qt {

// Code of a key-down event: F1..F12 -> 1..12 without modifiers, 28..39 with exactly
// Shift, 0 with any other modifiers; arrows, Home, End, Page Up/Down, Insert, Delete ->
// 13..22 whatever modifiers are held; every other key 0.
std::int32_t KeyDownCode(int key, Qt::KeyboardModifiers modifiers);

// The 8-bit character a key press produces (Enter gives 13, Ctrl+letter its control
// character, Esc 27, Backspace 8), or -1 when it produces none in Latin-1 or Alt is held.
std::int32_t CharacterCode(const QKeyEvent& event);

// Exactly Ctrl held and the key C: the program ends at once.
bool IsControlC(const QKeyEvent& event);

}  // namespace umbro::hosts::qt
