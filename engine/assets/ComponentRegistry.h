// ComponentRegistry: content type names ("BoxCollider", "Launch") mapped to factories
// that build a component from its fields. Engine modules and the game register their
// types at start-up (RegisterEngineComponents, the game's own registration).
#pragma once

#include "engine/assets/FieldReader.h"
#include "engine/core/Component.h"

#include <functional>
#include <type_traits>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>(FieldReader&)>;

    static void Register(const std::string& type, Factory factory);
    /// Registers T under the name its ENGINE_COMPONENT declaration gives it, with a field
    /// reader (the reader may be empty for a component without fields).
    template <class T> static void Register(std::function<void(T&, FieldReader&)> read = {}) {
        static_assert(std::is_same_v<decltype(T::StaticTypeName()), ComponentName<T>>,
                      "the type declares no ENGINE_COMPONENT of its own: it would take its base's name");
        Register(T::StaticTypeName().name, [read](FieldReader& r) -> std::unique_ptr<Component> {
            auto c = std::make_unique<T>();
            if (read) read(*c, r);
            return c;
        });
    }
    /// The factory of a type, or nullptr.
    static const Factory* Find(const std::string& type);
    static std::vector<std::string> Types();
};

} // namespace engine
