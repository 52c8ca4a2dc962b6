// The one way windows come into being, open and close. A window is named by its class
// name, cloned from "ui/Win_<name>" on the first request, kept for the rest of the run
// and put on the UI root's canvas of its WindowType. The open list lets a whole group
// of windows be closed at once.
#pragma once

#include "engine/core/Ref.h"
#include "game/core/Singleton.h"
#include "game/windowkit/BaseWindow.h"

#include <map>
#include <string>
#include <vector>

namespace game {

class WindowMgr : public Singleton<WindowMgr> {
public:
    /// Every window ever requested, by name; a failed creation stays as none.
    std::map<std::string, engine::Ref<BaseWindow>> allList;
    /// Names of the open windows, in opening order.
    std::vector<std::string> openList;

    void Init() {}
    void Clear() {}

    /// Opens the window of class T, first closing the other open windows of its group
    /// when the group is not 0; the window is drawn above the others of its canvas.
    template <class T> void OpenWindow() { OpenWindowNamed(T::kWindowName); }
    template <class T> void CloseWindow() { CloseWindow(T::kWindowName); }
    /// Closes an open window by name with its close animation (creating it, hidden, when it
    /// was never requested); a window that is not open is left alone.
    void CloseWindow(const std::string& winName);
    /// Closes every open window of `group`, in opening order.
    void CloseGroupWindow(int group);
    /// Closes the topmost open window of group 0 (the pop-ups the player opens and shuts:
    /// pause, settings, shop, sign-in), on the highest canvas and there the latest opened.
    /// The windows of the other groups belong to the game state and stay. False when no
    /// such window is open.
    bool CloseTopWindow();
    /// The window of that name, created on the first request (never opened here); none when
    /// its template is missing or carries no window component.
    BaseWindow* GetWindow(const std::string& name);
    /// Clones "ui/Win_<winName>", names it "Win_<winName>", hides it and puts it on its canvas.
    BaseWindow* InstantiateWin(const std::string& winName);
    void WinSetParent(BaseWindow* window);

    /// True while a window that pauses the game (see BaseWindow::PausesPlay) is shown:
    /// from its opening to the end of its close animation.
    bool PausingWindowOpen() const;
    /// Holds the window pause while such a window is shown, releases it when the last is gone.
    void RefreshPause() const;

private:
    void OpenWindowNamed(const std::string& name);
};

} // namespace game
