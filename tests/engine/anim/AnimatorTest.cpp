/*
 * Drives an Animator over a small bone hierarchy and checks both the state it reports and the
 * transforms it writes. Controllers are JSON documents written to the test assets and then loaded
 * through Resources, so parsing is covered along with playback. Parameters are set first and
 * frames stepped afterwards, because the tests look for state changes and bone movement only after
 * a step. Warnings and load errors are read from the fixture's captured log.
 */
#include "support/EngineFixture.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

// A gun that recoils once per "Shoot" and a leg that swings while "isRun".
const char* kGunController = R"({"kind": "animator",
  "parameters": [{"name": "Shoot", "type": "trigger"}, {"name": "isRun", "type": "bool"}],
  "states": [
    {"name": "Idle"},
    {"name": "Recoil", "loop": false, "curves": [{"path": "Barrel", "property": "position",
        "keys": [[0, [0, 0, 1]], [0.05, [0, 0, 0.8]], [0.1, [0, 0, 1]]]}]},
    {"name": "Run", "curves": [{"path": "Hip/Leg", "property": "rotation",
        "keys": [[0, [30, 0, 0]], [0.5, [-30, 0, 0]], [1, [30, 0, 0]]]}]}],
  "transitions": [
    {"from": "Any", "to": "Recoil", "when": {"Shoot": true}},
    {"from": "Recoil", "to": "Idle", "onEnd": true},
    {"from": "Idle", "to": "Run", "when": {"isRun": true}},
    {"from": "Run", "to": "Idle", "when": {"isRun": false}}]})";

// A hammer that swings back and forth from the moment its animator is switched on.
const char* kHammerController = R"({"kind": "animator", "states": [
    {"name": "Swing", "curves": [{"path": "BaiChui", "property": "rotation",
        "keys": [[0, [0, 0, 0]], [0.5, [0, 0, 80]], [1, [0, 0, 0]]]}]}]})";

// The rig matches the controller's curve paths: Barrel sits directly under the gun and Leg under
// Hip. Barrel rests at z = 1, the value of Recoil's first and last keys, while Leg rests unrotated
// although Run starts at 30 degrees, so a return to the rest pose can be told from a restart of
// the clip.
class AnimatorTest : public testsupport::EngineFixture {
public:
    void SetUp() override {
        EngineFixture::SetUp();
        // Both files have to exist before the Load at the end of SetUp.
        assets.Write("Anim/Gun.json", kGunController);
        assets.Write("Anim/Hammer.json", kHammerController);
        gun = GameObject::Create("Gun");
        barrel = Child(gun, "Barrel", {0, 0, 1});
        leg = Child(Child(gun, "Hip", {0, -1, 0})->gameObject(), "Leg", {0, -0.5f, 0});
        anim = gun->AddComponent<Animator>();
        anim->SetController(Resources::Load<AnimatorController>("Anim/Gun"));
    }
    // Returns the transform rather than the object, so nesting a child needs gameObject() on the
    // result. The position is set after parenting and is therefore relative to the parent.
    static Transform* Child(GameObject* parent, const char* name, const Vector3& p) {
        GameObject* g = GameObject::Create(name);
        g->transform()->SetParent(parent->transform());
        g->transform()->SetLocalPosition(p);
        return g->transform();
    }
    GameObject* gun = nullptr;
    Transform* barrel = nullptr;
    Transform* leg = nullptr;
    Animator* anim = nullptr;
};

} // namespace

TEST_F(AnimatorTest, ATriggerPlaysItsStateOnceAndReturns) {
    ASSERT_TRUE(anim->controller());
    StepFrames(2);
    EXPECT_TRUE(anim->IsInState("Idle"));
    anim->SetTrigger("Shoot");
    StepFrames(1);
    EXPECT_TRUE(anim->IsInState("Recoil"));
    StepFrames(2);
    // The kick goes from 1 to 0.8 and back within 0.1 s; below 0.95 means over a quarter of its
    // depth.
    EXPECT_LT(barrel->localPosition().z, 0.95f) << "the barrel kicks back";
    StepFrames(6);
    EXPECT_TRUE(anim->IsInState("Idle")) << "back when the clip has ended";
    EXPECT_EQ(barrel->localPosition(), Vector3(0, 0, 1));
    // Recoil can be entered from any state, so a trigger still set would leave Idle again during
    // these frames.
    StepFrames(30);
    EXPECT_TRUE(anim->IsInState("Idle")) << "the trigger was used up";
}

TEST_F(AnimatorTest, ATriggerDuringItsOwnStateStartsItAgain) {
    anim->SetTrigger("Shoot");
    StepFrames(4);
    // The state's name is Recoil before and after the second trigger, so only a smaller state time
    // shows that the clip began again.
    float time = anim->currentStateTime();
    anim->SetTrigger("Shoot");
    StepFrames(1);
    EXPECT_TRUE(anim->IsInState("Recoil"));
    EXPECT_LT(anim->currentStateTime(), time);
}

TEST_F(AnimatorTest, ABoolRunsALoopUntilItIsCleared) {
    anim->SetBool("isRun", true);
    EXPECT_TRUE(anim->GetBool("isRun"));
    StepFrames(1);
    EXPECT_TRUE(anim->IsInState("Run"));
    StepSeconds(1.25f); // a quarter into the second cycle: halfway from 30 to -30
    // Adding 180, wrapping and subtracting 180 gives a signed angle: 330 becomes 510, wraps to 150
    // and ends as -30. The leg swings 60 degrees in 0.5 s, so the tolerance of 2.5 degrees is
    // about 0.02 s of movement.
    EXPECT_NEAR(WrapDegrees(leg->localEulerAngles().x + 180) - 180, 0, 2.5f);
    StepSeconds(0.25f);
    EXPECT_NEAR(WrapDegrees(leg->localEulerAngles().x + 180) - 180, -30, 2.5f);
    anim->SetBool("isRun", false);
    StepFrames(1);
    EXPECT_TRUE(anim->IsInState("Idle"));
    // Idle has no curves, so nothing in that state poses the leg; leaving Run has to put it back.
    EXPECT_EQ(leg->localRotation(), Quaternion(1, 0, 0, 0)) << "the rest pose again";
}

TEST_F(AnimatorTest, ADisabledAnimatorStopsMovingBonesAtOnce) {
    anim->SetBool("isRun", true);
    StepSeconds(0.3f);
    // Taken in mid-swing, away from the rest pose: disabling must freeze the bone where it is,
    // unlike clearing the bool, which resets it.
    Quaternion atStop = leg->localRotation();
    anim->SetEnabled(false);
    StepSeconds(1);
    EXPECT_EQ(leg->localRotation(), atStop) << "nothing written after it was switched off";
    leg->SetLocalEulerAngles({0, 0, 45}); // physics or code now own the bone
    StepSeconds(1);
    EXPECT_NEAR(leg->localEulerAngles().z, 45, 1e-3f);
    anim->SetTrigger("Shoot");
    StepFrames(3);
    EXPECT_EQ(barrel->localPosition(), Vector3(0, 0, 1));
}

TEST_F(AnimatorTest, AHammerSwingsOnceItsAnimatorIsSwitchedOn) {
    GameObject* frame = GameObject::Create("Trap");
    Transform* hammer = Child(frame, "BaiChui", {0, 2, 0});
    auto* a = frame->AddComponent<Animator>();
    a->SetController(Resources::Load<AnimatorController>("Anim/Hammer"));
    // Disabled before any frame is stepped, so the hammer has not yet left its rest pose. Swing
    // needs no parameter or transition, which leaves the enabled flag as the only thing that
    // starts it.
    a->SetEnabled(false);
    StepSeconds(1);
    EXPECT_EQ(hammer->localRotation(), Quaternion(1, 0, 0, 0));
    a->SetEnabled(true);
    StepSeconds(0.5f);
    EXPECT_NEAR(hammer->localEulerAngles().z, 80, 3);
    StepSeconds(0.5f);
    EXPECT_NEAR(WrapDegrees(hammer->localEulerAngles().z + 180) - 180, 0, 3);
}

TEST_F(AnimatorTest, AnimationStandsStillAtTimeScaleZero) {
    anim->SetBool("isRun", true);
    StepSeconds(0.2f);
    Quaternion q = leg->localRotation();
    // The state time is compared as well as the pose, so a clock that ran on without moving the
    // bone would also fail.
    float t = anim->currentStateTime();
    Time::SetTimeScale(0);
    StepSeconds(1);
    EXPECT_EQ(leg->localRotation(), q);
    EXPECT_EQ(anim->currentStateTime(), t);
}

TEST_F(AnimatorTest, UnknownParametersAndAMissingControllerWarn) {
    anim->SetBool("isRunning", true);
    EXPECT_TRUE(log.Has(LogLevel::Warning, "Animator on \"Gun\": no bool parameter \"isRunning\""));
    // Shoot exists but is a trigger; setting it as a bool gets the same warning as an unknown
    // name.
    anim->SetBool("Shoot", true);
    EXPECT_TRUE(log.Has(LogLevel::Warning, "Animator on \"Gun\": no bool parameter \"Shoot\""));
    auto* bare = GameObject::Create("Bare")->AddComponent<Animator>();
    bare->SetTrigger("Shoot");
    bare->SetTrigger("Shoot");
    // Two warnings come from the bool calls and one from the bare animator, although it was
    // triggered twice.
    EXPECT_EQ(log.Count(LogLevel::Warning), 3u) << "the missing controller warns once";
    EXPECT_TRUE(log.Has(LogLevel::Warning,
                        "Animator on \"Bare\" has no controller; SetTrigger(\"Shoot\") does nothing"));
    StepFrames(2);
}

TEST_F(AnimatorTest, ControllerFilesWithFaultsAreRejectedWithTheirReason) {
    struct Case {
        const char* doc;
        const char* reason;
    } cases[] = {
        {R"({"kind": "animator", "states": []})", "\"states\" must be a list of at least one state"},
        {R"({"kind": "animator", "states": [{"name": "A", "lenght": 1}]})",
         "unknown key \"lenght\" in a state"},
        {R"({"kind": "animator", "states": [{"name": "A"}], "transitions": [{"from": "A", "to": "B"}]})",
         "transition \"A\" -> \"B\": no state \"B\""},
        {R"({"kind": "animator", "states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A", "when": {"go": true}}]})",
         "transition \"A\" -> \"A\": no parameter \"go\""},
        {R"({"kind": "animator", "states": [{"name": "A", "curves": [{"path": "x", "property": "colour", "keys": [[0, [0, 0, 0]]]}]}]})",
         "\"property\" must be \"position\", \"rotation\" or \"scale\""},
        {R"({"kind": "animator", "states": [{"name": "A", "curves": [{"property": "position", "keys": [[1, [0, 0, 0]], [0, [0, 0, 0]]]}]}]})",
         "keys must be in time order"},
        {R"({"kind": "animator", "parameters": [{"name": "p", "type": "float"}], "states": [{"name": "A"}]})",
         "parameter \"p\": \"type\" must be \"bool\" or \"trigger\""},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        // Each document gets its own path, Anim/Bad0 to Anim/Bad6, so the path in the error ties
        // it to its case.
        std::string path = "Anim/Bad" + std::to_string(n++);
        assets.Write(path + ".json", c.doc);
        // Cleared for each case so that the count of one covers this load alone.
        log.Clear();
        EXPECT_FALSE(Resources::Load<AnimatorController>(path));
        // Must be an ASSERT: the failure messages below index the first error, which has to exist.
        ASSERT_EQ(log.Count(LogLevel::Error), 1u);
        EXPECT_TRUE(log.HasSubstring(LogLevel::Error, path + ".json: ")) << log.Texts(LogLevel::Error)[0];
        EXPECT_TRUE(log.HasSubstring(LogLevel::Error, c.reason)) << log.Texts(LogLevel::Error)[0];
    }
}

// This prefab has no Hip/Leg although the controller's Run state names it, and it must still load
// and play Recoil. At speed 2 the 0.1 s clip takes 0.05 s.
TEST_F(AnimatorTest, PrefabClonesAnimateTheirOwnChildren) {
    assets.Write("Prefab/Gun.json", R"({"name": "Gun", "components": [
        {"type": "Animator", "controller": "Anim/Gun", "speed": 2}],
      "children": [{"name": "Barrel", "position": [0, 0, 1]}]})");
    auto prefab = Resources::Load<PrefabAsset>("Prefab/Gun");
    ASSERT_TRUE(prefab);
    GameObject* a = Object::Instantiate(prefab->Root());
    GameObject* b = Object::Instantiate(prefab->Root());
    EXPECT_EQ(a->GetComponent<Animator>()->speed, 2);
    a->GetComponent<Animator>()->SetTrigger("Shoot");
    StepFrames(2);
    EXPECT_LT(a->transform()->Find("Barrel")->localPosition().z, 0.95f);
    // Both clones use the same controller asset, so this shows that triggers and playback belong
    // to each Animator. The prefab's own root must stay unmoved too, or later clones would start
    // from a displaced barrel.
    EXPECT_EQ(b->transform()->Find("Barrel")->localPosition(), Vector3(0, 0, 1));
    EXPECT_EQ(prefab->Root()->transform()->Find("Barrel")->localPosition(), Vector3(0, 0, 1));

    assets.Write("Prefab/Broken.json",
                 R"({"name": "G", "components": [{"type": "Animator", "controller": "Anim/None"}]})");
    // A controller that cannot be found fails the whole prefab at load, instead of giving an
    // object whose animator does nothing.
    EXPECT_FALSE(Resources::Load<PrefabAsset>("Prefab/Broken"));
    EXPECT_TRUE(log.HasSubstring(LogLevel::Error,
                                 "Animator: field \"controller\": no animator controller at \"Anim/None\""));
}
