/*
 * Turns JSON text into a tree of values and back into compact text, and can also split an object
 * into names and the raw text of their values. A single reader walks the text with one position
 * and one fault message; its methods return false on a fault, which passes straight up to the
 * entry point. Full reading goes through readValue and builds the tree, while raw reading shares
 * the member loop but skips over values. Writing recurses over the tree and formats numbers so
 * that whole and fractional ones stay distinct.
 */
#include "platform/runtime/json.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <tuple>

#include "platform/runtime/decimal.hpp"

namespace esc {

namespace {

// The length of the well-formed UTF-8 sequence of two to four bytes at `at`, or 0.
std::size_t utf8Sequence(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    std::size_t length = 0;
    // Four leads narrow this range: E0 and F0 refuse forms longer than needed, ED refuses
    // surrogates (ED A0 80 would be U+D800), and F4 stops at U+10FFFF. The leads C0, C1 and F5
    // upwards, like a stray continuation byte, match no branch and give 0.
    unsigned char low = 0x80, high = 0xBF;  // the allowed range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) length = 2;
    else if (lead == 0xE0) length = 3, low = 0xA0;
    else if (lead >= 0xE1 && lead <= 0xEC) length = 3;
    else if (lead == 0xED) length = 3, high = 0x9F;
    else if (lead >= 0xEE && lead <= 0xEF) length = 3;
    else if (lead == 0xF0) length = 4, low = 0x90;
    else if (lead >= 0xF1 && lead <= 0xF3) length = 4;
    else if (lead == 0xF4) length = 4, high = 0x8F;
    else return 0;
    // The length is tested first, so that the second byte is read only when it lies inside the
    // text.
    if (at + length > text.size() || byte(at + 1) < low || byte(at + 1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (byte(at + i) < 0x80 || byte(at + i) > 0xBF) return 0;
    return length;
}

}  // namespace

bool isUtf8(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        // ASCII is stepped over here because utf8Sequence answers 0 for a single-byte character.
        if (static_cast<unsigned char>(text[at]) < 0x80) {
            ++at;
            continue;
        }
        const std::size_t length = utf8Sequence(text, at);
        if (length == 0) return false;
        at += length;
    }
    return true;
}

// Reads one value by recursive descent over the text; the first fault ends the read.
class JsonReader {
public:
    explicit JsonReader(std::string_view text) : text_(text) {}

    // The value must fill the text apart from blanks around it. On failure `problem` gets the
    // first fault and the reader's position counted from 1: `{} x` stops at index 3 and reports
    // byte 4. On success `problem` is left as it was.
    std::optional<Json> read(std::string& problem) {
        Json value;
        skipBlanks();
        if (readValue(value, 0)) {
            skipBlanks();
            if (at_ == text_.size()) return value;
            fault("text after the value");
        }
        problem = fault_ + " at byte " + std::to_string(at_ + 1);
        return std::nullopt;
    }

    // Same contract as `read`, but the text must be an object and its values stay unparsed. When
    // `nestedMembers` is given, the member called `nested` is also split one level further during
    // the same pass.
    std::optional<Json::RawMembers> readMembers(std::string& problem, std::string_view nested = {},
                                                std::optional<Json::RawMembers>* nestedMembers = nullptr) {
        Json::RawMembers members;
        skipBlanks();
        if (readRawMembers(members, nested, nestedMembers)) {
            skipBlanks();
            if (at_ == text_.size()) return members;
            fault("text after the value");
        }
        problem = fault_ + " at byte " + std::to_string(at_ + 1);
        return std::nullopt;
    }

private:
    bool fault(const char* what) {
        // The first message wins, so a caller further up cannot replace the precise cause with a
        // vaguer one. The constant false lets callers fault and return in one statement.
        if (fault_.empty()) fault_ = what;
        return false;
    }

    bool atEnd() const { return at_ >= text_.size(); }
    // The NUL given at the end matches none of the characters the grammar expects, so callers can
    // compare without a bounds test of their own.
    char peek() const { return atEnd() ? '\0' : text_[at_]; }

    void skipBlanks() {
        while (!atEnd() && (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\n' || text_[at_] == '\r')) ++at_;
    }

    bool word(std::string_view w) {
        // substr shortens at the end of the text, so a cut-off `tru` simply fails to match. What
        // follows the word is left to the caller: in `truex` the x is faulted there.
        if (text_.substr(at_, w.size()) != w) return fault("an unknown word");
        at_ += w.size();
        return true;
    }

    bool readValue(Json& out, int depth) {
        // The outermost value has depth 0 and each enclosing array or object adds one. The limit
        // bounds the recursion, and so the stack that nested input can use.
        if (depth > kMaxJsonDepth) return fault("nesting too deep");
        switch (peek()) {
        case '{': return readObject(out, depth);
        case '[': return readArray(out, depth);
        case '"': {
            std::string s;
            if (!readString(s)) return false;
            out.value_ = std::move(s);
            return true;
        }
        case 't': out.value_ = true; return word("true");
        case 'f': out.value_ = false; return word("false");
        case 'n': out.value_ = nullptr; return word("null");
        default: return readNumber(out);
        }
    }

    // Members keep the order of their first appearance: `{"a":1,"b":2,"a":3}` gives a = 3, then b
    // = 2. `out` is filled only once the whole object has been read.
    bool readObject(Json& out, int depth) {
        Json::Object members;
        const bool read = readMembers([&](std::string name) {
            // Read in place: a name given again has its value read over the first one's.
            Json* value = nullptr;
            for (auto& [n, v] : members) {
                if (n == name) {
                    // The whole value is reset because readValue sets `integer_` for numbers only;
                    // a string replacing a number would otherwise keep the old flag.
                    v = Json();
                    value = &v;
                    break;
                }
            }
            if (value == nullptr)
                value = &members.emplace_back(std::piecewise_construct, std::forward_as_tuple(std::move(name)),
                                              std::forward_as_tuple()).second;
            // The pointer into `members` holds through this call, since a nested object fills a
            // list of its own.
            return readValue(*value, depth + 1);
        });
        if (read) out.value_ = std::move(members);
        return read;
    }

    bool readRawMembers(Json::RawMembers& members, std::string_view nested = {},
                        std::optional<Json::RawMembers>* nestedMembers = nullptr) {
        if (peek() != '{') return fault("expected an object");
        return readMembers([&](std::string name) {
            const std::size_t from = at_;
            // A successful nested read leaves the reader after the value, so it is not scanned a
            // second time.
            if (nestedMembers != nullptr && name == nested) *nestedMembers = readNestedMembers();
            // The position is unchanged when this is not the nested member or its value could not
            // be split; skipValue then finds where the value ends.
            if (at_ == from && !skipValue()) return false;
            const std::string_view value = text_.substr(from, at_ - from);
            // A repeated name takes the last value, in the place of the first. The nested members
            // follow the same rule, as each occurrence of that name assigns them anew.
            auto same = std::find_if(members.begin(), members.end(), [&](const auto& m) { return m.first == name; });
            if (same != members.end()) same->second = value;
            else members.emplace_back(std::move(name), value);
            return true;
        });
    }

    // The raw members of the object that is the value next, or nothing, with the reader back where
    // it was and no fault kept, when the value is not a faultless object (it is then passed over
    // as any other value is).
    std::optional<Json::RawMembers> readNestedMembers() {
        const std::size_t from = at_;
        Json::RawMembers members;
        if (peek() == '{' && readRawMembers(members)) return members;
        at_ = from;
        // fault keeps the first message, so one left over from this attempt would hide the real
        // cause of a later failure.
        fault_.clear();
        return std::nullopt;
    }

    // Reads the members of the object whose '{' is next, handing each name to `readMember` with the
    // reader at its value; `readMember` reads or passes over the value and answers false on a fault.
    template <class ReadMember>
    bool readMembers(ReadMember&& readMember) {
        // Both callers have already seen the brace, so it is passed without a check.
        ++at_;  // '{'
        skipBlanks();
        if (peek() == '}') {
            ++at_;
            return true;
        }
        for (;;) {
            skipBlanks();
            if (peek() != '"') return fault("expected a member name");
            std::string name;
            if (!readString(name)) return false;
            skipBlanks();
            if (peek() != ':') return fault("expected ':'");
            ++at_;
            skipBlanks();
            if (!readMember(std::move(name))) return false;
            skipBlanks();
            if (peek() == ',') {
                // Going round again demands another name, so the trailing comma in `{"a":1,}` is
                // refused with "expected a member name".
                ++at_;
                continue;
            }
            if (peek() != '}') return fault("expected ',' or '}'");
            ++at_;
            return true;
        }
    }

    // Passes over one value, checking only that its brackets and strings close. The web lists the
    // whole clip library through here before its first frame, in code not yet optimised: the
    // loop keeps its place in locals rather than in the reader.
    bool skipValue() {
        const char* const text = text_.data();
        const std::size_t size = text_.size();
        const std::size_t from = at_;
        std::size_t at = at_;
        // Counts the brackets of both kinds still open. For `{"a":[1,2]}` it runs 1, 2, 1, 0, and
        // the value ends at the bracket that brings it back to 0.
        int open = 0;
        while (at < size) {
            const char c = text[at];
            if (c == '"') {
                // Strings are passed as a unit, so brackets and commas inside them do not count.
                for (++at; at < size && text[at] != '"'; ++at)
                    if (text[at] == '\\') ++at;  // the escaped character goes with it
                // A backslash as the last byte moves `at` one past the size, hence the comparison
                // with >= rather than ==.
                if (at >= size) {
                    at_ = at;
                    return fault("an unterminated string");
                }
                ++at;
            } else if (c == '{' || c == '[') {
                ++open;
                ++at;
            } else if ((c == '}' || c == ']') && open > 0) {
                --open;
                ++at;
            } else if (open == 0 && (c == ',' || c == '}' || c == ']' || c == ' ' || c == '\t' || c == '\n' || c == '\r')) {
                // A bare number or word ends at the separator, which stays unread for the caller:
                // in `12,` the reader stops on the comma.
                break;
            } else {
                ++at;
            }
            // `c` is still the character this round began with, so this ends the value after a
            // string outside brackets or after the last closing bracket. The closing quote of a
            // string inside an object does not end it, because `open` is above 0.
            if (open == 0 && (c == '"' || c == '}' || c == ']')) {
                at_ = at;
                return true;
            }
        }
        at_ = at;
        if (open > 0) return fault("an unclosed value");
        // Nothing consumed means that the value is absent, as in `{"a":,}`.
        return at_ > from || fault("expected a value");
    }

    bool readArray(Json& out, int depth) {
        ++at_;  // '['
        Json::Array elements;
        skipBlanks();
        if (peek() == ']') {
            ++at_;
            out.value_ = std::move(elements);
            return true;
        }
        for (;;) {
            skipBlanks();
            // The new element is read in place; nested arrays fill their own lists, so the
            // reference holds. After a comma a value is required: in `[1,]` this meets the bracket
            // and faults with "expected a value".
            if (!readValue(elements.emplace_back(), depth + 1)) return false;
            skipBlanks();
            if (peek() == ',') {
                ++at_;
                continue;
            }
            if (peek() != ']') return fault("expected ',' or ']'");
            ++at_;
            out.value_ = std::move(elements);
            return true;
        }
    }

    bool digits() {
        const std::size_t from = at_;
        while (!atEnd() && text_[at_] >= '0' && text_[at_] <= '9') ++at_;
        // At least one digit is required, which is what refuses `1.` and `1e`.
        return at_ > from;
    }

    bool readNumber(Json& out) {
        const std::size_t from = at_;
        if (peek() == '-') ++at_;
        // A leading zero stands alone. In `012` the number ends after the 0, and the caller then
        // faults on the 1 that follows.
        if (peek() == '0') ++at_;
        else if (!digits()) return fault(at_ == from ? "expected a value" : "expected a digit");
        bool whole = true;
        if (peek() == '.') {
            ++at_;
            whole = false;
            if (!digits()) return fault("expected a digit after '.'");
        }
        if (peek() == 'e' || peek() == 'E') {
            ++at_;
            whole = false;
            if (peek() == '+' || peek() == '-') ++at_;
            if (!digits()) return fault("expected a digit in the exponent");
        }
        const std::string_view token = text_.substr(from, at_ - from);
        // Records how the number was written, not its value: `1` is whole, while `1.0` and `1e3`
        // are not. dumpNumber relies on this to print `1` and `1.0` differently.
        out.integer_ = whole;
        // Most numbers are small whole ones: up to 15 digits a double holds them exactly.
        const bool negative = token.front() == '-';
        if (whole && token.size() - (negative ? 1 : 0) <= 15) {
            double n = 0;
            for (std::size_t i = negative ? 1 : 0; i < token.size(); ++i) n = n * 10 + (token[i] - '0');
            // Negating the double rather than an integer keeps the sign of `-0`, which is written
            // back as `-0`.
            out.value_ = negative ? -n : n;
            return true;
        }
        // Fractions, exponents and longer whole numbers come here. A whole number beyond a
        // double's precision is rounded, as 9007199254740993 becomes 9007199254740992, while
        // `1e999` is not finite and is faulted.
        const std::optional<double> value = parseDecimal(token);
        if (!value) return fault("a number no double holds");
        out.value_ = *value;
        return true;
    }

    bool hex4(std::uint32_t& unit) {
        // Checked once for all four digits, so the loop can index the text without testing for the
        // end.
        if (at_ + 4 > text_.size()) return fault("a short \\u escape");
        unit = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = text_[at_++];
            // Each digit shifts the earlier ones up by four bits: `00e9` gives 0, 0, 0xE, then
            // 0xE9.
            unit <<= 4;
            if (c >= '0' && c <= '9') unit |= static_cast<std::uint32_t>(c - '0');
            else if (c >= 'a' && c <= 'f') unit |= static_cast<std::uint32_t>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F') unit |= static_cast<std::uint32_t>(c - 'A' + 10);
            else return fault("a \\u escape that is not hexadecimal");
        }
        return true;
    }

    // The bounds are the most that 7, 11 and 16 payload bits can hold. U+00E9 takes two bytes:
    // 0xC0 | 3 = C3, then 0x80 | 0x29 = A9. The caller has already refused or joined surrogates,
    // so none is encoded here.
    static void appendUtf8(std::string& s, std::uint32_t c) {
        if (c < 0x80) {
            s += static_cast<char>(c);
        } else if (c < 0x800) {
            s += static_cast<char>(0xC0 | (c >> 6));
            s += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            s += static_cast<char>(0xE0 | (c >> 12));
            s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            s += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            s += static_cast<char>(0xF0 | (c >> 18));
            s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            s += static_cast<char>(0x80 | (c & 0x3F));
        }
    }

    // Called with the reader just after the backslash. It appends the decoded character to `s`.
    bool escape(std::string& s) {
        const char c = peek();
        ++at_;
        switch (c) {
        case '"': s += '"'; return true;
        case '\\': s += '\\'; return true;
        case '/': s += '/'; return true;
        case 'b': s += '\b'; return true;
        case 'f': s += '\f'; return true;
        case 'n': s += '\n'; return true;
        case 'r': s += '\r'; return true;
        case 't': s += '\t'; return true;
        case 'u': break;
        default: return fault("an unknown escape");
        }
        std::uint32_t unit = 0;
        if (!hex4(unit)) return false;
        // A low half is valid only straight after a high one, which the next branch consumes
        // together with it.
        if (unit >= 0xDC00 && unit <= 0xDFFF) return fault("a lone low surrogate");
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            std::uint32_t low = 0;
            if (text_.substr(at_, 2) != "\\u") return fault("a high surrogate without its low half");
            at_ += 2;
            if (!hex4(low)) return false;
            if (low < 0xDC00 || low > 0xDFFF) return fault("a high surrogate without its low half");
            // Each half carries ten bits: D83D and DE00 give 0x10000 + (0x3D << 10) + 0x200 =
            // 0x1F600.
            unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
        }
        appendUtf8(s, unit);
        return true;
    }

    // One UTF-8 sequence of two to four bytes.
    bool multibyte(std::string& s) {
        const std::size_t length = utf8Sequence(text_, at_);
        if (length == 0) return fault("text that is not UTF-8");
        s.append(text_.substr(at_, length));
        at_ += length;
        return true;
    }

    // Appends the decoded text to `s` and leaves the reader after the closing quote. The callers
    // have already seen the opening one.
    bool readString(std::string& s) {
        ++at_;  // '"'
        for (;;) {
            if (atEnd()) return fault("an unterminated string");
            // Compared as unsigned, because where char is signed a byte from 0x80 up would be
            // negative and pass for a control character.
            const auto c = static_cast<unsigned char>(text_[at_]);
            if (c == '"') {
                ++at_;
                return true;
            }
            if (c < 0x20) return fault("a control character in a string");
            if (c == '\\') {
                ++at_;
                if (!escape(s)) return false;
            } else if (c >= 0x80) {
                if (!multibyte(s)) return false;
            } else {
                // The run of plain characters up to the next quote, escape, control or non-ASCII byte.
                std::size_t end = at_ + 1;
                while (end < text_.size()) {
                    const auto d = static_cast<unsigned char>(text_[end]);
                    if (d == '"' || d == '\\' || d < 0x20 || d >= 0x80) break;
                    ++end;
                }
                s.append(text_.substr(at_, end - at_));
                at_ = end;
            }
        }
    }

    std::string_view text_;
    std::size_t at_ = 0;
    std::string fault_;
};

std::optional<Json> Json::parse(std::string_view text, std::string& problem) {
    return JsonReader(text).read(problem);
}

std::optional<Json::RawMembers> Json::parseMembers(std::string_view text, std::string& problem) {
    return JsonReader(text).readMembers(problem);
}

std::optional<Json::RawMembers> Json::parseMembers(std::string_view text, std::string_view nested,
                                                   std::optional<RawMembers>& nestedMembers, std::string& problem) {
    // Cleared first, so that an object without the nested member does not leave the result of an
    // earlier call in place.
    nestedMembers.reset();
    return JsonReader(text).readMembers(problem, nested, &nestedMembers);
}

const char* Json::typeName() const {
    // The names must stand in the order of the alternatives of `value_`, because its index picks
    // one.
    static constexpr const char* kNames[] = {"null", "boolean", "number", "string", "array", "object"};
    return kNames[value_.index()];
}

// Searches in order, and gives null both for a missing name and for a value that is no object. A
// member whose value is JSON null is found, so its pointer is not null.
const Json* Json::find(std::string_view name) const {
    if (!isObject()) return nullptr;
    for (const auto& [n, v] : members())
        if (n == name) return &v;
    return nullptr;
}

// Counts direct children only; a string or other scalar gives 0.
std::size_t Json::size() const {
    if (isArray()) return elements().size();
    if (isObject()) return members().size();
    return 0;
}

namespace {

void dumpString(std::string& out, const std::string& s) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    for (const char ch : s) {
        // Unsigned, so that bytes of a multi-byte character are not taken for control characters;
        // they are written unchanged by the last branch.
        const auto c = static_cast<unsigned char>(ch);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += ch;
        } else if (c == '\b') {
            out += "\\b";
        } else if (c == '\f') {
            out += "\\f";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c < 0x20) {
            out += "\\u00";
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += ch;
        }
    }
    out += '"';
}

std::string dumpNumber(double v, bool integer) {
    // JSON has no form for infinity or NaN, so null stands in their place.
    if (!std::isfinite(v)) return "null";
    if (integer) return printDecimal(v, 0, 'f');
    // Taken from the sign bit, since a comparison with 0 would lose the minus of -0.0.
    const std::string sign = std::signbit(v) ? "-" : "";
    if (v == 0) return sign + "0.0";
    // The shortest form supplies the digits and the exponent, and the point is then placed anew.
    // For 12.5 it is `1.25e+01`, so `digits` is 125, `k` is 3 and `n` is 2.
    const std::string sci = shortestDecimal(v);
    const std::size_t e = sci.find('e');
    std::string digits;
    for (std::size_t i = sign.size(); i < e; ++i)
        if (sci[i] != '.') digits += sci[i];
    const int k = static_cast<int>(digits.size());
    const int n = std::stoi(sci.substr(e + 1)) + 1;  // the decimal point stands after n digits
    // Fixed for a point from 4 places before the digits to 15 places into them, else d.ddde+xx.
    if (k <= n && n <= 15) return sign + digits + std::string(static_cast<std::size_t>(n - k), '0') + ".0";
    // Here the point falls inside the digits: 125 with `n` = 2 gives 12.5. When it falls at or
    // after their end, as for 150 (digits 15, `n` = 3), the branch above pads with zeros and adds
    // `.0`.
    if (0 < n && n <= 15) return sign + digits.substr(0, static_cast<std::size_t>(n)) + "." + digits.substr(static_cast<std::size_t>(n));
    // For 0.00012 the digits are 12 and `n` is -3, so three zeros follow the point.
    if (-4 < n && n <= 0) return sign + "0." + std::string(static_cast<std::size_t>(-n), '0') + digits;
    const int exponent = n - 1;
    std::string exp = std::to_string(exponent < 0 ? -exponent : exponent);
    // The exponent has at least two digits: 0.00001 has `n` = -4, misses the fixed range and
    // becomes `1e-05`. At the other end 1e15 has `n` = 16 and becomes `1e+15`.
    if (exp.size() < 2) exp = "0" + exp;
    return sign + digits.substr(0, 1) + (k > 1 ? "." + digits.substr(1) : "") + "e" + (exponent < 0 ? "-" : "+") + exp;
}

// Appends to one shared string through the whole recursion, without blanks and with members in
// their stored order. The final branch takes whatever is none of the other kinds, which is an
// object.
void dumpInto(std::string& out, const Json& j) {
    if (j.isNull()) out += "null";
    else if (j.isBoolean()) out += j.boolean() ? "true" : "false";
    else if (j.isNumber()) out += dumpNumber(j.number(), j.isInteger());
    else if (j.isString()) dumpString(out, j.string());
    else if (j.isArray()) {
        out += '[';
        for (std::size_t i = 0; i < j.elements().size(); ++i) {
            if (i > 0) out += ',';
            dumpInto(out, j.elements()[i]);
        }
        out += ']';
    } else {
        out += '{';
        bool first = true;
        for (const auto& [name, value] : j.members()) {
            if (!first) out += ',';
            first = false;
            dumpString(out, name);
            out += ':';
            dumpInto(out, value);
        }
        out += '}';
    }
}

}  // namespace

std::string Json::dump() const {
    std::string out;
    dumpInto(out, *this);
    return out;
}

}  // namespace esc
