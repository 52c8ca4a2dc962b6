#include "engine/platform/ExecutablePath.h"

#include <SDL.h>

namespace engine {

std::filesystem::path ExecutableDirectory() {
    // The platform layer knows how to ask each system (it needs no initialisation for this).
    if (char* base = SDL_GetBasePath()) {
        std::filesystem::path dir(base);
        SDL_free(base);
        dir = dir.lexically_normal();
        if (!dir.has_filename()) dir = dir.parent_path(); // "/usr/bin/" -> "/usr/bin"
        if (!dir.empty()) return dir;
    }
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : exe.parent_path();
}

} // namespace engine
