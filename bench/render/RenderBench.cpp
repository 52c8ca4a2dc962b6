// Frame time of a 300-object scene with a full-screen UI against the same window showing
// only the camera's clear, rendered in a real window (run under Xvfb where there is no
// display). Reported: the ratio of the full frame to the clear-only frame.
#include "engine/app/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/TempDir.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>

using namespace engine;

namespace {

// BuildUI adds the canvas, the backdrop and the buttons on top of these, so the full frame holds
// more than 300 objects.
constexpr int kObjects = 300;

struct Fixture {
    // Members are destroyed in reverse order, so the engine goes before the two directories whose
    // paths it was given.
    testsupport::TempDir assets, saves;
    std::unique_ptr<Engine> engine;
    // Roots of the two halves of the scene, null until Build runs. Switching these two off leaves
    // the camera, which hangs under neither, as the only thing in the frame.
    GameObject* world = nullptr;
    GameObject* ui = nullptr;

    bool Open() {
        std::filesystem::create_directories(assets.Path() / "Fonts");
        // The engine reads its assets from the temporary root and not from the game's directory,
        // so the font has to be copied in before the engine is made.
        std::filesystem::copy_file(std::filesystem::path(LIFTSHOT_ASSET_DIR) / "Fonts/DejaVuSans-Bold.ttf",
                                   assets.Path() / "Fonts/DejaVuSans-Bold.ttf");
        // Declares the MainCamera tag that Build puts on the camera.
        assets.Write("ProjectSettings.json",
                     R"({"tags": ["Untagged", "MainCamera"], "layers": {"0": "Default"}})");
        EngineOptions o;
        o.headless = false;
        o.assetRoot = assets.Path();
        o.saveDir = saves.Path();
        o.inMemoryStore = true;
        o.logLevel = "error";
        engine = std::make_unique<Engine>(o);
        return engine->Ok();
    }

    void Build() {
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform()->SetPosition({0, 6, -14});
        cam->transform()->SetEulerAngles({20, 0, 0});
        cam->AddComponent<Camera>();
        world = GameObject::Create("World");
        const PrimitiveType kinds[] = {PrimitiveType::Cube, PrimitiveType::Sphere, PrimitiveType::Capsule,
                                       PrimitiveType::Cylinder};
        for (int i = 0; i < kObjects; ++i) {
            GameObject* go = GameObject::Create("Obj");
            go->transform()->SetParent(world->transform(), false);
            // Lays the objects out 20 to a row: x runs from -10 to 9, and each of the 15 rows lies
            // 1.5 further along z. Object 45 is at x = 5 - 10 = -5 and z = 2 * 1.5 = 3.
            go->transform()->SetLocalPosition({float(i % 20) - 10, 0.5f, float(i / 20) * 1.5f});
            auto* r = go->AddComponent<MeshRenderer>();
            r->mesh = kinds[i % 4];
            // Each object gets a material of its own with a slightly different red, from 0.2 up to
            // about 0.8, so no two objects share one.
            r->SetSharedMaterial(std::make_shared<Material>("M", Color(0.2f + 0.002f * i, 0.5f, 0.8f)));
        }
        BuildUI();
    }

    void BuildUI() {
        ui = GameObject::Create("UI");
        ui->AddComponent<Canvas>()->referenceResolution = {540, 960};
        GameObject* bg = Child(ui, "Backdrop", {0, 0}, {1, 1}, {0, 0});
        bg->AddComponent<Image>()->color = Color(0, 0, 0, 0.3f);
        for (int i = 0; i < 6; ++i) {
            // Equal minimum and maximum anchors pin a button to a point, and its size comes from
            // the last argument. The anchors climb from 0.1 to 0.75; in the 960-high reference a
            // step of 0.13 is about 125 units, which leaves gaps between buttons 90 high.
            GameObject* btn = Child(bg, "Btn", {0.5f, 0.1f + 0.13f * i}, {0.5f, 0.1f + 0.13f * i}, {300, 90});
            btn->AddComponent<Image>()->color = Color(1, 0.5f, 0.3f);
            btn->AddComponent<Button>();
            GameObject* label = Child(btn, "Text", {0, 0}, {1, 1}, {0, 0});
            Text* t = label->AddComponent<Text>();
            t->text = "Button <color=#FFFF00>" + std::to_string(i) + "</color>";
            t->fontSize = 36;
            t->alignment = TextAnchor::MiddleCenter;
        }
    }

    static GameObject* Child(GameObject* parent, const char* name, Vector2 aMin, Vector2 aMax, Vector2 size) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetParent(parent->transform(), false);
        auto* rt = go->AddComponent<RectTransform>();
        rt->anchorMin = aMin;
        rt->anchorMax = aMax;
        rt->sizeDelta = size;
        return go;
    }

    /// Seconds per frame over `frames` frames.
    double TimeFrames(int frames) {
        // The clock runs over the whole batch and the total is divided, so `frames` must be above
        // zero: 60 frames in 0.9 s give 0.015. The warm-up calls ignore the result.
        auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < frames; ++i)
            engine->StepFrame();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / frames;
    }
};

// The benchmark library may call this several times while it looks for an iteration count, and
// each call opens and builds a new window. Both variants build the same scene and differ only in
// what is active.
void RenderFrame(benchmark::State& state, bool full) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no display: run under xvfb-run");
        return;
    }
    Fixture f;
    if (!f.Open()) {
        state.SkipWithError("cannot open a window");
        return;
    }
    f.Build();
    f.world->SetActive(full);
    f.ui->SetActive(full);
    f.TimeFrames(10); // warm-up: shaders, glyphs, buffers
    for (auto _ : state)
        f.engine->StepFrame();
    // The clear-only variant has nothing to compare with, so it reports just the library's own
    // timing.
    if (!full) return;
    // The baseline in the same run: the same window with only the clear.
    f.world->SetActive(false);
    // From here on the work is outside the state loop and does not count towards the library's
    // time.
    f.ui->SetActive(false);
    // Frames right after a switch are run but left out of the measurement, here and again once the
    // scene is back on.
    f.TimeFrames(10);
    double clear = f.TimeFrames(60);
    f.world->SetActive(true);
    f.ui->SetActive(true);
    f.TimeFrames(10);
    // The full frame is timed again rather than taken from the loop above, so both sides of the
    // ratio come from the same method and the same 60 frames. With 6 ms full and 1.5 ms clear the
    // ratio is 4.
    double fullFrame = f.TimeFrames(60);
    state.counters["clear_ms"] = clear * 1e3;
    state.counters["full_ms"] = fullFrame * 1e3;
    state.counters["full_over_clear"] = fullFrame / clear;
}

void BM_FrameClearOnly(benchmark::State& state) {
    RenderFrame(state, false);
}
void BM_Frame300ObjectsAndFullScreenUI(benchmark::State& state) {
    RenderFrame(state, true);
}

} // namespace

// Without UseRealTime the two seconds are counted in processor time of the main thread, so time
// spent waiting does not count towards them.
BENCHMARK(BM_FrameClearOnly)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_Frame300ObjectsAndFullScreenUI)->Unit(benchmark::kMillisecond)->MinTime(2.0);
