// Probe: a component that writes each lifecycle call it receives into a shared journal.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

#include <string>
#include <vector>

namespace testsupport {

// Lets tests check the order of lifecycle calls across components: probes append entries such as
// "Update:p" to this one static list, which nothing here clears, so entries outlive a test unless
// it empties them.
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

class Probe : public engine::Behaviour {
    ENGINE_COMPONENT(Probe)
public:
    Probe() = default;
    explicit Probe(std::string l) : label(std::move(l)) {}
    // Probes left with this default write identical entries, so give each its own label to tell
    // them apart.
    std::string label = "p";
    int counter = 0;
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        ++counter;
        Note("Update");
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* what) { Journal().push_back(std::string(what) + ":" + label); }
};

} // namespace testsupport
