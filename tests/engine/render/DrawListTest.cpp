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
    void Build() { list.Build(renderers, cam->projectionMatrix() * cam->worldToCameraMatrix(), Vector3(0)); }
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
    Add(PrimitiveType::Cube, {0, 0, 30});
    Add(PrimitiveType::Sphere, {0, 0, 8});
    Add(PrimitiveType::Cube, {0, 0, 5});
    Add(PrimitiveType::Sphere, {0, 0, 20}, 0.5f);
    Add(PrimitiveType::Sphere, {0, 0, 12});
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
