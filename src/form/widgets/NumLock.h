#pragma once
// The keyboard's Num Lock, so that a click on the age box can make the
// numeric keypad type digits. Realised on X11 (XKB state, XTest key press)
// when the program was built with X11 and runs on an X11 display; elsewhere
// (the offscreen platform, Wayland, other systems) it knows nothing and does
// nothing.
#include <optional>

namespace form::numlock {

// Num Lock can be read and pressed here.
bool available();

// Whether Num Lock is on; nothing when it cannot be known here.
std::optional<bool> isOn();

// A simulated press and release of the Num Lock key; false when it could
// not be sent.
bool press();

// Presses Num Lock when it is known to be off. True when it is on afterwards
// as far as this side can tell (the key press was sent or it was on already).
bool switchOn();

} // namespace form::numlock
