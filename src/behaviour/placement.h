// Where a window opens: the main window centred on the screen, a dialog over
// its owner, both kept on the desktop's work area. Whole pixels, whole-number
// division, as the system's own centring does.
#pragma once

namespace velunor {

struct ScreenPoint {
  int x, y;
  bool operator==(const ScreenPoint&) const = default;
};

struct ScreenRect {
  int left, top, width, height;
};

// The top left of an outer frame of `width` x `height` centred on a screen
// of `screenWidth` x `screenHeight`, but not left of or above `workArea`.
ScreenPoint centredOnScreen(int width, int height, int screenWidth, int screenHeight,
                            const ScreenRect& workArea);

// The top left of an outer frame of `width` x `height` centred over the
// owner's outer frame, but not left of or above `workArea`.
ScreenPoint centredOver(const ScreenRect& owner, int width, int height, const ScreenRect& workArea);

}  // namespace velunor
