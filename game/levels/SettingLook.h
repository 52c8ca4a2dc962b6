// What each setting is made of: the materials of its ground, path, water and chasm walls,
// its finish gate, its props near the path, beside it and far away, its enemies, the made
// level whose scene (its sun) it plays in, and its colourings: the first is the made
// level's own look, the others recolour the ground, the sky and the sun.
#pragma once

#include "engine/core/MathTypes.h"
#include "game/levels/LevelPlan.h"

#include <string>
#include <vector>

namespace game {

struct Colouring {
    const char* name;
    /// "#RRGGBB" colours; none (nullptr) keeps the setting's material.
    const char* sky = nullptr;
    const char* grass = nullptr;
    const char* path = nullptr;
    const char* water = nullptr;
    const char* dirt = nullptr;
    /// Whether the colouring lights the level with a sun of its own (below).
    bool ownSun = false;
    engine::Vector3 sunRotation{0, 0, 0};
    engine::Vector3 sunColor{1, 1, 1};
    float sunIntensity = 1;
    engine::Vector3 ambient{0.5f, 0.5f, 0.5f};
};

struct SettingLook {
    const char* name;
    /// The made level of this setting: its scene holds the setting's sun.
    int madeLevel;
    const char* sky; ///< "#RRGGBB"
    const char* grass;
    const char* path;
    const char* water;
    const char* dirt;
    const char* finishArch; ///< a prop template name
    std::vector<const char*> nearProps;
    std::vector<const char*> trees;
    std::vector<const char*> farTrees;
    const char* cloud;
    const char* hill;
    /// Enemies of the setting that run at the common pace, and those that run faster.
    std::vector<const char*> regulars;
    std::vector<Colouring> colourings;

    static const SettingLook& Of(Setting s);
};

} // namespace game
