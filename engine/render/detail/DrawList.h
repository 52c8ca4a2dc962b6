// DrawList: one camera's meshes put in drawing order. What lies wholly outside the view
// is left out; opaque meshes are grouped by mesh so that each group is one instanced draw,
// near to far inside a group (the depth test then rejects hidden pixels before they are
// shaded); blended meshes follow, far to near, as the blending needs. Each round primitive is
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
};

class DrawList {
public:
    /// Orders `renderers` (active and enabled) for a camera at `eye` seeing through `viewProj`;
    /// `focalPixels` is the picture's pixels per unit of clip-space height over w (half the
    /// viewport's height in pixels times the projection's [1][1]).
    void Build(const std::vector<MeshRenderer*>& renderers, const Matrix4& viewProj, const Vector3& eye,
               float focalPixels);

    std::vector<MeshInstance> instances;
    std::vector<DrawRun> runs;
    /// Meshes left out as wholly outside the view.
    int culled = 0;

private:
    struct Item {
        const Mesh* mesh;
        float distance;
        size_t group; // drawing order of its mesh's run
        MeshInstance instance;
    };
    void AddRuns(const std::vector<Item>& items, bool blended);

    std::vector<Item> opaque, blended;
};

} // namespace detail
} // namespace engine
