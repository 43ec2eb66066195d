// Windows of a fixed size on Wayland. Qt's title bar there (drawn by the
// program itself, the compositor draws none) offers a maximise button on
// every window whatever its flags say, and a compositor may maximise any
// window, or make it full-screen, on its own. A maximised window must then
// take exactly the size the compositor gives it, or the compositor ends the
// connection with a protocol error; a window Qt keeps at a fixed size cannot,
// and the program died.
#pragma once

namespace velunor {

// With the application object made, on Wayland only: a window of a fixed
// size keeps its size as the smallest it may have, but no longer as the
// largest, so that it takes the size a maximised or full-screen state gives
// it; and whenever the compositor puts it in such a state, it asks at once to
// be back in its normal state, where it takes its own size again.
void keepFixedSizeWindowsOnWayland();

}  // namespace velunor
