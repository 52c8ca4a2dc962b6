#include "engine/core/ProjectSettings.h"

#include "engine/core/Runtime.h"
#include "engine/log/Log.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace engine {

ProjectSettings::ProjectSettings() {
    tags = {"Untagged", "Respawn", "Finish", "EditorOnly", "MainCamera", "Player", "GameController"};
    layerNames[0] = "Default";
    layerNames[1] = "TransparentFX";
    layerNames[2] = "Ignore Raycast";
    layerNames[4] = "Water";
    layerNames[5] = "UI";
    collides.fill(0xFFFFFFFFu);
}

bool ProjectSettings::LoadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Error("Project settings not found: " + file.string() + " (using the built-in tags and layers)");
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return LoadText(ss.str(), file.string());
}

bool ProjectSettings::LoadText(const std::string& text, const std::string& origin) {
    using nlohmann::json;
    json j = json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Log::Error(origin + ": not a JSON object; using the built-in tags and layers");
        return false;
    }
    ProjectSettings next;
    try {
        if (j.contains("tags")) {
            for (const auto& t : j.at("tags")) {
                std::string tag = t.get<std::string>();
                if (!next.HasTag(tag)) next.tags.push_back(tag);
            }
        }
        if (j.contains("layers")) {
            for (const auto& [key, value] : j.at("layers").items()) {
                int index = std::stoi(key);
                if (index < 0 || index > 31) throw std::runtime_error("layer number " + key + " outside 0..31");
                next.layerNames[static_cast<size_t>(index)] = value.get<std::string>();
            }
        }
        if (j.contains("ignoreCollisions")) {
            for (const auto& pair : j.at("ignoreCollisions")) {
                int a = next.NameToLayer(pair.at(0).get<std::string>());
                int b = next.NameToLayer(pair.at(1).get<std::string>());
                if (a < 0 || b < 0) throw std::runtime_error("ignoreCollisions names an unknown layer");
                next.SetLayersCollide(a, b, false);
            }
        }
    } catch (const std::exception& e) {
        Log::Error(origin + ": " + e.what() + "; using the built-in tags and layers");
        return false;
    }
    *this = next;
    return true;
}

bool ProjectSettings::HasTag(const std::string& tag) const {
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

int ProjectSettings::NameToLayer(const std::string& name) const {
    if (name.empty()) return -1;
    for (size_t i = 0; i < layerNames.size(); ++i)
        if (layerNames[i] == name) return static_cast<int>(i);
    return -1;
}

const std::string& ProjectSettings::LayerToName(int layer) const {
    static const std::string none;
    return layer < 0 || layer > 31 ? none : layerNames[static_cast<size_t>(layer)];
}

bool ProjectSettings::LayersCollide(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return (collides[static_cast<size_t>(a)] >> b) & 1u;
}

void ProjectSettings::SetLayersCollide(int a, int b, bool collide) {
    auto set = [&](int x, int y) {
        if (collide) collides[static_cast<size_t>(x)] |= (1u << y);
        else collides[static_cast<size_t>(x)] &= ~(1u << y);
    };
    set(a, b);
    set(b, a);
}

uint32_t ProjectSettings::CollisionMask(int layer) const {
    return layer < 0 || layer > 31 ? 0u : collides[static_cast<size_t>(layer)];
}

int LayerMask::GetMask(std::initializer_list<const char*> names) {
    int mask = 0;
    for (const char* n : names) {
        int layer = Runtime::Current().settings.NameToLayer(n);
        if (layer >= 0) mask |= (1 << layer);
    }
    return mask;
}

int LayerMask::GetMask(const std::vector<std::string>& names) {
    int mask = 0;
    for (const auto& n : names) {
        int layer = Runtime::Current().settings.NameToLayer(n);
        if (layer >= 0) mask |= (1 << layer);
    }
    return mask;
}

int LayerMask::NameToLayer(const std::string& name) { return Runtime::Current().settings.NameToLayer(name); }
std::string LayerMask::LayerToName(int layer) { return Runtime::Current().settings.LayerToName(layer); }

} // namespace engine
