// Start-up of the Windows program: the floating-point environment, the two
// forms, the message loop and the error report for what escapes them.
#pragma once

namespace velunor::winapi {

class TmainForm;
class TaboutForm;

// The two forms while the program runs, nullptr before and after.
extern TmainForm* mainForm;
extern TaboutForm* aboutForm;

// Runs the program; always returns 0, its exit status.
int runApplication();

}  // namespace velunor::winapi
