/*
 * Runs a small state machine and writes its curves to child transforms. Bind resolves the curve
 * paths of all states once into shared bindings with rest poses. From then on Advance moves the
 * state's clock, lets TakeTransitions switch state, and has Write sample the curves and restore
 * whatever the current state leaves alone. Parameters set by game code wait in values until Holds
 * reads them in the next Advance.
 */
#include "engine/anim/Animator.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/CoreContext.h"
#include "engine/log/Log.h"

#include <cmath>

namespace engine {

using Property = AnimatorController::Property;
using ParameterType = AnimatorController::ParameterType;

// Bindings, state and clock are not copied: they point at the other object's children or belong to
// its playback. The copy starts with bound false, so it binds when it is enabled.
Animator::Animator(const Animator& o)
    : Behaviour(o), speed(o.speed), controllerAsset(o.controllerAsset), values(o.values) {}

void Animator::SetController(std::shared_ptr<const AnimatorController> c) {
    controllerAsset = std::move(c);
    values.clear();
    // One value per parameter, in the controller's order, so a parameter index also indexes
    // values. A trigger starts unset even if its default value is true.
    if (controllerAsset)
        for (const auto& p : controllerAsset->parameters)
            values.push_back(p.type == ParameterType::Bool && p.defaultValue);
    // Old bindings belong to the previous controller. If the animator is not active now, the
    // cleared flag makes the next OnEnable bind.
    bound = false;
    warnedNoController = false;
    if (IsActiveAndEnabled()) Bind();
}

// Returns the index of a parameter of the given type, or -1 after a warning. The
// missing-controller warning appears once until SetController resets it; a wrong name or type
// warns on each call.
int Animator::Parameter(const std::string& name, ParameterType type, const char* call) const {
    if (!controllerAsset) {
        if (!warnedNoController)
            Log::Warning("Animator on \"" + this->name() + "\" has no controller; " + call + "(\"" + name +
                         "\") does nothing");
        const_cast<Animator*>(this)->warnedNoController = true;
        return -1;
    }
    int index = controllerAsset->ParameterIndex(name);
    if (index < 0 || controllerAsset->parameters[static_cast<size_t>(index)].type != type) {
        Log::Warning("Animator on \"" + this->name() + "\": no " +
                     (type == ParameterType::Bool ? "bool" : "trigger") + " parameter \"" + name + "\"");
        return -1;
    }
    return index;
}

void Animator::SetBool(const std::string& name, bool value) {
    int i = Parameter(name, ParameterType::Bool, "SetBool");
    if (i >= 0) values[static_cast<size_t>(i)] = value;
}

bool Animator::GetBool(const std::string& name) const {
    int i = Parameter(name, ParameterType::Bool, "GetBool");
    return i >= 0 && values[static_cast<size_t>(i)];
}

void Animator::SetTrigger(const std::string& name) {
    int i = Parameter(name, ParameterType::Trigger, "SetTrigger");
    if (i >= 0) values[static_cast<size_t>(i)] = true;
}

void Animator::ResetTrigger(const std::string& name) {
    int i = Parameter(name, ParameterType::Trigger, "ResetTrigger");
    if (i >= 0) values[static_cast<size_t>(i)] = false;
}

std::string Animator::currentStateName() const {
    if (!controllerAsset) return "";
    return controllerAsset->states[static_cast<size_t>(state)].name;
}

void Animator::OnEnable() {
    CoreContext::Current().GetOrAdd<AnimationSystem>().Add(*this);
    // Binding is skipped on a later enable, so the rest pose stays the one first recorded and not
    // the pose in which the object was left.
    if (!bound) Bind();
    if (controllerAsset) EnterState(controllerAsset->defaultState);
}

void Animator::OnDisable() {
    CoreContext::Current().GetOrAdd<AnimationSystem>().Remove(*this);
}

// Finds every transform the controller animates and records its pose now as the rest pose.
void Animator::Bind() {
    bindings.clear();
    curveBindings.clear();
    bound = true;
    if (!controllerAsset) return;
    for (const auto& s : controllerAsset->states) {
        std::vector<int> indices;
        for (const auto& c : s.curves) {
            Transform* t = transform()->Find(c.path);
            if (!t) {
                Log::Warning("Animator on \"" + name() + "\": state \"" + s.name +
                             "\" animates a missing child \"" + c.path + "\"");
                // The placeholder keeps this list parallel to the state's curves, which Write
                // walks with the same index.
                indices.push_back(-1);
                continue;
            }
            // Curves of different states on the same transform and property share one binding. If
            // two states both rotate the same child, both lists hold the same index, and the rest
            // pose is stored once.
            int found = -1;
            for (size_t b = 0; b < bindings.size(); ++b)
                if (bindings[b].target.Get() == t && bindings[b].property == c.property)
                    found = static_cast<int>(b);
            if (found < 0) {
                // restVector holds the position unless the property is scale; rotation uses
                // restRotation.
                Binding b{t, c.property, t->localPosition(), t->localRotation()};
                if (c.property == Property::Scale) b.restVector = t->localScale();
                bindings.push_back(b);
                found = static_cast<int>(bindings.size()) - 1;
            }
            indices.push_back(found);
        }
        curveBindings.push_back(std::move(indices));
    }
    touched.assign(bindings.size(), 0);
}

void Animator::EnterState(int s) {
    state = s;
    stateTime = 0;
}

bool Animator::Holds(const AnimatorController::Transition& t) const {
    if (t.from >= 0 && t.from != state) return false;
    // From any state back into the current one only on a trigger, or it would restart forever.
    if (t.from < 0 && t.to == state) {
        bool hasTrigger = false;
        for (const auto& c : t.conditions)
            hasTrigger |=
                controllerAsset->parameters[static_cast<size_t>(c.parameter)].type == ParameterType::Trigger;
        if (!hasTrigger) return false;
    }
    // stateTime is not wrapped for looping states, so this holds from the end of the first loop
    // on. With a length of 0.5, a time of 0.496 is refused and 0.512 accepted.
    if (t.onEnd) {
        const auto& s = controllerAsset->states[static_cast<size_t>(state)];
        if (stateTime < s.length) return false;
    }
    // Every condition must match; a transition without conditions passes.
    for (const auto& c : t.conditions)
        if (static_cast<bool>(values[static_cast<size_t>(c.parameter)]) != c.value) return false;
    return true;
}

void Animator::TakeTransitions() {
    const auto& all = controllerAsset->transitions;
    // The first pass tries only transitions from any state (negative from), the second only those
    // from a given state, so the former win wherever they stand in the list.
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& t : all) {
            if ((pass == 0) != (t.from < 0) || !Holds(t)) continue;
            // Only the triggers named by the transition taken are used up; others stay set for
            // later frames.
            for (const auto& c : t.conditions)
                if (controllerAsset->parameters[static_cast<size_t>(c.parameter)].type ==
                    ParameterType::Trigger)
                    values[static_cast<size_t>(c.parameter)] = false;
            EnterState(t.to);
            return; // one transition per frame
        }
    }
}

// The transition comes before the write, so a new state shows its pose at time 0 in the same
// frame. Time past the end of the old state is dropped. With dt 0.02, speed 2 and a state speed of
// 0.5, the clock moves by 0.02.
void Animator::Advance(float dt) {
    if (!controllerAsset) return;
    stateTime += dt * speed * controllerAsset->states[static_cast<size_t>(state)].speed;
    TakeTransitions();
    Write();
}

void Animator::Apply(Transform* t, Property p, const Vector3& v) {
    switch (p) {
    case Property::Position:
        // Setters are called only on a real change, here and in ApplyRest, so a still pose does
        // not touch the transform.
        if (t->localPosition() != v) t->SetLocalPosition(v);
        break;
    case Property::Rotation: {
        Quaternion q = EulerToQuaternion(v);
        if (t->localRotation() != q) t->SetLocalRotation(q);
        break;
    }
    case Property::Scale:
        if (t->localScale() != v) t->SetLocalScale(v);
        break;
    }
}

void Animator::ApplyRest(const Binding& b) {
    Transform* t = b.target.Get();
    if (!t) return;
    if (b.property == Property::Rotation) {
        if (t->localRotation() != b.restRotation) t->SetLocalRotation(b.restRotation);
        return;
    }
    if (b.property == Property::Position) {
        if (t->localPosition() != b.restVector) t->SetLocalPosition(b.restVector);
        return;
    }
    if (t->localScale() != b.restVector) t->SetLocalScale(b.restVector);
}

void Animator::Write() {
    const auto& s = controllerAsset->states[static_cast<size_t>(state)];
    float time = stateTime;
    // A looping state at 2.5 seconds with length 1 samples at 0.5. The length test avoids fmod by
    // zero, which gives NaN. Other states pass their time on unwrapped, even beyond their length.
    if (s.loop && s.length > 0) time = std::fmod(stateTime, s.length);
    std::fill(touched.begin(), touched.end(), 0);
    const auto& indices = curveBindings[static_cast<size_t>(state)];
    for (size_t i = 0; i < s.curves.size(); ++i) {
        int b = indices[i];
        if (b < 0) continue;
        Transform* t = bindings[static_cast<size_t>(b)].target.Get();
        // The target may be gone since Bind; its binding stays in place so that the other indices
        // remain valid.
        if (!t) continue;
        Apply(t, s.curves[i].property, s.curves[i].Sample(time));
        touched[static_cast<size_t>(b)] = 1;
    }
    // Runs after the curves, when touched shows which bindings this state wrote; the remaining
    // ones return to their rest values.
    for (size_t b = 0; b < bindings.size(); ++b)
        if (!touched[b]) ApplyRest(bindings[b]);
}

} // namespace engine
