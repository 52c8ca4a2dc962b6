// The shop items' looks, read from the content file "refdata/look" (a JSON document of kind
// "itemlooks" beside the shop table). A look with a bad field is left out with an error line
// naming the file and its ItemId; an item without a look keeps the templates' look.
#pragma once

#include "game/core/Singleton.h"
#include "game/tables/ItemLook.h"

#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace game {

class ItemLookTable : public Singleton<ItemLookTable> {
public:
    /// Content path of the looks.
    static constexpr const char* kPath = "refdata/look";

    /// (Re)reads the looks; a missing file leaves none, after an error line. The first
    /// lookup reads them when nothing has yet.
    void Load();
    /// The look of an item, or none.
    const ItemLook* Get(int32_t itemId) const;
    /// The item's display name in the interface language; "Item <id>" without one.
    std::string NameOf(int32_t itemId) const;
    /// The item's description in the interface language; empty without one.
    std::string DescOf(int32_t itemId) const;

    /// Parses a document of kind "itemlooks"; bad items are left out with an error line.
    static std::map<int32_t, ItemLook> Parse(const nlohmann::json& doc, const std::string& file);
    /// Lets the asset loader read documents of kind "itemlooks".
    static void RegisterKind();

    std::map<int32_t, ItemLook> looks;

private:
    const std::map<int32_t, ItemLook>& Looks() const;
    bool loaded = false;
};

} // namespace game
