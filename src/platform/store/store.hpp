// Local persistent key-value store, opened by name ("tarnwick").
//
// Values are typed (Boolean, number, text, list of numbers). Writes change the in-memory copy only
// and reach the device at the next flush(); clear() empties both at once. Backends: a JSON file per
// store (desktop, headless) or localStorage (web). Must not depend on game code.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace esc {

using StoreValue = std::variant<bool, double, std::string, std::vector<double>>;

class Store {
public:
    virtual ~Store() = default;

    virtual std::optional<StoreValue> get(const std::string& key) const = 0;
    virtual void set(const std::string& key, StoreValue value) = 0;
    // Writes every pending change to the device. Returns false when the write failed; the
    // in-memory copy is kept either way.
    virtual bool flush() = 0;
    // Removes every key and the stored copy on the device.
    virtual void clear() = 0;
    // Size in bytes of the stored data; 0 for an empty store.
    virtual std::size_t sizeBytes() const = 0;
    virtual std::vector<std::string> keys() const = 0;
};

// Opens stores by name. The provider owns the stores; a name opened twice gives the same store.
class StoreProvider {
public:
    virtual ~StoreProvider() = default;
    virtual Store& open(const std::string& name) = 0;
};

}  // namespace esc
