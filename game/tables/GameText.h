// The texts the player reads, per interface language, from the content file "refdata/text"
// (a JSON document of kind "texts": one object of key -> text per language code). English
// is the default language and the fallback of a text another language lacks; a key with no
// text at all reads as itself, so a missing text shows where it belongs. The log keeps its
// own fixed lines whatever the language.
#pragma once

#include "game/core/Singleton.h"
#include "game/tables/ItemLook.h"

#include <map>
#include <string>

namespace game {

class GameText : public Singleton<GameText> {
public:
    static constexpr const char* kPath = "refdata/text";
    static constexpr const char* kDefaultLanguage = "en";

    /// Interface language code; change it through SetLanguage so labels follow.
    std::string language = kDefaultLanguage;
    /// Goes up at every change of language: labels that show a text by key re-read it
    /// when it differs from the one they showed.
    int revision = 0;

    /// Makes `code` the interface language (a code without texts reads as English).
    void SetLanguage(const std::string& code);

    /// (Re)reads the texts; a missing file leaves none, after an error line. The first
    /// lookup reads them when nothing has yet.
    void Load();
    /// Uses these texts (language -> key -> text) instead of reading the file.
    void Use(std::map<std::string, std::map<std::string, std::string>> given) {
        texts = std::move(given);
        loaded = true;
    }

    /// The text of `key` in the interface language (English when it has none; the key
    /// itself when English has none either).
    static std::string Get(const std::string& key);
    /// Get(key) with every "{0}" replaced by `arg0` (and "{1}" by `arg1`).
    static std::string Format(const std::string& key, const std::string& arg0, const std::string& arg1 = "");
    /// The interface language's entry of a per-language text, else its English one, else "".
    static std::string Pick(const LocalText& text);
    /// Every "{0}" of `format` replaced by `value`; nothing else is read as a format.
    static std::string Fill(const std::string& format, const std::string& placeholder, const std::string& value);

    /// Lets the asset loader read documents of kind "texts".
    static void RegisterKind();

    /// language -> key -> text.
    std::map<std::string, std::map<std::string, std::string>> texts;

private:
    bool loaded = false;
};

} // namespace game
