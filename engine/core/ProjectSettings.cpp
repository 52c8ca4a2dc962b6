/*
 * Holds the tag list, 32 layer names and a 32 by 32 bit matrix of colliding layers, starting from
 * built-in values that JSON text can add to or override. LoadFile reads the bytes and hands them
 * to LoadText, which fills a separate object and copies it over this one only when every section
 * has been accepted. The LayerMask functions keep nothing themselves: each call looks names up in
 * the settings of the current CoreContext, so a mask built before a load is not updated by it.
 */
#include "engine/core/ProjectSettings.h"

#include "engine/core/ContentJson.h"
#include "engine/core/CoreContext.h"
#include "engine/log/Log.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace engine {

// Slots not named here (3 and 6 to 31) keep an empty string, which marks a layer as unnamed.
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
    std::string why;
    std::optional<json> parsed = ContentJson::Parse(text, &why);
    if (!parsed || !parsed->is_object()) {
        Log::Error(origin + ": " + (parsed ? std::string("not a JSON object") : why) +
                   "; using the built-in tags and layers");
        return false;
    }
    const json& j = *parsed;
    // Starts from the built-in values, not from this object, so nothing carries over from an
    // earlier load and an exception halfway leaves this object as it was.
    ProjectSettings next;
    try {
        if (auto it = j.find("tags"); it != j.end()) {
            for (const auto& t : ContentJson::List(*it, "\"tags\"")) {
                std::string tag = ContentJson::Text(t, "each tag");
                // Built-in tags stay first and new ones follow in file order; a repeated tag is
                // dropped.
                if (!next.HasTag(tag)) next.tags.push_back(tag);
            }
        }
        if (auto it = j.find("layers"); it != j.end()) {
            for (const auto& [key, value] : ContentJson::Object(*it, "\"layers\"").items()) {
                // At most two digits reach stoi, so it cannot overflow. "7" and "07" both give 7,
                // while "-1", "7a" and "" give -1 and are rejected with "32" below.
                const bool digits = !key.empty() && key.size() <= 2 &&
                                    std::all_of(key.begin(), key.end(), [](char c) { return c >= '0' && c <= '9'; });
                const int index = digits ? std::stoi(key) : -1;
                if (index < 0 || index > 31)
                    throw ContentError("layer number \"" + key.substr(0, 16) + "\" outside 0..31");
                next.layerNames[static_cast<size_t>(index)] = ContentJson::Text(value, "layer " + key + "'s name");
            }
        }
        // Handled after the layers, whatever their order in the file, so a pair can use names the
        // same file defines.
        if (auto it = j.find("ignoreCollisions"); it != j.end()) {
            for (const auto& pair : ContentJson::List(*it, "\"ignoreCollisions\"")) {
                if (!pair.is_array() || pair.size() != 2)
                    throw ContentError("each entry of \"ignoreCollisions\" must be two layer names");
                int a = next.NameToLayer(ContentJson::Text(pair[0], "a layer name in \"ignoreCollisions\""));
                int b = next.NameToLayer(ContentJson::Text(pair[1], "a layer name in \"ignoreCollisions\""));
                // SetLayersCollide indexes without a range check, so -1 must be stopped here.
                if (a < 0 || b < 0) throw ContentError("ignoreCollisions names an unknown layer");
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

// The lowest matching number wins. An empty name is refused first, since it would otherwise match
// the first unnamed slot, layer 3 in the built-in table.
int ProjectSettings::NameToLayer(const std::string& name) const {
    if (name.empty()) return -1;
    for (size_t i = 0; i < layerNames.size(); ++i)
        if (layerNames[i] == name) return static_cast<int>(i);
    return -1;
}

const std::string& ProjectSettings::LayerToName(int layer) const {
    // Static, so the returned reference stays valid after the call.
    static const std::string none;
    return layer < 0 || layer > 31 ? none : layerNames[static_cast<size_t>(layer)];
}

bool ProjectSettings::LayersCollide(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return (collides[static_cast<size_t>(a)] >> b) & 1u;
}

// Writes row x bit y and its mirror to keep the matrix symmetric; both numbers must be in 0..31.
// From the defaults, (4, 5, false) turns row 4 into 0xFFFFFFDF and row 5 into 0xFFFFFFEF.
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
        int layer = CoreContext::Current().settings.NameToLayer(n);
        // With the built-in names, "Water" and "UI" give 16 | 32 = 48; no known name gives 0.
        if (layer >= 0) mask |= (1 << layer);
    }
    return mask;
}

int LayerMask::GetMask(const std::vector<std::string>& names) {
    int mask = 0;
    for (const auto& n : names) {
        int layer = CoreContext::Current().settings.NameToLayer(n);
        if (layer >= 0) mask |= (1 << layer);
    }
    return mask;
}

int LayerMask::NameToLayer(const std::string& name) { return CoreContext::Current().settings.NameToLayer(name); }
std::string LayerMask::LayerToName(int layer) { return CoreContext::Current().settings.LayerToName(layer); }

} // namespace engine
