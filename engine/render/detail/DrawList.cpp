#include "engine/render/detail/DrawList.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>

namespace engine::detail {

namespace {

// The radius around the mesh's origin that holds all its vertices.
float BoundingRadius(PrimitiveType type) {
    static std::array<float, 6> radii = [] {
        std::array<float, 6> r{};
        for (int t = 0; t < 6; ++t)
            for (const Vector3& v : Mesh::Primitive(static_cast<PrimitiveType>(t)).vertices)
                r[static_cast<size_t>(t)] = std::max(r[static_cast<size_t>(t)], glm::length(v));
        return r;
    }();
    return radii[static_cast<size_t>(type)];
}

// The six planes of the view (normals inward), from the clip matrix's rows.
struct Frustum {
    std::array<Vector4, 6> planes;

    explicit Frustum(const Matrix4& m) {
        const Vector4 r0(m[0][0], m[1][0], m[2][0], m[3][0]);
        const Vector4 r1(m[0][1], m[1][1], m[2][1], m[3][1]);
        const Vector4 r2(m[0][2], m[1][2], m[2][2], m[3][2]);
        const Vector4 r3(m[0][3], m[1][3], m[2][3], m[3][3]);
        planes = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
        for (Vector4& p : planes)
            p /= glm::length(Vector3(p));
    }

    bool Outside(const Vector3& centre, float radius) const {
        for (const Vector4& p : planes)
            if (glm::dot(Vector3(p), centre) + p.w < -radius) return true;
        return false;
    }
};

// How far the pose stretches the mesh at most: its longest axis.
float MaxScale(const Matrix4& m) {
    return std::max({glm::length(Vector3(m[0])), glm::length(Vector3(m[1])), glm::length(Vector3(m[2]))});
}

// How far the pose stretches the gap between a round mesh's faces and its true shape. A
// cylinder's faces fall short of it only across its axis (the mesh's x and z): the largest
// stretch of that plane, the root of the larger eigenvalue of its two axes' Gram matrix, so
// that a long thin rod counts as thin. A sphere's or capsule's fall short in every direction.
float OutlineScale(PrimitiveType type, const Matrix4& m, float maxScale) {
    if (type != PrimitiveType::Cylinder) return maxScale;
    const Vector3 x(m[0]), z(m[2]);
    const float a = glm::dot(x, x), b = glm::dot(x, z), c = glm::dot(z, z);
    return std::sqrt(0.5f * (a + c) + std::sqrt(0.25f * (a - c) * (a - c) + b * b));
}

// The level of detail of a mesh with its bounding sphere at `centre`: screen pixels per
// metre where the sphere comes nearest the camera (clip w is the distance along the view for
// a perspective camera, 1 for an orthographic one), times the pose's scale. Off the middle of
// the view a perspective picture stretches things by up to the ratio of their distance to
// their depth: that is counted too. A mesh reaching to the camera gets the finest level.
int DetailOf(PrimitiveType type, const Matrix4& viewProj, float focalPixels, const Vector3& eye,
             const Vector3& centre, float radius, float scale) {
    const Vector3 depthAxis(viewProj[0][3], viewProj[1][3], viewProj[2][3]);
    const float depth = glm::dot(depthAxis, centre) + viewProj[3][3];
    const float axisLength = glm::length(depthAxis);
    const float nearest = depth - radius * axisLength;
    if (nearest <= 1e-4f) return 0;
    const float stretch = axisLength > 0 ? std::max(1.0f, glm::length(centre - eye) * axisLength / depth) : 1.0f;
    return Mesh::DetailFor(type, focalPixels * stretch * scale / nearest);
}

} // namespace

// The fade a mesh gets, and its zone (start, end): the renderer's own or the camera's.
DrawList::Fade DrawList::FadeOf(const MeshRenderer& r, const NearFade& fade, const Vector3& eye,
                                const Vector3& centre, float radius, Vector2& zone) {
    // Something this large (the ground, a hill) is what the view stands on, not something
    // passing the lens: it never fades, and keeps the plain program's early depth test.
    if (!fade.On() || radius > kMaxFadingRadius || ((fade.layers >> r.gameObject()->layer()) & 1) == 0)
        return Fade::None;
    const bool own = r.nearFadeStart > 0 && r.nearFadeStart > r.nearFadeEnd;
    zone = own ? Vector2(r.nearFadeStart, std::max(r.nearFadeEnd, 0.0f)) : Vector2(fade.start, fade.end);
    const float depth = glm::dot(centre - eye, fade.forward);
    if (depth - radius >= zone.x) return Fade::None;
    return depth + radius <= zone.y ? Fade::Gone : Fade::Thinned;
}

// Near to far, then grouped by mesh (a group where its nearest member falls).
void DrawList::GroupByMesh(std::vector<Item>& items) {
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.distance < b.distance; });
    std::unordered_map<const Mesh*, size_t> groups;
    for (Item& i : items)
        i.group = groups.emplace(i.mesh, groups.size()).first->second;
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.group < b.group; });
}

void DrawList::Build(const std::vector<MeshRenderer*>& renderers, const Matrix4& viewProj, const Vector3& eye,
                     float focalPixels, const NearFade& fade) {
    instances.clear();
    runs.clear();
    opaque.clear();
    fadingOpaque.clear();
    blended.clear();
    culled = faded = fading = 0;
    const Frustum frustum(viewProj);
    for (MeshRenderer* r : renderers) {
        const Matrix4 model = r->transform()->localToWorldMatrix();
        const Vector3 centre(model[3]);
        const float scale = MaxScale(model), radius = BoundingRadius(r->mesh) * scale;
        if (frustum.Outside(centre, radius)) {
            ++culled;
            continue;
        }
        Vector2 zone(0, 0);
        const Fade near = FadeOf(*r, fade, eye, centre, radius, zone);
        if (near == Fade::Gone) {
            ++faded;
            continue;
        }
        const int detail =
            DetailOf(r->mesh, viewProj, focalPixels, eye, centre, radius, OutlineScale(r->mesh, model, scale));
        const Color& color = r->DrawnMaterial().color;
        const bool thinned = near == Fade::Thinned;
        fading += thinned ? 1 : 0;
        Item item{&Mesh::Primitive(r->mesh, detail), glm::length(centre - eye), 0, {model, color}, thinned};
        // A thinned copy's zone rides in its pose's last row, unused by an affine pose: the
        // fading program reads it from there and puts the row back to (0, 0, 0, 1).
        if (thinned) {
            item.instance.model[0][3] = zone.x;
            item.instance.model[1][3] = zone.y;
        }
        (color.a < 1 ? blended : thinned ? fadingOpaque : opaque).push_back(item);
    }
    GroupByMesh(opaque);
    GroupByMesh(fadingOpaque);
    std::sort(blended.begin(), blended.end(), [](const Item& a, const Item& b) { return a.distance > b.distance; });
    AddRuns(opaque, false);
    AddRuns(fadingOpaque, false);
    AddRuns(blended, true);
}

void DrawList::AddRuns(const std::vector<Item>& items, bool areBlended) {
    for (const Item& i : items) {
        const DrawRun* last = runs.empty() ? nullptr : &runs.back();
        if (!last || last->mesh != i.mesh || last->blended != areBlended || last->fading != i.fading)
            runs.push_back({i.mesh, instances.size(), 0, areBlended, i.fading});
        instances.push_back(i.instance);
        ++runs.back().count;
    }
}

} // namespace engine::detail
