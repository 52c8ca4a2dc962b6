// The payload of one message as its receivers see it: the sender's array of values,
// read by index with the kind the receiver expects. A missing element or a value of
// another kind throws MsgPayloadError, which ends the send and reaches the sender.
#pragma once

#include "game/core/MsgValue.h"

#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace game {

/// A receiver read an element that is missing or of another kind.
class MsgPayloadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class MsgPayload {
public:
    MsgPayload() = default;
    /// Views the values; they must outlive the payload (a send holds them for its duration).
    /// There is deliberately no constructor from a braced list: its array would end with
    /// the constructor call. Send::SendMsg takes braced lists itself.
    MsgPayload(std::span<const MsgValue> values) : items(values) {}
    MsgPayload(const std::vector<MsgValue>& values) : items(values) {}

    size_t size() const { return items.size(); }
    bool empty() const { return items.empty(); }
    const MsgValue& operator[](size_t index) const { return items[index]; }
    /// Element `index` of any kind; throws MsgPayloadError when it is missing.
    const MsgValue& Element(size_t index) const { return At(index); }

    /// Element `index` as T: int32_t, float, Vector3, Ref<GameObject>, Ref<Transform> or an
    /// enum type. Throws MsgPayloadError when the element is missing or of another kind
    /// (an enum of another type included).
    template <class T> T Get(size_t index) const {
        const MsgValue& v = At(index);
        if constexpr (std::is_enum_v<T>) {
            const EnumValue* e = v.TryGet<EnumValue>();
            if (!e || *e->type != typeid(T)) WrongKind(index, std::string("enum ") + typeid(T).name());
            return static_cast<T>(e->value);
        } else {
            const T* t = v.TryGet<T>();
            if (!t) WrongKind(index, KindNameOf<T>());
            return *t;
        }
    }

private:
    const MsgValue& At(size_t index) const;
    [[noreturn]] void WrongKind(size_t index, const std::string& wanted) const;
    template <class T> static const char* KindNameOf() {
        if constexpr (std::is_same_v<T, int32_t>)
            return "int";
        else if constexpr (std::is_same_v<T, float>)
            return "float";
        else if constexpr (std::is_same_v<T, engine::Vector3>)
            return "Vector3";
        else if constexpr (std::is_same_v<T, engine::Ref<engine::GameObject>>)
            return "GameObject";
        else if constexpr (std::is_same_v<T, engine::Ref<engine::Transform>>)
            return "Transform";
        else
            static_assert(sizeof(T) == 0, "not a payload kind");
    }

    std::span<const MsgValue> items;
};

} // namespace game
