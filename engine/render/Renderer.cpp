/*
 * Draws a frame in a fixed order: the scene once per camera, the UI over it, an optional
 * read-back, then the swap. Billboards and the list of enabled mesh renderers are gathered once
 * and reused by every camera, while the draw list is rebuilt for each. Attach() has to succeed
 * before anything is drawn, since Render() returns at once without a backend and window. Captured
 * pixels stay in memory until the next capture, and WriteCapture() encodes them as PNG on request.
 */
#include "engine/render/Renderer.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/CoreContext.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/GLBackend.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/detail/DrawList.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stb_image_write.h>

namespace engine {

namespace {

// With no camera the window shows this (a dark slate, plainly "nothing to see").
constexpr Color kNoCamera{0.12f, 0.13f, 0.15f, 1};

// The first active light found supplies all the lighting and the others are ignored. Fog takes the
// camera's background colour, so it can differ between cameras in one frame.
SceneLighting LightingFor(const Camera& cam) {
    SceneLighting l;
    l.fog = cam.backgroundColor;
    for (Light* light : FindObjectsOfType<Light>()) {
        if (!light->IsActiveAndEnabled()) continue;
        l.direction = light->transform()->forward();
        l.color = light->color;
        l.intensity = light->intensity;
        l.ambient = light->ambientColor;
        return l;
    }
    // Default sun: from above, behind the viewer's left shoulder.
    l.direction = glm::normalize(Vector3(0.35f, -1.0f, 0.55f));
    l.color = Color(1, 0.98f, 0.94f, 1);
    l.intensity = 0.85f;
    l.ambient = Color(0.55f, 0.57f, 0.62f, 1);
    return l;
}

} // namespace

Renderer::Renderer() : drawList(std::make_unique<detail::DrawList>()) {}
// Defined here because the header only forward-declares GLBackend and DrawList, and unique_ptr
// needs the complete types to delete them.
Renderer::~Renderer() = default;

Renderer& Renderer::Current() {
    return CoreContext::Current().GetOrAdd<Renderer>();
}

bool Renderer::Attach(Window* w, std::string* error) {
    // A failed attempt leaves the backend empty, so HasDevice() is false and Render() does
    // nothing.
    backend = GLBackend::Create(error);
    if (!backend) return false;
    window = w;
    return true;
}

int Renderer::AddBillboardSource(BillboardSource source) {
    // The id is stored first and raised on return: the first source gets 1 and the counter moves
    // to 2. Ids aren't reused after a removal, so an old id can't remove a newer source.
    billboardSources.emplace_back(nextSourceId, std::move(source));
    return nextSourceId++;
}

void Renderer::RemoveBillboardSource(int id) {
    std::erase_if(billboardSources, [id](const auto& s) { return s.first == id; });
}

std::vector<Billboard> Renderer::CollectBillboards() {
    std::vector<Billboard> out;
    for (const ParticleSystem* ps : FindObjectsOfType<ParticleSystem>())
        for (const Particle& p : ps->particles()) out.push_back({p.position, p.size, p.color});
    // Sources append to the same list. They must not add or remove sources while called, as that
    // would invalidate this loop's iterators.
    for (const auto& [_, source] : billboardSources)
        source(out);
    return out;
}

void Renderer::DrawScene() {
    std::vector<Camera*> cameras = Camera::allCameras();
    if (cameras.empty()) {
        backend->Clear(&kNoCamera, true);
        return;
    }
    std::vector<MeshRenderer*> renderers;
    for (MeshRenderer* r : FindObjectsOfType<MeshRenderer>())
        if (r->IsActiveAndEnabled()) renderers.push_back(r);
    std::vector<Billboard> billboards = CollectBillboards();
    for (Camera* cam : cameras) {
        // CameraClearFlags::Nothing matches neither branch, so that camera draws over the colour
        // and depth left by the one before.
        if (cam->clearFlags == CameraClearFlags::Skybox || cam->clearFlags == CameraClearFlags::SolidColor)
            backend->Clear(&cam->backgroundColor, true);
        else if (cam->clearFlags == CameraClearFlags::Depth)
            backend->Clear(nullptr, true);
        Vector3 eye = cam->transform()->position();
        const Matrix4 view = cam->worldToCameraMatrix(), projection = cam->projectionMatrix();
        backend->SetCamera(view, projection, eye, LightingFor(*cam));
        const detail::NearFade fade{cam->transform()->forward(), cam->nearFadeStart,
                                    std::max(cam->nearFadeEnd, 0.0f), cam->nearFadeLayers};
        if (fade.On()) backend->SetNearFade(fade.forward);
        // The fourth argument converts size over distance into pixels: with projection[1][1] =
        // 1.732 and a height of 1080 it is about 935, so one metre seen from 10 metres covers
        // about 94 pixels. The draw list picks levels of detail from it.
        drawList->Build(renderers, projection * view, eye, projection[1][1] * 0.5f * float(window->DrawableHeight()),
                        fade);
        // Uploaded before the runs are drawn, because each run is just a first index and a count
        // into this array.
        backend->SetInstances(drawList->instances);
        for (const detail::DrawRun& run : drawList->runs)
            backend->DrawInstances(*run.mesh, run.first, run.count, run.blended, run.fading);
        // Mesh counts add up over the cameras, so a mesh drawn by two of them counts twice.
        stats.meshes += static_cast<int>(drawList->instances.size());
        for (const detail::DrawRun& run : drawList->runs)
            stats.triangles += static_cast<int>(run.count * run.mesh->triangles.size() / 3);
        stats.culled += drawList->culled;
        stats.faded += drawList->faded;
        stats.fading += drawList->fading;
        backend->DrawBillboards(billboards, cam->transform()->right(), cam->transform()->up());
    }
    // Assigned rather than added: the same list is drawn for each camera but counted once.
    stats.billboards = static_cast<int>(billboards.size());
}

void Renderer::DrawUI(int width, int height) {
    if (uiSource) uiSource(width, height, uiQuads);
    // Taken before the UI is drawn so that the difference gives the UI's share: 12 calls before
    // and 15 after make 3.
    const int sceneCalls = backend->DrawCalls();
    backend->DrawUI(uiQuads);
    stats.uiQuads = static_cast<int>(uiQuads.size());
    stats.drawCalls = backend->DrawCalls();
    stats.uiDrawCalls = stats.drawCalls - sceneCalls;
    stats.handOvers = backend->HandOvers();
    uiQuads.clear(); // no texture of this frame is kept past it
}

void Renderer::Render() {
    if (!backend || !window) return;
    stats = Stats{};
    int w = window->DrawableWidth(), h = window->DrawableHeight();
    backend->BeginFrame(w, h);
    DrawScene();
    DrawUI(w, h);
    // Read after the UI, so the capture includes it, and before the swap, after which the back
    // buffer's contents are undefined. Clearing the flag makes one request capture one frame.
    if (captureRequested) {
        captureRequested = false;
        backend->ReadPixels(captured);
        capturedWidth = w;
        capturedHeight = h;
    }
    backend->EndFrame();
    window->SwapBuffers();
}

bool Renderer::WriteCapture(const std::filesystem::path& png, std::string* error) const {
    if (captured.empty()) {
        if (error) *error = "no frame was captured";
        return false;
    }
    // Works on a copy so that CapturedPixels() keeps the alpha that was read back. Every fourth
    // byte, from index 3, becomes 255, so the PNG shows no transparency left by blending.
    std::vector<uint8_t> opaque = captured;
    for (size_t i = 3; i < opaque.size(); i += 4)
        opaque[i] = 255;
    std::vector<unsigned char> bytes;
    // The encoder hands its output to this callback, with `to` being the &bytes passed below.
    // Encoding into memory first means a failed encode never creates or truncates the file.
    const auto collect = [](void* to, void* data, int size) {
        auto* out = static_cast<std::vector<unsigned char>*>(to);
        out->insert(out->end(), static_cast<unsigned char*>(data), static_cast<unsigned char*>(data) + size);
    };
    if (!stbi_write_png_to_func(collect, &bytes, capturedWidth, capturedHeight, 4, opaque.data(), capturedWidth * 4)) {
        if (error) *error = "cannot encode " + png.string();
        return false;
    }
    // Every byte checked, the close too: a full disk or device is a failed screenshot.
    std::FILE* f = std::fopen(png.c_str(), "wb");
    // Each step runs only if the one before succeeded, so a failed open skips the write. The flush
    // matters because fwrite may only fill the stream's buffer, and a write error would not show
    // until later.
    bool ok = f && std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size() && std::fflush(f) == 0;
    const int why = errno;
    if (f && std::fclose(f) != 0 && ok) ok = false;
    if (!ok && error) *error = "cannot write " + png.string() + ": " + std::strerror(ok ? errno : why);
    return ok;
}

} // namespace engine
