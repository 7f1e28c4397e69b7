#pragma once
#include <filesystem>
#include <functional>
#include <string>

namespace engine::web {

// A folder of the page's in-memory filesystem kept in the browser's IndexedDB
// (emscripten's IDBFS mounted over it). Files are written as on the desktop,
// through the same atomic writer; flush() then copies what changed into the
// database, with every write issued before it returns, so a page that is
// being hidden or closed has handed its saves to the browser by then.
class PersistedFolder {
public:
    // Mounts the folder and loads what the database holds, then calls `ready`
    // on a later turn of the browser's loop: with an empty error when the
    // folder persists, else why it lives in memory only.
    static void mount(const std::filesystem::path& dir, std::function<void(const std::string& error)> ready);
    // Writes the files changed since the last flush, and forgets the removed ones.
    static void flush();
};

} // namespace engine::web
