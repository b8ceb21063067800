// Stores kept as JSON files in one folder: the store NAME lives in FOLDER/NAME.json, private to its
// user (the file 0600, folders the store creates 0700).
//
// A forced write goes to a temporary file of a fresh name (never one that is already there, so a
// planted link or a stray folder cannot take the write), is synced and renamed over the old one,
// then the folder is synced: a crash at any moment leaves the old record or the new one.
//
// At opening, only a file read whole that does not parse is damaged: it is kept aside under the
// first free name of NAME.json.corrupt, NAME.json.corrupt.1, ... and the store starts empty. So is
// anything that is not a regular file (a pipe, a device) or is larger than kLargestRecord, which is
// never read whole. A file that exists but cannot be read (EIO, EACCES, EMFILE...) is read again a
// few times; if it still cannot be, the store starts empty and neither writes over it nor removes
// it until a later attempt, made at each flush and clear, has read it. When the record cannot be
// removed (a read-only folder), clear() writes an empty record in its place, so that it does not
// come back at the next launch. Used by the desktop and headless front ends. Must not depend on
// game code.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/store/file_system.hpp"
#include "platform/store/store.hpp"

namespace esc {

// A record file larger than this is not the game's (its record is a few kilobytes) and is not read.
inline constexpr std::size_t kLargestRecord = 4 << 20;

class JsonFileStoreProvider final : public StoreProvider {
public:
    // Creates `folder` (and its parents) if missing; a failure is logged and later flushes fail.
    // Every call of a store's reads and writes goes through `files`.
    explicit JsonFileStoreProvider(std::string folder, FileSystem& files = realFileSystem());
    ~JsonFileStoreProvider() override;

    // `name` must be a plain file name (no '/', not "." or ".."). The store lives as long as the
    // provider.
    Store& open(const std::string& name) override;
    const std::string& folder() const { return folder_; }

private:
    std::string folder_;
    FileSystem& files_;
    std::map<std::string, std::unique_ptr<Store>> stores_;
};

// The user's data folder for the game: $XDG_DATA_HOME/escape, else ~/.local/share/escape.
std::string defaultDataFolder();

}  // namespace esc
