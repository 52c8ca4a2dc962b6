// The window templates the window manager makes by class name ("ui/Win_" + class): each
// must carry its window component, its WindowInfo with a group the state machine closes
// (0 to 4), and the controls its window code looks up by child path. The table of
// controls mirrors the windows' InitCtrl lookups; a window that looks up a new control
// adds its line here.
#pragma once

#include <filesystem>

namespace game {

class CheckReport;

class WindowChecks {
public:
    static void Run(CheckReport& report, const std::filesystem::path& root);
};

} // namespace game
