// Lazily constructed process-wide singleton: Instance() builds T with its
// default constructor on first use and never calls Init.
#pragma once

#include "game/core/ISingleton.h"

namespace game {

template <class T>
class Singleton : public ISingleton {
public:
    /// The one instance, constructed on first use (constructor only; Init is not called).
    static T& Instance() {
        if (_instance == nullptr) {
            _instance = new T();
            SingletonRegistry::Add(&Singleton::ResetInstance);
        }
        return *_instance;
    }
    static bool HasInstance() { return _instance != nullptr; }

protected:
    Singleton() = default;

private:
    static void ResetInstance() {
        delete _instance;
        _instance = nullptr;
    }
    static inline T* _instance = nullptr;
};

} // namespace game
