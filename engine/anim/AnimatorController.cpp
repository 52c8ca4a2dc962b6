/*
 * Turns a parsed JSON document into a checked controller and samples its curves. FromJson passes
 * an empty controller to Read, which fills in parameters, then states, then transitions; that
 * order matters because transitions store indices into the first two lists. The readers check each
 * value before converting it and report bad input by throwing through Fail, with text that says
 * which element is wrong. FromJson catches, logs and returns null, so callers never receive a
 * half-filled controller.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/core/ContentJson.h"
#include "engine/log/Log.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>

namespace engine {

namespace {

using nlohmann::json;

// Derives from std::runtime_error so that the std::exception handler in FromJson catches it along
// with errors thrown by the JSON library.
struct ControllerError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] void Fail(const std::string& message) {
    throw ControllerError(message);
}

// Refuses keys outside the allowed set, so a misspelt optional key is an error instead of silently
// leaving a default in place. It also proves that the node is an object, which the readers rely on
// when they look up keys afterwards.
void CheckKeys(const json& node, const std::set<std::string>& allowed, const std::string& where) {
    if (!node.is_object()) Fail(where + " must be an object");
    for (const auto& [key, _] : node.items())
        if (!allowed.count(key)) Fail("unknown key \"" + key + "\" in " + where);
}

// Returns a reference into the document, not a copy, so the node must outlive the result.
const json& Required(const json& node, const char* key, const std::string& where) {
    if (!node.contains(key)) Fail(where + " needs \"" + key + "\"");
    return node.at(key);
}

std::string Text(const json& v, const std::string& what) {
    if (!v.is_string()) Fail(what + " must be a text");
    return v.get<std::string>();
}

float Number(const json& v, const std::string& what) {
    // The check comes first because get<float> narrows a wider number without reporting that it
    // did not fit.
    if (!ContentJson::IsFloat(v)) Fail(what + " must be a number within the range of a float");
    return v.get<float>();
}

Vector3 Vec3(const json& v, const std::string& what) {
    // The order of these tests matters: indexing a const array past its end is undefined, so the
    // size is settled before any element is read.
    if (!v.is_array() || v.size() != 3 || !ContentJson::IsFloat(v[0]) || !ContentJson::IsFloat(v[1]) ||
        !ContentJson::IsFloat(v[2]))
        Fail(what + " must be 3 numbers");
    return Vector3(v[0].get<float>(), v[1].get<float>(), v[2].get<float>());
}

AnimatorController::Parameter ReadParameter(const json& p) {
    CheckKeys(p, {"name", "type", "default"}, "a parameter");
    AnimatorController::Parameter out;
    out.name = Text(Required(p, "name", "a parameter"), "a parameter's name");
    // Built as soon as the name is known, so that the errors below can say which parameter they
    // mean.
    std::string where = "parameter \"" + out.name + "\"";
    std::string type = Text(Required(p, "type", where), where + ": \"type\"");
    if (type == "bool")
        out.type = AnimatorController::ParameterType::Bool;
    else if (type == "trigger")
        out.type = AnimatorController::ParameterType::Trigger;
    else
        Fail(where + ": \"type\" must be \"bool\" or \"trigger\"");
    // Indexing a const json with a missing key is undefined, so each optional key is guarded by
    // contains. A default is accepted for triggers as well as bools.
    if (p.contains("default")) {
        if (!p["default"].is_boolean()) Fail(where + ": \"default\" must be true or false");
        out.defaultValue = p["default"].get<bool>();
    }
    return out;
}

AnimatorController::Curve ReadCurve(const json& c, const std::string& state) {
    std::string where = "a curve of state \"" + state + "\"";
    CheckKeys(c, {"path", "property", "keys"}, where);
    AnimatorController::Curve out;
    if (c.contains("path")) out.path = Text(c["path"], where + ": \"path\"");
    std::string prop = Text(Required(c, "property", where), where + ": \"property\"");
    if (prop == "position")
        out.property = AnimatorController::Property::Position;
    else if (prop == "rotation")
        out.property = AnimatorController::Property::Rotation;
    else if (prop == "scale")
        out.property = AnimatorController::Property::Scale;
    else
        Fail(where + ": \"property\" must be \"position\", \"rotation\" or \"scale\"");
    const json& keys = Required(c, "keys", where);
    // An empty list is refused because ReadState and Sample both read keys.back() without testing
    // for emptiness.
    if (!keys.is_array() || keys.empty()) Fail(where + ": \"keys\" must be a list of [time, [x, y, z]]");
    for (const auto& k : keys) {
        if (!k.is_array() || k.size() != 2) Fail(where + ": each key must be [time, [x, y, z]]");
        AnimatorController::Key key{Number(k[0], where + ": a key's time"),
                                    Vec3(k[1], where + ": a key's value")};
        // Sample's binary search needs this order. Equal times are allowed and make a jump: with
        // keys at 0, 1, 1 and 2, a time just below 1 approaches the second key's value, while
        // exactly 1 gives the third's.
        if (!out.keys.empty() && key.time < out.keys.back().time)
            Fail(where + ": keys must be in time order");
        if (key.time < 0) Fail(where + ": key times must not be negative");
        out.keys.push_back(key);
    }
    return out;
}

AnimatorController::State ReadState(const json& s) {
    CheckKeys(s, {"name", "loop", "length", "speed", "curves"}, "a state");
    AnimatorController::State out;
    out.name = Text(Required(s, "name", "a state"), "a state's name");
    std::string where = "state \"" + out.name + "\"";
    if (s.contains("loop")) {
        if (!s["loop"].is_boolean()) Fail(where + ": \"loop\" must be true or false");
        out.loop = s["loop"].get<bool>();
    }
    if (s.contains("speed")) out.speed = Number(s["speed"], where + ": \"speed\"");
    if (s.contains("curves")) {
        if (!s["curves"].is_array()) Fail(where + ": \"curves\" must be a list");
        for (const auto& c : s["curves"])
            out.curves.push_back(ReadCurve(c, out.name));
    }
    // The default length is the latest last key over all curves: curves ending at 0.15 and 0.4
    // give 0.4. With no curves it stays 0.
    for (const auto& c : out.curves)
        out.length = std::max(out.length, c.keys.back().time);
    // An explicit length replaces the derived one even when it is shorter, so it can cut a clip
    // off before its last key.
    if (s.contains("length")) out.length = Number(s["length"], where + ": \"length\"");
    if (out.length < 0) Fail(where + ": \"length\" must not be negative");
    return out;
}

// Resolves names to indices, so c must already hold all its parameters and states. States can
// therefore be named here regardless of their order in the document.
AnimatorController::Transition ReadTransition(const json& t, const AnimatorController& c) {
    CheckKeys(t, {"from", "to", "when", "onEnd"}, "a transition");
    AnimatorController::Transition out;
    std::string from = Text(Required(t, "from", "a transition"), "a transition's \"from\"");
    std::string to = Text(Required(t, "to", "a transition"), "a transition's \"to\"");
    std::string where = "transition \"" + from + "\" -> \"" + to + "\"";
    // "Any" is compared before the lookup, so as a source it means every state even if a state has
    // that name. Since -1 stands for both "any state" and "not found", the next check has to look
    // at the text again.
    out.from = from == "Any" ? -1 : c.StateIndex(from);
    if (from != "Any" && out.from < 0) Fail(where + ": no state \"" + from + "\"");
    out.to = c.StateIndex(to);
    if (out.to < 0) Fail(where + ": no state \"" + to + "\"");
    if (t.contains("onEnd")) {
        if (!t["onEnd"].is_boolean()) Fail(where + ": \"onEnd\" must be true or false");
        out.onEnd = t["onEnd"].get<bool>();
    }
    // A missing or empty "when" leaves the condition list empty, so the parameters then put no
    // restriction on the transition.
    if (t.contains("when")) {
        if (!t["when"].is_object()) Fail(where + ": \"when\" must map parameters to true or false");
        for (const auto& [name, value] : t["when"].items()) {
            int index = c.ParameterIndex(name);
            if (index < 0) Fail(where + ": no parameter \"" + name + "\"");
            if (!value.is_boolean())
                Fail(where + ": the condition on \"" + name + "\" must be true or false");
            bool isTrigger =
                c.parameters[static_cast<size_t>(index)].type == AnimatorController::ParameterType::Trigger;
            // A condition on a trigger can only ask that it is set; false is refused here instead
            // of being stored with a meaning the format does not have.
            if (isTrigger && !value.get<bool>()) Fail(where + ": a trigger condition can only be true");
            out.conditions.push_back({index, value.get<bool>()});
        }
    }
    return out;
}

// Fills c in place and may throw midway, leaving it partly filled; the caller must then discard
// it.
void Read(const json& doc, AnimatorController& c) {
    CheckKeys(doc, {"kind", "parameters", "defaultState", "states", "transitions"}, "the controller");
    if (doc.contains("parameters")) {
        if (!doc["parameters"].is_array()) Fail("\"parameters\" must be a list");
        for (const auto& p : doc["parameters"]) {
            c.parameters.push_back(ReadParameter(p));
            // The lookup returns the first match, so a new entry that does not find itself at the
            // last index repeats an earlier name. For "a", "b", "a" the third lookup gives 0
            // instead of 2.
            if (c.ParameterIndex(c.parameters.back().name) != static_cast<int>(c.parameters.size()) - 1)
                Fail("parameter \"" + c.parameters.back().name + "\" is declared twice");
        }
    }
    const json& states = Required(doc, "states", "the controller");
    if (!states.is_array() || states.empty()) Fail("\"states\" must be a list of at least one state");
    for (const auto& s : states) {
        c.states.push_back(ReadState(s));
        if (c.StateIndex(c.states.back().name) != static_cast<int>(c.states.size()) - 1)
            Fail("state \"" + c.states.back().name + "\" is declared twice");
    }
    // Without this key the index stays 0, which is valid because the state list was just checked
    // to be non-empty.
    if (doc.contains("defaultState")) {
        std::string name = Text(doc["defaultState"], "\"defaultState\"");
        c.defaultState = c.StateIndex(name);
        if (c.defaultState < 0) Fail("\"defaultState\": no state \"" + name + "\"");
    }
    // Document order is kept in the list. This has to run last, when every name a transition can
    // mention has its final index.
    if (doc.contains("transitions")) {
        if (!doc["transitions"].is_array()) Fail("\"transitions\" must be a list");
        for (const auto& t : doc["transitions"])
            c.transitions.push_back(ReadTransition(t, c));
    }
}

} // namespace

// Holds the first value before the first key and the last value after the last one; looping is not
// handled here.
Vector3 AnimatorController::Curve::Sample(float time) const {
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // Finds the first key later than time. The two returns above keep the result off both ends of
    // the list, so next - 1 exists. With keys at 0, 0.05 and 0.15, time 0.1 picks 0.05 and 0.15
    // and gives u = 0.5.
    auto next =
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
    const Key& b = *next;
    const Key& a = *(next - 1);
    float span = b.time - a.time;
    float u = span > 0 ? (time - a.time) / span : 1.0f;
    return a.value + (b.value - a.value) * u;
}

int AnimatorController::ParameterIndex(const std::string& name) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::StateIndex(const std::string& name) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

// Catches std::exception rather than just ControllerError, so an error from the JSON library also
// becomes one log line and a null result.
std::shared_ptr<AnimatorController> AnimatorController::FromJson(const nlohmann::json& doc,
                                                                 const std::filesystem::path& file) {
    auto c = std::make_shared<AnimatorController>();
    try {
        Read(doc, *c);
    } catch (const std::exception& e) {
        Log::Error(file.string() + ": " + e.what());
        return nullptr;
    }
    return c;
}

} // namespace engine
