// GLBackend: the OpenGL 3.3 core drawing of the renderer — shaders, mesh buffers, the UI
// and particle batches, textures and frame read-back. It needs a current GL context (the
// window's). The GL headers stay in GLBackend.cpp.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/MathTypes.h"
#include "engine/render/Billboard.h"
#include "engine/render/UIQuad.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Mesh;

struct SceneLighting {
    Vector3 direction{0, -1, 0}; // the way the light travels
    Color color = Color::White();
    float intensity = 1;
    Color ambient{0.5f, 0.5f, 0.5f, 1};
    Color fog{0.55f, 0.80f, 0.96f, 1}; // distance haze, the sky's colour
};

/// One drawn copy of a mesh: its pose and colour, alpha below 1 drawn blended (the vertex
/// stage derives the pose's normal matrix itself, so it is neither computed nor sent per copy).
struct MeshInstance {
    Matrix4 model{1.0f};
    Color color = Color::White();
};

class GLBackend {
public:
    /// Builds the shaders and buffers, or none with the reason.
    static std::unique_ptr<GLBackend> Create(std::string* error);
    ~GLBackend();

    void BeginFrame(int width, int height);
    /// Clears colour (when given) and depth.
    void Clear(const Color* color, bool depth);
    void SetCamera(const Matrix4& view, const Matrix4& projection, const Vector3& cameraPosition,
                   const SceneLighting& lighting);
    void DrawMesh(const Mesh& mesh, const Matrix4& model, const Color& color);
    /// The instances the next DrawInstances calls draw from, for this frame; sent to the GPU
    /// only when they differ from the last ones sent.
    void SetInstances(const std::vector<MeshInstance>& instances);
    /// The camera's view direction for fading draws (see Camera::nearFadeStart); a fading
    /// copy carries its zone in its pose's last row: (start, end, 0, 1).
    void SetNearFade(const Vector3& viewDirection);
    /// Draws `count` copies of `mesh` in one call, instances `first` on of SetInstances';
    /// `fading` copies are thinned out (blended ones made see-through) toward the camera.
    void DrawInstances(const Mesh& mesh, size_t first, size_t count, bool blended, bool fading = false);
    /// Draw calls since BeginFrame.
    int DrawCalls() const;
    /// A software rasteriser prepares (shades the vertices of, sets up and sorts into screen
    /// tiles) all of a frame's triangles before its worker threads start to fill pixels, at the
    /// swap. After this many triangles the drawing so far is handed over, so the workers fill
    /// it while the rest is prepared; the smaller the part left for the swap, the less the
    /// frame waits on it (measured: 6k better than 3k, 10k or 20k on a level's 30k-50k). A
    /// hardware driver takes the hand-over as a plain flush.
    static constexpr int kTrianglesPerHandOver = 6000;
    /// Times the drawing was handed over since BeginFrame, before the swap's own.
    int HandOvers() const;
    /// Round camera-facing sprites; `right` and `up` are the camera's world axes.
    void DrawBillboards(const std::vector<Billboard>& billboards, const Vector3& right, const Vector3& up);
    /// UI quads in screen pixels, drawn in list order over everything.
    void DrawUI(const UIQuadList& quads);
    /// The frame drawn so far: RGBA, rows from the top.
    void ReadPixels(std::vector<uint8_t>& out) const;
    /// Frees textures that were not drawn for a while.
    void EndFrame();

private:
    GLBackend();
    struct Impl;
    std::unique_ptr<Impl> impl;
};

} // namespace engine
