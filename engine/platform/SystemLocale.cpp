#include "engine/platform/SystemLocale.h"

#include <SDL.h>
#include <cstdlib>
#include <string_view>

namespace engine {

std::string SystemLocale::FromVariables(const std::function<const char*(const char*)>& lookup) {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = lookup(name);
        if (!value || !*value) continue;
        const std::string_view v(value);
        if (v == "C" || v == "POSIX" || v.starts_with("C.")) return ""; // a set variable decides, even "C"
        return std::string(v);
    }
    return "";
}

#ifdef __EMSCRIPTEN__
// The browser's list of preferred languages, first one first, as SDL reads it from the page.
std::string SystemLocale::Current() {
    std::string out;
    if (SDL_Locale* list = SDL_GetPreferredLocales()) {
        if (list[0].language) {
            out = list[0].language;
            if (list[0].country) out += std::string("-") + list[0].country;
        }
        SDL_free(list);
    }
    return out;
}
#else
std::string SystemLocale::Current() {
    return FromVariables([](const char* name) { return std::getenv(name); });
}
#endif

} // namespace engine
