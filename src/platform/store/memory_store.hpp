// Stores kept in memory only: for tests and for the web build when localStorage is unavailable.
//
// Same semantics as the file stores: writes stay pending until flush(), which keeps a copy of the
// record as the "device" would; restart() stands in for a relaunch of the process. Must not depend
// on game code.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/store/store.hpp"

namespace esc {

class MemoryStore;

class MemoryStoreProvider final : public StoreProvider {
public:
    MemoryStoreProvider();
    ~MemoryStoreProvider() override;

    // The store lives as long as the provider.
    Store& open(const std::string& name) override;
    // Drops every change not flushed, as ending and relaunching the process would: each store goes
    // back to its last forced write. References to the stores stay valid.
    void restart();

private:
    std::map<std::string, std::unique_ptr<MemoryStore>> stores_;
};

}  // namespace esc
