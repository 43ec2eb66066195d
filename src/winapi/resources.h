// The resources the Windows program is built with.
#pragma once

#define VELUNOR_PROGRAM_ICON 1

namespace velunor::winapi {

inline constexpr int kProgramIcon = VELUNOR_PROGRAM_ICON;

}  // namespace velunor::winapi
