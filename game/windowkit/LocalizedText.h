// Puts the interface-language text of a key into the label on the same object, and again
// whenever the language changes, so a window's fixed captions ("Shop", "Resume") follow the
// language switch. Labels that code fills (a score, a caption that picks an action) carry
// no key: their window writes them.
#pragma once

#include "engine/assets/FieldReader.h"
#include "engine/core/Behaviour.h"

#include <string>

namespace game {

class LocalizedText : public engine::Behaviour {
    ENGINE_COMPONENT(LocalizedText)
public:
    /// Key of the text in "refdata/text".
    std::string key;

    /// Writes the text now.
    void Apply();
    void OnEnable() override { Apply(); }
    void Update() override;

    /// Content field: "key".
    static void ReadFields(LocalizedText& label, engine::FieldReader& reader);

private:
    int shownRevision = -1;
};

} // namespace game
