#include "game/windowkit/LocalizedText.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/tables/GameText.h"

namespace game {

void LocalizedText::Apply() {
    shownRevision = GameText::Instance().revision;
    if (key.empty()) return;
    if (auto* label = gameObject()->GetComponent<engine::Text>()) label->text = GameText::Get(key);
}

// A change of language is one number to compare per label and frame.
void LocalizedText::Update() {
    if (shownRevision != GameText::Instance().revision) Apply();
}

void LocalizedText::ReadFields(LocalizedText& label, engine::FieldReader& reader) {
    reader.Read("key", label.key);
}

} // namespace game
