// The base of concrete windows: gives each window class T a static handle to its one
// window. Declare a window class with GAME_WINDOW(T) at its top:
//
//   class MainWindow : public BaseWindowWrapper<MainWindow> {
//       GAME_WINDOW(MainWindow)
//   protected:
//       void OnPreOpen() override;
//   };
#pragma once

#include "engine/core/Ref.h"
#include "game/windowkit/BaseWindow.h"
#include "game/windowkit/WindowMgr.h"

namespace game {

/// ENGINE_COMPONENT plus the name the window manager knows the class by (its class name).
#define GAME_WINDOW(Type)                                                                                    \
    ENGINE_COMPONENT(Type)                                                                                   \
public:                                                                                                      \
    static constexpr const char* kWindowName = #Type;                                                        \
                                                                                                             \
private:

template <class T> class BaseWindowWrapper : public BaseWindow {
public:
    /// The window of class T, created hidden on first use (its controls are then found),
    /// never opened here; nullptr when it cannot be created.
    static T* Instance() {
        WindowMgr& windows = WindowMgr::Instance();
        if (!instance_) instance_ = dynamic_cast<T*>(windows.GetWindow(T::kWindowName));
        return instance_.Get();
    }

private:
    static inline engine::Ref<T> instance_;
};

} // namespace game
