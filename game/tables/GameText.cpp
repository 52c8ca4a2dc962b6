/*
 * Looks up interface texts by key in a table of language, key and text that is filled from a JSON
 * asset. The parser registered by RegisterKind builds the asset, Load copies its table into the
 * singleton, and Get searches that copy, loading it first if nothing has. Get and Pick share the
 * current language, so a language switch needs no reload.
 */
#include "game/tables/GameText.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/log/Log.h"

#include <nlohmann/json.hpp>

namespace game {
namespace {

class GameTextAsset : public engine::Asset {
public:
    std::map<std::string, std::map<std::string, std::string>> texts;
};

std::shared_ptr<engine::Asset> ParseTexts(const nlohmann::json& doc, const std::filesystem::path& file) {
    auto asset = std::make_shared<GameTextAsset>();
    for (const auto& [lang, entries] : doc.items()) {
        // These two top-level entries describe the document and are not languages, so they are
        // passed over without an error line.
        if (lang == "kind" || lang == "note") continue;
        if (!entries.is_object()) {
            engine::Log::Error(file.string() + ": language \"" + lang + "\" must be an object of texts; left out");
            continue;
        }
        for (const auto& [key, text] : entries.items()) {
            // The language's map is created by its first valid text, so a language with none stays
            // absent and lookups fall through to English.
            if (text.is_string())
                asset->texts[lang][key] = text.get<std::string>();
            else
                engine::Log::Error(file.string() + ": " + lang + "." + key + " must be a text; left out");
        }
    }
    return asset;
}

} // namespace

void GameText::RegisterKind() {
    engine::AssetDatabase::RegisterJsonKind("texts", ParseTexts);
}

void GameText::SetLanguage(const std::string& code) {
    if (code == language) return;
    language = code;
    ++revision;
}

void GameText::Load() {
    // Set before the read, so a failed load is not retried, and logged again, at every lookup; a
    // direct call to Load still retries.
    loaded = true;
    auto asset = engine::Resources::Load<GameTextAsset>(kPath);
    if (!asset) {
        engine::Log::Error(std::string("Failed to load the interface texts from ") + kPath);
        texts.clear();
        return;
    }
    texts = asset->texts;
}

std::string GameText::Get(const std::string& key) {
    GameText& self = Instance();
    if (!self.loaded) self.Load();
    for (const std::string& lang : {self.language, std::string(kDefaultLanguage)}) {
        const auto in = self.texts.find(lang);
        if (in == self.texts.end()) continue;
        const auto it = in->second.find(key);
        // A text that is present but empty counts as found and stops the fallback.
        if (it != in->second.end()) return it->second;
    }
    return key;
}

std::string GameText::Fill(const std::string& format, const std::string& placeholder, const std::string& value) {
    std::string out;
    size_t from = 0;
    // The search resumes behind each replaced placeholder in `format`, so inserted values are not
    // scanned again: "{0}/{0}" with "5" gives "5/5". `placeholder` must not be empty, or the
    // search would not advance.
    for (size_t at = format.find(placeholder); at != std::string::npos; at = format.find(placeholder, from)) {
        out.append(format, from, at - from).append(value);
        from = at + placeholder.size();
    }
    return out.append(format, from);
}

std::string GameText::Format(const std::string& key, const std::string& arg0, const std::string& arg1) {
    return Fill(Fill(Get(key), "{0}", arg0), "{1}", arg1);
}

std::string GameText::Pick(const LocalText& text) {
    for (const std::string& lang : {Instance().language, std::string(kDefaultLanguage)}) {
        const auto it = text.find(lang);
        if (it != text.end()) return it->second;
    }
    return "";
}

} // namespace game
