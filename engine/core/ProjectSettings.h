// The project's tag table, layer table and layer-pair collision matrix, read from
// assets/ProjectSettings.json.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

class ProjectSettings {
public:
    /// Built-in defaults: the standard tags and layers, every layer pair colliding.
    ProjectSettings();
    /// Reads the file; on any error logs one line naming the file and keeps the defaults.
    bool LoadFile(const std::filesystem::path& file);
    /// Reads JSON text (the format of ProjectSettings.json); `origin` names it in errors.
    bool LoadText(const std::string& text, const std::string& origin);

    bool HasTag(const std::string& tag) const;
    const std::vector<std::string>& Tags() const { return tags; }
    /// Layer number of a name, or -1.
    int NameToLayer(const std::string& name) const;
    /// Name of a layer, or "" when unnamed.
    const std::string& LayerToName(int layer) const;
    /// Whether bodies on these two layers collide (the matrix is symmetric).
    bool LayersCollide(int a, int b) const;
    void SetLayersCollide(int a, int b, bool collide);
    /// Bit mask of the layers each layer collides with.
    uint32_t CollisionMask(int layer) const;

private:
    std::vector<std::string> tags;
    std::array<std::string, 32> layerNames;
    std::array<uint32_t, 32> collides{};
};

/// Layer masks built from layer names.
class LayerMask {
public:
    /// Mask with the bit of every named layer set; unknown names are skipped.
    static int GetMask(std::initializer_list<const char*> names);
    static int GetMask(const std::vector<std::string>& names);
    static int NameToLayer(const std::string& name);
    static std::string LayerToName(int layer);
};

} // namespace engine
