// Battle effects: nothing is kept without a window; with one, a hit bursts in the bullet's
// colour and flashes the enemy for a moment, a live bullet trails its colour from the
// muzzle on, the held finger draws an aim line to the aim point, and a shake moves only
// the drawn view and fades.
#include "BattleFixture.h"

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/battle/BattleFx.h"

namespace game {
namespace {

using engine::Billboard;
using engine::Color;
using engine::GameObject;
using engine::Vector3;

// Drives the battle effects over a quiet track with one enemy and inspects the billboards they
// hand out for drawing. Messages, hits and the pointer set effects off; Frame then ages them by a
// chosen time and returns the billboards, while StepFrames moves the game itself. Effects stay off
// until EnableForTests is called, so each test that expects output calls it first. This constant
// is the default step, and the frame counts in the tests are worked out from it.
constexpr float kFrame = 1.0f / 60;

class BattleFxTest : public testsupport::BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        // The environment must be written before the level starts, as the tests then look up
        // "Target" in the loaded scene.
        QuietTrack(R"({"prefab": "Prefab/Enemy/Enemy", "name": "Target", "position": [0, 0, 6]})");
        StartLevel();
        StepFrames(15);
    }
    static BattleFx& Fx() { return BattleFx::Instance(); }
    // Calls Collect directly, without running an engine frame. A step of 0 shows the current
    // billboards without ageing them.
    static std::vector<Billboard> Frame(float dt = kFrame) {
        std::vector<Billboard> out;
        Fx().Collect(out, dt, dt);
        return out;
    }
    static Color ColourOf(const std::string& material) {
        return engine::Resources::Load<engine::Material>(material)->color;
    }
    /// The drawn colours of the target's body (its balloons left out).
    static std::vector<Color> BodyColours() {
        std::vector<Color> out;
        // A renderer is left out if it or its direct parent carries the balloon tag. The drawn
        // material is read because the flash has to be visible there.
        for (auto* r : At("Target")->GetComponentsInChildren<engine::MeshRenderer>())
            if (!r->gameObject()->CompareTag("Balloon") && !r->transform()->parent()->gameObject()->CompareTag("Balloon"))
                out.push_back(r->DrawnMaterial().color);
        return out;
    }
    // Each channel is checked alone. For a channel of 0.2 the accepted range is 0.2 to 0.4, since
    // 0.2 + 0.25 * 0.8 = 0.4; a channel already at 1 must stay at 1, apart from the small
    // tolerance.
    static bool SameHue(const Color& drawn, const Color& of) {
        // The burst's own colour, lightened by at most a quarter toward white.
        auto within = [](float d, float c) { return d >= c - 1e-4f && d <= c + 0.25f * (1 - c) + 1e-4f; };
        return within(drawn.r, of.r) && within(drawn.g, of.g) && within(drawn.b, of.b);
    }
};

TEST_F(BattleFxTest, WithoutAWindowNothingIsKept) {
    Fx().Attach(); // headless: no renderer device to draw with
    EXPECT_FALSE(Fx().enabled());
    // A hit and a shake are both set off, so the zeros below show that requests are dropped and
    // not merely left undrawn.
    GameObject* bullet = LiveBullet();
    Hit(bullet, At("Target"));
    Fx().Shake(1, 1);
    EXPECT_EQ(Fx().sparkCount(), 0);
    EXPECT_EQ(Fx().flashCount(), 0);
    EXPECT_EQ(Fx().shakeStrength(), 0);
    EXPECT_TRUE(Frame().empty());
}

TEST_F(BattleFxTest, AHitBurstsInTheBulletsColourAndFlashesTheEnemyForAMoment) {
    Fx().EnableForTests();
    // Taken before the hit, as the reference both for the brighter flash and for the exact return
    // to normal.
    const std::vector<Color> before = BodyColours();
    GameObject* bullet = LiveBullet("Materials/BallMat_Blu");
    Hit(bullet, At("Target"));
    ASSERT_GT(Fx().sparkCount(), 0);
    EXPECT_EQ(Fx().flashCount(), 1);
    const std::vector<Color> flashed = BodyColours();
    ASSERT_EQ(flashed.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_GT(flashed[i].r + flashed[i].g + flashed[i].b, before[i].r + before[i].g + before[i].b)
            << "part " << i << " is drawn brighter";

    const Color blue = ColourOf("Materials/BallMat_Blu");
    int coloured = 0;
    const std::vector<Billboard> first = Frame();
    for (const Billboard& b : first) {
        coloured += SameHue(b.color, blue);
        EXPECT_LT(glm::distance(b.position, At("Target")->transform()->position()), 1.0f) << "near the hit";
    }
    // Integer arithmetic rounds the limit down: of 10 billboards at least 6 must match, so some
    // may have another colour.
    EXPECT_GE(coloured, static_cast<int>(first.size()) * 2 / 3) << "mostly in the bullet's colour";

    // With the frame collected above this makes 13 steps, about 0.217 s, just past the fifth of a
    // second the flash may last. The 30 further steps bring the total to about 0.72 s for the
    // sparks.
    for (int i = 0; i < 12; ++i)
        Frame();
    EXPECT_EQ(Fx().flashCount(), 0);
    EXPECT_EQ(BodyColours(), before) << "the flash is over after a fifth of a second";
    for (int i = 0; i < 30; ++i)
        Frame();
    EXPECT_EQ(Fx().sparkCount(), 0) << "the burst has died out";
}

TEST_F(BattleFxTest, ALiveBulletTrailsItsColourFromTheMuzzleOnly) {
    Fx().EnableForTests();
    GameObject* bullet = LiveBullet("Materials/BallMat_Yel");
    const Vector3 muzzle = Player().bulltSpawnPos->position();
    EXPECT_TRUE(Frame(0).empty()) << "no trail before the ball has moved";
    StepFrames(2);
    const std::vector<Billboard> trail = Frame(0);
    ASSERT_FALSE(trail.empty());
    const Color yellow = ColourOf("Materials/BallMat_Yel");
    const float flown = glm::distance(bullet->transform()->position(), muzzle);
    for (const Billboard& b : trail) {
        // Only the alpha may differ from the material: the trail fades by transparency, not by
        // changing colour.
        EXPECT_EQ(Color(b.color.r, b.color.g, b.color.b), Color(yellow.r, yellow.g, yellow.b));
        EXPECT_LT(b.color.a, 1.0f);
        // No trail point may lie farther from the muzzle than the ball has flown, which would
        // happen if the trail reached back to where the pooled bullet was before.
        EXPECT_LE(glm::distance(b.position, muzzle), flown + 1e-4f) << "not behind the muzzle";
    }
    Hit(bullet, At("Target")); // back to the pool
    // The hit leaves sparks of its own. They must be gone first, or the empty result below could
    // not tell a leftover trail from the burst.
    for (int i = 0; i < 40; ++i)
        Frame(); // the burst dies out
    EXPECT_TRUE(Frame(0).empty()) << "the pooled bullet trails nothing";
}

TEST_F(BattleFxTest, WhileTheFingerIsHeldAnAimLineRunsFromTheMuzzleToTheAimPoint) {
    Fx().EnableForTests();
    const Vector3 torso = At("Target")->transform()->position() + Vector3(0, 0.3f, 0);
    // The pointer works in screen coordinates, so a point on the enemy is projected to the screen
    // to make the aim land there.
    const Vector3 screen = engine::Camera::main()->WorldToScreenPoint(torso);
    Hold(screen.x, screen.y);
    StepFrames(1);
    const Vector3 point = Bullets().point;
    // Rules out an aim point still at the origin before the billboards are compared with it.
    ASSERT_NE(point, Vector3(0, 0, 0));
    auto atPoint = [&](const std::vector<Billboard>& bbs) {
        int n = 0;
        for (const Billboard& b : bbs)
            n += glm::distance(b.position, point) < 1e-4f;
        return n;
    };
    const std::vector<Billboard> held = Frame(0);
    EXPECT_EQ(atPoint(held), 1) << "the reticle's centre";
    const Vector3 muzzle = Player().bulltSpawnPos->position();
    // Must have unit length: only then is the length of the cross product below the distance of a
    // dot from the line.
    const Vector3 dir = glm::normalize(point - muzzle);
    int onLine = 0;
    for (const Billboard& b : held)
        onLine += glm::length(glm::cross(b.position - muzzle, dir)) < 1e-3f;
    EXPECT_GE(onLine, 20) << "dots along the line";
    Release();
    StepFrames(1);
    EXPECT_EQ(atPoint(Frame(0)), 0) << "no aim line once the finger is lifted";
}

TEST_F(BattleFxTest, AShakeMovesOnlyTheDrawnViewAndFades) {
    Fx().EnableForTests();
    engine::Camera* cam = engine::Camera::main();
    // A point ten units straight ahead; its screen position is recorded before the shake to
    // compare with afterwards.
    const Vector3 far = cam->transform()->position() + cam->transform()->forward() * 10.0f;
    const Vector3 still = cam->WorldToScreenPoint(far);
    const engine::Ray ray = cam->ScreenPointToRay({270, 480, 0});
    Fx().Shake(0.05f, 0.3f);
    Frame();
    EXPECT_GT(glm::length(cam->viewOffset), 0);
    // 1.4143 is the square root of 2 rounded up, so the limit of about 0.0707 allows a shift of
    // the full strength on two perpendicular axes at once.
    EXPECT_LE(glm::length(cam->viewOffset), 0.05f * 1.4143f);
    EXPECT_NE(cam->WorldToScreenPoint(far), still) << "the drawn view moves";
    const engine::Ray shaken = cam->ScreenPointToRay({270, 480, 0});
    EXPECT_EQ(shaken.origin, ray.origin) << "aiming follows the camera's real pose";
    EXPECT_EQ(shaken.direction, ray.direction);
    // Weaker but longer than the shake in progress. It must neither lower the current strength nor
    // extend the end to its own 1 s.
    Fx().Shake(0.01f, 1);
    EXPECT_GT(Fx().shakeStrength(), 0.01f) << "a weaker shake does not cut a stronger one short";
    // With the earlier frame this makes 19 steps, about 0.317 s, just past the first shake's 0.3
    // s.
    for (int i = 0; i < 18; ++i)
        Frame();
    EXPECT_EQ(Fx().shakeStrength(), 0);
    // The offset must return to exactly zero, or the view would stay displaced after the shake.
    EXPECT_EQ(cam->viewOffset, Vector3(0, 0, 0));
}

} // namespace
} // namespace game
