#include "support/EngineFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/detail/DrawList.h"

using namespace engine;

namespace {

class DrawListTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        GameObject* go = GameObject::Create("Main Camera");
        go->SetTag("MainCamera");
        cam = go->AddComponent<Camera>(); // at the origin, looking along +Z
    }
    MeshRenderer* Add(PrimitiveType mesh, Vector3 position, float alpha = 1, float scale = 1) {
        GameObject* go = GameObject::Create(std::string("M").append(std::to_string(renderers.size())));
        go->transform()->SetPosition(position);
        go->transform()->SetLocalScale(Vector3(scale));
        auto* r = go->AddComponent<MeshRenderer>();
        r->mesh = mesh;
        r->SetSharedMaterial(std::make_shared<Material>("M", Color(1, 1, 1, alpha)));
        renderers.push_back(r);
        return r;
    }
    /// Pixels per unit of clip-space height over w, as in a 960-pixel-high picture.
    float FocalPixels() const { return cam->projectionMatrix()[1][1] * 0.5f * 960; }
    void Build() {
        list.Build(renderers, cam->projectionMatrix() * cam->worldToCameraMatrix(), Vector3(0), FocalPixels());
    }
    /// The z of each drawn instance, in drawing order.
    std::vector<float> DrawnZ() const {
        std::vector<float> z;
        for (const MeshInstance& i : list.instances)
            z.push_back(i.model[3].z);
        return z;
    }

    Camera* cam = nullptr;
    std::vector<MeshRenderer*> renderers;
    detail::DrawList list;
};

} // namespace

TEST_F(DrawListTest, MeshesWhollyOutsideTheViewAreLeftOut) {
    struct Case {
        Vector3 position;
        float scale;
        bool drawn;
    } cases[] = {
        {{0, 0, 10}, 1, true},      // ahead
        {{0, 0, -3}, 1, false},     // behind
        {{0, 0, -0.2f}, 1, true},   // behind the eye but reaching into the view
        {{40, 0, 10}, 1, false},    // far to the right
        {{40, 0, 10}, 100, true},   // the same, big enough to reach in
        {{0, 0, 1200}, 1, false},   // past the far plane
        {{0, 30, 10}, 1, false},    // above
        {{0, 0, 0.1f}, 0.01f, false} // in front of the near plane
    };
    for (const Case& c : cases) {
        renderers.clear();
        Add(PrimitiveType::Sphere, c.position, 1, c.scale);
        Build();
        EXPECT_EQ(list.instances.size(), c.drawn ? 1u : 0u) << c.position.x << " " << c.position.z << " " << c.scale;
        EXPECT_EQ(list.culled, c.drawn ? 0 : 1);
    }
}

TEST_F(DrawListTest, OpaqueMeshesAreOneRunPerMeshNearToFarAndBlendedOnesFollowFarToNear) {
    // The opaque spheres are big enough for the finest level at both distances.
    Add(PrimitiveType::Cube, {0, 0, 30});
    Add(PrimitiveType::Sphere, {0, 0, 8}, 1, 4);
    Add(PrimitiveType::Cube, {0, 0, 5});
    Add(PrimitiveType::Sphere, {0, 0, 20}, 0.5f);
    Add(PrimitiveType::Sphere, {0, 0, 12}, 1, 4);
    Add(PrimitiveType::Cube, {0, 0, 15});
    Add(PrimitiveType::Sphere, {0, 0, 40}, 0.5f);
    Add(PrimitiveType::Cube, {0, 0, 25}, 0.5f);
    Build();
    ASSERT_EQ(list.runs.size(), 5u);
    EXPECT_EQ(list.runs[0].mesh, &Mesh::Primitive(PrimitiveType::Cube)) << "the nearest mesh's run comes first";
    EXPECT_EQ(list.runs[1].mesh, &Mesh::Primitive(PrimitiveType::Sphere));
    EXPECT_FALSE(list.runs[1].blended);
    EXPECT_EQ(list.runs[0].count, 3u);
    EXPECT_EQ(list.runs[1].count, 2u);
    for (size_t r = 2; r < 5; ++r)
        EXPECT_TRUE(list.runs[r].blended);
    EXPECT_EQ(DrawnZ(), (std::vector<float>{5, 15, 30, 8, 12, 40, 25, 20}));
    EXPECT_EQ(list.culled, 0);
}

namespace {

/// The level of detail a drawn mesh is at.
int DetailOf(PrimitiveType type, const Mesh* mesh) {
    for (int d = 0; d < Mesh::DetailLevels(type); ++d)
        if (mesh == &Mesh::Primitive(type, d)) return d;
    return -1;
}

} // namespace

TEST_F(DrawListTest, RoundMeshesFarAwayAreDrawnCoarseAndThoseFillingTheViewFine) {
    struct Case {
        PrimitiveType type;
        Vector3 position;
        float scale;
        bool finest, coarsest;
    } cases[] = {
        {PrimitiveType::Sphere, {0, 0, 1.5f}, 1, true, false},    // fills the view
        {PrimitiveType::Sphere, {0, 0, 0.2f}, 1, true, false},    // the camera inside it
        {PrimitiveType::Sphere, {0, 0, 900}, 1, false, true},     // a dot
        {PrimitiveType::Sphere, {0, 0, 300}, 40, true, false},    // far but huge
        {PrimitiveType::Capsule, {0, 0, 3}, 1, true, false},
        {PrimitiveType::Capsule, {0, 0, 900}, 1, false, true},
        {PrimitiveType::Cylinder, {0, 0, 3}, 1, true, false},
        {PrimitiveType::Cylinder, {120, 0, 900}, 1, false, true}, // far and off to the side
        {PrimitiveType::Sphere, {0, 0, 40}, 1, false, false},     // in between
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.type) << " at z " << c.position.z << " scale " << c.scale);
        renderers.clear();
        Add(c.type, c.position, 1, c.scale);
        Build();
        ASSERT_EQ(list.runs.size(), 1u);
        const int d = DetailOf(c.type, list.runs[0].mesh);
        ASSERT_GE(d, 0) << "drawn with one of the primitive's levels";
        EXPECT_EQ(d == 0, c.finest) << d;
        EXPECT_EQ(d == Mesh::DetailLevels(c.type) - 1, c.coarsest) << d;
    }
}

TEST_F(DrawListTest, ALongThinCylinderIsDrawnAsThinAndAFlatDiscAsWide) {
    // The same cylinder stretched into a rod 20 m long and 0.2 m across, and into a disc
    // 20 m across, at 30 m: the rod's faces show their gap at its 0.2 m, the disc's at 20 m.
    struct Case {
        Vector3 scale, eulerAngles;
        bool coarse;
    } cases[] = {{{0.2f, 20, 0.2f}, {0, 0, 0}, true},
                 {{0.2f, 20, 0.2f}, {30, 0, 70}, true}, // tilted: still a rod
                 {{20, 0.2f, 20}, {0, 0, 0}, false},
                 {{20, 0.2f, 20}, {0, 40, 80}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.scale.x << " tilted " << c.eulerAngles.z);
        renderers.clear();
        MeshRenderer* r = Add(PrimitiveType::Cylinder, {0, 0, 30});
        r->transform()->SetLocalScale(c.scale);
        r->transform()->SetEulerAngles(c.eulerAngles);
        Build();
        ASSERT_EQ(list.runs.size(), 1u);
        const int d = DetailOf(PrimitiveType::Cylinder, list.runs[0].mesh);
        if (c.coarse) {
            EXPECT_GE(d, 3) << "a level for 0.2 m across (the rod's 20 m would need the finest)";
        } else {
            EXPECT_EQ(d, 0);
        }
    }
}

TEST_F(DrawListTest, TheLevelChosenKeepsTheOutlineWithinItsBound) {
    // Spheres of 1 m across straight ahead at every distance: the radius they show on a
    // 960-pixel-high picture (from the camera's projection alone), times the share of it the
    // level's mesh falls short by, is the outline's error in pixels.
    const float focal = FocalPixels();
    int coarser = 0;
    for (float z = 1; z < 900; z *= 1.15f) {
        renderers.clear();
        Add(PrimitiveType::Sphere, {0, 0, z});
        Build();
        ASSERT_EQ(list.runs.size(), 1u);
        const int d = DetailOf(PrimitiveType::Sphere, list.runs[0].mesh);
        const float radiusPixels = 0.5f * focal / std::sqrt(z * z - 0.25f);
        if (d > 0) {
            EXPECT_LE(radiusPixels * Mesh::Deviation(PrimitiveType::Sphere, d) / 0.5f, Mesh::kMaxOutlineError) << z;
        }
        coarser += d > 0;
    }
    EXPECT_GT(coarser, 20) << "most of the distances get a coarser level";
}

TEST_F(DrawListTest, CopiesAtOneLevelOfDetailAreOneRun) {
    for (float x : {-1.0f, 0.0f, 1.0f})
        Add(PrimitiveType::Sphere, {x, 0, 4});
    for (float x : {-20.0f, 0.0f, 20.0f, 40.0f})
        Add(PrimitiveType::Sphere, {x, 0, 300});
    Build();
    ASSERT_EQ(list.runs.size(), 2u);
    EXPECT_EQ(list.runs[0].mesh, &Mesh::Primitive(PrimitiveType::Sphere, 0));
    EXPECT_EQ(list.runs[0].count, 3u);
    EXPECT_NE(list.runs[1].mesh, list.runs[0].mesh);
    EXPECT_EQ(list.runs[1].count, 4u);
}
