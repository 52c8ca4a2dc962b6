// AnimatorController: the state machine an Animator plays, loaded from a JSON asset of
// kind "animator":
//
//   {"kind": "animator",
//    "parameters": [{"name": "isRun", "type": "bool", "default": false},
//                   {"name": "Shoot", "type": "trigger"}],
//    "defaultState": "Idle",                       (optional; else the first state)
//    "states": [
//      {"name": "Idle"},
//      {"name": "Recoil", "loop": false, "length": 0.15, "speed": 1,
//       "curves": [{"path": "Barrel", "property": "position",
//                   "keys": [[0, [0, 0, 0]], [0.05, [0, 0, -0.1]], [0.15, [0, 0, 0]]]}]}],
//    "transitions": [
//      {"from": "Any", "to": "Recoil", "when": {"Shoot": true}},
//      {"from": "Recoil", "to": "Idle", "onEnd": true}]}
//
// A curve animates one child transform (path "" is the animator's own object) by local
// "position", "rotation" (Euler degrees, interpolated per angle, so 0 to 360 is a full
// turn) or "scale"; keys are [time in seconds, [x, y, z]], linear between keys. A clip's
// length is "length" or its last key's time. A transition fires when all its "when"
// conditions hold (a bool equals the value; a trigger is set) and, with "onEnd", once the
// state's clip has played to its end. Transitions from "Any" are checked first.
#pragma once

#include "engine/assets/Asset.h"
#include "engine/core/MathTypes.h"

#include <filesystem>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace engine {

class AnimatorController : public Asset {
public:
    enum class ParameterType { Bool, Trigger };
    struct Parameter {
        std::string name;
        ParameterType type = ParameterType::Bool;
        bool defaultValue = false;
    };
    enum class Property { Position, Rotation, Scale };
    struct Key {
        float time = 0;
        Vector3 value{0, 0, 0};
    };
    struct Curve {
        std::string path;
        Property property = Property::Position;
        std::vector<Key> keys; ///< sorted by time, at least one
        Vector3 Sample(float time) const;
    };
    struct State {
        std::string name;
        bool loop = true;
        float length = 0; ///< seconds
        float speed = 1;
        std::vector<Curve> curves;
    };
    struct Condition {
        int parameter = 0;
        bool value = true; ///< for a bool; a trigger condition is always "set"
    };
    struct Transition {
        int from = -1; ///< -1: any state
        int to = 0;
        bool onEnd = false;
        std::vector<Condition> conditions;
    };

    std::vector<Parameter> parameters;
    std::vector<State> states;
    std::vector<Transition> transitions;
    int defaultState = 0;

    /// Index of a parameter or state, or -1.
    int ParameterIndex(const std::string& name) const;
    int StateIndex(const std::string& name) const;

    /// The controller of a parsed document, or none after one error line naming the file.
    static std::shared_ptr<AnimatorController> FromJson(const nlohmann::json& doc,
                                                        const std::filesystem::path& file);
};

} // namespace engine
