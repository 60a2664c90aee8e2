#pragma once

struct SDL_Window;

namespace qw {

// What the window needs of the desktop that SDL does not give: the
// keyboard's Caps Lock light, and whether a window manager will make the
// window full screen. X11 only; under another display each answers as a
// desktop that does its own part.

// Switches the keyboard's Caps Lock off (light and letters, as the X server
// keeps them); false where that cannot be done (not X11).
bool SwitchCapsLockOff(SDL_Window* window);

// Whether something will make the window full screen when asked: a window
// manager that says it takes the full-screen state, or any other display
// than X11 (its compositor does). False on a bare X server, where the
// request reaches nobody and the window keeps its size.
bool FullScreenIsManaged(SDL_Window* window);

}  // namespace qw
