/*
 * Keeps a store's values in a sorted map and turns them into JSON text and back. Values are
 * checked on the way in by set(), so that what serialize() writes can be loaded again. Loading
 * parses the text into a separate map and takes it over only when every key is usable. The byte
 * size is cached beside the map, so each change to the map must also drop the cache.
 */
#include "platform/store/record_store.hpp"

#include <cmath>
#include <utility>

#include "platform/runtime/debug_log.hpp"
#include "platform/runtime/json.hpp"

namespace esc {

namespace {

// Why the record cannot hold the value faithfully, or nothing when it can. JSON has no NaN or
// infinity, and a record holding one would fail to load on the next launch, losing every key.
std::optional<std::string> unrepresentable(const StoreValue& value) {
    if (const auto* number = std::get_if<double>(&value); number && !std::isfinite(*number))
        return "the number is not finite";
    if (const auto* list = std::get_if<std::vector<double>>(&value)) {
        for (double x : *list)
            if (!std::isfinite(x)) return "the list holds a number that is not finite";
    }
    if (const auto* text = std::get_if<std::string>(&value); text && !isUtf8(*text))
        return "the text is not UTF-8";
    return std::nullopt;
}

Json toJson(const StoreValue& value) {
    // The list needs its own branch because its numbers are turned into JSON elements one by one;
    // an empty list becomes an empty array.
    return std::visit([](const auto& v) {
        if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::vector<double>>) return Json(Json::Array(v.begin(), v.end()));
        else return Json(v);
    }, value);
}

// Nothing comes back for null, for an object, or for an array with even one element that is not a
// number: [1, 2] is a list, [1, "a"] is refused whole.
std::optional<StoreValue> fromJson(const Json& json) {
    if (json.isBoolean()) return StoreValue(json.boolean());
    if (json.isNumber()) return StoreValue(json.number());
    if (json.isString()) return StoreValue(json.string());
    if (json.isArray()) {
        std::vector<double> list;
        list.reserve(json.size());
        for (const Json& x : json.elements()) {
            if (!x.isNumber()) return std::nullopt;
            list.push_back(x.number());
        }
        return StoreValue(std::move(list));
    }
    return std::nullopt;
}

}  // namespace

std::optional<StoreValue> RecordStore::get(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

void RecordStore::set(const std::string& key, StoreValue value) {
    auto problem = isUtf8(key) ? unrepresentable(value) : "the key is not UTF-8";
    if (problem) {
        debugLog().line("store \"" + name_ + "\": key \"" + key + "\" not written: " + *problem);
        return;
    }
    // Replaces an old value even when the new one has another type.
    values_.insert_or_assign(key, std::move(value));
    size_.reset();
}

std::size_t RecordStore::sizeBytes() const {
    // An empty record still serializes to an object's braces, so zero has to be answered here.
    if (values_.empty()) return 0;
    if (!size_) size_ = serialize().size();
    return *size_;
}

std::vector<std::string> RecordStore::keys() const {
    std::vector<std::string> result;
    result.reserve(values_.size());
    for (const auto& entry : values_) result.push_back(entry.first);
    return result;
}

std::string RecordStore::serialize() const {
    Json::Object record;
    record.reserve(values_.size());
    for (const auto& [key, value] : values_) record.emplace_back(key, toJson(value));
    std::string text = Json(std::move(record)).dump();
    // Serializing has the length at hand, so a flush also fills the cache for sizeBytes(). One key
    // "a" holding true gives {"a":true}, 10 bytes.
    size_ = values_.empty() ? 0 : text.size();
    return text;
}

namespace {

// The record held in `text`, or nothing with the reason in `problem`.
std::optional<std::map<std::string, StoreValue>> parseRecord(std::string_view text, std::string& problem) {
    std::string fault;
    const std::optional<Json> record = Json::parse(text, fault);
    if (!record) {  // a syntax error, or a number out of range
        problem = "not valid JSON (" + fault + ")";
        return std::nullopt;
    }
    if (!record->isObject()) {
        problem = std::string("the top level is a JSON ") + record->typeName() + ", not an object";
        return std::nullopt;
    }
    std::map<std::string, StoreValue> values;
    for (const auto& [key, json] : record->members()) {
        auto value = fromJson(json);
        // One unusable value rejects the whole record, not just its key.
        if (!value) {
            problem = "key \"" + key + "\" holds a JSON " + json.typeName() +
                      " that is not a Boolean, number, text or list of numbers";
            return std::nullopt;
        }
        values.emplace(key, std::move(*value));
    }
    return values;
}

}  // namespace

bool RecordStore::load(std::string_view text, std::string& problem) {
    // Clearing first means a failed parse leaves an empty record rather than the previous one, and
    // it also drops the cached size before the new values move in.
    clearRecord();
    auto values = parseRecord(text, problem);
    if (!values) return false;
    values_ = std::move(*values);
    return true;
}

bool RecordStore::parses(std::string_view text, std::string& problem) {
    return parseRecord(text, problem).has_value();
}

void RecordStore::clearRecord() {
    values_.clear();
    size_.reset();
}

}  // namespace esc
