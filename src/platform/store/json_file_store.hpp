// Stores kept as JSON files in one folder: the store NAME lives in FOLDER/NAME.json.
//
// A forced write replaces the file atomically (temporary file, sync, rename, sync of the folder), so
// a crash at any moment leaves the old record or the new one. A file that cannot be read or parsed
// is kept aside as NAME.json.corrupt and the store starts empty. Used by the desktop and headless
// front ends. Must not depend on game code.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/store/store.hpp"

namespace esc {

class JsonFileStoreProvider final : public StoreProvider {
public:
    // Creates `folder` (and its parents) if missing; a failure is logged and later flushes fail.
    explicit JsonFileStoreProvider(std::string folder);
    ~JsonFileStoreProvider() override;

    // `name` must be a plain file name (no '/', not "." or ".."). The store lives as long as the
    // provider.
    Store& open(const std::string& name) override;
    const std::string& folder() const { return folder_; }

private:
    std::string folder_;
    std::map<std::string, std::unique_ptr<Store>> stores_;
};

// The user's data folder for the game: $XDG_DATA_HOME/escape, else ~/.local/share/escape.
std::string defaultDataFolder();

}  // namespace esc
