/*
 * Centres a window, then clamps its top left to the work area's left and top edges.
 */
#include "behaviour/placement.h"

#include <algorithm>

namespace velunor {
namespace {

ScreenPoint keptOn(const ScreenRect& workArea, int left, int top) {
  return {std::max(left, workArea.left), std::max(top, workArea.top)};
}

}  // namespace

ScreenPoint centredOnScreen(int width, int height, int screenWidth, int screenHeight,
                            const ScreenRect& workArea) {
  return keptOn(workArea, (screenWidth - width) / 2, (screenHeight - height) / 2);
}

ScreenPoint centredOver(const ScreenRect& owner, int width, int height,
                        const ScreenRect& workArea) {
  // A dialog 300 wide over an owner at 100 and 200 wide starts at 100 + (200 - 300) / 2 = 50, or
  // at 60 if the work area begins there.
  return keptOn(workArea, owner.left + (owner.width - width) / 2,
                owner.top + (owner.height - height) / 2);
}

}  // namespace velunor
