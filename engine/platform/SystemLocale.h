// The language and region the device is set to, the one place the game asks for them: on
// the desktop the POSIX locale variables (LC_ALL, then LC_MESSAGES, then LANG, the first
// that is set and names a language); in the browser the page's preferred languages.
#pragma once

#include <functional>
#include <string>

namespace engine {

class SystemLocale {
public:
    /// The device's locale, as the platform spells it ("zh_CN.UTF-8", "en-US"); empty when
    /// none is set or it names no language ("C", "POSIX").
    static std::string Current();
    /// Current() over the given variable lookup (a missing variable reads as none), so the
    /// order of the variables can be checked without changing the process's environment.
    static std::string FromVariables(const std::function<const char*(const char*)>& lookup);
};

} // namespace engine
