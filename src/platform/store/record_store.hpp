// The record behind every store backend: the typed key-value map, its JSON text and its size.
//
// Backends (a JSON file, memory, localStorage) derive from RecordStore and decide only where the
// serialized record lives and when it gets there. Must not depend on game code.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/store.hpp"

namespace esc {

class RecordStore : public Store {
public:
    // `name` is the store's name as opened; it labels debug log lines.
    explicit RecordStore(std::string name) : name_(std::move(name)) {}

    std::optional<StoreValue> get(const std::string& key) const override;
    // A value the record cannot hold faithfully (a number that is not finite, text or a key that
    // is not UTF-8) is refused with a debug log line; the key keeps its old value.
    void set(const std::string& key, StoreValue value) override;
    // The byte length of serialize(); 0 when no key is held.
    std::size_t sizeBytes() const override;
    std::vector<std::string> keys() const override;

    const std::string& name() const { return name_; }

protected:
    // The whole record as one compact JSON object, keys in sorted order.
    std::string serialize() const;
    // Replaces the record with the JSON object in `text`. On failure returns false, says why in
    // `problem` and leaves the record empty.
    bool load(std::string_view text, std::string& problem);
    // Whether load() would take `text`, leaving the record as it is; says why not in `problem`.
    static bool parses(std::string_view text, std::string& problem);
    void clearRecord();

private:
    std::string name_;
    std::map<std::string, StoreValue> values_;
    mutable std::optional<std::size_t> size_;  // cached; reset by every change
};

}  // namespace esc
