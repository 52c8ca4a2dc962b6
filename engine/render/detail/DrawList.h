// DrawList: one camera's meshes put in drawing order. What lies wholly outside the view
// is left out; opaque meshes are grouped by mesh so that each group is one instanced draw,
// near to far inside a group (the depth test then rejects hidden pixels before they are
// shaded); the opaque meshes that reach into the camera's near fade follow in runs of their
// own (their program thins them out); blended meshes follow, far to near, as the blending
// needs. What lies wholly inside the fade's gone part is left out. Each round primitive is
// drawn at the coarsest level of detail that keeps its outline within a pixel at its
// size on screen; each level is a mesh of its own, so copies at one level share a draw.
#pragma once

#include "engine/core/MathTypes.h"
#include "engine/render/GLBackend.h"

#include <cstddef>
#include <vector>

namespace engine {

class Mesh;
class MeshRenderer;

namespace detail {

/// Consecutive instances of one mesh drawn with one call.
struct DrawRun {
    const Mesh* mesh = nullptr;
    size_t first = 0;
    size_t count = 0;
    bool blended = false;
    bool fading = false; ///< reaches into the camera's near fade: drawn thinned out by distance
};

/// Meshes with a bounding radius above this (metres) never fade near the camera.
constexpr float kMaxFadingRadius = 20;

/// A camera's near fade (see Camera::nearFadeStart): what of a mesh lies nearer than `start`
/// along `forward` from the eye is thinned out, and nothing of it shows nearer than `end`.
struct NearFade {
    Vector3 forward{0, 0, 1};
    float start = 0;
    float end = 0;
    int layers = 0;
    bool On() const { return start > 0 && start > end; }
};

class DrawList {
public:
    /// Orders `renderers` (active and enabled) for a camera at `eye` seeing through `viewProj`;
    /// `focalPixels` is the picture's pixels per unit of clip-space height over w (half the
    /// viewport's height in pixels times the projection's [1][1]).
    void Build(const std::vector<MeshRenderer*>& renderers, const Matrix4& viewProj, const Vector3& eye,
               float focalPixels, const NearFade& fade = {});

    std::vector<MeshInstance> instances;
    std::vector<DrawRun> runs;
    /// Meshes left out as wholly outside the view.
    int culled = 0;
    /// Meshes left out as wholly inside the near fade's gone part, and those drawn thinned out.
    int faded = 0;
    int fading = 0;

private:
    struct Item {
        const Mesh* mesh;
        float distance;
        size_t group; // drawing order of its mesh's run
        MeshInstance instance;
        bool fading;
    };
    enum class Fade { None, Thinned, Gone };
    static Fade FadeOf(const MeshRenderer& r, const NearFade& fade, const Vector3& eye, const Vector3& centre,
                       float radius, Vector2& zone);
    static void GroupByMesh(std::vector<Item>& items);
    void AddRuns(const std::vector<Item>& items, bool blended);

    std::vector<Item> opaque, fadingOpaque, blended;
};

} // namespace detail
} // namespace engine
