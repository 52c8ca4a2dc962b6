// Finding controls by child path, adding missing components, and the setters.
#include "support/GameFixture.h"
#include "support/Probe.h"

#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"
#include "game/core/Util.h"

using namespace engine;
using testsupport::Probe;

namespace game {
namespace {

// Builds small object trees by hand, calls one group of Util helpers per test and reads the result
// straight back from the object. Lookups and component adding are compared by pointer, so a
// lookalike object would not pass. The setter tests start from values that differ in each part, so
// that a setter overwriting a neighbour shows up. Null and destroyed targets are passed in too:
// the lookup and the adder must answer null, and the text setter must return quietly.
class UtilTest : public testsupport::GameFixture {};

TEST_F(UtilTest, GetChildControlFollowsThePathOrGivesNone) {
    GameObject* win = GameObject::Create("Win_ShopWindow");
    GameObject* bg = GameObject::Create("BG");
    GameObject* btn = GameObject::Create("BtnGO");
    GameObject* text = GameObject::Create("Text");
    bg->transform()->SetParent(win->transform());
    btn->transform()->SetParent(bg->transform());
    text->transform()->SetParent(btn->transform());
    Probe* label = text->AddComponent<Probe>();
    text->SetActive(false);

    // The path starts below the object passed in, so Win_ShopWindow itself is not part of it.
    EXPECT_EQ(Util::GetChildControl<Probe>(win, "BG/BtnGO/Text"), label) << "inactive controls are found";
    EXPECT_EQ(Util::GetChildControl<Transform>(win, "BG/BtnGO"), btn->transform());
    EXPECT_EQ(Util::GetChildControl<Probe>(win, "BG/BtnGO"), nullptr)
        << "the object there lacks the component";
    // In order: a wrong name halfway, a deeper descendant named without its parents, a step past
    // the last child, and a name differing only in case. The second shows that a single name is
    // not searched for through the whole tree.
    for (const char* missing : {"BG/Nope/Text", "Text", "BG/BtnGO/Text/More", "bg/BtnGO/Text"})
        EXPECT_EQ(Util::GetChildControl<Probe>(win, missing), nullptr) << missing;
    EXPECT_EQ(Util::GetChildControl<Probe>(nullptr, "BG"), nullptr);
}

TEST_F(UtilTest, AddMissingComponentAddsOnce) {
    GameObject* go = GameObject::Create("Go");
    Probe* first = Util::AddMissingComponent<Probe>(go);
    EXPECT_EQ(Util::AddMissingComponent<Probe>(go), first);
    // Passing a component instead of its object must lead to the same Probe, not a second one.
    EXPECT_EQ(Util::AddMissingComponent<Probe>(first), first);
    EXPECT_EQ(go->GetComponents<Probe>().size(), 1u);
    // The cast picks the overload that takes a component, which a bare nullptr would not name.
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
    // The angles are compared with a tolerance because they may come back slightly rounded, unlike
    // the positions above.
    EXPECT_NEAR(e.x, 10, 1e-3);
    EXPECT_NEAR(e.y, 20, 1e-3);
    EXPECT_NEAR(e.z, 45, 1e-3);
    Util::SetScale(t, 2);
    EXPECT_EQ(t->localScale(), Vector3(2, 2, 2));
}

TEST_F(UtilTest, TextSettersWriteNumbersAndDatesAndSkipMissingLabels) {
    // Numbers keep at most seven significant digits: 1234567 fits and stays plain, while 12345678
    // is rounded to 1.234568 and takes an exponent. On the small side 0.0001 is still plain and
    // 0.00001 turns into 1E-05.
    struct Case {
        float value;
        const char* text;
    } cases[] = {{0, "0"},
                 {1.5f, "1.5"},
                 {-2.25f, "-2.25"},
                 {1234567, "1234567"},
                 {12345678, "1.234568E+07"},
                 {0.0001f, "0.0001"},
                 {0.00001f, "1E-05"},
                 {1.0f / 3, "0.3333333"}};
    for (const auto& c : cases)
        EXPECT_EQ(Util::GeneralNumber(c.value), c.text) << c.value;

    GameObject* go = GameObject::Create("Label");
    Text* label = go->AddComponent<Text>();
    Util::SetText(label, 2.5f);
    EXPECT_EQ(label->text, "2.5");
    Util::SetText(label, std::chrono::year_month_day{std::chrono::year{2022}, std::chrono::January,
                                                     std::chrono::day{5}});
    // Month and day are written without leading zeros.
    EXPECT_EQ(label->text, "2022-1-5");
    // The Ref is taken while the label still exists; after DestroyImmediate the raw pointer must
    // not be used, and the Ref is what lets SetText notice that its target is gone.
    Ref<Text> gone(label);
    Object::DestroyImmediate(go);
    Util::SetText(gone, 1.0f);
    Util::SetText(nullptr, 1.0f);
}

TEST_F(UtilTest, ColourSettersKeepTheOtherChannels) {
    GameObject* go = GameObject::Create("Icon");
    Image* image = go->AddComponent<Image>();
    image->color = Color(0.1f, 0.2f, 0.3f, 0.5f);
    // The colour passed in has alpha 1, yet the image must stay at 0.5.
    Util::SetRGB(image, Color(1, 0, 1, 1));
    EXPECT_EQ(image->color, Color(1, 0, 1, 0.5f));
    Util::SetAlpha(image, 0.25f);
    EXPECT_EQ(image->color, Color(1, 0, 1, 0.25f));
    Outline* outline = go->AddComponent<Outline>();
    Util::SetRGB(outline, Color(0, 1, 0, 1));
    // The test never sets the outline's alpha, so the expected 0.5 is the one a new Outline starts
    // with.
    EXPECT_EQ(outline->effectColor, Color(0, 1, 0, 0.5f));
}

TEST_F(UtilTest, TriggerListenersShareTheFirstEntryOfTheirType) {
    auto* trigger = GameObject::Create("Btn")->AddComponent<EventTrigger>();
    int a = 0, b = 0;
    // The id is kept because removal needs it to tell this listener from the other one in the same
    // entry.
    ListenerId first =
        Util::AddListener(trigger, EventTriggerType::PointerDown, [&](const PointerEventData&) { ++a; });
    Util::AddListener(trigger, EventTriggerType::PointerDown, [&](const PointerEventData&) { ++b; });
    ASSERT_EQ(trigger->triggers.size(), 1u);
    Util::AddListener(trigger, EventTriggerType::PointerUp, [&](const PointerEventData&) {});
    ASSERT_EQ(trigger->triggers.size(), 2u);
    EXPECT_EQ(trigger->triggers[1].eventID, EventTriggerType::PointerUp);

    trigger->OnPointerEvent(EventTriggerType::PointerDown, PointerEventData{});
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    // Only the first listener goes, so the second event leaves a at 1 and takes b to 2.
    Util::RemoveListener(trigger, EventTriggerType::PointerDown, first);
    trigger->OnPointerEvent(EventTriggerType::PointerDown, PointerEventData{});
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(trigger->triggers.size(), 2u) << "entries stay";
}

} // namespace
} // namespace game
