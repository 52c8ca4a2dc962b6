#include "engine/store/detail/SaveMedium.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// The page's side of the save folder (SaveMedium.js, linked in with the game's script).
EM_JS(void, LiftshotSaveFolderCommitted, (), {
    if (Module.liftshotSaves) Module.liftshotSaves.flush("a commit");
});
#endif

namespace engine::detail {

#ifdef __EMSCRIPTEN__

// The folder SaveMedium.js mounts from IndexedDB; the two must name the same one.
constexpr const char* kBrowserSaveFolder = "/home/web_user/.local/share/liftshot";

const char* SaveMedium::JournalMode() { return "delete"; }

std::optional<std::filesystem::path> SaveMedium::FixedFolder() { return std::filesystem::path(kBrowserSaveFolder); }

void SaveMedium::Committed() { LiftshotSaveFolderCommitted(); }

#else

const char* SaveMedium::JournalMode() { return "wal"; }

std::optional<std::filesystem::path> SaveMedium::FixedFolder() { return std::nullopt; }

void SaveMedium::Committed() {}

#endif

} // namespace engine::detail
