/*
 * Each store pairs its live record with one string that plays the device. flush() serializes the
 * record into that string, and restart() makes every opened store rebuild itself from it. Opening
 * a name again returns the same store, unflushed changes included.
 */
#include "platform/store/memory_store.hpp"

#include <cassert>
#include <optional>

#include "platform/store/record_store.hpp"

namespace esc {

class MemoryStore final : public RecordStore {
public:
    using RecordStore::RecordStore;

    bool flush() override {
        device_ = serialize();
        return true;
    }

    void clear() override {
        clearRecord();
        device_.reset();
    }

    void reload() {
        // Nothing was flushed, or clear() dropped the copy, so the store comes back empty.
        if (!device_) {
            clearRecord();
            return;
        }
        std::string problem;
        [[maybe_unused]] bool loaded = load(*device_, problem);
        assert(loaded && "a flushed record always loads");
    }

private:
    std::optional<std::string> device_;  // the record as of the last flush
};

MemoryStoreProvider::MemoryStoreProvider() = default;
MemoryStoreProvider::~MemoryStoreProvider() = default;

Store& MemoryStoreProvider::open(const std::string& name) {
    auto& store = stores_[name];
    if (!store) store = std::make_unique<MemoryStore>(name);
    return *store;
}

void MemoryStoreProvider::restart() {
    for (auto& entry : stores_) entry.second->reload();
}

}  // namespace esc
