// Finding controls by child path, adding missing components, and the setters.
#include "support/GameFixture.h"
#include "support/Probe.h"

#include "game/windows/Util.h"

using namespace engine;
using testsupport::Probe;

namespace game {
namespace {

class UtilTest : public testsupport::GameFixture {};

TEST_F(UtilTest, GetChildControlFollowsThePathOrGivesNone) {
    // Builds Win_ShopWindow > BG > BtnGO > Text. Paths start below the object passed in, so the
    // window's own name is not part of them.
    GameObject* win = GameObject::Create("Win_ShopWindow");
    GameObject* bg = GameObject::Create("BG");
    GameObject* btn = GameObject::Create("BtnGO");
    GameObject* text = GameObject::Create("Text");
    bg->transform()->SetParent(win->transform());
    btn->transform()->SetParent(bg->transform());
    text->transform()->SetParent(btn->transform());
    Probe* label = text->AddComponent<Probe>();
    text->SetActive(false);

    EXPECT_EQ(Util::GetChildControl<Probe>(win, "BG/BtnGO/Text"), label) << "inactive controls are found";
    EXPECT_EQ(Util::GetChildControl<Transform>(win, "BG/BtnGO"), btn->transform());
    EXPECT_EQ(Util::GetChildControl<Probe>(win, "BG/BtnGO"), nullptr)
        << "the object there lacks the component";
    // In turn: a missing step in the middle, a grandchild's name without its path (there is no
    // deep search), a step beyond the last object, and a wrong letter case.
    for (const char* missing : {"BG/Nope/Text", "Text", "BG/BtnGO/Text/More", "bg/BtnGO/Text"})
        EXPECT_EQ(Util::GetChildControl<Probe>(win, missing), nullptr) << missing;
    EXPECT_EQ(Util::GetChildControl<Probe>(nullptr, "BG"), nullptr);
}

TEST_F(UtilTest, AddMissingComponentAddsOnce) {
    GameObject* go = GameObject::Create("Go");
    Probe* first = Util::AddMissingComponent<Probe>(go);
    EXPECT_EQ(Util::AddMissingComponent<Probe>(go), first);
    // Passing a component works on the object that holds it, so the existing Probe comes back and
    // the count below stays at one.
    EXPECT_EQ(Util::AddMissingComponent<Probe>(first), first);
    EXPECT_EQ(go->GetComponents<Probe>().size(), 1u);
    // The cast picks the overload that takes a component; a null one gives null back.
    EXPECT_EQ(Util::AddMissingComponent<Probe>(static_cast<Component*>(nullptr)), nullptr);
}

TEST_F(UtilTest, SettersKeepWhatTheyDoNotName) {
    GameObject* go = GameObject::Create("Go");
    Transform* t = go->transform();
    t->SetLocalPosition({1, 2, 3});
    Util::SetPosX(t, 7);
    EXPECT_EQ(t->localPosition(), Vector3(7, 2, 3));
    Util::SetPosY(t, 8);
    EXPECT_EQ(t->localPosition(), Vector3(7, 8, 3));
    t->SetLocalEulerAngles({10, 20, 30});
    Util::SetRotZ(go, 45);
    Vector3 e = t->localEulerAngles();
    // The angles are compared with a tolerance because setting and reading them back may round.
    // Only z changes, from 30 to 45.
    EXPECT_NEAR(e.x, 10, 1e-3);
    EXPECT_NEAR(e.y, 20, 1e-3);
    EXPECT_NEAR(e.z, 45, 1e-3);
    // One number sets all three axes, unlike the position setters, which change a single one.
    Util::SetScale(t, 2);
    EXPECT_EQ(t->localScale(), Vector3(2, 2, 2));
}

} // namespace
} // namespace game
