/*
 * Holds the table of looks, one for each setting, and hands out references to it. Each builder
 * fills its look by position, so the values must keep the order of the struct's fields, and then
 * assigns the colourings as a second step.
 */
#include "game/levels/SettingLook.h"

namespace game {

namespace {

// The made levels' own looks come first; the others were picked by eye against them.
SettingLook Meadow() {
    SettingLook s{"meadow", 1, "#8FD6FF", "Grass", "Path", "Water", "Dirt", "FinishArch",
                  {"Bush", "Flowers", "Crate", "Rock", "Mushroom", "Barrel", "Flowers"},
                  {"Tree", "Tree", "Pine"},
                  {"TreeFar", "PineFar"},
                  "Cloud", "Hill",
                  {"Enemy", "EnemyFarmer", "EnemyRed"},
                  {}};
    // An entry with only a name keeps null colours and no sun of its own, so the setting's
    // materials stay. The fuller entries give sky, grass, path, water and dirt, then the sun flag,
    // rotation, colour and intensity, and last the ambient light.
    s.colourings = {
        {"day"},
        {"spring", "#A8E4FF", "#8ACB5A", "#E6CC96", "#5CC4EE", "#B08458", true, {55, 35, 0}, {1, 1, 0.95f}, 0.8f,
         {0.48f, 0.52f, 0.56f}},
        {"overcast", "#B7C8D6", "#68A656", "#C9B58A", "#6C9FB8", "#8E7256", true, {62, 10, 0}, {0.93f, 0.95f, 1},
         0.62f, {0.56f, 0.58f, 0.63f}},
    };
    return s;
}

SettingLook AutumnWood() {
    SettingLook s{"autumn wood", 2, "#F4D6A6", "GrassAutumn", "PathAutumn", "WaterAutumn", "DirtAutumn",
                  "FinishArchAutumn",
                  {"BushAutumn", "Pumpkin", "Log", "Rock", "Mushroom", "Barrel", "Pumpkin"},
                  {"TreeAutumn", "TreeAutumn", "Tree"},
                  {"TreeFarAutumn", "PineFarAutumn"},
                  "Cloud", "HillAutumn",
                  {"EnemyHunter", "EnemyHunter", "EnemyFarmer"},
                  {}};
    s.colourings = {
        {"golden"},
        {"late autumn", "#E6C4AA", "#B0864A", "#8E6A48", "#557F9A", "#6E4E34", true, {35, -20, 0}, {1, 0.8f, 0.62f},
         0.76f, {0.5f, 0.42f, 0.4f}},
        {"misty morning", "#DCD6C6", "#A99A58", "#9A8062", "#6F8FA0", "#7A6048", true, {28, 40, 0},
         {1, 0.93f, 0.82f}, 0.66f, {0.56f, 0.53f, 0.5f}},
    };
    return s;
}

SettingLook EveningLake() {
    // The lists differ in length between settings: six near props and two trees here, seven and
    // three in the others. Code that picks from them must go by each list's size.
    SettingLook s{"evening lake", 3, "#E9A08A", "GrassDusk", "PathDusk", "Lake", "DirtDusk", "FinishArchDusk",
                  {"BushDusk", "Reeds", "Crate", "Rock", "Barrel", "Lantern"},
                  {"TreeDusk", "TreeDusk"},
                  {"TreeFarDusk", "PineFarDusk"},
                  "CloudDusk", "HillDusk",
                  {"EnemyDusk", "EnemyDusk", "EnemyRed"},
                  {}};
    s.colourings = {
        {"evening"},
        {"moonlit", "#5E649E", "#2F6450", "#9C8A7C", "#3E4C8C", "#4E4050", true, {30, -40, 0}, {0.78f, 0.82f, 1},
         0.6f, {0.34f, 0.36f, 0.52f}},
        {"sunrise", "#F6C3A4", "#4E8A60", "#D2AE88", "#7A86C4", "#7A5C4C", true, {14, 60, 0}, {1, 0.82f, 0.64f},
         0.78f, {0.5f, 0.45f, 0.5f}},
    };
    return s;
}

} // namespace

const SettingLook& SettingLook::Of(Setting s) {
    // Built on the first call and kept until the program ends, so the returned references stay
    // valid. The order must match the numbers of Setting: AutumnWood is 1 and takes the second
    // entry.
    static const SettingLook looks[] = {Meadow(), AutumnWood(), EveningLake()};
    return looks[static_cast<int>(s)];
}

} // namespace game
