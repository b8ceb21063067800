#include "platform/store/record_store.hpp"

#include <cmath>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/runtime/debug_log.hpp"

namespace esc {

namespace {

using Json = nlohmann::json;

bool isUtf8(const std::string& text) {
    try {
        (void)Json(text).dump();
        return true;
    } catch (const Json::type_error&) {
        return false;
    }
}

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
    return std::visit([](const auto& v) { return Json(v); }, value);
}

std::optional<StoreValue> fromJson(const Json& json) {
    if (json.is_boolean()) return StoreValue(json.get<bool>());
    if (json.is_number()) return StoreValue(json.get<double>());
    if (json.is_string()) return StoreValue(json.get<std::string>());
    if (json.is_array()) {
        std::vector<double> list;
        list.reserve(json.size());
        for (const auto& x : json) {
            if (!x.is_number()) return std::nullopt;
            list.push_back(x.get<double>());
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
    values_.insert_or_assign(key, std::move(value));
    size_.reset();
}

std::size_t RecordStore::sizeBytes() const {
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
    Json record = Json::object();
    for (const auto& [key, value] : values_) record[key] = toJson(value);
    std::string text = record.dump();
    size_ = values_.empty() ? 0 : text.size();
    return text;
}

namespace {

// The record held in `text`, or nothing with the reason in `problem`.
std::optional<std::map<std::string, StoreValue>> parseRecord(std::string_view text, std::string& problem) {
    Json record;
    try {
        record = Json::parse(text);
    } catch (const Json::exception& e) {  // a syntax error, or a number out of range
        problem = std::string("not valid JSON (") + e.what() + ")";
        return std::nullopt;
    }
    if (!record.is_object()) {
        problem = std::string("the top level is a JSON ") + record.type_name() + ", not an object";
        return std::nullopt;
    }
    std::map<std::string, StoreValue> values;
    for (const auto& [key, json] : record.items()) {
        auto value = fromJson(json);
        if (!value) {
            problem = "key \"" + key + "\" holds a JSON " + json.type_name() +
                      " that is not a Boolean, number, text or list of numbers";
            return std::nullopt;
        }
        values.emplace(key, std::move(*value));
    }
    return values;
}

}  // namespace

bool RecordStore::load(std::string_view text, std::string& problem) {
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
