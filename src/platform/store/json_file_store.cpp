#include "platform/store/json_file_store.hpp"

#include <cassert>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <system_error>

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include "platform/runtime/debug_log.hpp"
#include "platform/store/record_store.hpp"

namespace esc {

namespace {

// `what` followed by the reason errno gives; call it right after the failing call.
std::string failure(const std::string& what) { return what + " (" + std::strerror(errno) + ")"; }

enum class ReadResult { ok, missing, failed };

ReadResult readFile(const std::string& path, std::string& text, std::string& problem) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return ReadResult::missing;
        problem = failure("could not be opened");
        return ReadResult::failed;
    }
    text.clear();
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0) {
            text.append(buffer, static_cast<std::size_t>(n));
        } else if (n == 0) {
            break;
        } else if (errno != EINTR) {
            problem = failure("could not be read");
            ::close(fd);
            return ReadResult::failed;
        }
    }
    ::close(fd);
    return ReadResult::ok;
}

bool writeAll(int fd, const std::string& text) {
    const char* p = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// Makes a rename or removal in the folder durable; returns what went wrong, if anything.
std::optional<std::string> syncFolder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return failure("could not open folder " + folder);
    std::optional<std::string> problem;
    if (::fsync(fd) != 0) problem = failure("could not sync folder " + folder);
    ::close(fd);
    return problem;
}

class JsonFileStore final : public RecordStore {
public:
    JsonFileStore(const std::string& name, const std::filesystem::path& folder)
        : RecordStore(name),
          folder_(folder.empty() ? "." : folder.string()),
          file_((folder / (name + ".json")).string()),
          temp_(file_ + ".tmp"),
          corrupt_(file_ + ".corrupt") {
        openRecord();
    }

    bool flush() override {
        if (auto problem = writeRecord(serialize())) {
            debugLog().line("store \"" + name() + "\": write failed, the record stays in memory: " +
                            *problem);
            return false;
        }
        return true;
    }

    void clear() override {
        clearRecord();
        std::optional<std::string> problem;
        if (::unlink(file_.c_str()) == 0)
            problem = syncFolder(folder_);
        else if (errno != ENOENT)
            problem = failure("could not remove " + file_);
        if (problem) debugLog().line("store \"" + name() + "\": clear incomplete: " + *problem);
    }

private:
    void openRecord() {
        std::string text, problem;
        switch (readFile(file_, text, problem)) {
        case ReadResult::missing:
            return;
        case ReadResult::ok:
            if (load(text, problem)) return;
            problem = "is damaged: " + problem;
            break;
        case ReadResult::failed:
            break;
        }
        // Keep the damaged copy for inspection instead of overwriting it at the next flush.
        std::string line = "store \"" + name() + "\": " + file_ + " " + problem;
        if (::rename(file_.c_str(), corrupt_.c_str()) == 0)
            line += "; moved aside to " + corrupt_;
        else
            line += "; " + failure("could not be moved aside to " + corrupt_);
        debugLog().line(line + "; starting with an empty store");
    }

    // Temporary file, sync, rename over the record, sync of the folder: a crash at any point
    // leaves either the old file or the complete new one under the record's name.
    std::optional<std::string> writeRecord(const std::string& text) {
        int fd = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0) return failure("could not create " + temp_);
        std::optional<std::string> problem;
        if (!writeAll(fd, text))
            problem = failure("could not write " + temp_);
        else if (::fsync(fd) != 0)
            problem = failure("could not sync " + temp_);
        if (::close(fd) != 0 && !problem) problem = failure("could not close " + temp_);
        if (!problem && ::rename(temp_.c_str(), file_.c_str()) != 0)
            problem = failure("could not rename " + temp_ + " over " + file_);
        if (problem) {
            ::unlink(temp_.c_str());
            return problem;
        }
        return syncFolder(folder_);
    }

    std::string folder_, file_, temp_, corrupt_;
};

[[maybe_unused]] bool isPlainName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

}  // namespace

JsonFileStoreProvider::JsonFileStoreProvider(std::string folder) : folder_(std::move(folder)) {
    std::error_code error;
    if (!folder_.empty()) std::filesystem::create_directories(folder_, error);
    if (error)
        debugLog().line("store folder " + folder_ + " could not be created (" + error.message() +
                        ")");
}

JsonFileStoreProvider::~JsonFileStoreProvider() = default;

Store& JsonFileStoreProvider::open(const std::string& name) {
    assert(isPlainName(name));
    auto& store = stores_[name];
    if (!store) store = std::make_unique<JsonFileStore>(name, folder_);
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
