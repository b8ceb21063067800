#include "platform/store/json_file_store.hpp"

#include <cassert>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <system_error>
#include <thread>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/runtime/debug_log.hpp"
#include "platform/store/record_store.hpp"

namespace esc {

namespace {

// `what` followed by the reason errno gives; call it right after the failing call.
std::string failure(const std::string& what) { return what + " (" + std::strerror(errno) + ")"; }

// Calls `call` again while it is interrupted by a signal before doing anything.
template <class Call>
auto unlessInterrupted(Call call) {
    for (;;) {
        auto result = call();
        if (result >= 0 || errno != EINTR) return result;
    }
}

// How often a record that exists but cannot be read is tried at opening, and the pause before
// each new try: long enough for a passing fault (a file table full for a moment) to clear.
constexpr int kReadTries = 3;
constexpr std::chrono::milliseconds kReadPause{20};

// How many fresh names a temporary file or a quarantine tries before giving up.
constexpr int kNameTries = 100;

enum class ReadResult { ok, missing, failed, notRegular, tooLarge };

class JsonFileStore final : public RecordStore {
public:
    JsonFileStore(const std::string& name, const std::filesystem::path& folder, FileSystem& files)
        : RecordStore(name),
          files_(files),
          folder_(folder.empty() ? "." : folder.string()),
          file_((folder / (name + ".json")).string()),
          corrupt_(file_ + ".corrupt") {
        removeStrayTemporaries(folder, name + ".json.tmp");
        openRecord();
    }

    bool flush() override {
        if (!readableNow()) {
            log("write refused: " + file_ + " could not be read, and it is kept as it is until it can be");
            return false;
        }
        if (auto problem = writeRecord(serialize())) {
            log("write failed, the record stays in memory: " + *problem);
            return false;
        }
        return true;
    }

    void clear() override {
        clearRecord();
        if (!readableNow()) {
            log("clear left " + file_ + " as it is: it could not be read");
            return;
        }
        if (files_.unlink(file_) == 0) {
            if (auto problem = syncFolder()) log("clear incomplete: " + *problem);
            return;
        }
        if (errno == ENOENT) return;
        // A folder that allows no removal (read-only) may still let the file be written: an empty
        // record in place keeps the old one from being continued at the next launch.
        std::string problem = failure("could not remove " + file_);
        if (auto overwrite = writeInPlace("{}"))
            log("clear incomplete: " + problem + ", nor empty it: " + *overwrite + "; the old record stays");
        else
            log("clear: " + problem + "; emptied it in place");
    }

private:
    void log(const std::string& what) const { debugLog().line("store \"" + name() + "\": " + what); }

    // Leftovers of writes that a crash cut short: regular files only, never what a link points to.
    static void removeStrayTemporaries(const std::filesystem::path& folder, const std::string& prefix) {
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(folder.empty() ? "." : folder, error)) {
            const std::string leaf = entry.path().filename().string();
            if (leaf.compare(0, prefix.size(), prefix) == 0 && entry.is_regular_file(error) &&
                !entry.is_symlink(error))
                std::filesystem::remove(entry.path(), error);
        }
    }

    ReadResult readFile(std::string& text, std::string& problem) {
        int fd = unlessInterrupted(
            [&] { return files_.open(file_, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0); });
        if (fd < 0) {
            if (errno == ENOENT) return ReadResult::missing;
            problem = failure("could not be opened");
            return ReadResult::failed;
        }
        ReadResult result = readOpen(fd, text, problem);
        files_.close(fd);
        return result;
    }

    ReadResult readOpen(int fd, std::string& text, std::string& problem) {
        struct stat status;
        if (files_.fstat(fd, &status) != 0) {
            problem = failure("could not be examined");
            return ReadResult::failed;
        }
        if (!S_ISREG(status.st_mode)) {
            problem = "is not a regular file";
            return ReadResult::notRegular;
        }
        text.clear();
        char buffer[65536];
        for (;;) {
            ssize_t n = unlessInterrupted([&] { return files_.read(fd, buffer, sizeof buffer); });
            if (n == 0) return ReadResult::ok;
            if (n < 0) {
                problem = failure("could not be read");
                return ReadResult::failed;
            }
            text.append(buffer, static_cast<std::size_t>(n));
            if (text.size() > kLargestRecord) {
                problem = "is larger than " + std::to_string(kLargestRecord) + " bytes";
                return ReadResult::tooLarge;
            }
        }
    }

    void openRecord() {
        std::string text, problem;
        ReadResult result = ReadResult::failed;
        for (int attempt = 1; attempt <= kReadTries; ++attempt) {
            if (attempt > 1) std::this_thread::sleep_for(kReadPause * (attempt - 1));
            result = readFile(text, problem);
            if (result != ReadResult::failed) break;
        }
        settleRead(result, text, problem);
    }

    // What one read found: loads the record, or sets it aside as damaged, or leaves an unreadable
    // file alone and marks the store unread.
    void settleRead(ReadResult result, const std::string& text, std::string problem) {
        unread_ = false;
        switch (result) {
        case ReadResult::missing: return;
        case ReadResult::ok:
            if (load(text, problem)) return;
            problem = "is damaged: " + problem;
            break;
        case ReadResult::failed:
            unread_ = true;
            log(file_ + " " + problem + " after " + std::to_string(kReadTries) +
                " tries; starting with an empty store and leaving the file as it is");
            return;
        case ReadResult::notRegular:
        case ReadResult::tooLarge: break;
        }
        // Keep the damaged copy for inspection instead of overwriting it at the next flush.
        log(file_ + " " + problem + "; " + quarantine() + "; starting with an empty store");
    }

    // Whether writes may go to the file now: it has been read, or a new attempt reads it. What such
    // an attempt reads is not loaded (the game has gone on without it); a damaged file is kept aside.
    bool readableNow() {
        if (!unread_) return true;
        std::string text, problem;
        ReadResult result = readFile(text, problem);
        if (result == ReadResult::failed) return false;
        unread_ = false;
        if (result == ReadResult::ok) {
            if (parses(text, problem)) return true;
            problem = "is damaged: " + problem;
        }
        if (result != ReadResult::missing) log(file_ + " " + problem + "; " + quarantine());
        return true;
    }

    // Moves the file to the first free quarantine name, never over an older one.
    std::string quarantine() {
        for (int n = 0; n < kNameTries; ++n) {
            const std::string aside = n == 0 ? corrupt_ : corrupt_ + "." + std::to_string(n);
            if (files_.renameNoReplace(file_, aside) == 0) return "moved aside to " + aside;
            if (errno != EEXIST) return failure("could not be moved aside to " + aside);
        }
        return "could not be moved aside: " + corrupt_ + " and the next " + std::to_string(kNameTries - 1) +
               " names are taken";
    }

    bool writeAll(int fd, const std::string& text) {
        const char* p = text.data();
        std::size_t left = text.size();
        while (left > 0) {
            ssize_t n = unlessInterrupted([&] { return files_.write(fd, p, left); });
            if (n < 0) return false;
            if (n == 0) {  // no progress and no error: the device is full in all but name
                errno = ENOSPC;
                return false;
            }
            p += n;
            left -= static_cast<std::size_t>(n);
        }
        return true;
    }

    // A temporary file of a name nothing holds: O_EXCL (which also refuses a planted link) on a
    // fresh name per try, so a leftover file or folder under one name only moves on to the next.
    int createTemporary(std::string& path) {
        for (int n = 0; n < kNameTries; ++n) {
            path = file_ + ".tmp." + std::to_string(::getpid()) + "." + std::to_string(nextTemporary_++);
            int fd = unlessInterrupted([&] {
                return files_.open(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
            });
            if (fd >= 0 || errno != EEXIST) return fd;
        }
        errno = EEXIST;
        return -1;
    }

    // Temporary file, sync, rename over the record, sync of the folder: a crash at any point
    // leaves either the old file or the complete new one under the record's name.
    std::optional<std::string> writeRecord(const std::string& text) {
        std::string temp;
        int fd = createTemporary(temp);
        if (fd < 0) return failure("could not create a temporary file beside " + file_);
        std::optional<std::string> problem;
        if (!writeAll(fd, text))
            problem = failure("could not write " + temp);
        else if (unlessInterrupted([&] { return files_.fsync(fd); }) != 0)
            problem = failure("could not sync " + temp);
        if (files_.close(fd) != 0 && !problem) problem = failure("could not close " + temp);
        if (!problem && unlessInterrupted([&] { return files_.rename(temp, file_); }) != 0)
            problem = failure("could not rename " + temp + " over " + file_);
        if (problem) {
            files_.unlink(temp);
            return problem;
        }
        return syncFolder();
    }

    // Replaces the file's content where it stands; not atomic, for when nothing else is possible.
    std::optional<std::string> writeInPlace(const std::string& text) {
        int fd = unlessInterrupted(
            [&] { return files_.open(file_, O_WRONLY | O_TRUNC | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0); });
        if (fd < 0) return failure("could not open it");
        std::optional<std::string> problem;
        if (!writeAll(fd, text))
            problem = failure("could not write it");
        else if (unlessInterrupted([&] { return files_.fsync(fd); }) != 0)
            problem = failure("could not sync it");
        if (files_.close(fd) != 0 && !problem) problem = failure("could not close it");
        return problem;
    }

    // Makes a rename or removal in the folder durable; returns what went wrong, if anything.
    std::optional<std::string> syncFolder() {
        int fd = unlessInterrupted(
            [&] { return files_.open(folder_, O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0); });
        if (fd < 0) return failure("could not open folder " + folder_);
        std::optional<std::string> problem;
        if (unlessInterrupted([&] { return files_.fsync(fd); }) != 0)
            problem = failure("could not sync folder " + folder_);
        files_.close(fd);
        return problem;
    }

    FileSystem& files_;
    std::string folder_, file_, corrupt_;
    bool unread_ = false;  // the file exists but no read of it has succeeded
    unsigned long nextTemporary_ = 0;
};

// Creates the folder and its missing parents for this user only.
std::optional<std::string> createPrivateFolder(const std::filesystem::path& folder) {
    std::filesystem::path partial;
    for (const auto& part : folder) {
        partial /= part;
        if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) return failure("could not create " + partial.string());
    }
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) return folder.string() + " is not a folder";
    return std::nullopt;
}

[[maybe_unused]] bool isPlainName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

}  // namespace

JsonFileStoreProvider::JsonFileStoreProvider(std::string folder, FileSystem& files)
    : folder_(std::move(folder)), files_(files) {
    if (folder_.empty()) return;
    if (auto problem = createPrivateFolder(folder_))
        debugLog().line("store folder " + folder_ + " is not there: " + *problem);
}

JsonFileStoreProvider::~JsonFileStoreProvider() = default;

Store& JsonFileStoreProvider::open(const std::string& name) {
    assert(isPlainName(name));
    auto& store = stores_[name];
    if (!store) store = std::make_unique<JsonFileStore>(name, folder_, files_);
    return *store;
}

std::string defaultDataFolder() {
    // Only an absolute $XDG_DATA_HOME counts; a relative one is to be ignored.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/escape";
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
        const passwd* user = ::getpwuid(::getuid());
        home = user ? user->pw_dir : ".";
    }
    return std::string(home) + "/.local/share/escape";
}

}  // namespace esc
