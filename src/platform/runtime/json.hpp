// JSON values and their text: the clip library's files, which the game reads at every start, the
// saved record, the publisher's settings and the browser's XML answers. Reading is strict (RFC 8259): one value with blanks around it, no comments, no trailing commas, no
// leading zeros, strings of UTF-8 with no raw control characters, numbers that a double holds,
// nesting at most kMaxJsonDepth deep. Objects keep their members in the order written; a name
// given twice keeps its last value. Must not depend on game code.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace esc {

inline constexpr int kMaxJsonDepth = 256;

class Json {
public:
    using Array = std::vector<Json>;
    using Object = std::vector<std::pair<std::string, Json>>;

    Json() = default;  // null
    Json(bool b) : value_(b) {}  // NOLINT: a value of each type stands for itself
    Json(double n) : value_(n) {}  // NOLINT
    Json(std::string s) : value_(std::move(s)) {}  // NOLINT
    Json(const char* s) : value_(std::string(s)) {}  // NOLINT: not the Boolean a pointer converts to
    Json(Array a) : value_(std::move(a)) {}  // NOLINT
    Json(Object o) : value_(std::move(o)) {}  // NOLINT
    // A number that is written as a whole number.
    static Json integer(double n) {
        Json j(n);
        j.integer_ = true;
        return j;
    }

    // The value of `text`, or nothing with the reason (and where) in `problem`.
    static std::optional<Json> parse(std::string_view text, std::string& problem);

    // The members of the object that `text` holds, each value as the text written for it, unread,
    // so that a reader that needs only some of them parses those, when it needs them. Only the
    // object itself is checked (its names, colons and commas, and that each value's brackets and
    // strings close); a name given twice keeps its last value. Nothing, with the reason, when the
    // object is faulty.
    using RawMembers = std::vector<std::pair<std::string, std::string_view>>;
    static std::optional<RawMembers> parseMembers(std::string_view text, std::string& problem);
    // The same, and in the same pass the members of the value of the member `nested` (of its last,
    // if given twice), as parseMembers would give them from that value's text: nothing there when
    // there is no such member or its value is not a faultless object.
    static std::optional<RawMembers> parseMembers(std::string_view text, std::string_view nested,
                                                  std::optional<RawMembers>& nestedMembers, std::string& problem);

    bool isNull() const { return std::holds_alternative<std::nullptr_t>(value_); }
    bool isBoolean() const { return std::holds_alternative<bool>(value_); }
    bool isNumber() const { return std::holds_alternative<double>(value_); }
    // A number written with neither a fraction nor an exponent.
    bool isInteger() const { return isNumber() && integer_; }
    bool isString() const { return std::holds_alternative<std::string>(value_); }
    bool isArray() const { return std::holds_alternative<Array>(value_); }
    bool isObject() const { return std::holds_alternative<Object>(value_); }
    // "null", "boolean", "number", "string", "array" or "object".
    const char* typeName() const;

    // The value as its type; only for a value of that type.
    bool boolean() const { return std::get<bool>(value_); }
    double number() const { return std::get<double>(value_); }
    const std::string& string() const { return std::get<std::string>(value_); }
    const Array& elements() const { return std::get<Array>(value_); }
    const Object& members() const { return std::get<Object>(value_); }

    // The member called `name` of an object; nothing for another name or another type.
    const Json* find(std::string_view name) const;
    // The element count of an array or the member count of an object, else 0.
    std::size_t size() const;

    // The value as compact JSON text. Numbers are the shortest digits that read back the same; one
    // read as a whole number is written as one, any other with a fraction or an exponent (2.0,
    // 1e+16). Text is written as it stands, so it must be UTF-8 (isUtf8).
    std::string dump() const;

    // The same value, whole numbers and fractions alike (2 equals 2.0).
    bool operator==(const Json& other) const { return value_ == other.value_; }

private:
    friend class JsonReader;

    std::variant<std::nullptr_t, bool, double, std::string, Array, Object> value_;
    bool integer_ = false;
};

// Whether `text` is well-formed UTF-8 (no overlong forms, no surrogates, nothing past U+10FFFF).
bool isUtf8(std::string_view text);

}  // namespace esc
