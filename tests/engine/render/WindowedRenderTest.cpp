// Windowed rendering under a real (or virtual) display: draws fixture scenes and reads
// pixels back. Skipped where there is no display (./test runs the suite under Xvfb).
#include "support/EngineFixture.h"
#include "support/UiBuilder.h"
#include "support/Windowed.h"

#include "engine/app/StopSignals.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/GLBackend.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Sprite.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <vector>

using namespace engine;
using namespace testsupport;

namespace {

class WindowedRenderTest : public Windowed<EngineFixture, 270, 480> {
protected:
    void SetUp() override {
        std::filesystem::create_directories(assets.Path() / "Fonts");
        std::filesystem::copy_file(std::filesystem::path(LIFTSHOT_ASSET_DIR) / "Fonts/DejaVuSans-Bold.ttf",
                                   assets.Path() / "Fonts/DejaVuSans-Bold.ttf");
        Windowed::SetUp();
    }
    /// Renders one frame and keeps its pixels.
    void Draw() { Capture(); }
    Camera* MakeCamera() {
        GameObject* go = GameObject::Create("Main Camera");
        go->SetTag("MainCamera");
        Camera* cam = go->AddComponent<Camera>();
        cam->backgroundColor = Color(0.2f, 0.6f, 0.9f);
        return cam;
    }
};

} // namespace

TEST_F(WindowedRenderTest, ARedBoxInFrontOfTheCameraReddensTheCentre) {
    MakeCamera();
    GameObject* box = GameObject::Create("Box");
    box->transform()->SetPosition({0, 0, 5});
    box->transform()->SetEulerAngles({20, 30, 0});
    MeshRenderer* r = box->AddComponent<MeshRenderer>();
    r->SetSharedMaterial(std::make_shared<Material>("Red", Color(1, 0, 0)));
    Draw();
    Pixel c = At(kWidth / 2, kHeight / 2);
    EXPECT_GT(c.r, 120);
    EXPECT_GT(c.r, c.g * 2);
    EXPECT_GT(c.r, c.b * 2);
    Pixel sky = At(5, kHeight - 5);
    EXPECT_NEAR(sky.b, 0.9 * 255, 3) << "the rest is the camera's sky colour";
    EXPECT_EQ(Renderer::Current().LastStats().meshes, 1);

    box->transform()->SetPosition({0, 0, -5}); // behind the camera: not drawn
    Draw();
    EXPECT_NEAR(At(kWidth / 2, kHeight / 2).b, 0.9 * 255, 3);
    EXPECT_EQ(Renderer::Current().LastStats().meshes, 0);
    EXPECT_EQ(Renderer::Current().LastStats().culled, 1);
}

TEST_F(WindowedRenderTest, CopiesOfAMeshAreDrawnWithOneCallInTheirOwnColours) {
    MakeCamera()->transform()->SetPosition({0, 0, -10});
    const Color colours[] = {Color(1, 0, 0), Color(0, 1, 0), Color(1, 1, 0)};
    for (int i = 0; i < 30; ++i) {
        GameObject* go = GameObject::Create("Box");
        go->transform()->SetPosition({float(i % 6) * 1.2f - 3, float(i / 6) * 1.2f - 2.4f, 0});
        auto* r = go->AddComponent<MeshRenderer>();
        r->mesh = i % 2 ? PrimitiveType::Cube : PrimitiveType::Sphere;
        r->SetSharedMaterial(std::make_shared<Material>("M", colours[i % 3]));
    }
    Draw();
    EXPECT_EQ(Renderer::Current().LastStats().meshes, 30);
    EXPECT_EQ(Renderer::Current().LastStats().drawCalls, 2) << "one call per mesh";
    // The middle row's boxes keep their own colours: red, green, yellow from the left.
    Camera* cam = Camera::main();
    for (int i = 12; i < 15; ++i) {
        Vector3 sp = cam->WorldToScreenPoint({float(i % 6) * 1.2f - 3, float(i / 6) * 1.2f - 2.4f, -0.5f});
        Pixel p = At(int(sp.x), int(sp.y));
        const Color& c = colours[i % 3];
        EXPECT_EQ(p.r > 100, c.r > 0.5f) << i;
        EXPECT_EQ(p.g > 100, c.g > 0.5f) << i;
        EXPECT_LT(p.b, 90) << i;
    }
}

// A stretched pose bends a mesh's normals the other way from its shape (the normal matrix is
// the pose's inverse transpose): a sphere squashed to a thin disc facing the camera has the
// disc's normal almost everywhere on its face, so it shades like a flat plate of the same
// size, and not like a ball lit from one side.
TEST_F(WindowedRenderTest, ASphereSquashedFlatIsShadedLikeAFlatPlate) {
    MakeCamera();
    GameObject* go = GameObject::Create("Disc");
    go->transform()->SetPosition({0, 0, 4});
    go->transform()->SetLocalScale({2, 2, 0.05f});
    MeshRenderer* r = go->AddComponent<MeshRenderer>();
    r->mesh = PrimitiveType::Sphere;
    const int offsets[][2] = {{-40, 0}, {40, 0}, {0, -40}, {0, 40}, {-30, 30}};
    Draw();
    std::vector<Pixel> disc;
    for (const auto& o : offsets)
        disc.push_back(At(kWidth / 2 + o[0], kHeight / 2 + o[1]));
    r->mesh = PrimitiveType::Cube;
    Draw();
    for (size_t k = 0; k < disc.size(); ++k) {
        const Pixel plate = At(kWidth / 2 + offsets[k][0], kHeight / 2 + offsets[k][1]);
        SCOPED_TRACE(testing::Message() << "offset " << offsets[k][0] << "," << offsets[k][1]);
        EXPECT_NEAR(disc[k].r, plate.r, 6);
        EXPECT_NEAR(disc[k].g, plate.g, 6);
        EXPECT_NEAR(disc[k].b, plate.b, 6);
    }
}

TEST_F(WindowedRenderTest, NearAndFarCopiesAreDrawnAtTheirLevelsOfDetailOneCallEach) {
    MakeCamera();
    for (int i = 0; i < 5; ++i) {
        for (float z : {4.0f, 250.0f}) {
            GameObject* go = GameObject::Create("Ball");
            go->transform()->SetPosition({(float(i) - 2) * z * 0.1f, 0, z});
            go->AddComponent<MeshRenderer>()->mesh = PrimitiveType::Sphere;
        }
    }
    Draw();
    const Renderer::Stats& stats = Renderer::Current().LastStats();
    EXPECT_EQ(stats.meshes, 10);
    EXPECT_EQ(stats.drawCalls, 2) << "one call per level of detail";
    const int last = Mesh::DetailLevels(PrimitiveType::Sphere) - 1;
    EXPECT_EQ(size_t(stats.triangles), 5 * (Mesh::Primitive(PrimitiveType::Sphere, 0).triangles.size() +
                                            Mesh::Primitive(PrimitiveType::Sphere, last).triangles.size()) / 3)
        << "the near ones at the finest level, the far ones at the coarsest";
}

// The rasteriser's workers start on a dense frame's first triangles while the rest are
// prepared: the drawing is handed over each time enough triangles have gone in since the
// last hand-over; a light frame goes over whole at the swap.
TEST_F(WindowedRenderTest, ADenseFrameGoesToTheRasteriserInPartsALightOneWhole) {
    MakeCamera();
    const PrimitiveType kinds[] = {PrimitiveType::Sphere, PrimitiveType::Capsule, PrimitiveType::Cylinder};
    auto addRow = [&](PrimitiveType kind, float y, int copies) {
        for (int i = 0; i < copies; ++i) {
            GameObject* go = GameObject::Create("Round");
            go->transform()->SetPosition({(float(i) / float(copies) - 0.5f) * 3.0f, y, 3});
            go->AddComponent<MeshRenderer>()->mesh = kind;
        }
    };
    addRow(PrimitiveType::Sphere, 0, 4);
    Draw();
    const Renderer::Stats& light = Renderer::Current().LastStats();
    ASSERT_LT(light.triangles, GLBackend::kTrianglesPerHandOver);
    EXPECT_EQ(light.handOvers, 0);

    for (int k = 0; k < 3; ++k)
        addRow(kinds[k], float(k) - 1, 40);
    Draw();
    const Renderer::Stats& dense = Renderer::Current().LastStats();
    ASSERT_EQ(dense.drawCalls, 3) << "every copy at the finest level: one call per primitive";
    ASSERT_GE(dense.triangles, 2 * GLBackend::kTrianglesPerHandOver);
    EXPECT_GE(dense.handOvers, 2);
    EXPECT_LE(dense.handOvers, dense.triangles / GLBackend::kTrianglesPerHandOver);
}

// A wall across the whole view comes toward a camera with a near fade: drawn whole beyond
// the fade's start, thinned out to about the share left of the fade inside it, not at all
// past its end; a wall on a layer the fade leaves out stays whole however near; a small box
// wholly past the end is not drawn at all.
TEST_F(WindowedRenderTest, MeshesNearTheCameraFadeOutBeforeTheyReachTheLens) {
    Camera* cam = MakeCamera();
    cam->nearFadeStart = 2;
    cam->nearFadeEnd = 0.5f;
    cam->nearFadeLayers = ~(1 << 10);
    GameObject* wall = GameObject::Create("Wall");
    wall->transform()->SetLocalScale({10, 10, 0.01f});
    wall->AddComponent<MeshRenderer>()->SetSharedMaterial(std::make_shared<Material>("Red", Color(1, 0, 0)));
    auto redShare = [&] {
        int red = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const Pixel p = At(x, y);
                red += p.r > 120 && p.b < 100 ? 1 : 0;
            }
        return float(red) / float(kWidth * kHeight);
    };
    const struct {
        float z;
        int layer;
        float share; // of the frame's pixels drawn red
    } cases[] = {
        {3, 0, 1},       // beyond the start: whole
        {2, 0, 1},       // at the start
        {1.25f, 0, 0.5f}, // halfway in: half the pixels
        {0.8f, 0, 0.25f}, // a fifth of the way: 4 of the 16 in each 4x4 block
        {0.45f, 0, 0},   // past the end: nothing
        {0.45f, 10, 1},  // a layer the fade leaves out
    };
    for (const auto& c : cases) {
        wall->SetLayer(c.layer);
        wall->transform()->SetPosition({0, 0, c.z});
        Draw();
        EXPECT_NEAR(redShare(), c.share, 0.02) << "a wall at " << c.z << " on layer " << c.layer;
    }
    EXPECT_EQ(Renderer::Current().LastStats().fading, 0) << "a layer left out is drawn the plain way";

    GameObject* box = GameObject::Create("Box");
    box->transform()->SetPosition({0, 0, 0.4f});
    box->transform()->SetLocalScale({0.1f, 0.1f, 0.1f});
    box->AddComponent<MeshRenderer>();
    wall->SetActive(false);
    Draw();
    EXPECT_EQ(Renderer::Current().LastStats().faded, 1);
    EXPECT_EQ(Renderer::Current().LastStats().meshes, 0);

    // A floor reaching under the camera is drawn whole and the plain way.
    box->SetActive(false);
    wall->SetActive(true);
    wall->SetLayer(0);
    wall->transform()->SetLocalScale({60, 60, 0.01f});
    wall->transform()->SetPosition({0, 0, 0.45f});
    Draw();
    EXPECT_NEAR(redShare(), 1, 0.02);
    EXPECT_EQ(Renderer::Current().LastStats().fading, 0);
}

TEST_F(WindowedRenderTest, UiCoversTheSceneInSortOrderWithGroupAlpha) {
    MakeCamera();
    // A green image in the top-right corner.
    GameObject* low = MakeCanvas("Low", 0);
    GameObject* corner = MakeRect(low, "Corner", {1, 1}, {60, 60});
    corner->GetComponent<RectTransform>()->pivot = {1, 1};
    AddImage(corner, Color(0, 1, 0));
    // Two overlapping full-size panels in the middle: the higher canvas (made first) wins.
    GameObject* high = MakeCanvas("High", 2);
    AddImage(MakeRect(high, "Over", {0.5f, 0.5f}, {100, 100}), Color(1, 0, 1));
    AddImage(MakeRect(low, "Under", {0.5f, 0.5f}, {100, 100}), Color(1, 1, 0));
    Draw();
    Pixel c = At(kWidth - 3, kHeight - 3);
    EXPECT_LT(c.r, 10);
    EXPECT_GT(c.g, 245);
    Pixel mid = At(kWidth / 2, kHeight / 2);
    EXPECT_GT(mid.r, 245);
    EXPECT_LT(mid.g, 10) << "the canvas of the higher sort order is drawn on top";
    EXPECT_GT(mid.b, 245);

    // Half alpha on the top canvas inside a half-alpha group: magenta at a quarter over yellow.
    high->AddComponent<CanvasGroup>()->alpha = 0.5f;
    high->transform()->GetChild(0)->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
    Draw();
    mid = At(kWidth / 2, kHeight / 2);
    EXPECT_NEAR(mid.g, 255 * 0.75, 6);
}

TEST_F(WindowedRenderTest, UiQuadsDrawInOneCallPerRunOfTheSameTexture) {
    MakeCamera();
    GameObject* canvas = MakeCanvas("Canvas", 0);
    for (int i = 0; i < 3; ++i)
        AddImage(MakeRect(canvas, "Plain", {0.5f, 0.2f + 0.2f * float(i)}, {40, 40}), Color(1, 0, 0));
    Draw();
    EXPECT_EQ(Renderer::Current().LastStats().uiQuads, 3);
    EXPECT_EQ(Renderer::Current().LastStats().uiDrawCalls, 1) << "three plain quads in a row: one call";

    // A label between them breaks the run: plain, glyphs, plain.
    Text* t = MakeRect(canvas, "Label", {0.5f, 0.9f}, {200, 60})->AddComponent<Text>();
    t->text = "AB";
    t->fontSize = 30;
    t->transform()->SetSiblingIndex(1);
    Draw();
    EXPECT_EQ(Renderer::Current().LastStats().uiQuads, 5);
    EXPECT_EQ(Renderer::Current().LastStats().uiDrawCalls, 3);
}

TEST_F(WindowedRenderTest, ALabelPutsDarkGlyphPixelsInsideItsRectangleOnly) {
    MakeCamera()->backgroundColor = Color(1, 1, 1);
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* go = MakeRect(canvas, "Title", {0.5f, 0.5f}, {200, 60});
    Text* t = go->AddComponent<Text>();
    t->text = "YOU <color=#000000>WIN!</color>";
    t->fontSize = 36;
    t->color = Color(0.1f, 0.1f, 0.1f);
    t->alignment = TextAnchor::MiddleCenter;
    Draw();
    // Rectangle: x 35..235, y 210..270.
    int darkInside = 0, darkOutside = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            Pixel p = At(x, y);
            bool dark = p.r + p.g + p.b < 200;
            bool inside = x >= 35 && x < 235 && y >= 210 && y < 270;
            (inside ? darkInside : darkOutside) += dark;
        }
    }
    EXPECT_GT(darkInside, 300);
    EXPECT_EQ(darkOutside, 0);
    EXPECT_GT(Renderer::Current().LastStats().uiQuads, 6);
    EXPECT_LE(Renderer::Current().LastStats().uiQuads, 7) << "markup must not be drawn as glyphs";
}

TEST(ScreenshotTest, TheScreenshotFlagWritesTheLastFrameAsPng) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    testsupport::TempDir dir;
    dir.Write("ProjectSettings.json", testsupport::kFixtureProjectSettings);
    dir.Write("Scenes/Shot.json", R"({"kind": "scene", "roots": [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 1, -6],
         "components": [{"type": "Camera", "backgroundColor": "#3366CC"}]},
        {"name": "Box", "position": [0, 1, 0],
         "components": [{"type": "MeshRenderer", "mesh": "Cube", "color": [1, 0, 0]}]}]})");
    auto png = dir.Path() / "shot.png";
    std::string cmd = std::string(LIFTSHOT_BINARY) + " --assets " + dir.Path().string() + " --save-dir " +
                      (dir.Path() / "save").string() + " --scene Shot --width 200 --height 300 --frames 3" +
                      " --screenshot " + png.string() + " > " + (dir.Path() / "out.txt").string() + " 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    ASSERT_TRUE(std::filesystem::exists(png));
    auto sprite = Sprite::LoadPng(png);
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->size(), Vector2(200, 300));
    const auto& px = sprite->texture->pixels;
    size_t centre = (size_t(150) * 200 + 100) * 4;
    EXPECT_GT(px[centre], 120) << "the red box is at the centre";
    EXPECT_LT(px[centre + 2], 60);
}

namespace {

// A windowed run that writes a screenshot of its last frame.
class ScreenshotRunTest : public Windowed<EngineFixture, 120, 160> {
protected:
    void Configure(EngineOptions& o) override {
        Windowed::Configure(o);
        o.screenshot = saves.Path() / "shot.png";
        o.frames = 12;
    }
};

} // namespace

TEST_F(ScreenshotRunTest, StepsAFixedSixtiethOfASecondWhateverTheDrawingTakes) {
    // Frame N of a screenshot run is the same moment of play on any machine, so two pictures
    // of one build can be compared pixel for pixel.
    std::vector<float> steps;
    eng->beforeFrame = [&] { steps.push_back(Time::unscaledDeltaTime()); };
    ASSERT_EQ(eng->Run(), 0);
    ASSERT_EQ(steps.size(), 12u);
    // steps[i] is frame i-1's step; the first frame starts the clock at zero.
    for (size_t i = 2; i < steps.size(); ++i)
        EXPECT_EQ(steps[i], 1.0f / 60.0f) << "frame " << i - 1;
    EXPECT_TRUE(std::filesystem::exists(saves.Path() / "shot.png"));
}

TEST_F(WindowedRenderTest, AnInterruptEndsTheRunAfterItsFrame) {
    // The frame loop owns interrupts: the window layer leaves them alone (it once turned them
    // into a quit event that only a window read, so a headless run never stopped).
    struct sigaction current {};
    sigaction(SIGINT, nullptr, &current);
    ASSERT_EQ(current.sa_handler, SIG_DFL) << "the window layer must not take interrupts over";
    StopSignals::Install();
    MakeCamera();
    int frames = 0;
    eng->beforeFrame = [&] {
        if (++frames == 3) std::raise(SIGINT);
    };
    EXPECT_EQ(eng->Run(), 130);
    EXPECT_EQ(frames, 3) << "the frame that saw the interrupt finishes, then the run ends";
    StopSignals::Reset();
    std::signal(SIGINT, SIG_DFL);
}

TEST_F(WindowedRenderTest, PlayingParticlesAreDrawnAsBillboards) {
    MakeCamera()->backgroundColor = Color(0, 0, 0);
    GameObject* fx = GameObject::Create("FxLevelUp");
    fx->transform()->SetPosition({0, 0, 6});
    ParticleSystem* ps = fx->AddComponent<ParticleSystem>();
    ps->startSpeed = 0;
    ps->gravityModifier = 0;
    ps->startSize = ps->endSize = 1.5f;
    ps->startColor = ps->endColor = Color(1, 0.9f, 0.2f, 1);
    Draw();
    EXPECT_LT(At(kWidth / 2, kHeight / 2).r, 10) << "nothing before Play";
    ps->Play();
    Draw();
    Pixel c = At(kWidth / 2, kHeight / 2);
    EXPECT_GT(c.r, 200);
    EXPECT_GT(c.g, 180);
    EXPECT_LT(c.b, 120);
    EXPECT_EQ(Renderer::Current().LastStats().billboards, ps->burstCount);
}
