// SaveMedium: what the store's file lives on, and so when a committed write is durable.
// On the desktop the file is on disk: SQLite in write-ahead-log mode with synchronous=FULL has
// it there when the commit returns. In a browser the file lives in the page's memory and is
// copied into the browser's IndexedDB (the save folder is mounted from there and loaded from it
// before the game starts, see SaveMedium.js): a write is durable only once that copy is done.
#pragma once

#include <filesystem>
#include <optional>

namespace engine::detail {

class SaveMedium {
public:
    /// The journal mode the store asks SQLite for, as SQLite names it in its answer.
    /// Desktop: "wal". Browser: "delete" (a rollback journal), because the copy to IndexedDB
    /// takes the folder's files as they are between two calls of the game, when no transaction
    /// is open: with a rollback journal the database file alone is then the whole committed
    /// store, so every copy is a consistent database with no checkpoint to run first (a log
    /// would hold the newest commits beside the file, and a copy taken between a commit and
    /// its checkpoint would need both).
    static const char* JournalMode();
    /// The save folder when none is named: none on the desktop (the usual per-user place), the
    /// folder mounted from IndexedDB in a browser.
    static std::optional<std::filesystem::path> FixedFolder();
    /// Called after every commit that reached the store's file (a single write, a group, a
    /// fresh store's first table): in a browser it asks for a copy to IndexedDB. Copies are
    /// one at a time; a commit made while one runs gets another one after it.
    static void Committed();
};

} // namespace engine::detail
