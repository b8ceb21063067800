#include "platform/web/web_store.hpp"

#include <cstdlib>
#include <optional>

#include <emscripten/emscripten.h>

#include "platform/runtime/debug_log.hpp"
#include "platform/store/memory_store.hpp"
#include "platform/store/record_store.hpp"

namespace {

// Each call answers with 1 on success; the browser may throw on any access (a blocked site, a full
// quota), which is answered with 0.
EM_JS(int, escStorageUsable, (), {
    try {
        const probe = 'escape.probe';
        localStorage.setItem(probe, '1');
        localStorage.removeItem(probe);
        return 1;
    } catch (e) {
        return 0;
    }
});

// The key's text in a buffer from malloc (the caller frees it), or 0 when the key is missing or
// cannot be read.
EM_JS(char*, escStorageGet, (const char* key), {
    let text = null;
    try {
        text = localStorage.getItem(UTF8ToString(key));
    } catch (e) {
        return 0;
    }
    if (text === null) return 0;
    const size = lengthBytesUTF8(text) + 1;
    const buffer = _malloc(size);
    stringToUTF8(text, buffer, size);
    return buffer;
});

EM_JS(int, escStorageSet, (const char* key, const char* text), {
    try {
        localStorage.setItem(UTF8ToString(key), UTF8ToString(text));
        return 1;
    } catch (e) {
        return 0;
    }
});

EM_JS(int, escStorageRemove, (const char* key), {
    try {
        localStorage.removeItem(UTF8ToString(key));
        return 1;
    } catch (e) {
        return 0;
    }
});

}  // namespace

namespace esc {
namespace {

std::optional<std::string> readKey(const std::string& key) {
    char* text = escStorageGet(key.c_str());
    if (!text) return std::nullopt;
    std::string value(text);
    std::free(text);
    return value;
}

class LocalStorageStore final : public RecordStore {
public:
    explicit LocalStorageStore(const std::string& name)
        : RecordStore(name), key_(kWebStoreKeyPrefix + name), corrupt_(key_ + ".corrupt") {
        openRecord();
    }

    bool flush() override {
        if (escStorageSet(key_.c_str(), serialize().c_str())) return true;
        debugLog().line("store \"" + name() + "\": localStorage refused the write of " + key_ +
                        " (full or blocked); the record stays in memory");
        return false;
    }

    void clear() override {
        clearRecord();
        if (!escStorageRemove(key_.c_str()))
            debugLog().line("store \"" + name() + "\": clear incomplete: localStorage refused to remove " + key_);
    }

private:
    void openRecord() {
        const std::optional<std::string> text = readKey(key_);
        if (!text) return;
        std::string problem;
        if (load(*text, problem)) return;
        debugLog().line("store \"" + name() + "\": localStorage key " + key_ + " is damaged: " + problem + "; " +
                        moveAside(*text) + "; starting with an empty store");
    }

    // Keeps the damaged copy for inspection instead of overwriting it at the next flush, under the
    // first free of KEY.corrupt, KEY.corrupt.1, ...: an older damaged copy is never replaced. Few
    // names, as localStorage is small.
    std::string moveAside(const std::string& text) {
        constexpr int kAsideNames = 10;
        for (int n = 0; n < kAsideNames; ++n) {
            const std::string aside = n == 0 ? corrupt_ : corrupt_ + "." + std::to_string(n);
            if (readKey(aside)) continue;
            if (escStorageSet(aside.c_str(), text.c_str()) && escStorageRemove(key_.c_str()))
                return "moved aside to " + aside;
            return "could not be moved aside to " + aside;
        }
        return "could not be moved aside: " + corrupt_ + " and the next " + std::to_string(kAsideNames - 1) +
               " names are taken";
    }

    std::string key_, corrupt_;
};

}  // namespace

LocalStorageStoreProvider::LocalStorageStoreProvider() = default;
LocalStorageStoreProvider::~LocalStorageStoreProvider() = default;

Store& LocalStorageStoreProvider::open(const std::string& name) {
    auto& store = stores_[name];
    if (!store) store = std::make_unique<LocalStorageStore>(name);
    return *store;
}

bool localStorageUsable() { return escStorageUsable() != 0; }

std::unique_ptr<StoreProvider> makeWebStoreProvider() {
    if (localStorageUsable()) return std::make_unique<LocalStorageStoreProvider>();
    debugLog().line("store: this page may not use localStorage; saved games last until the page closes");
    return std::make_unique<MemoryStoreProvider>();
}

}  // namespace esc
