// Stores kept in the browser's localStorage: the store NAME is one JSON record under the key
// "escape.store.NAME", the same record the file stores write.
//
// A forced write replaces the key with the whole record in one setItem call, so the page never
// holds a torn record. A key whose text does not load is kept aside under the first free of
// "KEY.corrupt", "KEY.corrupt.1", ... (logged) and the store starts empty; a write the browser
// refuses (storage full, or blocked) is logged and the record stays in memory. Where localStorage cannot be used at all, makeWebStoreProvider()
// falls back to stores in memory for the page's lifetime. Web build only; must not depend on game
// code.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/store/store.hpp"

namespace esc {

inline constexpr const char* kWebStoreKeyPrefix = "escape.store.";

class LocalStorageStoreProvider final : public StoreProvider {
public:
    LocalStorageStoreProvider();
    ~LocalStorageStoreProvider() override;

    // The store lives as long as the provider; its key is read once, when it is first opened.
    Store& open(const std::string& name) override;

private:
    std::map<std::string, std::unique_ptr<Store>> stores_;
};

// Whether the page may read and write localStorage (a private window or a blocked site may not).
bool localStorageUsable();

// localStorage stores when the page may use them, else memory stores (with a debug log line).
std::unique_ptr<StoreProvider> makeWebStoreProvider();

}  // namespace esc
