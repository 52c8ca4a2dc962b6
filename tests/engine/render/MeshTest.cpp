#include "engine/render/Mesh.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

using namespace engine;

TEST(MeshTest, PrimitivesHaveTheirSizesAndFaceOutward) {
    struct Case {
        PrimitiveType type;
        Vector3 size;
    } cases[] = {{PrimitiveType::Cube, {1, 1, 1}},
                 {PrimitiveType::Sphere, {1, 1, 1}},
                 {PrimitiveType::Capsule, {1, 2, 1}},
                 {PrimitiveType::Cylinder, {1, 2, 1}},
                 {PrimitiveType::Plane, {10, 0, 10}}};
    for (const Case& c : cases) {
        const Mesh& m = Mesh::Primitive(c.type);
        SCOPED_TRACE(static_cast<int>(c.type));
        Vector3 lo(1e9f), hi(-1e9f);
        for (const Vector3& v : m.vertices) {
            lo = glm::min(lo, v);
            hi = glm::max(hi, v);
        }
        Vector3 extent = hi - lo;
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(extent[k], c.size[k], 1e-3f);
        // Outward winding: each non-degenerate triangle's cross product points away from the centre.
        // No triangle has two corners at one point: such a triangle draws nothing but costs a set-up.
        int inward = 0, collapsed = 0;
        for (size_t i = 0; i + 2 < m.triangles.size(); i += 3) {
            Vector3 a = m.vertices[m.triangles[i]], b = m.vertices[m.triangles[i + 1]],
                    cc = m.vertices[m.triangles[i + 2]];
            collapsed += a == b || b == cc || a == cc;
            Vector3 n = glm::cross(b - a, cc - a);
            if (glm::length(n) < 1e-6f) continue;
            Vector3 centroid = (a + b + cc) / 3.0f;
            Vector3 out = c.type == PrimitiveType::Plane ? Vector3(0, 1, 0) : centroid;
            if (glm::dot(n, out) <= 0) ++inward;
        }
        EXPECT_EQ(inward, 0);
        EXPECT_EQ(collapsed, 0);
        EXPECT_EQ(m.vertices.size(), m.normals.size());
    }
}

TEST(MeshTest, RoundPrimitivesKeepTheirRadius) {
    // Every vertex lies at 0.5 m from the axis segment (a point for the sphere).
    struct Case {
        PrimitiveType type;
        float halfSegment;
    } cases[] = {{PrimitiveType::Sphere, 0}, {PrimitiveType::Capsule, 0.5f}};
    for (const Case& c : cases) {
        for (const Vector3& v : Mesh::Primitive(c.type).vertices) {
            Vector3 onAxis(0, glm::clamp(v.y, -c.halfSegment, c.halfSegment), 0);
            EXPECT_NEAR(glm::length(v - onAxis), 0.5f, 1e-4f) << static_cast<int>(c.type);
        }
    }
}

namespace {

/// How deep a point lies inside a round primitive's true shape (negative outside).
float DepthInside(PrimitiveType type, const Vector3& p) {
    const float r = 0.5f;
    switch (type) {
    case PrimitiveType::Sphere:
        return r - glm::length(p);
    case PrimitiveType::Capsule:
        return r - glm::length(p - Vector3(0, glm::clamp(p.y, -0.5f, 0.5f), 0));
    default: // the cylinder: to its side or to a cap, whichever is nearer
        return std::min(r - glm::length(Vector2(p.x, p.z)), 1 - std::abs(p.y));
    }
}

/// The deepest any point of the mesh's triangles lies inside the true shape, sampled on a
/// fine grid over each triangle.
float MeasuredDeviation(PrimitiveType type, const Mesh& m) {
    constexpr int kSteps = 16;
    float deepest = 0;
    for (size_t i = 0; i + 2 < m.triangles.size(); i += 3) {
        const Vector3 a = m.vertices[m.triangles[i]], b = m.vertices[m.triangles[i + 1]],
                      c = m.vertices[m.triangles[i + 2]];
        for (int u = 0; u <= kSteps; ++u)
            for (int v = 0; u + v <= kSteps; ++v) {
                const float s = float(u) / kSteps, t = float(v) / kSteps;
                deepest = std::max(deepest, DepthInside(type, a + (b - a) * s + (c - a) * t));
            }
    }
    return deepest;
}

} // namespace

TEST(MeshTest, RoundPrimitivesComeCoarserLevelByLevelAndEachLevelsDeviationHolds) {
    for (PrimitiveType type : {PrimitiveType::Sphere, PrimitiveType::Capsule, PrimitiveType::Cylinder}) {
        SCOPED_TRACE(static_cast<int>(type));
        ASSERT_GE(Mesh::DetailLevels(type), 4);
        size_t previous = SIZE_MAX;
        for (int d = 0; d < Mesh::DetailLevels(type); ++d) {
            SCOPED_TRACE(d);
            const Mesh& m = Mesh::Primitive(type, d);
            EXPECT_LT(m.triangles.size(), previous) << "each level has fewer triangles than the finer one";
            previous = m.triangles.size();
            // Corners on the true surface: the mesh lies inside it, never outside.
            for (const Vector3& v : m.vertices)
                EXPECT_NEAR(DepthInside(type, v), 0, 1e-4f);
            // The deviation a level claims is what its faces show: never less (the outline
            // would stray further than the level is chosen for), and not far more (the
            // coarsest sphere, an eight-sided one, lies 18% inside its claim).
            const float measured = MeasuredDeviation(type, m);
            EXPECT_GE(Mesh::Deviation(type, d), measured - 1e-5f);
            EXPECT_LE(Mesh::Deviation(type, d), measured * 1.2f + 1e-5f);
        }
        EXPECT_EQ(&Mesh::Primitive(type, 99), &Mesh::Primitive(type, Mesh::DetailLevels(type) - 1));
    }
    for (PrimitiveType type : {PrimitiveType::Cube, PrimitiveType::Plane, PrimitiveType::Quad}) {
        EXPECT_EQ(Mesh::DetailLevels(type), 1);
        EXPECT_EQ(Mesh::Deviation(type, 0), 0);
        EXPECT_EQ(&Mesh::Primitive(type, 3), &Mesh::Primitive(type));
    }
}

TEST(MeshTest, TheLevelForASizeOnScreenIsTheCoarsestWithinTheOutlineBound) {
    // Pixels per metre from a sphere far away (a dot) to one filling a phone's screen.
    for (PrimitiveType type : {PrimitiveType::Sphere, PrimitiveType::Capsule, PrimitiveType::Cylinder}) {
        const int last = Mesh::DetailLevels(type) - 1;
        EXPECT_EQ(Mesh::DetailFor(type, 1), last) << "a dot gets the coarsest level";
        EXPECT_EQ(Mesh::DetailFor(type, 2000), 0) << "a screenful gets the finest level";
        for (float ppu = 1; ppu < 4000; ppu *= 1.1f) {
            SCOPED_TRACE(ppu);
            const int d = Mesh::DetailFor(type, ppu);
            if (d > 0) {
                EXPECT_LE(Mesh::Deviation(type, d) * ppu, Mesh::kMaxOutlineError);
            }
            if (d < last) {
                EXPECT_GT(Mesh::Deviation(type, d + 1) * ppu, Mesh::kMaxOutlineError);
            }
        }
    }
}

TEST(MeshTest, EveryLevelShadesEachPointOnceAndUsesEveryVertex) {
    // A vertex repeated (a sphere's seam, poles or equator) is shaded again for every copy drawn.
    for (int t = 0; t < 6; ++t) {
        const auto type = static_cast<PrimitiveType>(t);
        for (int d = 0; d < Mesh::DetailLevels(type); ++d) {
            SCOPED_TRACE(testing::Message() << t << " level " << d);
            const Mesh& m = Mesh::Primitive(type, d);
            std::vector<std::pair<Vector3, Vector3>> points;
            for (size_t v = 0; v < m.vertices.size(); ++v)
                points.emplace_back(m.vertices[v], m.normals[v]);
            auto less = [](const auto& a, const auto& b) {
                for (int k = 0; k < 3; ++k) {
                    if (a.first[k] != b.first[k]) return a.first[k] < b.first[k];
                    if (a.second[k] != b.second[k]) return a.second[k] < b.second[k];
                }
                return false;
            };
            std::sort(points.begin(), points.end(), less);
            EXPECT_TRUE(std::adjacent_find(points.begin(), points.end()) == points.end()) << "a repeated vertex";
            std::vector<bool> used(m.vertices.size(), false);
            for (uint32_t i : m.triangles)
                used[i] = true;
            EXPECT_EQ(std::count(used.begin(), used.end(), false), 0) << "a vertex no triangle uses";
        }
    }
}
