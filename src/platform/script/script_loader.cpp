/*
 * Turns a script and the scripts it includes into one flat command list. loadScript() starts the
 * chain of open scripts with the outermost one; load() parses the text and calls itself for an
 * include, putting the inner commands where the include stood. The first error ends the whole load
 * and is returned in place of the list.
 */
#include "platform/script/script_loader.hpp"

#include <cstdio>
#include <filesystem>

#include "platform/runtime/file_text.hpp"

namespace esc {

namespace {

namespace fs = std::filesystem;

// The same file however it was named, so that a cycle is seen through any spelling of the path.
std::string identity(const std::string& path) {
    std::error_code ec;
    // weakly_canonical() accepts a path whose last parts do not exist; if it fails, the path is
    // only tidied as text.
    fs::path p = fs::weakly_canonical(path, ec);
    return (ec ? fs::path(path).lexically_normal() : p).string();
}

struct Link {
    std::string id;
    std::string name;
};

// `chain` holds the script read now and those that include it, outermost first.
LoadedScript load(const std::string& name, std::string_view text, std::vector<Link>& chain) {
    auto parsed = parseScript(name, text);
    if (std::holds_alternative<ScriptError>(parsed)) return parsed;
    std::vector<ScriptCommand> commands;
    for (auto& cmd : std::get<std::vector<ScriptCommand>>(parsed)) {
        if (cmd.kind != CommandKind::Include) {
            commands.push_back(std::move(cmd));
            continue;
        }
        // An include is relative to the folder of the script that holds it: "a/main" including
        // "../b/x" gives "b/x".
        const std::string path = (fs::path(name).parent_path() / cmd.word).lexically_normal().string();
        const std::string id = identity(path);
        for (const Link& outer : chain) {
            // The chain holds only scripts still being read, so including one twice side by side
            // is allowed, while a including b including a is reported as "a -> b -> a".
            if (outer.id != id) continue;
            std::string cycle;
            for (const Link& link : chain) cycle += link.name + " -> ";
            return ScriptError{name, cmd.line, "include " + cmd.word + " makes a cycle: " + cycle + path};
        }
        auto included = readScriptFile(path);
        if (!included) return ScriptError{name, cmd.line, "cannot read the included script " + path};
        chain.push_back({id, path});
        auto inner = load(path, *included, chain);
        chain.pop_back();
        if (std::holds_alternative<ScriptError>(inner)) return inner;
        auto& list = std::get<std::vector<ScriptCommand>>(inner);
        commands.insert(commands.end(), std::make_move_iterator(list.begin()), std::make_move_iterator(list.end()));
    }
    return commands;
}

}  // namespace

std::optional<std::string> readScriptFile(const std::string& path) {
    if (path == "-") return readAllText(stdin);
    return readFileText(path);
}

LoadedScript loadScript(const std::string& name, std::string_view text) {
    std::vector<Link> chain{{identity(name), name}};
    return load(name, text, chain);
}

}  // namespace esc
