/*
 * Builds materials from parsed JSON, turning a field error into a log line and a null result, and
 * keeps the default material.
 */
#include "engine/render/Material.h"

#include "engine/assets/FieldReader.h"
#include "engine/log/Log.h"

#include <nlohmann/json.hpp>

namespace engine {

std::shared_ptr<Material> Material::FromJson(const nlohmann::json& doc, const std::filesystem::path& file) {
    auto m = std::make_shared<Material>(file.stem().string(), Color::White());
    try {
        FieldReader r(doc, nullptr);
        r.Skip("kind");
        r.Read("name", m->name);
        r.Read("color", m->color);
        r.CheckAllRead();
    } catch (const ContentError& e) {
        Log::Error(file.string() + ": " + e.what());
        return nullptr;
    }
    return m;
}

std::shared_ptr<Material> Material::Default() {
    // Built on the first call and then handed to every caller, so changing it changes all
    // renderers that draw it.
    static const auto def = std::make_shared<Material>("Default-Material", Color(0.9f, 0.9f, 0.9f, 1));
    return def;
}

} // namespace engine
