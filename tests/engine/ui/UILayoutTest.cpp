/*
 * Checks where UI elements end up on the screen and what the layout hands on for drawing. The
 * first tests build a small tree, change anchors, transforms or canvas scaling, and compare corner
 * positions or scale factors with hand-computed numbers. The later ones call UILayout::Build,
 * which yields one frame per active canvas with its elements, and EmitQuads, which turns an
 * element into coloured quads. Positions are in pixels with the origin at the bottom left, and the
 * canvas scale decides how many pixels one canvas unit covers.
 */
#include "support/EngineFixture.h"
#include "support/UiBuilder.h"

#include "engine/platform/Screen.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UILayout.h"

using namespace engine;
using namespace testsupport;

namespace {

class UILayoutTest : public EngineFixture {
protected:
    /// Screen-space bottom-left and top-right corners of a UI object.
    static std::pair<Vector2, Vector2> Corners(GameObject* go) {
        // GetWorldCorners fills four entries, so the array must hold four. Index 0 is the bottom
        // left and index 2 the top right, which together describe an unrotated rectangle.
        Vector3 c[4];
        go->GetComponent<RectTransform>()->GetWorldCorners(c);
        return {Vector2(c[0]), Vector2(c[2])};
    }
};

} // namespace

TEST_F(UILayoutTest, AnchorsPivotAndSizePlaceElementsOnTheScreen) {
    // 540 x 960 portrait screen, one canvas unit per pixel.
    GameObject* canvas = MakeCanvas("Canvas");
    // The size is the span between the anchors plus sizeDelta. In the last row x spans 540 and -40
    // leaves 500, centred, so 20 to 520; in y both anchors are 0, so the height is sizeDelta's
    // 100, growing up from the pivot at 0.
    struct Case {
        Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchored;
        Vector2 expectMin, expectMax;
    } cases[] = {
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}, {220, 455}, {320, 505}},
        {{0, 0}, {0, 0}, {0, 0}, {100, 50}, {10, 20}, {10, 20}, {110, 70}},
        {{1, 1}, {1, 1}, {1, 1}, {100, 50}, {0, 0}, {440, 910}, {540, 960}},
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0}, {540, 960}},
        {{0, 0}, {1, 0}, {0.5f, 0}, {-40, 100}, {0, 0}, {20, 0}, {520, 100}},
    };
    for (const Case& c : cases) {
        GameObject* e = MakeRect(canvas, "E", c.anchorMin, c.sizeDelta, c.anchored);
        auto* rt = e->GetComponent<RectTransform>();
        // MakeRect takes a single anchor, so the far anchor and the pivot are set afterwards,
        // before the corners are read.
        rt->anchorMax = c.anchorMax;
        rt->pivot = c.pivot;
        auto [lo, hi] = Corners(e);
        EXPECT_NEAR(lo.x, c.expectMin.x, 1e-3f);
        EXPECT_NEAR(lo.y, c.expectMin.y, 1e-3f);
        EXPECT_NEAR(hi.x, c.expectMax.x, 1e-3f);
        EXPECT_NEAR(hi.y, c.expectMax.y, 1e-3f);
        Object::DestroyImmediate(e);
    }
}

TEST_F(UILayoutTest, LocalPositionAndScaleOfTheTransformMoveAndScaleTheElement) {
    // Window animations tween the root's Transform: it must move and scale what is drawn.
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* window = MakeFill(canvas, "Win");
    // Centred on the screen, the panel spans x 170 to 370 and y 430 to 530; the numbers below
    // start from there.
    GameObject* panel = MakeRect(window, "Panel", {0.5f, 0.5f}, {200, 100});
    window->transform()->SetLocalPosition({0, -1000, 0});
    auto [lo, hi] = Corners(panel);
    EXPECT_NEAR(lo.y, 430 - 1000, 1e-3f);
    EXPECT_NEAR(hi.y, 530 - 1000, 1e-3f);

    // The offset is undone first, so that the next corners show the scale alone.
    window->transform()->SetLocalPosition({0, 0, 0});
    window->transform()->SetLocalScale({0.5f, 0.5f, 0.5f});
    // Assigns to the existing pair of names. The panel's half width of 100 becomes 50 and its half
    // height of 50 becomes 25.
    std::tie(lo, hi) = Corners(panel);
    EXPECT_NEAR(lo.x, 270 - 50, 1e-3f) << "scaled about the window's pivot, the screen centre";
    EXPECT_NEAR(hi.x, 270 + 50, 1e-3f);
    EXPECT_NEAR(hi.y, 480 + 25, 1e-3f);
}

TEST_F(UILayoutTest, CanvasScalesFromItsReferenceResolution) {
    // Match 0 takes the width ratio and match 1 the height ratio. For 1080 x 960 these are 1080 /
    // 540 = 2 and 960 / 960 = 1.
    struct Case {
        int w, h;
        float match;
        float expected;
    } cases[] = {
        {540, 960, 0, 1}, {1080, 1920, 0, 2}, {1080, 960, 0, 2}, {1080, 960, 1, 1}, {1080, 1920, 0.5f, 2}};
    GameObject* go = MakeCanvas("Canvas");
    Canvas* canvas = go->GetComponent<Canvas>();
    canvas->referenceResolution = {540, 960};
    for (const Case& c : cases) {
        canvas->matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas->ScaleFactorFor(c.w, c.h), c.expected, 1e-4f) << c.w << "x" << c.h;
    }
    // Fitting the reference: the smaller of the two ratios, whatever the match says, so
    // the reference rectangle is always whole on screen.
    canvas->fitReference = true;
    canvas->matchWidthOrHeight = 0;
    // For 960 x 540 the ratios are about 1.78 and 0.5625, and the smaller one wins. For 1080 x
    // 2340 they are 2 and about 2.44, so the width decides.
    const Case fits[] = {{540, 960, 0, 1},      {960, 540, 0, 0.5625f}, {320, 480, 0, 0.5f},
                         {1080, 1920, 0, 2},    {2340, 1080, 0, 1.125f}, {1080, 2340, 0, 2}};
    for (const Case& c : fits)
        EXPECT_NEAR(canvas->ScaleFactorFor(c.w, c.h), c.expected, 1e-4f) << "fit " << c.w << "x" << c.h;
    canvas->fitReference = false;
    // ScaleFactorFor was given its sizes directly; from here the real screen size changes, to show
    // that the factor reaches the corners.
    Screen::SetResolution(1080, 1920);
    GameObject* e = MakeRect(go, "E", {0, 0}, {100, 100});
    e->GetComponent<RectTransform>()->pivot = {0, 0};
    auto [lo, hi] = Corners(e);
    EXPECT_NEAR(hi.x, 200, 1e-3f) << "100 canvas units are 200 pixels on a screen twice the reference";
}

TEST_F(UILayoutTest, CanvasGroupAlphasMultiplyDownTheTree) {
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* outer = MakeFill(canvas, "Outer");
    GameObject* inner = MakeFill(outer, "Inner");
    GameObject* leaf = MakeFill(inner, "Leaf");
    AddImage(leaf, Color(1, 1, 1, 0.8f));
    // In the last row the product would be 0.5 * 0.4 = 0.2; ignoring the parent groups leaves the
    // inner 0.4.
    struct Case {
        float outerAlpha, innerAlpha;
        bool ignoreParents;
        float expected;
    } cases[] = {
        {0.5f, 0.5f, false, 0.25f}, {1, 0.5f, false, 0.5f}, {0, 1, false, 0}, {0.5f, 0.4f, true, 0.4f}};
    auto* og = outer->AddComponent<CanvasGroup>();
    auto* ig = inner->AddComponent<CanvasGroup>();
    for (const Case& c : cases) {
        og->alpha = c.outerAlpha;
        ig->alpha = c.innerAlpha;
        ig->ignoreParentGroups = c.ignoreParents;
        auto frames = UILayout::Build();
        ASSERT_EQ(frames.size(), 1u);
        // Only the leaf has a graphic, so the two group objects add no element. The element is
        // expected even at group alpha 0.
        ASSERT_EQ(frames[0].elements.size(), 1u);
        EXPECT_NEAR(frames[0].elements[0].groupAlpha, c.expected, 1e-5f);
        UIQuadList quads;
        UILayout::EmitQuads(frames[0].elements[0], 1, quads);
        ASSERT_EQ(quads.size(), 1u);
        // For the first row this is 0.8 * 0.25 = 0.2.
        EXPECT_NEAR(quads[0].color.a, 0.8f * c.expected, 1e-5f) << "the graphic's own alpha multiplies too";
    }
}

TEST_F(UILayoutTest, CanvasesComeInSortOrderAndElementsInHierarchyOrder) {
    GameObject* top = MakeCanvas("Top", 10);
    GameObject* bottom = MakeCanvas("Bottom", -5);
    GameObject* middle = MakeCanvas("Middle", 3);
    // Its order of 7 would place it between the middle and top canvases, so a mistake would show
    // in both the count and the positions.
    GameObject* inactive = MakeCanvas("Off", 7);
    inactive->SetActive(false);
    GameObject* a = MakeFill(middle, "A");
    GameObject* b = MakeFill(middle, "B");
    GameObject* a1 = MakeFill(a, "A1");
    for (GameObject* g : {a, b, a1, top, bottom})
        AddImage(g, Color::White());
    // B moves ahead of A, so neither creation order nor the order in which the images were added
    // can give the expected result.
    b->transform()->SetAsFirstSibling();

    auto frames = UILayout::Build();
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[0].canvas->gameObject(), bottom);
    EXPECT_EQ(frames[1].canvas->gameObject(), middle);
    EXPECT_EQ(frames[2].canvas->gameObject(), top);
    std::vector<std::string> order;
    for (const UIElement& e : frames[1].elements)
        order.push_back(e.gameObject->name);
    // A parent comes before its children, and a whole subtree before the next sibling: B, then A,
    // then A1.
    EXPECT_EQ(order, (std::vector<std::string>{"B", "A", "A1"}));
}
