// Renderer: the subsystem that draws each frame (the Render hook) into the window: for
// every camera by depth, its clear, the opaque meshes, those reaching into its near fade
// (thinned out toward the lens), the blended ones far to near and the particle billboards; then the quads its UI source hands it (the canvases in sort
// order) over everything; then it presents the frame. Headless runs have no window and
// draw nothing.
#pragma once

#include "engine/core/Subsystem.h"
#include "engine/render/Billboard.h"
#include "engine/render/UIQuad.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GLBackend;
class Window;
namespace detail {
class DrawList;
}

class Renderer : public Subsystem {
public:
    Renderer();
    ~Renderer() override;

    /// Draws into `window` from now on (its GL context must be current); false with the reason.
    bool Attach(Window* window, std::string* error);
    bool HasDevice() const { return backend != nullptr; }

    void Render() override;

    /// The next drawn frame is read back before it is presented.
    void CaptureNextFrame() { captureRequested = true; }
    /// The last captured frame: RGBA, rows from the top (empty before a capture).
    const std::vector<uint8_t>& CapturedPixels() const { return captured; }
    int CapturedWidth() const { return capturedWidth; }
    int CapturedHeight() const { return capturedHeight; }
    /// Writes the captured frame as PNG; false with the reason.
    bool WriteCapture(const std::filesystem::path& png, std::string* error) const;

    /// Every ParticleSystem's live particles are drawn as billboards; other code can add
    /// its own through a source. The id removes it.
    using BillboardSource = std::function<void(std::vector<Billboard>&)>;
    int AddBillboardSource(BillboardSource source);
    void RemoveBillboardSource(int id);

    /// The UI drawn over the scene. Each drawn frame, after the scene, the renderer asks the
    /// source for its quads on a drawable of this size (screen pixels, in drawing order) and
    /// draws them in that order. The layer above that owns the UI sets it; without one the
    /// frame has no UI.
    using UISource = std::function<void(int width, int height, UIQuadList& out)>;
    void SetUISource(UISource source) { uiSource = std::move(source); }

    struct Stats {
        int meshes = 0; // drawn, after those outside the view were left out
        int culled = 0; // meshes wholly outside the view, not drawn
        int faded = 0;  // meshes wholly inside a camera's near fade, not drawn
        int fading = 0; // of the drawn meshes, those thinned out by the near fade
        int drawCalls = 0;
        int triangles = 0; // of the drawn meshes
        int billboards = 0;
        int uiQuads = 0;
        int uiDrawCalls = 0; // of drawCalls, those that drew the UI's quads
        int handOvers = 0;   // times the drawing went to the rasteriser before the swap
    };
    /// What the last frame drew.
    const Stats& LastStats() const { return stats; }

    /// The renderer of the current runtime.
    static Renderer& Current();

private:
    void DrawScene();
    void DrawUI(int width, int height);
    std::vector<Billboard> CollectBillboards();

    Window* window = nullptr;
    std::unique_ptr<GLBackend> backend;
    std::unique_ptr<detail::DrawList> drawList;
    std::vector<std::pair<int, BillboardSource>> billboardSources;
    UISource uiSource;
    UIQuadList uiQuads; // empty between frames; kept to reuse its storage
    int nextSourceId = 1;
    bool captureRequested = false;
    std::vector<uint8_t> captured;
    int capturedWidth = 0, capturedHeight = 0;
    Stats stats;
};

} // namespace engine
