// Content registration of the render module: Camera, MeshRenderer, Light and the
// "material" asset kind.
#pragma once

namespace engine {
void RegisterRenderComponents();
}
