// SaveNotice: tells the player when progress stops reaching the save store (a full disk, a
// save file held by another program) and when it is saved again. A headless run gets one
// line each time; a windowed run also shows a notice along the bottom of the screen, above
// every window, for as long as nothing is saved. The game goes on either way: what is
// played meanwhile is not kept (the managers hold what the store holds), and the next
// group of writes the store takes is saved whole.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/core/Singleton.h"

#include <string>

namespace game {

class SaveNotice : public Singleton<SaveNotice> {
public:
    /// Line logged (error) when progress stops being saved, followed by the store's reason.
    static constexpr const char* kNotSaved = "Progress is not being saved: ";
    /// Line logged (info) when the store takes writes again.
    static constexpr const char* kSavedAgain = "Progress is being saved again";
    /// Text of the notice in the window.
    static constexpr const char* kNoticeText = "Progress is not being saved";

    /// Follows the current runtime's store from now on (again after a new runtime).
    void Watch();
    void Clear() {}
    /// Whether the notice is on screen.
    bool Shown() const;

private:
    void OnSavingChanged(bool saving, const std::string& why);
    void Show();
    engine::Ref<engine::GameObject> notice;
};

} // namespace game
