// Material: how a mesh is shaded — a name and a colour (alpha below 1 draws blended).
// Materials are assets (JSON of kind "material" under Materials/, referenced by path) or
// made in code; renderers share them, and MeshRenderer::material() gives a renderer its
// own copy.
#pragma once

#include "engine/assets/Asset.h"
#include "engine/core/Color.h"

#include <filesystem>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace engine {

class Material : public Asset {
public:
    Material() = default;
    Material(std::string materialName, Color materialColor) : name(std::move(materialName)), color(materialColor) {}

    std::string name;
    Color color = Color::White();

    /// {"kind": "material", "name": ..., "color": ...}; "name" defaults to the file's stem.
    /// None, after an error line naming the file, when a field is wrong.
    static std::shared_ptr<Material> FromJson(const nlohmann::json& doc, const std::filesystem::path& file);
    /// The material of renderers that name none.
    static std::shared_ptr<Material> Default();
};

} // namespace engine
