// Animator: plays an AnimatorController on this object's children. Each frame, after
// LateUpdate, it advances the current state by the frame's game time, takes the first
// transition whose conditions hold, and writes the state's curves to the transforms they
// name. Transforms the controller animates elsewhere but the current state does not are
// put back to the pose they had when the animator was first enabled (so a state without
// curves is the rest pose). Disabled, it writes nothing from that moment on, and physics
// or code own the transforms again; enabled again, it starts over in the default state.
#pragma once

#include "engine/anim/AnimatorController.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Animator : public Behaviour {
    ENGINE_COMPONENT(Animator)
public:
    Animator() = default;
    /// Copies the controller, speed and parameter values; the copy binds its own children.
    Animator(const Animator& other);

    std::shared_ptr<const AnimatorController> controller() const { return controllerAsset; }
    /// Sets the controller and starts over in its default state, parameters at their defaults.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    /// Playback rate (1 normal, 0 frozen).
    float speed = 1;

    /// Unknown names and names of another type log a warning and change nothing.
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    /// A set trigger stays set until a transition uses it or ResetTrigger clears it.
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);

    /// The current state's name ("" without a controller).
    std::string currentStateName() const;
    bool IsInState(const std::string& name) const { return currentStateName() == name; }
    /// Seconds played in the current state.
    float currentStateTime() const { return stateTime; }

    void OnEnable() override;
    void OnDisable() override;

    /// One frame of `dt` game seconds (the animation subsystem calls it).
    void Advance(float dt);

private:
    struct Binding {
        Ref<Transform> target;
        AnimatorController::Property property;
        Vector3 restVector{0, 0, 0};
        Quaternion restRotation{1, 0, 0, 0};
    };
    int Parameter(const std::string& name, AnimatorController::ParameterType type, const char* call) const;
    void Bind();
    void EnterState(int state);
    bool Holds(const AnimatorController::Transition& t) const;
    void TakeTransitions();
    void Write();
    static void Apply(Transform* t, AnimatorController::Property p, const Vector3& v);
    static void ApplyRest(const Binding& b);

    std::shared_ptr<const AnimatorController> controllerAsset;
    std::vector<char> values; // per parameter
    int state = 0;
    float stateTime = 0;
    bool bound = false;
    bool warnedNoController = false;
    std::vector<Binding> bindings;
    // Per state: for each curve, its binding index (-1: the path is missing).
    std::vector<std::vector<int>> curveBindings;
    std::vector<char> touched; // scratch: bindings written this frame
};

} // namespace engine
