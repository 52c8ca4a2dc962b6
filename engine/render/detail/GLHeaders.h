// The GL declarations of the build's flavour (engine/platform/GLFlavour.h): the desktop's
// OpenGL with its extension prototypes, or OpenGL ES 3 in the browser.
#pragma once

#include "engine/platform/GLFlavour.h"

#if ENGINE_GL_ES
#include <GLES3/gl3.h>
#else
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>
#endif
