// The escape-script language: one command per line, read into commands before anything runs, so
// that a malformed line stops the run before the game starts. Blank lines and lines starting with
// '#' are ignored; a text value is written in double quotes with \" and \\ escapes.
// Must not depend on game code or on the application.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/runtime/geometry.hpp"
#include "platform/house/house_ads.hpp"
#include "platform/script/script_value.hpp"

namespace esc {

// What `network` switches the network interfaces to.
enum class NetworkMode {
    On,    // one active interface, "wlan0"
    Off,   // interfaces present, none active
    None,  // no interfaces at all
};

// `X,Y` (a stage point) or `PATH` (instance names from the main timeline joined by '.').
struct ScriptTarget {
    std::optional<Point> point;
    std::string path;
    std::string text;  // as written
};

enum class QueryKind {
    Var, Label, Frame, Clip, Text, Bar, Locked, Pointer, StoreKey, StoreSize, Log, Opened, Ad, Running,
    Architecture, Point, Sound
};
enum class ClipProperty { Frame, Label, Visible, X, Y, Alpha };

struct ScriptQuery {
    QueryKind kind = QueryKind::Label;
    std::string arg;  // the variable name, the store key, or the clip path
    ClipProperty property = ClipProperty::Frame;
    std::string text;  // as written
};

enum class CommandKind {
    Down, Move, Up, Tap, Drag, Reveal, Wait, Settle, Background, Foreground, Key, Network, Ads,
    AdClose, Rating, Exit, Kill, Launch, Expect, Dump, Screenshot, Echo,
    Include  // left in place by parseScript; loadScript (script_loader.hpp) reads what it names
};

struct ScriptCommand {
    CommandKind kind = CommandKind::Echo;
    std::string script;
    int line = 0;
    std::vector<ScriptTarget> targets;  // pointer commands
    double number = 0;                  // wait: milliseconds; reveal: item id
    std::string word;                   // key name, screenshot file, echo text, included file
    NetworkMode network = NetworkMode::On;
    AdFill adFill = AdFill::Fill;
    bool on = false;                    // rating on|off
    // expect
    ScriptQuery query;
    CompareOp op = CompareOp::Equal;
    ScriptValue value;
    std::string valueText;  // as written
};

struct ScriptError {
    std::string script;
    int line = 0;
    std::string message;
    // SCRIPT:LINE: MESSAGE
    std::string text() const;
};

// Reads one query as `expect` writes it (`clip popUp visible`); an error says what is wrong.
std::variant<ScriptQuery, std::string> parseQuery(std::string_view text);

// Reads a whole script; the first malformed line gives the error instead.
std::variant<std::vector<ScriptCommand>, ScriptError> parseScript(const std::string& name,
                                                                 std::string_view text);

}  // namespace esc
