/*
 * Turns script text into a list of commands, or into the first error met. parseScript cuts the
 * text into lines and hands each line with content to parseLine, which splits it into tokens,
 * finds the command's row in commandTable and lets that row's parser fill in the ScriptCommand.
 * The helpers return an Error that is nullopt on success and a bare message otherwise; the script
 * name and line number are put on by parseScript alone. A query is read by the same inner
 * parseQuery whether it comes from an expect line or from the public function of that name.
 */
#include "platform/script/script_parser.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <functional>

#include "platform/runtime/decimal.hpp"

namespace esc {

std::string ScriptError::text() const { return script + ":" + std::to_string(line) + ": " + message; }

namespace {

// The quotes are gone from `text`, so `quoted` is what tells the text "true" from the Boolean
// true, or the text "12" from the number 12.
struct Token {
    std::string text;
    bool quoted = false;
};

using Error = std::optional<std::string>;

// Every character isspace() calls blank separates tokens and is trimmed from lines, so that a line
// of only \v, \f or \r is as blank as an empty one.
bool isBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// The result is a view into the caller's characters, so it lives no longer than they do. All-blank
// input gives an empty view.
std::string_view trimmed(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

// Puts a piece of the script into a message the way formatValue writes text: in double quotes,
// with inner quotes and backslashes escaped.
std::string quote(std::string_view s) { return formatValue(std::string(s)); }

// Appends the tokens of one line to `out`; a blank line adds none, while "" adds an empty quoted
// token. Only a quote at the start of a token opens a text value: in a"b it is an ordinary
// character. After an error `out` still holds the tokens read before it.
Error tokenize(std::string_view line, std::vector<Token>& out) {
    std::size_t i = 0;
    while (true) {
        while (i < line.size() && isBlank(line[i])) ++i;
        if (i == line.size()) return std::nullopt;
        Token t;
        if (line[i] == '"') {
            t.quoted = true;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char c = line[i++];
                if (c == '"') { closed = true; break; }
                // A backslash is dropped only before a quote or another backslash, so "a\"b" reads
                // as a"b, while in "a\tb" both the backslash and the t stay. Taking the escaped
                // character here also keeps an escaped quote from closing the value.
                if (c == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) c = line[i++];
                t.text += c;
            }
            if (!closed) return "text value without its closing double quote";
            // Blanks must follow the closing quote. Without this check "a"b would silently become
            // two tokens and be reported, if at all, as a wrong argument count.
            if (i < line.size() && !isBlank(line[i]))
                return "text value " + quote(t.text) + " runs into " + quote(line.substr(i));
        } else {
            while (i < line.size() && !isBlank(line[i])) t.text += line[i++];
        }
        out.push_back(std::move(t));
    }
}

// A comma anywhere makes the token a point, so an instance name containing one cannot be reached
// by path. 10,20 sets `point` to (10, 20) and leaves `path` empty; popUp.close sets `path` and
// leaves `point` unset. Later code tells the two apart by whether `point` is set.
Error parseTarget(const Token& token, ScriptTarget& target) {
    const std::string& s = token.text;
    target.text = s;
    if (auto comma = s.find(','); comma != std::string::npos) {
        auto x = parseDecimal(std::string_view(s).substr(0, comma));
        auto y = parseDecimal(std::string_view(s).substr(comma + 1));
        if (!x || !y) return "bad point " + quote(s) + ": write X,Y with numbers";
        target.point = Point{*x, *y};
        return std::nullopt;
    }
    // Refuses each form that would hold an empty instance name: an empty token, .a, a. and a..b.
    // Whether the clip exists is not known until the script runs.
    if (s.empty() || s.front() == '.' || s.back() == '.' || s.find("..") != std::string::npos)
        return "bad path " + quote(s) + ": write instance names joined by '.'";
    target.path = s;
    return std::nullopt;
}

// Reads cmd.op, so the operator must be stored before this is called. Quoted text stays text even
// when it looks like a number, and `valueText` gets its quotes back for use in messages.
Error parseValue(const Token& token, ScriptCommand& cmd) {
    cmd.valueText = token.quoted ? quote(token.text) : token.text;
    if (token.quoted) {
        cmd.value = token.text;
    } else if (token.text == "true" || token.text == "false") {
        cmd.value = token.text == "true";
        // Booleans have no order and hold no text to search, so `expect locked < true` is refused
        // while reading instead of failing during play.
        if (cmd.op != CompareOp::Equal && cmd.op != CompareOp::NotEqual)
            return "a Boolean is checked with == or != only";
    } else if (auto n = parseDecimal(token.text)) {
        cmd.value = *n;
    } else {
        return "bad value " + quote(token.text) + ": write a number, true, false or \"text\"";
    }
    return std::nullopt;
}

// Reads the query at tokens[i...], leaving i after it.
Error parseQuery(const std::vector<Token>& tokens, std::size_t& i, ScriptQuery& q) {
    // `args` counts the words that belong to the query itself, not the operator or value after it:
    // clip takes two, a path and a property.
    struct Syntax {
        std::string_view word;
        QueryKind kind;
        int args;
    };
    static constexpr Syntax kQueries[] = {
        {"var", QueryKind::Var, 1},         {"label", QueryKind::Label, 0},
        {"frame", QueryKind::Frame, 0},     {"clip", QueryKind::Clip, 2},
        {"text", QueryKind::Text, 1},       {"bar", QueryKind::Bar, 0},
        {"locked", QueryKind::Locked, 0},   {"pointer", QueryKind::Pointer, 0},
        {"store", QueryKind::StoreKey, 1},  {"log", QueryKind::Log, 0},
        {"opened", QueryKind::Opened, 0},   {"ad", QueryKind::Ad, 0},
        {"running", QueryKind::Running, 0}, {"architecture", QueryKind::Architecture, 0},
        {"point", QueryKind::Point, 1},     {"sound", QueryKind::Sound, 1},
    };
    static constexpr std::pair<std::string_view, ClipProperty> kProperties[] = {
        {"frame", ClipProperty::Frame}, {"label", ClipProperty::Label}, {"visible", ClipProperty::Visible},
        {"x", ClipProperty::X},         {"y", ClipProperty::Y},         {"alpha", ClipProperty::Alpha},
    };
    if (i >= tokens.size()) return "expect needs a query (usage: expect Q OP V)";
    const std::string& word = tokens[i].text;
    const Syntax* syntax = nullptr;
    for (auto& s : kQueries)
        if (word == s.word) syntax = &s;
    if (!syntax)
        return "unknown query " + quote(word) +
               "; one of var, label, frame, clip, text, bar, locked, pointer, store, log, opened, ad, running, "
                 "architecture, point, sound";
    // With `expect clip popUp`, i is 1 and there are 3 tokens; 1 + 1 + 2 = 4 is more than 3, so
    // the property is missing. Passing this check makes the reads of tokens[i + 1] and, for clip,
    // tokens[i + 2] valid.
    if (i + 1 + syntax->args > tokens.size()) return "query " + word + " is missing its argument";
    q.kind = syntax->kind;
    q.text = word;
    // The words are joined again by single spaces, so messages show `clip popUp x` however the
    // line was spaced.
    for (int a = 0; a < syntax->args; ++a) q.text += " " + tokens[i + 1 + a].text;
    if (syntax->args > 0) q.arg = tokens[i + 1].text;
    // The word size is taken for the size of the store, so a key of that name cannot be asked for.
    if (q.kind == QueryKind::StoreKey && q.arg == "size") q.kind = QueryKind::StoreSize;
    // parseTarget serves only as a check here: its result is dropped and the path stays as text in
    // q.arg, to be looked up when the query is answered. Points are refused because these queries
    // need a clip.
    if (q.kind == QueryKind::Clip || q.kind == QueryKind::Text || q.kind == QueryKind::Point) {
        ScriptTarget t;
        if (auto e = parseTarget(tokens[i + 1], t)) return e;
        if (t.point) return "query " + word + " needs a PATH, not a point";
    }
    if (q.kind == QueryKind::Clip) {
        const std::string& prop = tokens[i + 2].text;
        bool known = false;
        for (auto& [name, p] : kProperties)
            if (prop == name) { q.property = p; known = true; }
        if (!known) return "unknown clip property " + quote(prop) + "; one of frame, label, visible, x, y, alpha";
    }
    // Moves i only on success, past the query word and its arguments, which is where parseExpect
    // looks for the operator.
    i += 1 + syntax->args;
    return std::nullopt;
}

// For `expect clip popUp x >= 10` the query takes tokens 1 to 3 and leaves i at 4, the operator;
// the value is token 5, and a seventh token would be an error.
Error parseExpect(const std::vector<Token>& tokens, ScriptCommand& cmd) {
    std::size_t i = 1;
    if (auto e = parseQuery(tokens, i, cmd.query)) return e;
    if (i >= tokens.size()) return "expect " + cmd.query.text + " is missing its operator and value";
    auto op = parseCompareOp(tokens[i].text);
    // A quoted operator is refused even if its text matches, since quotes mark a text value.
    if (!op || tokens[i].quoted)
        return "unknown operator " + quote(tokens[i].text) + "; one of == != < <= > >= contains";
    cmd.op = *op;
    // The increment happens in the condition, so tokens[i - 1] in the message is the operator just
    // read.
    if (++i >= tokens.size()) return "expect " + cmd.query.text + " " + tokens[i - 1].text + " is missing its value";
    if (auto e = parseValue(tokens[i], cmd)) return e;
    if (++i < tokens.size()) return "unexpected " + quote(tokens[i].text) + " after the value";
    return std::nullopt;
}

// Pairs a word of the script with the value it stands for, for commands that take one of a few
// modes.
template <typename T>
struct Choice {
    std::string_view word;
    T value;
};

// Leaves `out` as it was when no word matches. The message need not list the choices, because
// parseLine adds the usage, which does.
template <typename T, std::size_t N>
Error parseChoice(const Token& token, const Choice<T> (&choices)[N], T& out) {
    for (auto& c : choices)
        if (token.text == c.word) { out = c.value; return std::nullopt; }
    return "unknown mode " + quote(token.text);
}

using ArgParser = std::function<Error(const std::vector<Token>&, ScriptCommand&)>;

// One row per command. `args` leaves out the command name itself, and `usage` is added to the
// messages about a wrong count or a bad argument.
struct CommandSyntax {
    std::string_view name;
    CommandKind kind;
    std::string_view usage;
    int args;  // -1: the parser takes the whole line
    ArgParser parse;
};

// Reads each token after the command name as a target, in order, so drag ends up with its start at
// index 0 and its end at index 1. How many there may be was settled by parseLine.
Error targets(const std::vector<Token>& tokens, ScriptCommand& cmd) {
    for (std::size_t i = 1; i < tokens.size(); ++i) {
        ScriptTarget t;
        if (auto e = parseTarget(tokens[i], t)) return e;
        cmd.targets.push_back(std::move(t));
    }
    return std::nullopt;
}

// For commands without arguments; their count of 0 already makes parseLine refuse extra words.
Error nothing(const std::vector<Token>&, ScriptCommand&) { return std::nullopt; }

// Built on the first call and shared from then on. The choice arrays are static so that the
// lambdas can use them without capturing anything. A new command needs a row here and a
// CommandKind; echo has no row because parseLine handles it first.
const std::vector<CommandSyntax>& commandTable() {
    static constexpr Choice<NetworkMode> kNetwork[] = {
        {"on", NetworkMode::On}, {"off", NetworkMode::Off}, {"none", NetworkMode::None}};
    static constexpr Choice<AdFill> kAds[] = {
        {"fill", AdFill::Fill}, {"nofill", AdFill::NoFill}, {"unsupported", AdFill::Unsupported}};
    static constexpr Choice<bool> kOnOff[] = {{"on", true}, {"off", false}};
    static const std::vector<CommandSyntax> table = {
        {"down", CommandKind::Down, "down T", 1, targets},
        {"move", CommandKind::Move, "move T", 1, targets},
        {"up", CommandKind::Up, "up T", 1, targets},
        {"tap", CommandKind::Tap, "tap T", 1, targets},
        {"drag", CommandKind::Drag, "drag T1 T2", 2, targets},
        {"reveal", CommandKind::Reveal, "reveal ID", 1,
         [](const std::vector<Token>& t, ScriptCommand& c) -> Error {
             auto n = parseDecimal(t[1].text);
             // `!n` comes first because the other tests read the number. The floor test refuses
             // 2.5, and ids above 1000000 are refused too.
             if (!n || *n < 1 || *n != std::floor(*n) || *n > 1e6)
                 return "bad item id " + quote(t[1].text) + ": write a whole number from 1";
             c.number = *n;
             return std::nullopt;
         }},
        {"wait", CommandKind::Wait, "wait MS", 1,
         [](const std::vector<Token>& t, ScriptCommand& c) -> Error {
             auto n = parseDecimal(t[1].text);
             // Zero and fractions of a millisecond are accepted; negative numbers and those above
             // 1e12 are not.
             if (!n || *n < 0 || *n > 1e12)
                 return "bad number " + quote(t[1].text) + ": write the milliseconds to wait";
             c.number = *n;
             return std::nullopt;
         }},
        {"settle", CommandKind::Settle, "settle", 0, nothing},
        {"background", CommandKind::Background, "background", 0, nothing},
        {"foreground", CommandKind::Foreground, "foreground", 0, nothing},
        {"key", CommandKind::Key, "key back|left|right|up|down|pause|spots", 1,
         [](const std::vector<Token>& t, ScriptCommand& c) -> Error {
             // The usage string above repeats these words and is what the user sees, so the two
             // must change together.
             constexpr std::array<std::string_view, 7> kKeys{"back", "left", "right", "up", "down", "pause", "spots"};
             if (std::find(kKeys.begin(), kKeys.end(), t[1].text) == kKeys.end())
                 return "unknown key " + quote(t[1].text);
             c.word = t[1].text;
             return std::nullopt;
         }},
        {"network", CommandKind::Network, "network on|off|none", 1,
         [](const std::vector<Token>& t, ScriptCommand& c) { return parseChoice(t[1], kNetwork, c.network); }},
        {"ads", CommandKind::Ads, "ads fill|nofill|unsupported", 1,
         [](const std::vector<Token>& t, ScriptCommand& c) { return parseChoice(t[1], kAds, c.adFill); }},
        {"ad", CommandKind::AdClose, "ad close", 1,
         [](const std::vector<Token>& t, ScriptCommand&) -> Error {
             // Nothing is stored: the command kind AdClose already says all there is.
             if (t[1].text != "close") return "unknown advert action " + quote(t[1].text);
             return std::nullopt;
         }},
        {"rating", CommandKind::Rating, "rating on|off", 1,
         [](const std::vector<Token>& t, ScriptCommand& c) { return parseChoice(t[1], kOnOff, c.on); }},
        {"exit", CommandKind::Exit, "exit", 0, nothing},
        {"kill", CommandKind::Kill, "kill", 0, nothing},
        {"launch", CommandKind::Launch, "launch", 0, nothing},
        {"expect", CommandKind::Expect, "expect Q OP V", -1, parseExpect},
        {"dump", CommandKind::Dump, "dump", 0, nothing},
        {"screenshot", CommandKind::Screenshot, "screenshot FILE", 1,
         [](const std::vector<Token>& t, ScriptCommand& c) -> Error { c.word = t[1].text; return std::nullopt; }},
        {"include", CommandKind::Include, "include FILE", 1,
         [](const std::vector<Token>& t, ScriptCommand& c) -> Error { c.word = t[1].text; return std::nullopt; }},
    };
    return table;
}

// Expects a line already trimmed and not empty. The command's kind is set before its arguments are
// read, so `cmd` is half filled after an error and must be dropped, as parseScript does.
Error parseLine(std::string_view line, ScriptCommand& cmd) {
    // echo prints the rest of the line as it stands, quotes and all.
    if (line.substr(0, 4) == "echo" && (line.size() == 4 || isBlank(line[4]))) {
        cmd.kind = CommandKind::Echo;
        // For a bare `echo`, substr(4) starts exactly at the end and gives an empty view, so the
        // word is empty and there is no error.
        cmd.word = std::string(trimmed(line.substr(4)));
        return std::nullopt;
    }
    std::vector<Token> tokens;
    if (auto e = tokenize(line, tokens)) return e;
    // front() needs at least one token, which a line with a non-blank character gives once
    // tokenize succeeds.
    const std::string& name = tokens.front().text;
    const CommandSyntax* syntax = nullptr;
    for (auto& s : commandTable())
        if (name == s.name && !tokens.front().quoted) syntax = &s;
    if (!syntax) return "unknown command " + quote(name);
    cmd.kind = syntax->kind;
    // The row parsers read t[1] without checking, so the count must be tested before they run.
    // `drag a` gives "drag takes 2 arguments, got 1 (usage: drag T1 T2)". Expect has -1 and skips
    // this, as its length depends on the query.
    if (syntax->args >= 0 && tokens.size() != static_cast<std::size_t>(syntax->args) + 1)
        return name + " takes " + std::to_string(syntax->args) + " argument" + (syntax->args == 1 ? "" : "s") +
               ", got " + std::to_string(tokens.size() - 1) + " (usage: " + std::string(syntax->usage) + ")";
    if (auto e = syntax->parse(tokens, cmd))
        return *e + " (usage: " + std::string(syntax->usage) + ")";
    return std::nullopt;
}

}  // namespace

// Unlike the inner overload, this one demands that the query use up the whole text, so `label ==
// "a"` is an error at the operator. Empty text yields no tokens and gets the inner overload's
// error.
std::variant<ScriptQuery, std::string> parseQuery(std::string_view text) {
    std::vector<Token> tokens;
    if (auto e = tokenize(text, tokens)) return *e;
    ScriptQuery query;
    std::size_t i = 0;
    if (auto e = parseQuery(tokens, i, query)) return *e;
    if (i < tokens.size()) return "unexpected " + quote(tokens[i].text) + " after the query";
    return query;
}

std::variant<std::vector<ScriptCommand>, ScriptError> parseScript(const std::string& name,
                                                                 std::string_view text) {
    std::vector<ScriptCommand> commands;
    int lineNo = 0;
    while (!text.empty()) {
        auto nl = text.find('\n');
        std::string_view line = text.substr(0, nl);
        // Without a newline the rest of the text was the last line, and the empty view ends the
        // loop. A newline at the very end adds no further line.
        text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
        // Counted before blank lines and comments are skipped, so that errors carry the line
        // number an editor shows.
        ++lineNo;
        line = trimmed(line);
        // Only a '#' at the start of the line makes a comment: `tap a # note` is a tap with 3
        // arguments, hence an error.
        if (line.empty() || line.front() == '#') continue;
        ScriptCommand cmd;
        cmd.script = name;
        cmd.line = lineNo;
        if (auto e = parseLine(line, cmd)) return ScriptError{name, lineNo, *e};
        commands.push_back(std::move(cmd));
    }
    return commands;
}

}  // namespace esc
