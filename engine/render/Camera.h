// Camera: renders the scene from its object's pose. Its frame is the engine's left-handed
// one (looking along +Z, Y up); projection to the GPU's clip space happens last, in
// projectionMatrix. Screen points are pixels with the origin at the bottom-left corner.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ray.h"

#include <vector>

namespace engine {

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

class Camera : public Behaviour {
    ENGINE_COMPONENT(Camera)
public:
    /// Vertical field of view in degrees.
    float fieldOfView = 60;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    /// The sky: what the view is cleared to (Skybox and SolidColor both clear to it).
    Color backgroundColor{0.55f, 0.80f, 0.96f, 1};
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    /// Cameras draw in increasing depth.
    float depth = 0;
    /// A displacement of the drawn view in the camera's own axes (metres), for a shake:
    /// drawing and world-to-screen points see it, rays from the screen do not, so aiming
    /// follows the camera's real pose.
    Vector3 viewOffset{0, 0, 0};
    /// Meshes that come this near fade out before they reach the lens, by their distance in
    /// front of the camera along its view (metres): drawn whole from nearFadeStart on, thinned
    /// out closer in, and gone from nearFadeEnd in. A start of 0 (or not past the end) fades
    /// nothing.
    float nearFadeStart = 0;
    float nearFadeEnd = 0;
    /// The layers whose meshes fade (a bit per layer): what is meant to be that near (the
    /// player's own gun, the shots leaving it) stays out.
    int nearFadeLayers = ~0;

    /// The output size in pixels (the window, or --width / --height headless).
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    /// World to the camera's left-handed view space (+Z forward), viewOffset included;
    /// scale is ignored.
    Matrix4 worldToCameraMatrix() const;
    /// View space to OpenGL clip space.
    Matrix4 projectionMatrix() const;

    /// The ray from the near plane through a screen point (z ignored).
    Ray ScreenPointToRay(const Vector3& screenPoint) const;
    /// Screen pixels of a world point; z is its depth in world units in front of the camera.
    Vector3 WorldToScreenPoint(const Vector3& worldPoint) const;
    /// The world point at screen (x, y) and depth z in world units in front of the camera.
    Vector3 ScreenToWorldPoint(const Vector3& screenPoint) const;
    /// (0..1, 0..1, depth) for a world point.
    Vector3 WorldToViewportPoint(const Vector3& worldPoint) const;

    /// The first enabled camera on an active object tagged "MainCamera", or nullptr.
    static Camera* main();
    /// Enabled cameras on active objects, in drawing order (by depth).
    static std::vector<Camera*> allCameras();

private:
    Vector3 ViewDirection(float screenX, float screenY) const;

    // The last matrices made and what they were made from (compared bit for bit): the bot
    // and the game ask for screen points of many objects a frame from one camera pose.
    struct ViewCache {
        bool viewMade = false;
        Vector3 position{0}, offset{0};
        Quaternion rotation{1, 0, 0, 0};
        Matrix4 view{1.0f};
        bool projectionMade = false;
        float lens[4] = {0, 0, 0, 0}; // field of view, aspect, near, far
        Matrix4 projection{1.0f};
    };
    mutable ViewCache cache;
};

} // namespace engine
