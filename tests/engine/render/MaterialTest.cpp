/*
 * Pins down how a mesh renderer holds its material. Renderers given the same asset share it until
 * material() is first called on one of them, which then gets a copy of its own. Each test writes
 * JSON into the fixture's asset folder or builds a Material directly, then compares pointers to
 * tell sharing from copying. Load failures are checked through the fixture's log.
 */
#include "support/EngineFixture.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

using namespace engine;

namespace {
class MaterialTest : public testsupport::EngineFixture {};
} // namespace

TEST_F(MaterialTest, MaterialIsAPerRendererCopyOfTheSharedAsset) {
    // With no "name" key the material is named after its file; "BallMat_" is eight characters, so
    // substr(8, 3) starts at the "R".
    assets.Write("Materials/BallMat_Red.json", R"({"kind": "material", "color": [1, 0.2, 0.2]})");
    auto shared = Resources::Load<Material>("Materials/BallMat_Red");
    ASSERT_TRUE(shared);
    EXPECT_EQ(shared->name, "BallMat_Red");
    EXPECT_EQ(shared->name.substr(8, 3), "Red") << "the game reads the colour from characters 9 to 11";

    MeshRenderer* a = GameObject::Create("A")->AddComponent<MeshRenderer>();
    MeshRenderer* b = GameObject::Create("B")->AddComponent<MeshRenderer>();
    a->SetSharedMaterial(shared);
    b->SetSharedMaterial(shared);
    std::shared_ptr<Material> own = a->material();
    EXPECT_NE(own, shared);
    EXPECT_EQ(own, a->material()) << "made once, on first access";
    EXPECT_EQ(own->name, "BallMat_Red (Instance)");
    own->color = Color(0, 0, 1);
    EXPECT_EQ(b->DrawnMaterial().color, Color(1, 0.2f, 0.2f)) << "the other renderer keeps the asset";
    EXPECT_EQ(shared->color, Color(1, 0.2f, 0.2f));
    // The copy also replaces the asset in the renderer's shared slot, so sharedMaterial() stops
    // returning the asset after the first material() call.
    EXPECT_EQ(a->sharedMaterial(), own);

    b->SetMaterial(own); // handing one renderer's material to another keeps its identity
    EXPECT_EQ(b->material(), own);
}

TEST_F(MaterialTest, ContentNamesMaterialsByPathAndBadOnesGetTheDefault) {
    // An explicit "name" wins over the file name "Yel".
    assets.Write("Materials/Yel.json", R"({"kind": "material", "name": "Balloon_Yel", "color": "#FFDD22"})");
    // The child's missing material must not stop the prefab from loading.
    assets.Write("Prefab/Ball.json", R"({"name": "Ball", "components": [
        {"type": "MeshRenderer", "mesh": "Sphere", "material": "Materials/Yel"}],
        "children": [{"name": "Lost", "components": [{"type": "MeshRenderer", "material": "Materials/Nope"}]}]})");
    auto prefab = Resources::Load<PrefabAsset>("Prefab/Ball");
    ASSERT_TRUE(prefab);
    GameObject* ball = Object::Instantiate(prefab->Root());
    MeshRenderer* r = ball->GetComponent<MeshRenderer>();
    EXPECT_EQ(r->mesh, PrimitiveType::Sphere);
    EXPECT_EQ(r->sharedMaterial()->name, "Balloon_Yel");
    EXPECT_EQ(r->sharedMaterial(), Resources::Load<Material>("Materials/Yel")) << "clones share the asset";
    EXPECT_TRUE(log.Has(LogLevel::Error, "Missing material \"Materials/Nope\""));
    // Comparing addresses proves that the one default object is drawn, not a material that merely
    // looks like it.
    EXPECT_EQ(&ball->transform()->Find("Lost")->gameObject()->GetComponent<MeshRenderer>()->DrawnMaterial(),
              Material::Default().get());

    // The key the loader knows is "color", so "colour" makes the whole load fail with a null
    // result.
    assets.Write("Materials/Bad.json", R"({"kind": "material", "colour": [1, 0, 0]})");
    EXPECT_FALSE(Resources::Load<Material>("Materials/Bad"));
    EXPECT_TRUE(log.HasSubstring(LogLevel::Error, "Bad.json"));
}

TEST_F(MaterialTest, AClonedRendererDrawsTheSourcesMaterialButMakesItsOwnCopy) {
    MeshRenderer* src = GameObject::Create("Src")->AddComponent<MeshRenderer>();
    src->SetSharedMaterial(std::make_shared<Material>("Mat_Blu_Ball", Color(0, 0, 1)));
    std::shared_ptr<Material> srcOwn = src->material();
    GameObject* copy = Object::Instantiate(src->gameObject());
    MeshRenderer* c = copy->GetComponent<MeshRenderer>();
    // This check has to come before c->material(), which would put the clone's new copy in the
    // shared slot.
    EXPECT_EQ(c->sharedMaterial(), srcOwn);
    EXPECT_NE(c->material(), srcOwn);
}
