/*
 * Checks how a Camera maps between screen pixels and world space, and which camera counts as the
 * main one. Rays made from screen points are projected back, known directions and edges are
 * compared with their expected pixels, and a camera that is changed step by step is compared with
 * one newly set up. The mapping depends on the global Screen size as well as on the camera, so
 * tests that need a certain size set it or rely on the fixture's 540 x 960.
 */
#include "support/EngineFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"

using namespace engine;

namespace {

class CameraTest : public testsupport::EngineFixture {
protected:
    Camera* MakeCamera(const char* tag = "MainCamera") {
        GameObject* go = GameObject::Create("Main Camera");
        go->SetTag(tag);
        return go->AddComponent<Camera>();
    }
};

} // namespace

TEST_F(CameraTest, ScreenPointToRayAndWorldToScreenPointInvertEachOther) {
    struct Size {
        int w, h;
    } sizes[] = {{540, 960}, {960, 540}};
    // Given for a 540 x 960 screen and rescaled below for the other size; they include two
    // opposite corners, where an error in aspect or field of view shows most.
    const Vector2 points[] = {{0, 0}, {270, 480}, {540, 960}, {100, 800}, {500, 30}, {13.5f, 477}};
    const Vector3 poses[][2] = {
        {{0, 0, 0}, {0, 0, 0}}, {{3, 2, -10}, {20, -35, 0}}, {{-1, 5, 2}, {-10, 120, 15}}};
    for (const Size& s : sizes) {
        Screen::SetResolution(s.w, s.h);
        for (const auto& pose : poses) {
            Camera* cam = MakeCamera();
            cam->transform()->SetPosition(pose[0]);
            cam->transform()->SetEulerAngles(pose[1]);
            for (Vector2 p : points) {
                // On the 960 x 540 screen, the centre (270, 480) becomes (480, 270).
                Vector2 sp(p.x * s.w / 540.0f, p.y * s.h / 960.0f);
                Ray ray = cam->ScreenPointToRay(Vector3(sp, 0));
                // Distance 0 is the ray's own start. It can be projected only because rays start
                // on the near plane; at the eye itself the perspective divide would be by zero.
                for (float d : {0.0f, 1.0f, 25.0f, 400.0f}) {
                    Vector3 world = ray.GetPoint(d);
                    Vector3 back = cam->WorldToScreenPoint(world);
                    SCOPED_TRACE(testing::Message()
                                 << s.w << "x" << s.h << " point " << sp.x << "," << sp.y << " d " << d);
                    EXPECT_NEAR(back.x, sp.x, 0.05f);
                    EXPECT_NEAR(back.y, sp.y, 0.05f);
                    EXPECT_GT(back.z, 0.0f) << "points along the ray lie in front of the camera";
                }
            }
            // Removes the camera at once, so that the next pose starts without it.
            Object::DestroyImmediate(cam->gameObject());
        }
    }
}

TEST_F(CameraTest, TheScreenFollowsTheLeftHandedFrame) {
    Camera* cam = MakeCamera();
    // Centre of the screen looks along +Z; the right half of the screen is +X, the top is +Y.
    Ray centre = cam->ScreenPointToRay({270, 480, 0});
    EXPECT_NEAR(centre.direction.z, 1, 1e-5f);
    EXPECT_GT(cam->ScreenPointToRay({540, 480, 0}).direction.x, 0.1f);
    EXPECT_GT(cam->ScreenPointToRay({270, 960, 0}).direction.y, 0.1f);
    EXPECT_NEAR(centre.origin.z, cam->nearClipPlane, 1e-5f) << "rays start on the near plane";
    // Yawing by a negative angle turns the view to the left.
    cam->transform()->SetEulerAngles({0, -30, 0});
    EXPECT_LT(cam->transform()->forward().x, 0);
    Vector3 leftTarget(-5, 0, 10);
    // A point straight ahead has to stay in the middle column, 270, whatever the yaw.
    EXPECT_NEAR(cam->WorldToScreenPoint(cam->transform()->position() + cam->transform()->forward() * 7.0f).x,
                270, 0.01f);
    // The target lies about 26.6 degrees to the left (atan of 5 / 10), close to the new view
    // direction at 30 degrees, so it falls inside the left edge.
    EXPECT_GT(cam->WorldToScreenPoint(leftTarget).x, 0);
    // The vertical field of view spans the screen height at one unit of depth.
    cam->transform()->SetEulerAngles({0, 0, 0});
    // Half the visible height at depth 10; a point that high on the view axis must land on the top
    // edge, y = 960.
    float halfHeight = std::tan(glm::radians(cam->fieldOfView) * 0.5f) * 10;
    EXPECT_NEAR(cam->WorldToScreenPoint({0, halfHeight, 10}).y, 960, 0.05f);
    EXPECT_EQ(cam->pixelWidth(), 540);
    EXPECT_EQ(cam->pixelHeight(), 960);
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* untagged = MakeCamera("Untagged");
    Camera* off = MakeCamera();
    // Disabled component and inactive object are two separate ways for a tagged camera to be
    // passed over, so each gets its own camera, made before the live one.
    off->SetEnabled(false);
    Camera* hidden = MakeCamera();
    hidden->gameObject()->SetActive(false);
    Camera* live = MakeCamera();
    EXPECT_EQ(Camera::main(), live);
    // This camera was made before the live one but enabled after it, so the check tells order of
    // creation from order of enabling.
    off->SetEnabled(true);
    EXPECT_EQ(Camera::main(), off);
    (void)untagged;
}

TEST_F(CameraTest, ScreenPointsFollowEveryChangeOfTheCameraEvenWhenAskedInBetween) {
    // One camera asked before and after each change, against a camera set up afresh the same
    // way: what the camera keeps from one question to the next never goes stale.
    struct Change {
        const char* what;
        // The changes run in order on the same camera and add up: by the last one it is moved,
        // turned, shaken and zoomed as well.
        void (*apply)(Camera&);
    } changes[] = {
        {"moved", [](Camera& c) { c.transform()->SetPosition({1, 2, -6}); }},
        {"turned", [](Camera& c) { c.transform()->SetEulerAngles({10, 25, 0}); }},
        {"moved by its parent", [](Camera& c) { c.transform()->parent()->SetPosition({0, 1, 0}); }},
        {"shaken", [](Camera& c) { c.viewOffset = {0.2f, -0.1f, 0}; }},
        {"zoomed", [](Camera& c) { c.fieldOfView = 45; }},
        {"clipped nearer", [](Camera& c) { c.nearClipPlane = 0.05f; }},
        {"on a wider screen", [](Camera&) { Screen::SetResolution(960, 540); }},
    };
    Screen::SetResolution(540, 960);
    GameObject* holder = GameObject::Create("Holder");
    Camera* cam = MakeCamera();
    // The change made through the parent needs this holder. It sits at the origin, so parenting
    // leaves the camera's pose as it was.
    cam->transform()->SetParent(holder->transform());
    const Vector3 target(0.5f, 1.5f, 8);
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        // These two questions also give the camera the chance to store results for the old state,
        // which the change must then invalidate.
        const Vector3 before = cam->WorldToScreenPoint(target);
        const Matrix4 projectionBefore = cam->projectionMatrix();
        c.apply(*cam);
        GameObject* freshHolder = GameObject::Create("Fresh holder");
        // Only the position is copied, because no change turns or scales the holder.
        freshHolder->transform()->SetPosition(holder->transform()->position());
        Camera* fresh = MakeCamera("Untagged");
        fresh->transform()->SetParent(freshHolder->transform());
        fresh->transform()->SetLocalPosition(cam->transform()->localPosition());
        fresh->transform()->SetLocalRotation(cam->transform()->localRotation());
        // Every camera field that a change touches has to be copied here; a new kind of change
        // needs its field added, or the comparison fails for the wrong reason.
        fresh->viewOffset = cam->viewOffset;
        fresh->fieldOfView = cam->fieldOfView;
        fresh->nearClipPlane = cam->nearClipPlane;
        const Vector3 after = cam->WorldToScreenPoint(target);
        const Vector3 expected = fresh->WorldToScreenPoint(target);
        // Compared exactly, without tolerance: both cameras compute from the same values, so even
        // a small difference points to a stale result.
        EXPECT_EQ(after, expected);
        // The near plane only moves depth in clip space, not the point on the screen.
        EXPECT_TRUE(after != before || cam->projectionMatrix() != projectionBefore) << "the change shows";
        EXPECT_EQ(cam->worldToCameraMatrix(), fresh->worldToCameraMatrix());
        EXPECT_EQ(cam->projectionMatrix(), fresh->projectionMatrix());
        Object::DestroyImmediate(freshHolder);
    }
    Object::DestroyImmediate(holder);
}
