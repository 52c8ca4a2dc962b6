// UI components and their assets as content: window templates are JSON trees of them.
#include "support/EngineFixture.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// A 2 x 2 RGBA PNG: red, green / blue, half-transparent white.
const unsigned char kPng[] = {0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49,
                              0x48, 0x44, 0x52, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x02, 0x08, 0x06,
                              0x00, 0x00, 0x00, 0x72, 0xb6, 0x0d, 0x24, 0x00, 0x00, 0x00, 0x13, 0x49, 0x44,
                              0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8, 0xcf, 0xc0, 0xf0, 0x1f, 0x0c, 0x81, 0x34,
                              0x08, 0x34, 0x00, 0x00, 0x49, 0x49, 0x09, 0x78, 0x28, 0xa0, 0xdb, 0x77, 0x00,
                              0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

// Adds nothing to the engine fixture; it gives these tests a suite name of their own.
class UIContentTest : public testsupport::EngineFixture {};

} // namespace

TEST_F(UIContentTest, AWindowTemplateLoadsWithItsControls) {
    // The length is passed explicitly because the image contains zero bytes. Built from the
    // pointer alone, the string would end at the first of them, after 8 bytes.
    assets.Write("Atlas/smile.png", std::string(reinterpret_cast<const char*>(kPng), sizeof kPng));
    // The template mixes nesting, component fields and a sprite reference. Asset paths inside it,
    // like those given to Load, have no file extension. Both files must be written before the load
    // below.
    assets.Write("ui/Win_Test.json", R"({"name": "Win_Test", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        {"type": "CanvasGroup", "alpha": 0.5, "blocksRaycasts": false}],
      "children": [
        {"name": "BG", "children": [
          {"name": "ImgSmile", "components": [
            {"type": "RectTransform", "pivot": [0, 1], "anchoredPosition": [4, -8]},
            {"type": "Image", "sprite": "Atlas/smile", "color": "#FFFFFF80", "raycastTarget": false}]},
          {"name": "BtnGO", "components": [{"type": "Image"}, {"type": "Button", "interactable": false},
                                           {"type": "EventTrigger", "triggers": ["PointerDown", "PointerUp"]}],
           "children": [{"name": "Text", "components": [
             {"type": "Text", "text": "Next", "fontSize": 30, "alignment": "LowerRight", "wrap": false},
             {"type": "Outline", "effectDistance": [2, -2]}]}]}]}]})");
    auto prefab = Resources::Load<PrefabAsset>("ui/Win_Test");
    // Stops the test here, since the prefab is dereferenced next, and shows the last log line as
    // the likely reason.
    ASSERT_TRUE(prefab) << (log.Lines().empty() ? "" : log.Lines().back().text);
    // The checks read an instance and not the prefab, so a value has to survive both the loading
    // and the copying.
    GameObject* win = Object::Instantiate(prefab->Root());
    Transform* t = win->transform();
    EXPECT_EQ(win->GetComponent<RectTransform>()->anchorMax, Vector2(1, 1));
    EXPECT_FLOAT_EQ(win->GetComponent<CanvasGroup>()->alpha, 0.5f);
    EXPECT_FALSE(win->GetComponent<CanvasGroup>()->blocksRaycasts);

    // The path is relative to the window root and names one child per step.
    Image* smile = t->Find("BG/ImgSmile")->gameObject()->GetComponent<Image>();
    ASSERT_TRUE(smile->sprite);
    EXPECT_EQ(smile->sprite->size(), Vector2(2, 2));
    // Four bytes per pixel in RGBA order, top row first. Bytes 0 to 3 are the red pixel, and byte
    // 15 (3 * 4 + 3) is the alpha of the fourth, half-transparent one.
    const auto& px = smile->sprite->texture->pixels;
    EXPECT_EQ(std::vector<int>(px.begin(), px.begin() + 4), (std::vector<int>{255, 0, 0, 255}));
    EXPECT_EQ(px[15], 128);
    EXPECT_FALSE(smile->raycastTarget);
    // The template gives this rectangle no size, so the 2 x 2 expected below can come from the
    // sprite.
    smile->SetNativeSize();
    EXPECT_EQ(t->Find("BG/ImgSmile")->gameObject()->GetComponent<RectTransform>()->sizeDelta, Vector2(2, 2));

    GameObject* btn = t->Find("BG/BtnGO")->gameObject();
    EXPECT_FALSE(btn->GetComponent<Button>()->interactable);
    auto* trigger = btn->GetComponent<EventTrigger>();
    // The size is asserted first because the next line indexes the second entry; the entries must
    // also keep the order of the JSON list.
    ASSERT_EQ(trigger->triggers.size(), 2u);
    EXPECT_EQ(trigger->triggers[1].eventID, EventTriggerType::PointerUp);
    Text* label = t->Find("BG/BtnGO/Text")->gameObject()->GetComponent<Text>();
    EXPECT_EQ(label->text, "Next");
    EXPECT_EQ(label->alignment, TextAnchor::LowerRight);
    EXPECT_FALSE(label->wrap);
    EXPECT_EQ(label->gameObject()->GetComponent<Outline>()->effectDistance, Vector2(2, -2));
    // A field the loader rejects is logged as an error, as the next test shows, so zero errors
    // means that the whole template was accepted.
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(UIContentTest, BadFieldsAreContentErrorsAndMissingImagesAreSafeDefaults) {
    // Each component has one mistake: an unknown enum name, an unknown event name, a misspelt
    // field or a value of the wrong type. The expected text is a fragment that names the culprit.
    struct Case {
        const char* component;
        const char* expected;
    } cases[] = {
        {R"({"type": "Text", "alignment": "Middle"})", "unknown alignment \"Middle\""},
        {R"({"type": "EventTrigger", "triggers": ["PointerTap"]})", "unknown event type \"PointerTap\""},
        {R"({"type": "Image", "colour": [1, 0, 0]})", "colour"},
        {R"({"type": "Canvas", "sortingOrder": "top"})", "sortingOrder"},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Every case gets its own path, ui/Bad0 to ui/Bad3, so the outcome of one load cannot
        // answer for another.
        std::string path = "ui/Bad" + std::to_string(n++);
        assets.Write(path + ".json", std::string(R"({"name": "W", "components": [)") + c.component + "]}");
        // Without this, a message from an earlier case could satisfy the search below.
        log.Clear();
        EXPECT_FALSE(Resources::Load<PrefabAsset>(path)) << c.component;
        EXPECT_TRUE(log.HasSubstring(LogLevel::Error, c.expected)) << c.component;
    }

    // Two different failures in one window: the root's sprite has no file at all, and the child's
    // file exists but is not an image.
    assets.Write("Atlas/broken.png", "not a png");
    assets.Write("ui/Missing.json",
                 R"({"name": "W", "components": [{"type": "Image", "sprite": "Atlas/none"}],
        "children": [{"name": "B", "components": [{"type": "Image", "sprite": "Atlas/broken"}]}]})");
    log.Clear();
    auto prefab = Resources::Load<PrefabAsset>("ui/Missing");
    ASSERT_TRUE(prefab) << "a missing image does not break the window";
    // The component itself is still there, with an empty sprite; an image problem is logged, but
    // unlike a bad field it does not reject the prefab.
    EXPECT_FALSE(prefab->Root()->GetComponent<Image>()->sprite);
    EXPECT_TRUE(log.Has(LogLevel::Error, "Missing sprite \"Atlas/none\""));
    // The decoding error is matched by two fragments, one for the problem and one for the file,
    // which leaves the wording around them free.
    EXPECT_TRUE(log.HasSubstring(LogLevel::Error, "Cannot decode the image"));
    EXPECT_TRUE(log.HasSubstring(LogLevel::Error, "broken.png"));
}
