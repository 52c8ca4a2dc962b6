// The item look of a level: it dresses the gun's balls and skin when the level starts, so
// every bullet fired carries its colours, and each balloon a bullet leaves takes the look's
// balloon colour, shape and pattern; a look that names nothing leaves the templates' look.
#include "BattleFixture.h"

#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/battle/ShotLookMgr.h"

namespace game {
namespace {

using engine::Color;
using engine::GameObject;
using engine::MeshRenderer;
using engine::PrimitiveType;

// Unpacks 0xRRGGBB into floats from 0 to 1, with alpha fixed at 1. 0xD4A017 gives bytes 212, 160
// and 23, so about 0.831, 0.627 and 0.090. Expected colours go through the same arithmetic as the
// look's, which is why the tests can compare them with exact equality.
Color Hex(unsigned rgb) {
    return Color(((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, 1);
}

// A look with all three slots filled. In each ShotLook the first colour is for the ball and the
// second for the balloon; the two differ in every slot, so a mix-up between them fails a test.
ItemLook Look(BalloonShape shape = BalloonShape::Round, BalloonPattern pattern = BalloonPattern::Plain) {
    ItemLook look;
    look.itemId = 4;
    look.shots[0] = ShotLook{Hex(0x11AA22), Hex(0x118822)}; // Red slot
    look.shots[1] = ShotLook{Hex(0x3344CC), Hex(0x2233BB)}; // Blu slot
    look.shots[2] = ShotLook{Hex(0xEEDD00), Hex(0xDDCC00)}; // Yel slot
    look.shape = shape;
    look.pattern = pattern;
    look.gunBody = Hex(0xD4A017);
    return look;
}

// Needs a renderer on the object itself, with a material set. For a balloon drawn by child nodes,
// pass the child, not the root.
Color ColourOf(const GameObject* g) {
    return g->GetComponent<MeshRenderer>()->sharedMaterial()->color;
}

class ShotLookTest : public testsupport::BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        // Written before Begin loads the scene, so that the level holds the enemy whose head
        // BalloonOfShot hits.
        QuietTrack(R"({"prefab": "Prefab/Enemy/Enemy", "name": "Target", "position": [0, 0, 6]})");
    }
    void Begin(const ItemLook* look) {
        // The look has to be chosen before StartLevel, because the gun is dressed as the level
        // starts. A null look means the plain one. Callers keep the look in a local that outlives
        // the shots.
        ShotLookMgr::Instance().Use(look);
        ASSERT_TRUE(engine::SceneManager::LoadScene("Level1"));
        StartLevel();
        // 15 frames at 60 a second are 0.25 s, longer than the 0.2 s cooling time, so the first
        // press can fire at once.
        StepFrames(15);
    }
    /// The balloon a bullet of this ball's colour leaves on the target's head.
    GameObject* BalloonOfShot(const std::shared_ptr<engine::Material>& ball) {
        // Goes round the gun: no aiming, cooling time or ball queue, so the test picks the colour.
        // The bullet gets its material before the message announces it and before the hit. The
        // result is null when the hit leaves no balloon, which callers check.
        GameObject* b = InstantiateMgr::Instance().GetFromObjectPool("Bullt");
        b->GetComponent<MeshRenderer>()->SetSharedMaterial(ball);
        Send::SendMsg<SendType::OnBulltEnable>({b});
        Hit(b, At("Target", "Head"));
        return Bullets().balloon ? Bullets().balloon->gameObject() : nullptr;
    }
    /// Writes a balloon template drawn by a "Skin" child, as the app package's are.
    void WriteSkinnedBalloon() {
        // The root carries the collider but no renderer, so the look must reach the children. Skin
        // and Knot share the balloon material, while Shine names none. Balloon3 is the template
        // that a red ball leaves.
        assets.Write("Prefab/Balloon/Balloon3.json", R"({"name": "Balloon3", "tag": "Balloon", "layer": "Balloon",
          "components": [{"type": "Rigidbody", "mass": 0.05, "useGravity": false}, {"type": "SphereCollider", "center": [0, 1.6, 0], "radius": 0.27}],
          "children": [
            {"name": "Skin", "position": [0, 1.6, 0], "scale": [0.5, 0.6, 0.5], "components": [{"type": "MeshRenderer", "mesh": "Sphere", "material": "Materials/Balloon_Red"}]},
            {"name": "Shine", "position": [-0.1, 1.75, -0.19], "scale": [0.09, 0.14, 0.05], "components": [{"type": "MeshRenderer", "mesh": "Sphere"}]},
            {"name": "Knot", "position": [0, 1.29, 0], "scale": 0.08, "components": [{"type": "MeshRenderer", "mesh": "Sphere", "material": "Materials/Balloon_Red"}]}]})");
        // Drops templates already loaded, so that the next load reads the file just written.
        engine::Runtime::Current().assets.Clear();
    }
    static size_t PatternPieces(const GameObject* balloon) {
        size_t n = 0;
        // Counts direct children of the balloon's root only; pieces placed under Skin would not be
        // found.
        for (const engine::Transform* child : balloon->transform()->children())
            n += child->gameObject()->name == "Pattern";
        return n;
    }
};

TEST_F(ShotLookTest, TheGunsBallsBulletsAndBalloonsTakeTheLooksColours) {
    const ItemLook look = Look();
    Begin(&look);
    ASSERT_EQ(Player().bulltList.size(), 4u);
    // The fixture gun holds red, blue, yellow, red.
    const Color expected[] = {Hex(0x11AA22), Hex(0x3344CC), Hex(0xEEDD00), Hex(0x11AA22)};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(ColourOf(Player().bulltList[i].Get()), expected[i]) << "ball " << i;
    ASSERT_EQ(Player().materialList.size(), 3u);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(Player().materialList[i]->color, expected[i]) << "new balls come in the look's colours";

    // Set up before the press, so that the very first shot is recorded and ends the wait below.
    testsupport::MsgRecorder<SendType::OnBulltEnable> shots;
    Hold(270, 900);
    while (shots.Count() == 0)
        StepFrames(1);
    Release();
    EXPECT_EQ(ColourOf(Player().bullt.Get()), Hex(0x11AA22)) << "the bullet takes the first ball's colour";
    EXPECT_EQ(ShotLookMgr::Instance().LookOfBullet(Player().bullt.Get()), *look.shots[0]);

    // Each ball colour leaves its own template, in the look's balloon colour.
    const Color balloons[] = {Hex(0x118822), Hex(0x2233BB), Hex(0xDDCC00)};
    // Red, blue and yellow leave templates 3, 1 and 2, so the number does not follow the slot
    // index. The balls passed in already wear the look's materials, so the slot must still be
    // recognisable after dressing.
    const char* templates[] = {"Balloon3(Clone)", "Balloon1(Clone)", "Balloon2(Clone)"};
    for (size_t i = 0; i < 3; ++i) {
        GameObject* balloon = BalloonOfShot(Player().materialList[i]);
        ASSERT_NE(balloon, nullptr);
        EXPECT_EQ(balloon->name, templates[i]);
        EXPECT_EQ(ColourOf(balloon), balloons[i]) << templates[i];
    }
}

TEST_F(ShotLookTest, APlainLookKeepsTheTemplatesLook) {
    Begin(nullptr);
    // Names are compared because a dressed ball gets a renamed material, as BallMat_Blu_5 below
    // shows; an unchanged name means that nothing was replaced.
    EXPECT_EQ(Player().materialList[0]->name, "BallMat_Red");
    EXPECT_EQ(Player().materialList[1]->name, "BallMat_Blu");
    GameObject* balloon = BalloonOfShot(Player().materialList[0]);
    ASSERT_NE(balloon, nullptr);
    EXPECT_EQ(balloon->GetComponent<MeshRenderer>()->sharedMaterial()->name, "Balloon_Red");
}

TEST_F(ShotLookTest, ABalloonsSkinTakesTheLooksShapeAndPattern) {
    // Has to come before the first Begin, so that every case gets its balloon from this template.
    WriteSkinnedBalloon();
    struct Case {
        BalloonShape shape;
        BalloonPattern pattern;
        PrimitiveType mesh;
        size_t pieces; // stripes or dots added
    } cases[] = {
        {BalloonShape::Round, BalloonPattern::Plain, PrimitiveType::Sphere, 0},
        {BalloonShape::Long, BalloonPattern::Plain, PrimitiveType::Capsule, 0},
        {BalloonShape::Box, BalloonPattern::Striped, PrimitiveType::Cube, 3},
        {BalloonShape::Round, BalloonPattern::Striped, PrimitiveType::Sphere, 3},
        {BalloonShape::Round, BalloonPattern::Dotted, PrimitiveType::Sphere, 10},
    };
    // Each case loads the level again under its own look. The piece count is exact, so 3 stripes
    // carried over into the dotted case would show up as 13 instead of 10.
    for (const Case& c : cases) {
        const ItemLook look = Look(c.shape, c.pattern);
        Begin(&look);
        GameObject* balloon = BalloonOfShot(Player().materialList[0]);
        ASSERT_NE(balloon, nullptr);
        GameObject* skin = balloon->transform()->Find("Skin")->gameObject();
        EXPECT_EQ(skin->GetComponent<MeshRenderer>()->mesh, c.mesh);
        EXPECT_EQ(ColourOf(skin), Hex(0x118822));
        EXPECT_EQ(ColourOf(balloon->transform()->Find("Knot")->gameObject()), Hex(0x118822));
        EXPECT_EQ(PatternPieces(balloon), c.pieces) << static_cast<int>(c.pattern);
        // A Long or Box skin changes only the drawn mesh; the hit volume stays the sphere of 0.27
        // from the template.
        EXPECT_EQ(balloon->GetComponent<engine::SphereCollider>()->radius(), 0.27f) << "the collider is kept";
    }
}

TEST_F(ShotLookTest, TheGunSkinDressesBodyAndAccentAndKeepsWhatTheLookLeavesOut) {
    // Leaves the accent and the red and yellow slots unset, to test a partly filled look.
    ItemLook look;
    look.itemId = 5;
    look.gunBody = Hex(0xD4A017);
    look.shots[1] = ShotLook{Hex(0x3344CC), Hex(0x2233BB)}; // only the blue slot
    ShotLookMgr::Instance().Use(&look);
    GameObject* gun = GameObject::Create("Gun");
    auto part = [&](const char* name, const char* material) {
        GameObject* g = GameObject::Create(name);
        g->transform()->SetParent(gun->transform(), false);
        auto* r = g->AddComponent<MeshRenderer>();
        // Every part starts black with a material of its own, so a look colour found later can
        // only come from DressGun, and dressing one part cannot show on another.
        r->SetSharedMaterial(std::make_shared<engine::Material>(material, Color::Black()));
        return r;
    };
    MeshRenderer* body = part("Body", "GunBody");
    MeshRenderer* accent = part("Barrel", "GunAccent");
    MeshRenderer* red = part("Sphere004", "BallMat_Red");
    MeshRenderer* blue = part("Sphere005", "BallMat_Blu");
    ShotLookMgr::Instance().DressGun(gun);
    EXPECT_EQ(body->sharedMaterial()->color, Hex(0xD4A017));
    EXPECT_EQ(accent->sharedMaterial()->name, "GunAccent") << "no accent in the look";
    EXPECT_EQ(red->sharedMaterial()->name, "BallMat_Red") << "no red slot in the look";
    // The replacement's name is the old name plus the item id: BallMat_Blu with item 5 becomes
    // BallMat_Blu_5.
    EXPECT_EQ(blue->sharedMaterial()->name, "BallMat_Blu_5");
    EXPECT_EQ(blue->sharedMaterial()->color, Hex(0x3344CC));
}

} // namespace
} // namespace game
