#include "engine/render/Mesh.h"

#include <gtest/gtest.h>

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
