// Content registration of the UI module: its component types and the sprite (.png) and
// font (.ttf) loaders.
#pragma once

namespace engine {
void RegisterUIComponents();
}
