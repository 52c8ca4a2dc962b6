/*
 * Connects the UI component types to serialized content: each registered reader copies named
 * fields from a FieldReader into a component. Shared helpers handle what several types have in
 * common, namely the enabled flag, the graphic fields, asset references and names that stand for
 * enum values. RegisterUIComponents also ties the .png and .ttf extensions to the sprite and font
 * loaders. The field names are the content format, so renaming one here means changing the content
 * that uses it.
 */
#include "engine/ui/UIComponents.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

#include <array>

namespace engine {

namespace {

// Goes through a local because the state is changed with SetEnabled, which is called only when the
// field was read.
void ReadEnabled(Behaviour& b, FieldReader& r) {
    bool enabled = true;
    if (r.Read("enabled", enabled)) b.SetEnabled(enabled);
}

// The part shared by Image and Text. It runs before their own fields and includes the enabled
// flag.
void ReadGraphic(Graphic& g, FieldReader& r) {
    ReadEnabled(g, r);
    r.Read("color", g.color);
    r.Read("raycastTarget", g.raycastTarget);
}

/// A referenced asset that is missing is an error line and a safe default, not a broken prefab.
template <class T> std::shared_ptr<T> ReadAsset(FieldReader& r, const char* key, const char* what) {
    // No path and an empty path both mean "no asset" and give null silently; only a path that
    // fails to load is logged. Callers assign the result directly, so null also replaces whatever
    // the component held.
    std::string path;
    if (!r.Read(key, path) || path.empty()) return nullptr;
    auto asset = Resources::Load<T>(path);
    if (!asset) Log::Error(std::string("Missing ") + what + " \"" + path + "\"");
    return asset;
}

// A name's position is its TextAnchor value: "MiddleRight" is at 5, as in the enum. Keep the order
// and the count in step with it, since a missing name would leave a null pointer for IndexOf to
// compare with.
constexpr std::array<const char*, 9> kAnchors = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                                 "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                 "LowerLeft",  "LowerCenter",  "LowerRight"};

// Indexed by EventTriggerType in the same way, so "Drop" must stay at 6. A new kind needs its name
// at the position equal to its enum value.
constexpr std::array<const char*, 17> kEventTypes = {"PointerEnter",
                                                     "PointerExit",
                                                     "PointerDown",
                                                     "PointerUp",
                                                     "PointerClick",
                                                     "Drag",
                                                     "Drop",
                                                     "Scroll",
                                                     "UpdateSelected",
                                                     "Select",
                                                     "Deselect",
                                                     "Move",
                                                     "InitializePotentialDrag",
                                                     "BeginDrag",
                                                     "EndDrag",
                                                     "Submit",
                                                     "Cancel"};

// Matches the whole name, case included: "upperLeft" is not found and gives -1.
template <size_t N> int IndexOf(const std::array<const char*, N>& names, const std::string& name) {
    for (size_t i = 0; i < N; ++i)
        if (name == names[i]) return static_cast<int>(i);
    return -1;
}

void ReadText(Text& t, FieldReader& r) {
    ReadGraphic(t, r);
    r.Read("text", t.text);
    r.Read("fontSize", t.fontSize);
    r.Read("supportRichText", t.supportRichText);
    r.Read("wrap", t.wrap);
    r.Read("lineSpacing", t.lineSpacing);
    // Null is a normal result here: the label then draws with the default font through
    // ResolvedFont.
    t.font = ReadAsset<Font>(r, "font", "font");
    std::string alignment;
    if (r.Read("alignment", alignment)) {
        int a = IndexOf(kAnchors, alignment);
        if (a < 0) r.Fail("unknown alignment \"" + alignment + "\"");
        t.alignment = static_cast<TextAnchor>(a);
    }
}

// Content can only name the event kinds; the callbacks start empty and are added by code. An entry
// without callbacks still makes HandlesEvent true, so the trigger takes that event. Entries are
// appended in the listed order, and a repeated name gives two entries.
void ReadEventTrigger(EventTrigger& e, FieldReader& r) {
    ReadEnabled(e, r);
    std::vector<std::string> types;
    r.Read("triggers", types);
    for (const std::string& name : types) {
        int t = IndexOf(kEventTypes, name);
        if (t < 0) r.Fail("unknown event type \"" + name + "\"");
        e.triggers.push_back(EventTrigger::Entry{static_cast<EventTriggerType>(t), {}});
    }
}

} // namespace

void RegisterUIComponents() {
    // The explicit return types turn the Sprite and Font pointers into the Asset pointer both
    // loaders share; a failed load stays null.
    AssetDatabase::RegisterFileLoader(
        ".png", [](const std::filesystem::path& f) -> std::shared_ptr<Asset> { return Sprite::LoadPng(f); });
    AssetDatabase::RegisterFileLoader(
        ".ttf", [](const std::filesystem::path& f) -> std::shared_ptr<Asset> { return Font::Load(f); });
    // RectTransform is a plain Component, not a Behaviour, so ReadEnabled does not apply to it.
    ComponentRegistry::Register<RectTransform>([](RectTransform& t, FieldReader& r) {
        r.Read("anchorMin", t.anchorMin);
        r.Read("anchorMax", t.anchorMax);
        r.Read("pivot", t.pivot);
        r.Read("sizeDelta", t.sizeDelta);
        r.Read("anchoredPosition", t.anchoredPosition);
    });
    ComponentRegistry::Register<Canvas>([](Canvas& c, FieldReader& r) {
        ReadEnabled(c, r);
        r.Read("sortingOrder", c.sortingOrder);
        r.Read("referenceResolution", c.referenceResolution);
        r.Read("matchWidthOrHeight", c.matchWidthOrHeight);
        r.Read("fitReference", c.fitReference);
    });
    // Unlike the Canvas reader, this one reads no "enabled" field.
    ComponentRegistry::Register<CanvasGroup>([](CanvasGroup& g, FieldReader& r) {
        r.Read("alpha", g.alpha);
        r.Read("interactable", g.interactable);
        r.Read("blocksRaycasts", g.blocksRaycasts);
        r.Read("ignoreParentGroups", g.ignoreParentGroups);
    });
    ComponentRegistry::Register<Image>([](Image& i, FieldReader& r) {
        ReadGraphic(i, r);
        r.Read("preserveAspect", i.preserveAspect);
        // Without a sprite the image is drawn as a plain colour, so null is valid here.
        i.sprite = ReadAsset<Sprite>(r, "sprite", "sprite");
    });
    ComponentRegistry::Register<Text>(ReadText);
    // A button has no "color" of its own here, just one colour per state, so ReadGraphic is not
    // used.
    ComponentRegistry::Register<Button>([](Button& b, FieldReader& r) {
        ReadEnabled(b, r);
        r.Read("interactable", b.interactable);
        r.Read("normalColor", b.normalColor);
        r.Read("pressedColor", b.pressedColor);
        r.Read("disabledColor", b.disabledColor);
    });
    ComponentRegistry::Register<EventTrigger>(ReadEventTrigger);
    // The graphic being outlined is not named in these fields: the effect applies to the one on
    // the same object.
    ComponentRegistry::Register<Outline>([](Outline& o, FieldReader& r) {
        ReadEnabled(o, r);
        r.Read("effectColor", o.effectColor);
        r.Read("effectDistance", o.effectDistance);
        r.Read("useGraphicAlpha", o.useGraphicAlpha);
    });
}

} // namespace engine
