/*
 * Passes typed reads and writes straight to the key-value store of the current core context, which
 * is looked up on each call, so no value or store reference is kept here. Only a write group does
 * more, pairing the store's outcome with the managers' copies.
 */
#include "game/core/LocalSave.h"

#include "engine/core/CoreContext.h"
#include "engine/store/KeyValueStore.h"
#include "game/core/StoreMirror.h"

namespace game {
namespace {
engine::KeyValueStore& Store() {
    return engine::CoreContext::Current().Store();
}
} // namespace

int LocalSave::GetInt(std::string_view key, int def) {
    return Store().GetInt(key, def);
}
void LocalSave::SetInt(std::string_view key, int value) {
    Store().SetInt(key, value);
}

// Only the outermost group captures the managers: a nested one joins it, and its writes
// stand or fall with it.
bool LocalSave::Transaction(std::string_view what, const std::function<void()>& writes) {
    if (Store().InTransaction()) return Store().Transaction(what, writes);
    // Must come before the writes run, or the copies could already hold new values.
    const std::vector<StoreMirror::Restore> before = StoreMirror::TakeAll();
    bool kept = false;
    try {
        kept = Store().Transaction(what, writes);
    } catch (...) {
        // The copies are put back before the exception goes on to the caller.
        StoreMirror::RestoreAll(before);
        throw;
    }
    if (!kept) StoreMirror::RestoreAll(before);
    return kept;
}

bool LocalSave::GetBool(std::string_view key, bool def) {
    // A stored 2 reads as false even when `def` is true; passing `def` as 1 or 0 lets a missing
    // key return it.
    return Store().GetInt(key, def ? 1 : 0) == 1;
}
void LocalSave::SetBool(std::string_view key, bool value) {
    Store().SetInt(key, value ? 1 : 0);
}

float LocalSave::GetFloat(std::string_view key, float def) {
    return Store().GetFloat(key, def);
}
void LocalSave::SetFloat(std::string_view key, float value) {
    Store().SetFloat(key, value);
}

std::string LocalSave::GetString(std::string_view key, std::string_view def) {
    return Store().GetString(key, def);
}
void LocalSave::SetString(std::string_view key, std::string_view value) {
    Store().SetString(key, value);
}

bool LocalSave::HasKey(std::string_view key) {
    return Store().HasKey(key);
}
void LocalSave::DeleteAll() {
    Store().DeleteAll();
}

} // namespace game
