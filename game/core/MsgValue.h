// One element of a message payload: a 32-bit int, a 32-bit float, a 3D vector, an enum
// value, or a reference to a game object or a transform (possibly none).
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <variant>

namespace game {

/// An enum value kept generically: the identity of its enum type and its number, so
/// the bus carries enums of any subsystem without knowing them.
struct EnumValue {
    const std::type_info* type = nullptr;
    int32_t value = 0;
};

class MsgValue {
public:
    enum class Kind : uint8_t { Int, Float, Vector3, Enum, GameObject, Transform };

    MsgValue(int32_t v) : value(v) {}
    MsgValue(float v) : value(v) {}
    MsgValue(const engine::Vector3& v) : value(v) {}
    template <class E>
    requires std::is_enum_v<E> MsgValue(E e) : value(EnumValue{&typeid(E), static_cast<int32_t>(e)}) {}
    MsgValue(engine::Ref<engine::GameObject> r) : value(r) {}
    MsgValue(engine::GameObject* go) : value(engine::Ref<engine::GameObject>(go)) {}
    MsgValue(engine::Ref<engine::Transform> r) : value(r) {}
    MsgValue(engine::Transform* t) : value(engine::Ref<engine::Transform>(t)) {}
    // Payload numbers are 32-bit: say 1.5f, not 1.5; booleans are not a payload kind.
    MsgValue(double) = delete;
    MsgValue(bool) = delete;

    Kind kind() const { return static_cast<Kind>(value.index()); }
    /// The held value when it is of kind T (int32_t, float, Vector3, EnumValue,
    /// Ref<GameObject>, Ref<Transform>); nullptr otherwise.
    template <class T> const T* TryGet() const { return std::get_if<T>(&value); }
    /// "int", "float", "Vector3", "enum <type>", "GameObject", "Transform".
    std::string KindName() const;

private:
    std::variant<int32_t, float, engine::Vector3, EnumValue, engine::Ref<engine::GameObject>,
                 engine::Ref<engine::Transform>>
        value;
};

} // namespace game
