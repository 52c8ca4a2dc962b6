// GLFlavour: which OpenGL the build draws with, decided in this one place. The desktop asks
// for OpenGL 3.3 core; the browser build for OpenGL ES 3.0 (WebGL2). The window's context
// request, the renderer's GL headers and its shader prelude all follow from here; the
// renderer uses only calls that both flavours have.
#pragma once

#if defined(__EMSCRIPTEN__)
#define ENGINE_GL_ES 1
#else
#define ENGINE_GL_ES 0
#endif

namespace engine {

struct GLFlavour {
    int major;
    int minor;
    /// OpenGL ES (true) or desktop core profile (false).
    bool es;
    /// The lines every shader of this flavour starts with: its GLSL version, and on ES the
    /// default precisions (a fragment stage has none for floats of its own).
    const char* shaderPrelude;
    /// How the context is named in messages.
    const char* name;
};

#if ENGINE_GL_ES
inline constexpr GLFlavour kGLFlavour{3, 0, true, "#version 300 es\nprecision highp float;\nprecision highp int;\n",
                                      "OpenGL ES 3.0"};
#else
inline constexpr GLFlavour kGLFlavour{3, 3, false, "#version 330 core\n", "OpenGL 3.3 core"};
#endif

} // namespace engine
