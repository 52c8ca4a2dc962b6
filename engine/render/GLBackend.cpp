/*
 * Draws meshes, billboards and UI quads with OpenGL, from shader programs linked once and GPU
 * copies of meshes and textures made when first drawn. A GL context has to be current from Create
 * through to the destructor. In a frame, BeginFrame sets the viewport, SetCamera sets the uniforms
 * and render state the world draws depend on, SetInstances fills the buffer DrawInstances takes
 * its ranges from, and EndFrame ages the texture cache. Programs, buffers, caches and the last
 * uploaded data live in Impl, which lets unchanged instance and UI data skip the upload.
 */
#include "engine/render/GLBackend.h"

#include "engine/render/Mesh.h"
#include "engine/render/Texture2D.h"
#include "engine/render/detail/GLHeaders.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <glm/gtc/type_ptr.hpp>
#include <map>
#include <unordered_map>

namespace engine {

namespace {

// Attribute locations 0 and 1 must match the layout BuffersFor records in each mesh's vertex
// array. The stage has no version line of its own, because Compile puts the prelude in front.
const char* kMeshVS = R"(layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMatrix;
uniform vec3 uCamPos;
out vec3 vNormal;
out vec3 vToCam;
void main() {
    vec4 w = uModel * vec4(aPos, 1.0);
    vToCam = uCamPos - w.xyz;
    vNormal = uNormalMatrix * aNormal;
    gl_Position = uViewProj * w;
})";

// The same vertex stage with the pose and colour per instance, so one call draws every copy
// of a mesh. The normal matrix, the inverse transpose of the pose's 3x3 part, is its cofactor
// matrix over its determinant; the shading normalises the normal, so only the determinant's
// sign is kept (a mirrored pose turns the normals back outward).
const char* kInstancedVS = R"(layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 aModel;
layout(location = 6) in vec4 aColor;
uniform mat4 uViewProj;
uniform vec3 uCamPos;
out vec3 vNormal;
out vec3 vToCam;
flat out vec4 vColor;
#ifdef NEAR_FADE
flat out vec2 vFade;
#endif
void main() {
    mat4 model = aModel;
#ifdef NEAR_FADE
    vFade = vec2(model[0][3], model[1][3]);
    model[0][3] = 0.0;
    model[1][3] = 0.0;
#endif
    vec4 w = model * vec4(aPos, 1.0);
    vToCam = uCamPos - w.xyz;
    vec3 x = model[0].xyz, y = model[1].xyz, z = model[2].xyz;
    vec3 yz = cross(y, z);
    mat3 cofactor = mat3(yz, cross(z, x), cross(x, y));
    vNormal = cofactor * aNormal * (dot(x, yz) < 0.0 ? -1.0 : 1.0);
    vColor = aColor;
    gl_Position = uViewProj * w;
})";

// Lambert light plus a sky/ground ambient and a faint rim: bright, flat colours that read
// well on a small screen; distant things fade a little into the sky.
// The one lighting rule of both mesh programs; each program supplies the colour its own way
// (a uniform for a single mesh, a per-instance attribute for instanced copies). The way to
// the camera comes from the vertex stage: it is linear across a triangle, so interpolating it
// gives each pixel what the pixel would compute from its world position.
const char* kMeshShading = R"(in vec3 vNormal;
in vec3 vToCam;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uFog;
out vec4 fragColor;
vec4 Shade(vec4 color) {
    vec3 n = normalize(vNormal);
    float ndl = max(dot(n, -uLightDir), 0.0);
    vec3 ambient = uAmbient * mix(0.8, 1.15, 0.5 + 0.5 * n.y);
    vec3 lit = color.rgb * (ambient + uLightColor * ndl);
    float camDistance = length(vToCam);
    // The rim's cube by multiplying: a software rasteriser's pow is an exp and a log per pixel.
    float rim = 1.0 - max(dot(n, vToCam / camDistance), 0.0);
    lit += vec3(rim * rim * rim * 0.12);
    float fog = clamp((camDistance - 60.0) / 240.0, 0.0, 0.6);
    return vec4(mix(lit, uFog, fog), color.a);
})";

// The end of each mesh fragment program, after kMeshShading.
const char* kMeshFSMain = R"(
uniform vec4 uColor;
void main() { fragColor = Shade(uColor); })";
// Takes the colour as a flat input: it is the same at all three corners of a triangle, so there is
// nothing to interpolate.
const char* kInstancedFSMain = R"(
flat in vec4 vColor;
void main() { fragColor = Shade(vColor); })";

// Instanced copies that reach into the camera's near fade (the instanced vertex stage with
// NEAR_FADE, which hands on each copy's zone): what is shown of a pixel falls from 1 at the
// zone's start to 0 at its end, by its distance along the view. Opaque copies keep that
// share of their pixels in a fixed 4x4 pattern (and keep writing depth, so no sorting is
// needed); blended ones take it as alpha. Only these copies pay for the test.
const char* kFadingFSMain = R"(
flat in vec4 vColor;
flat in vec2 vFade; // where the fade starts and where nothing is left
uniform vec3 uViewDir;
uniform int uFadeBlend;
const int kPattern[16] = int[16](0, 8, 2, 10, 12, 4, 14, 6, 3, 11, 1, 9, 15, 7, 13, 5);
void main() {
    float shown = clamp((-dot(vToCam, uViewDir) - vFade.y) / (vFade.x - vFade.y), 0.0, 1.0);
    vec4 color = vColor;
    if (uFadeBlend == 1) {
        color.a *= shown;
    } else {
        ivec2 p = ivec2(gl_FragCoord.xy) & 3;
        if (shown * 16.0 <= float(kPattern[p.y * 4 + p.x])) discard;
    }
    fragColor = Shade(color);
})";

// A vertex stage with NEAR_FADE defined right after its version line.
std::string WithNearFade(const char* source) {
    // The define goes in after the first line of the source, which for kInstancedVS is the aPos
    // declaration and so still ahead of the first #ifdef. In a source with no line break, find
    // gives npos, npos + 1 wraps to 0, and the define would go in front.
    std::string s(source);
    return s.insert(s.find('\n') + 1, "#define NEAR_FADE\n");
}

// Positions are pixels with the origin at the bottom-left, scaled to clip space by the screen
// size: on a screen 800 wide, x = 200 becomes 200 / 800 * 2 - 1 = -0.5.
const char* kUiVS = R"(layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUV;
out vec4 vColor;
void main() {
    vUV = aUV;
    vColor = aColor;
    gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
})";

// The mode values are chosen in DrawUiBatch. Mode 2 reads the red channel as alpha because
// TextureFor uploads one-channel textures as GL_R8, so the glyph's colour comes from the vertex
// alone.
const char* kUiFS = R"(in vec2 vUV;
in vec4 vColor;
uniform sampler2D uTex;
uniform int uMode; // 0 plain colour, 1 RGBA texture, 2 alpha-only texture (glyphs)
out vec4 fragColor;
void main() {
    vec4 t = vec4(1.0);
    if (uMode == 1) t = texture(uTex, vUV);
    else if (uMode == 2) t = vec4(1.0, 1.0, 1.0, texture(uTex, vUV).r);
    fragColor = vColor * t;
})";

// The corners arrive already spread out in world space by DrawBillboards; aCorner is only passed
// on so the fragment stage knows how far it is from the centre.
const char* kBillboardVS = R"(layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aCorner;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vCorner;
out vec4 vColor;
void main() {
    vCorner = aCorner;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPos, 1.0);
})";

// Cuts a soft disc out of the quad: full alpha up to 0.55 of the radius, then a smooth fall to
// nothing at 1. The quad's corners lie at a length of about 1.41 and are discarded.
const char* kBillboardFS = R"(in vec2 vCorner;
in vec4 vColor;
out vec4 fragColor;
void main() {
    float a = 1.0 - smoothstep(0.55, 1.0, length(vCorner));
    if (a <= 0.0) discard;
    fragColor = vec4(vColor.rgb, vColor.a * a);
})";

// Plain floats without padding, which SameBytes relies on when it compares vertices as raw bytes.
// The attribute offsets in Create follow the field order.
struct UiVertex {
    float x, y, u, v, r, g, b, a;
};

// cx and cy run from -1 to 1 across the quad and become aCorner in kBillboardVS.
struct BillboardVertex {
    float x, y, z, cx, cy, r, g, b, a;
};

// GL objects of one mesh; count is the number of indices, not of triangles.
struct MeshBuffers {
    GLuint vao = 0, vbo = 0, ebo = 0;
    GLuint instancedVao = 0; // the same buffers plus the per-instance attributes
    GLsizei count = 0;
};

// An id of 0 means no GL texture has been made yet. version is the Texture2D version last
// uploaded, and idleFrames counts the EndFrame calls since the last draw.
struct CachedTexture {
    GLuint id = 0;
    uint64_t version = 0;
    int idleFrames = 0;
};

// A texture not drawn for this many frames is freed (its Texture2D may be gone).
constexpr int kTextureIdleFrames = 120;

// Every stage starts with its flavour's prelude (GLSL version and, on ES, precisions).
GLuint Compile(GLenum type, const char* src, std::string* error) {
    GLuint s = glCreateShader(type);
    // GL joins the two strings into one source, so the version line comes first, as GLSL demands.
    const char* parts[] = {kGLFlavour.shaderPrelude, src};
    glShaderSource(s, 2, parts, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        if (error) *error = std::string("shader: ") + log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

GLuint Link(const char* vs, const char* fs, std::string* error) {
    GLuint v = Compile(GL_VERTEX_SHADER, vs, error);
    // The fragment stage is compiled only when the vertex stage succeeded, so error keeps the
    // message of the first failure and is not overwritten.
    GLuint f = v ? Compile(GL_FRAGMENT_SHADER, fs, error) : 0;
    if (!f) {
        if (v) glDeleteShader(v);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // Deleting an attached shader only marks it; GL releases it together with the program, so
    // nothing else has to remember the two stages.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        if (error) *error = std::string("shader link: ") + log;
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

// Records the attribute in the bound vertex array and ties it to whatever GL_ARRAY_BUFFER is bound
// at this moment, so both must be bound first. The offset is in bytes.
void Attrib(GLuint index, GLint size, GLsizei stride, size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
}

// See-through draws blend over what is behind them and leave the depth buffer as it was.
void BeginBlend() {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
}

// The depth mask has to come back on, or later opaque draws would leave no depth behind.
void EndBlend() {
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

// Whether `now` holds byte for byte what was sent to a buffer last time (then it is not sent again).
template <class T>
bool SameBytes(const std::vector<T>& now, const std::vector<T>& sent) {
    // Sizes are compared first, so memcmp stays within both vectors; two empty lists count as
    // equal without touching their data pointers. T must have no padding, whose bytes could differ
    // between equal values.
    return now.size() == sent.size() &&
           (now.empty() || std::memcmp(now.data(), sent.data(), now.size() * sizeof(T)) == 0);
}

} // namespace

// State shared by the backend's calls. The sent vectors must mirror the GPU buffers exactly: code
// that writes a buffer without updating its mirror would make a later upload be skipped by
// mistake.
struct GLBackend::Impl {
    GLuint meshProgram = 0, instancedProgram = 0, fadingProgram = 0, uiProgram = 0, billboardProgram = 0;
    GLuint uiVao = 0, uiVbo = 0, bbVao = 0, bbVbo = 0, instanceVbo = 0;
    std::vector<MeshInstance> sentInstances; // what instanceVbo holds
    std::vector<UiVertex> sentUi;            // what uiVbo holds
    std::vector<UiVertex> uiVerts;           // this frame's, kept to reuse the memory
    size_t instanceCapacity = 0;             // instances instanceVbo has room for
    int drawCalls = 0;
    // Counts the flushes DrawInstances made this frame.
    int handOvers = 0;
    int trianglesSinceHandOver = 0;
    // Keyed by the mesh's address and kept until the backend is destroyed. A mesh is uploaded
    // once, so later changes to its vertices do not reach the GPU.
    std::map<const Mesh*, MeshBuffers> meshes;
    std::unordered_map<uint64_t, CachedTexture> textures;
    int width = 1, height = 1;
    // Set by SetCamera and kept for DrawBillboards, whose program SetCamera does not touch.
    Matrix4 viewProj{1.0f};
    std::map<std::pair<GLuint, std::string>, GLint> uniforms; // looked up once, not per draw

    GLint U(GLuint program, const char* name) {
        auto key = std::make_pair(program, std::string(name));
        auto it = uniforms.find(key);
        if (it != uniforms.end()) return it->second;
        // A name the program does not use gives -1, which is cached like any other location; GL
        // ignores uniform calls on -1.
        return uniforms[key] = glGetUniformLocation(program, name);
    }

    // Returns the mesh's buffers, uploading them on first use with position and normal
    // interleaved, six floats a vertex. A first use leaves no vertex array bound, so callers bind
    // theirs after this call. The reference stays valid as other meshes are added, since a
    // std::map does not move its entries.
    const MeshBuffers& BuffersFor(const Mesh& m) {
        auto it = meshes.find(&m);
        if (it != meshes.end()) return it->second;
        MeshBuffers b;
        std::vector<float> data;
        data.reserve(m.vertices.size() * 6);
        for (size_t i = 0; i < m.vertices.size(); ++i) {
            // Each vertex needs a normal at the same index: normals must be at least as long as
            // vertices.
            const Vector3 &p = m.vertices[i], &n = m.normals[i];
            data.insert(data.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
        }
        glGenVertexArrays(1, &b.vao);
        glBindVertexArray(b.vao);
        glGenBuffers(1, &b.vbo);
        glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
        glGenBuffers(1, &b.ebo);
        // The index buffer binding belongs to the bound vertex array, so it is made while b.vao is
        // bound and again for instancedVao below.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.ebo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(m.triangles.size() * sizeof(uint32_t)),
                     m.triangles.data(), GL_STATIC_DRAW);
        Attrib(0, 3, 6 * sizeof(float), 0);
        Attrib(1, 3, 6 * sizeof(float), 3 * sizeof(float));
        b.count = GLsizei(m.triangles.size());
        glGenVertexArrays(1, &b.instancedVao);
        glBindVertexArray(b.instancedVao);
        glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.ebo);
        Attrib(0, 3, 6 * sizeof(float), 0);
        Attrib(1, 3, 6 * sizeof(float), 3 * sizeof(float));
        // A mat4 attribute takes four locations, so aModel fills 2 to 5 and aColor 6. A divisor of
        // 1 moves them on once per copy instead of once per vertex. Their pointers are left to
        // DrawInstances, because they depend on where the range starts.
        for (GLuint a = 2; a <= 6; ++a) {
            glEnableVertexAttribArray(a);
            glVertexAttribDivisor(a, 1);
        }
        glBindVertexArray(0);
        return meshes[&m] = b;
    }

    // Gives the GL texture for t, uploading it when it is new or its version has changed, and
    // resets its idle count so EndFrame keeps it. Keying by serial rather than by address keeps
    // the entry apart from the Texture2D's lifetime. On an upload the texture is left bound.
    GLuint TextureFor(const Texture2D& t) {
        CachedTexture& c = textures[t.serial()];
        c.idleFrames = 0;
        if (c.id && c.version == t.version) return c.id;
        if (!c.id) glGenTextures(1, &c.id);
        glBindTexture(GL_TEXTURE_2D, c.id);
        // Rows are tightly packed. With GL's default alignment of 4, a one-channel texture 5
        // pixels wide would be read as 8 bytes a row and come out skewed.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        GLenum format = t.channels() == 1 ? GL_RED : GL_RGBA;
        GLint internal = t.channels() == 1 ? GL_R8 : GL_RGBA8;
        glTexImage2D(GL_TEXTURE_2D, 0, internal, t.width(), t.height(), 0, format, GL_UNSIGNED_BYTE,
                     t.pixels.data());
        // Sprites are often drawn smaller than their pixels: mipmaps keep them smooth. Glyphs
        // are rasterised at the size they are drawn and need none.
        const bool mipmapped = t.channels() == 4;
        if (mipmapped) glGenerateMipmap(GL_TEXTURE_2D);
        // GL's default minifying filter expects mipmaps, so a texture without them must be given a
        // plain filter or it would be incomplete and not sample properly.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmapped ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        c.version = t.version;
        return c.id;
    }

    // Draws count vertices starting at first from the buffer DrawUI has bound and filled; it also
    // expects uiProgram in use. Without a texture the mode stays 0 and the quad shows its plain
    // colour.
    void DrawUiBatch(const Texture2D* tex, size_t first, size_t count) {
        if (count == 0) return;
        int mode = 0;
        if (tex) {
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, TextureFor(*tex));
            mode = tex->channels() == 1 ? 2 : 1;
        }
        glUniform1i(U(uiProgram, "uMode"), mode);
        glDrawArrays(GL_TRIANGLES, GLint(first), GLsizei(count));
        ++drawCalls;
    }

    // The UI's vertices go to the GPU only when they changed since the last frame.
    void UploadUi(const std::vector<UiVertex>& verts) {
        const size_t bytes = verts.size() * sizeof(UiVertex);
        if (SameBytes(verts, sentUi)) return;
        // Writes to the bound GL_ARRAY_BUFFER, so the caller must have bound uiVbo. The whole
        // store is replaced, which also covers a change in size.
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(bytes), verts.data(), GL_DYNAMIC_DRAW);
        sentUi = verts;
    }
};

GLBackend::GLBackend() : impl(std::make_unique<Impl>()) {}

// Builds the programs and the buffers that do not depend on any mesh. Returns null when a shader
// fails, with the reason in error if one was passed.
std::unique_ptr<GLBackend> GLBackend::Create(std::string* error) {
    std::unique_ptr<GLBackend> b(new GLBackend());
    Impl& i = *b->impl;
    i.meshProgram = Link(kMeshVS, (std::string(kMeshShading) + kMeshFSMain).c_str(), error);
    i.instancedProgram = i.meshProgram ? Link(kInstancedVS, (std::string(kMeshShading) + kInstancedFSMain).c_str(), error) : 0;
    i.fadingProgram = i.instancedProgram ? Link(WithNearFade(kInstancedVS).c_str(),
                                                (std::string(kMeshShading) + kFadingFSMain).c_str(), error)
                                         : 0;
    i.uiProgram = i.fadingProgram ? Link(kUiVS, kUiFS, error) : 0;
    i.billboardProgram = i.uiProgram ? Link(kBillboardVS, kBillboardFS, error) : 0;
    // Each link runs only if the one before it succeeded, so a failure anywhere leaves this last
    // program at 0 and one test covers them all. The programs already made are deleted by the
    // destructor as b goes out of scope.
    if (!i.billboardProgram) return nullptr;
    glGenVertexArrays(1, &i.uiVao);
    glBindVertexArray(i.uiVao);
    glGenBuffers(1, &i.uiVbo);
    glBindBuffer(GL_ARRAY_BUFFER, i.uiVbo);
    Attrib(0, 2, sizeof(UiVertex), offsetof(UiVertex, x));
    Attrib(1, 2, sizeof(UiVertex), offsetof(UiVertex, u));
    Attrib(2, 4, sizeof(UiVertex), offsetof(UiVertex, r));
    glGenVertexArrays(1, &i.bbVao);
    glBindVertexArray(i.bbVao);
    glGenBuffers(1, &i.bbVbo);
    glBindBuffer(GL_ARRAY_BUFFER, i.bbVbo);
    Attrib(0, 3, sizeof(BillboardVertex), offsetof(BillboardVertex, x));
    Attrib(1, 2, sizeof(BillboardVertex), offsetof(BillboardVertex, cx));
    Attrib(2, 4, sizeof(BillboardVertex), offsetof(BillboardVertex, r));
    // Only the name is made here; SetInstances allocates the storage when there are instances to
    // hold.
    glGenBuffers(1, &i.instanceVbo);
    glBindVertexArray(0);
    return b;
}

// Also runs on a half-built backend from a failed Create: GL ignores the name 0 in these delete
// calls.
GLBackend::~GLBackend() {
    Impl& i = *impl;
    for (auto& [_, m] : i.meshes) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ebo);
        glDeleteVertexArrays(1, &m.instancedVao);
    }
    for (auto& [_, t] : i.textures)
        glDeleteTextures(1, &t.id);
    glDeleteVertexArrays(1, &i.uiVao);
    glDeleteBuffers(1, &i.uiVbo);
    glDeleteVertexArrays(1, &i.bbVao);
    glDeleteBuffers(1, &i.bbVbo);
    glDeleteBuffers(1, &i.instanceVbo);
    glDeleteProgram(i.meshProgram);
    glDeleteProgram(i.instancedProgram);
    glDeleteProgram(i.fadingProgram);
    glDeleteProgram(i.uiProgram);
    glDeleteProgram(i.billboardProgram);
}

// Starts a frame at the given output size, raising a size of zero or less to 1 so the UI shader
// never divides by zero. DrawUI and ReadPixels use the size stored here, and the per-frame
// counters start again.
void GLBackend::BeginFrame(int width, int height) {
    impl->width = width > 0 ? width : 1;
    impl->height = height > 0 ? height : 1;
    glViewport(0, 0, impl->width, impl->height);
    glDepthMask(GL_TRUE);
    impl->drawCalls = 0;
    impl->handOvers = 0;
    impl->trianglesSinceHandOver = 0;
}

int GLBackend::DrawCalls() const {
    return impl->drawCalls;
}

int GLBackend::HandOvers() const {
    return impl->handOvers;
}

// A null color leaves the picture as it is, and with depth false as well nothing is cleared.
void GLBackend::Clear(const Color* color, bool depth) {
    GLbitfield bits = depth ? GL_DEPTH_BUFFER_BIT : 0;
    if (color) {
        glClearColor(color->r, color->g, color->b, 1);
        bits |= GL_COLOR_BUFFER_BIT;
    }
    // glClear obeys the depth mask, so with writes off the depth buffer would keep its old values.
    glDepthMask(GL_TRUE);
    if (bits) glClear(bits);
}

// Sets up the view for the draws that follow, until the next call. The light's direction must not
// be zero, since it is normalised here; it points the way the light travels, and the shader
// negates it.
void GLBackend::SetCamera(const Matrix4& view, const Matrix4& projection, const Vector3& camPos,
                          const SceneLighting& l) {
    Impl& i = *impl;
    i.viewProj = projection * view;
    const Vector3 dir = glm::normalize(l.direction);
    // The mesh programs light the same way.
    for (GLuint program : {i.meshProgram, i.instancedProgram, i.fadingProgram}) {
        // Uniforms belong to the program in use, so each program needs its own copy of the same
        // values.
        glUseProgram(program);
        glUniformMatrix4fv(i.U(program, "uViewProj"), 1, GL_FALSE, glm::value_ptr(i.viewProj));
        glUniform3f(i.U(program, "uLightDir"), dir.x, dir.y, dir.z);
        glUniform3f(i.U(program, "uLightColor"), l.color.r * l.intensity, l.color.g * l.intensity,
                    l.color.b * l.intensity);
        glUniform3f(i.U(program, "uAmbient"), l.ambient.r, l.ambient.g, l.ambient.b);
        // Fog in kMeshShading starts at 60 units: at 120 a pixel takes (120 - 60) / 240 = 0.25 of
        // this colour, and from 204 on the share stays at 0.6.
        glUniform3f(i.U(program, "uFog"), l.fog.r, l.fog.g, l.fog.b);
        glUniform3f(i.U(program, "uCamPos"), camPos.x, camPos.y, camPos.z);
    }
    // The engine's frame is left-handed: outward faces wind clockwise on screen.
    glEnable(GL_DEPTH_TEST);
    // Lets a surface at exactly the depth already stored draw over it.
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
}

// Gives the fading program the direction along which it measures distance; it should have unit
// length, or the distances would be scaled. For a zone from 2 to 1, a pixel 1.5 ahead has shown =
// (1.5 - 1) / (2 - 1) = 0.5. Opaque copies then compare 0.5 * 16 = 8 with the pattern and keep the
// values 0 to 7, half of the pixels.
void GLBackend::SetNearFade(const Vector3& viewDirection) {
    Impl& i = *impl;
    glUseProgram(i.fadingProgram);
    glUniform3f(i.U(i.fadingProgram, "uViewDir"), viewDirection.x, viewDirection.y, viewDirection.z);
}

void GLBackend::DrawMesh(const Mesh& mesh, const Matrix4& model, const Color& color) {
    Impl& i = *impl;
    const MeshBuffers& b = i.BuffersFor(mesh);
    glUseProgram(i.meshProgram);
    // The inverse transpose keeps normals perpendicular to the surface under uneven scale; the
    // model's 3x3 part must be invertible.
    glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(model)));
    glUniformMatrix4fv(i.U(i.meshProgram, "uModel"), 1, GL_FALSE, glm::value_ptr(model));
    glUniformMatrix3fv(i.U(i.meshProgram, "uNormalMatrix"), 1, GL_FALSE, glm::value_ptr(normal));
    glUniform4f(i.U(i.meshProgram, "uColor"), color.r, color.g, color.b, color.a);
    // Alpha below 1 selects blending. Such a mesh is still hidden by nearer things but writes no
    // depth, so see-through meshes show correctly only when drawn after what lies behind them.
    bool blended = color.a < 1;
    if (blended) BeginBlend();
    glBindVertexArray(b.vao);
    glDrawElements(GL_TRIANGLES, b.count, GL_UNSIGNED_INT, nullptr);
    ++i.drawCalls;
    if (blended) EndBlend();
}

// Makes these the instances later DrawInstances calls take ranges from, replacing the earlier
// list. An unchanged list costs only the comparison.
void GLBackend::SetInstances(const std::vector<MeshInstance>& instances) {
    Impl& i = *impl;
    const size_t bytes = instances.size() * sizeof(MeshInstance);
    if (SameBytes(instances, i.sentInstances)) return;
    glBindBuffer(GL_ARRAY_BUFFER, i.instanceVbo);
    if (instances.size() > i.instanceCapacity) {
        // At least doubling keeps a slowly growing list from reallocating each time: with room for
        // 100, a list of 101 makes room for 200, while one of 500 gets exactly 500.
        i.instanceCapacity = std::max(instances.size(), i.instanceCapacity * 2);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(i.instanceCapacity * sizeof(MeshInstance)), nullptr,
                     GL_DYNAMIC_DRAW);
    }
    // Only the used front part is written; what lies beyond it in the buffer is left over and must
    // not be drawn.
    if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), instances.data());
    i.sentInstances = instances;
}

// Draws count copies of mesh, beginning at entry first of the last SetInstances list; the range
// must lie within that list. With fading, each copy's model carries its fade start in [0][3] and
// its end in [1][3], which the shader reads and zeroes. Without fading both must already be 0,
// because the plain vertex stage uses the matrix as it is.
void GLBackend::DrawInstances(const Mesh& mesh, size_t first, size_t count, bool blended, bool fading) {
    if (count == 0) return;
    Impl& i = *impl;
    const MeshBuffers& b = i.BuffersFor(mesh);
    glUseProgram(fading ? i.fadingProgram : i.instancedProgram);
    if (fading) glUniform1i(i.U(i.fadingProgram, "uFadeBlend"), blended ? 1 : 0);
    glBindVertexArray(b.instancedVao);
    glBindBuffer(GL_ARRAY_BUFFER, i.instanceVbo);
    // The draw call has no parameter for a first instance, so the attribute pointers are moved
    // instead: first = 3 starts reading three whole MeshInstance records into the buffer.
    const size_t base = first * sizeof(MeshInstance);
    constexpr GLsizei kStride = sizeof(MeshInstance);
    for (GLuint c = 0; c < 4; ++c)
        glVertexAttribPointer(2 + c, 4, GL_FLOAT, GL_FALSE, kStride,
                              reinterpret_cast<const void*>(base + offsetof(MeshInstance, model) + c * sizeof(Vector4)));
    glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, kStride,
                          reinterpret_cast<const void*>(base + offsetof(MeshInstance, color)));
    if (blended) BeginBlend();
    glDrawElementsInstanced(GL_TRIANGLES, b.count, GL_UNSIGNED_INT, nullptr, GLsizei(count));
    ++i.drawCalls;
    if (blended) EndBlend();
    // Indices make triangles by threes: 36 indices drawn 50 times add 36 / 3 * 50 = 600.
    i.trianglesSinceHandOver += int(size_t(b.count) / 3 * count);
    if (i.trianglesSinceHandOver >= kTrianglesPerHandOver) {
        // Pushes the queued commands on to be executed without waiting for them to finish, then
        // the count starts over.
        glFlush();
        ++i.handOvers;
        i.trianglesSinceHandOver = 0;
    }
}

// Expands each billboard into two triangles facing the camera. right and up should be the camera's
// unit axes in world space, and SetCamera must have run for the view and the depth test. The
// sprites are blended in list order, unsorted.
void GLBackend::DrawBillboards(const std::vector<Billboard>& bbs, const Vector3& right, const Vector3& up) {
    if (bbs.empty()) return;
    Impl& i = *impl;
    std::vector<BillboardVertex> v;
    v.reserve(bbs.size() * 6);
    const Vector2 corners[6] = {{-1, -1}, {-1, 1}, {1, 1}, {-1, -1}, {1, 1}, {1, -1}};
    for (const Billboard& b : bbs) {
        for (const Vector2& c : corners) {
            // Corners are one unit from the centre on each axis, so half the size gives the full
            // width: size 0.1 reaches 0.05 to either side.
            Vector3 p = b.position + (right * c.x + up * c.y) * (b.size * 0.5f);
            v.push_back({p.x, p.y, p.z, c.x, c.y, b.color.r, b.color.g, b.color.b, b.color.a});
        }
    }
    glUseProgram(i.billboardProgram);
    glUniformMatrix4fv(i.U(i.billboardProgram, "uViewProj"), 1, GL_FALSE, glm::value_ptr(i.viewProj));
    BeginBlend();
    // Culling stays off after this call until SetCamera turns it on again.
    glDisable(GL_CULL_FACE);
    glBindVertexArray(i.bbVao);
    glBindBuffer(GL_ARRAY_BUFFER, i.bbVbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(v.size() * sizeof(BillboardVertex)), v.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(v.size()));
    ++i.drawCalls;
    EndBlend();
}

// Draws the quads over the picture in list order, later ones on top, with no depth test. Depth
// testing is turned back on at the end, but culling is left off until the next SetCamera.
void GLBackend::DrawUI(const UIQuadList& quads) {
    if (quads.empty()) return;
    Impl& i = *impl;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha gets its own factors so an opaque target stays opaque: drawing 0.5 over 1 gives 0.5 +
    // 1 * 0.5 = 1, where the colour factors would give 0.25 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(i.uiProgram);
    glUniform2f(i.U(i.uiProgram, "uScreen"), float(i.width), float(i.height));
    glUniform1i(i.U(i.uiProgram, "uTex"), 0);
    glBindVertexArray(i.uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, i.uiVbo);
    // One batch per run of quads with the same texture, in list order.
    struct Batch {
        const Texture2D* texture;
        size_t first, count;
    };
    std::vector<Batch> batches;
    std::vector<UiVertex>& verts = i.uiVerts;
    verts.clear();
    verts.reserve(quads.size() * 6);
    for (const UIQuad& q : quads) {
        // Only neighbours are merged, because regrouping would change what covers what: textures
        // A, A, B, A make three batches. Untextured quads form runs of their own under a null
        // texture.
        if (batches.empty() || batches.back().texture != q.texture) batches.push_back({q.texture, verts.size(), 0});
        const Color& c = q.color;
        // Texture coordinates in corner order: corners 0 and 3 take uvMax.y, 1 and 2 take uvMin.y.
        // The corners must therefore go around the quad in that order, which the two triangles
        // sharing the diagonal from 0 to 2 also need.
        const Vector2 uv[4] = {
            {q.uvMin.x, q.uvMax.y}, {q.uvMin.x, q.uvMin.y}, {q.uvMax.x, q.uvMin.y}, {q.uvMax.x, q.uvMax.y}};
        for (int k : {0, 1, 2, 0, 2, 3})
            verts.push_back({q.corners[k].x, q.corners[k].y, uv[k].x, uv[k].y, c.r, c.g, c.b, c.a});
        batches.back().count += 6;
    }
    // All vertices go up together before the first batch, since the batches only index into this
    // one buffer.
    i.UploadUi(verts);
    for (const Batch& b : batches)
        i.DrawUiBatch(b.texture, b.first, b.count);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
}

// Reads the back buffer at the size given to BeginFrame as RGBA bytes, so call it after drawing
// and before the buffers are swapped. out is resized to fit.
void GLBackend::ReadPixels(std::vector<uint8_t>& out) const {
    const int w = impl->width, h = impl->height;
    std::vector<uint8_t> raw(size_t(w) * h * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    out.resize(raw.size());
    const size_t row = size_t(w) * 4;
    // GL returns the bottom row first; copying row h - 1 - y into row y puts the top row first in
    // out.
    for (int y = 0; y < h; ++y)
        std::memcpy(out.data() + size_t(y) * row, raw.data() + size_t(h - 1 - y) * row, row);
}

// Call once per frame after drawing, as idle time is counted in these calls. A texture drawn this
// frame goes from 0 to 1 here, so it is freed at the end of the 120th frame in a row without it,
// when the count reaches 121. Drawn again later, it is simply uploaded anew.
void GLBackend::EndFrame() {
    for (auto it = impl->textures.begin(); it != impl->textures.end();) {
        if (++it->second.idleFrames > kTextureIdleFrames) {
            glDeleteTextures(1, &it->second.id);
            // erase hands back the next entry, so the loop advances by itself only in the other
            // branch.
            it = impl->textures.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace engine
