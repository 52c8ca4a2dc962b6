/*
 * Names a value's kind for error texts.
 */
#include "game/core/MsgValue.h"

namespace game {

std::string MsgValue::KindName() const {
    // The kind is the variant's index, so Kind and the variant's type list must keep the same
    // order.
    switch (kind()) {
    case Kind::Int:
        return "int";
    case Kind::Float:
        return "float";
    case Kind::Vector3:
        return "Vector3";
    case Kind::Enum:
        return std::string("enum ") + std::get<EnumValue>(value).type->name();
    case Kind::GameObject:
        return "GameObject";
    case Kind::Transform:
        return "Transform";
    }
    return "?";
}

} // namespace game
