/*
 * Turns a JSON document of item looks into a map by item id and answers lookups from it. The
 * registered loader runs Parse and wraps the result in an asset; Load copies that asset's map into
 * the table, and the first lookup triggers Load by itself. RegisterKind has to run before that
 * first lookup, or the loader does not know the document's kind. Errors inside one item are raised
 * as exceptions and end at Parse, which drops that item and goes on.
 */
#include "game/tables/ItemLookTable.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/FieldReader.h"
#include "engine/log/Log.h"
#include "game/tables/GameText.h"

#include <nlohmann/json.hpp>

namespace game {
namespace {

// The parsed looks, as the asset loader caches them.
class ItemLookAsset : public engine::Asset {
public:
    std::map<int32_t, ItemLook> looks;
};

// A missing field gives an empty map, which later reads as "no text". Fail leaves by exception, so
// the loop runs only on an object.
LocalText ReadText(engine::FieldReader& r, const char* key) {
    LocalText out;
    const nlohmann::json* node = r.Raw(key);
    if (!node) return out;
    if (!node->is_object()) r.Fail(std::string("field \"") + key + "\" must be an object of texts by language");
    for (const auto& [lang, text] : node->items()) {
        if (!text.is_string()) r.Fail(std::string("field \"") + key + "." + lang + "\" must be a text");
        out[lang] = text.get<std::string>();
    }
    return out;
}

ShotLook ReadShot(const nlohmann::json& node, const std::string& code) {
    engine::FieldReader r(node, nullptr);
    ShotLook shot;
    if (!r.Read("ball", shot.ball)) r.Fail("shot \"" + code + "\" needs \"ball\"");
    // The ball colour is set as the balloon's before the optional read, so a shot that names only
    // "ball" gets balloons of the same colour.
    shot.balloon = shot.ball;
    r.Read("balloon", shot.balloon);
    r.CheckAllRead();
    return shot;
}

// The position in `names` is cast straight to the enum, so the names must stand in the order of
// the enum's values: "Dotted" at index 2 becomes BalloonPattern::Dotted. A missing field gives the
// value 0, Round or Plain.
template <class E, size_t N>
E ReadChoice(engine::FieldReader& r, const char* key, const std::array<const char*, N>& names) {
    std::string value;
    if (!r.Read(key, value)) return E{};
    for (size_t i = 0; i < N; ++i)
        if (value == names[i]) return static_cast<E>(i);
    r.Fail(std::string("field \"") + key + "\" has no value \"" + value + "\"");
}

ItemLook ReadLook(const nlohmann::json& node) {
    engine::FieldReader r(node, nullptr);
    ItemLook look;
    if (!r.Read("ItemId", look.itemId)) r.Fail("an item needs \"ItemId\"");
    look.name = ReadText(r, "name");
    look.desc = ReadText(r, "desc");
    if (const nlohmann::json* shots = r.Raw("shots")) {
        if (!shots->is_object()) r.Fail("field \"shots\" must be an object by colour code");
        for (const auto& [code, shot] : shots->items()) {
            const int slot = ItemLook::SlotOf(code);
            if (slot < 0) r.Fail("shots: no colour code \"" + code + "\" (Red, Blu, Yel)");
            look.shots[static_cast<size_t>(slot)] = ReadShot(shot, code);
        }
    }
    look.shape = ReadChoice<BalloonShape>(r, "shape", std::array<const char*, 3>{"Round", "Long", "Box"});
    look.pattern =
        ReadChoice<BalloonPattern>(r, "pattern", std::array<const char*, 3>{"Plain", "Striped", "Dotted"});
    r.Read("patternColor", look.patternColor);
    // One variable serves both reads; each optional is set only when its own field was present, so
    // the body's colour cannot slip into the accent.
    engine::Color colour;
    if (r.Read("gunBody", colour)) look.gunBody = colour;
    if (r.Read("gunAccent", colour)) look.gunAccent = colour;
    // Stays after the last read, so that each field this function knows has been asked for by
    // then.
    r.CheckAllRead();
    return look;
}

} // namespace

std::map<int32_t, ItemLook> ItemLookTable::Parse(const nlohmann::json& doc, const std::string& file) {
    std::map<int32_t, ItemLook> out;
    const auto items = doc.find("items");
    if (items == doc.end() || !items->is_array()) {
        engine::Log::Error(file + ": an item look file needs an \"items\" list");
        return out;
    }
    for (size_t i = 0; i < items->size(); ++i) {
        // The try block covers a single item, so one bad entry costs only its own look.
        try {
            ItemLook look = ReadLook((*items)[i]);
            const int32_t id = look.itemId;
            // emplace keeps what is already there: of two entries with ItemId 3 the first stays
            // and the second is logged and dropped. The id was copied beforehand because `look` is
            // moved from here.
            if (!out.emplace(id, std::move(look)).second)
                engine::Log::Error(file + ": item " + std::to_string(id) + " has a second look, left out");
        } catch (const std::exception& e) {
            engine::Log::Error(file + ": items[" + std::to_string(i) + "]: " + e.what() + "; look left out");
        }
    }
    return out;
}

void ItemLookTable::RegisterKind() {
    engine::AssetDatabase::RegisterJsonKind(
        "itemlooks", [](const nlohmann::json& doc, const std::filesystem::path& file) -> std::shared_ptr<engine::Asset> {
            auto asset = std::make_shared<ItemLookAsset>();
            asset->looks = Parse(doc, file.string());
            return asset;
        });
}

void ItemLookTable::Load() {
    // Set before the attempt, so a missing file is reported once and not again on each lookup;
    // only another call of Load tries again.
    loaded = true;
    auto asset = engine::Resources::Load<ItemLookAsset>(kPath);
    if (!asset) {
        engine::Log::Error(std::string("Failed to load the item looks from ") + kPath);
        looks.clear();
        return;
    }
    looks = asset->looks;
}

// Lookups are const, yet the first one has to fill the table, hence the cast.
const std::map<int32_t, ItemLook>& ItemLookTable::Looks() const {
    if (!loaded) const_cast<ItemLookTable*>(this)->Load();
    return looks;
}

// The pointer leads into `looks`, so it must not be kept across another Load.
const ItemLook* ItemLookTable::Get(int32_t itemId) const {
    const auto& all = Looks();
    const auto it = all.find(itemId);
    return it == all.end() ? nullptr : &it->second;
}

std::string ItemLookTable::NameOf(int32_t itemId) const {
    const ItemLook* look = Get(itemId);
    // An item without a look and a look without a usable name both end as an empty string, and so
    // share the fallback text with the id.
    std::string name = look ? GameText::Pick(look->name) : "";
    return name.empty() ? GameText::Format("item.unnamed", std::to_string(itemId)) : name;
}

std::string ItemLookTable::DescOf(int32_t itemId) const {
    const ItemLook* look = Get(itemId);
    return look ? GameText::Pick(look->desc) : "";
}

} // namespace game
