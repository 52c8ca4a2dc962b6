/*
 * Turns serialized fields into component state and hooks those readers, with a loader for JSON
 * materials, into the engine's registries. Each reader takes the component and a FieldReader, and
 * a value is applied only when its read succeeds, so the component's own defaults stand for the
 * rest. Names of layers, clear flags and meshes are checked as they are read, and an unknown one
 * is reported through the reader's Fail().
 */
#include "engine/render/RenderComponents.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/ProjectSettings.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

namespace {

void ReadEnabled(Behaviour& b, FieldReader& r) {
    // The local value is only a target for the read: without the field, SetEnabled() isn't called
    // and the state stays as it was.
    bool enabled = true;
    if (r.Read("enabled", enabled)) b.SetEnabled(enabled);
}

void ReadCamera(Camera& c, FieldReader& r) {
    ReadEnabled(c, r);
    r.Read("fieldOfView", c.fieldOfView);
    r.Read("nearClipPlane", c.nearClipPlane);
    r.Read("farClipPlane", c.farClipPlane);
    r.Read("backgroundColor", c.backgroundColor);
    r.Read("depth", c.depth);
    r.Read("nearFadeStart", c.nearFadeStart);
    r.Read("nearFadeEnd", c.nearFadeEnd);
    std::vector<std::string> fadeLayers;
    if (r.Read("nearFadeLayers", fadeLayers)) {
        // A list that is read replaces the default mask rather than adding to it, so an empty list
        // leaves no layer fading. Layers 3 and 8 give 8 | 256 = 264.
        c.nearFadeLayers = 0;
        for (const std::string& name : fadeLayers) {
            const int layer = LayerMask::NameToLayer(name);
            if (layer < 0) r.Fail("unknown layer \"" + name + "\" in nearFadeLayers");
            else c.nearFadeLayers |= 1 << layer;
        }
    }
    std::string flags;
    if (r.Read("clearFlags", flags)) {
        if (flags == "Skybox")
            c.clearFlags = CameraClearFlags::Skybox;
        else if (flags == "SolidColor")
            c.clearFlags = CameraClearFlags::SolidColor;
        else if (flags == "Depth")
            c.clearFlags = CameraClearFlags::Depth;
        else if (flags == "Nothing")
            c.clearFlags = CameraClearFlags::Nothing;
        else
            r.Fail("unknown clearFlags \"" + flags + "\"");
    }
}

/// "material": a path under the asset root (Materials/...); "color": a material of its own.
/// A missing material asset is an error line and the default material, not a broken prefab.
void ReadMeshRenderer(MeshRenderer& m, FieldReader& r) {
    ReadEnabled(m, r);
    r.Read("nearFadeStart", m.nearFadeStart);
    r.Read("nearFadeEnd", m.nearFadeEnd);
    std::string mesh;
    // The && keeps an absent mesh from counting as an unknown one: the renderer then stays a cube.
    if (r.Read("mesh", mesh) && !Mesh::ParsePrimitive(mesh, m.mesh)) r.Fail("unknown mesh \"" + mesh + "\"");
    std::string path;
    if (r.Read("material", path)) {
        auto mat = Resources::Load<Material>(path);
        if (!mat) Log::Error("Missing material \"" + path + "\"");
        // A failed load passes null here, which leaves no shared material, and DrawnMaterial()
        // then falls back to the default.
        m.SetSharedMaterial(mat);
    }
    Color color;
    // Read after the material so that the colour wins when both are given. It goes into a new
    // material that keeps the loaded one's name, so other renderers sharing that asset keep their
    // colour.
    if (r.Read("color", color)) {
        std::string name = m.sharedMaterial() ? m.sharedMaterial()->name : std::string("Color");
        m.SetSharedMaterial(std::make_shared<Material>(name, color));
    }
}

} // namespace

void RegisterRenderComponents() {
    AssetDatabase::RegisterJsonKind(
        "material",
        [](const nlohmann::json& doc, const std::filesystem::path& file) -> std::shared_ptr<Asset> {
            return Material::FromJson(doc, file);
        });
    ComponentRegistry::Register<Camera>(ReadCamera);
    ComponentRegistry::Register<MeshRenderer>(ReadMeshRenderer);
    ComponentRegistry::Register<Light>([](Light& l, FieldReader& r) {
        ReadEnabled(l, r);
        r.Read("color", l.color);
        r.Read("intensity", l.intensity);
        r.Read("ambientColor", l.ambientColor);
    });
}

} // namespace engine
