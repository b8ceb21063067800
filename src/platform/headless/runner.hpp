// escape-script: plays the game without a window from a fresh launch, driven by scripts of
// pointer input, waits on the virtual clock, lifecycle notices and checks. Exit codes: 0 when
// every check held, 1 when a command failed (`SCRIPT:LINE: ...` on the error stream), 2 when
// nothing ran (bad options, a script that cannot be read or is malformed, a library that does
// not load). Must not depend on game code: the game comes in as a GameEntry.
#pragma once

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/runtime/game_entry.hpp"
#include "platform/script/script_parser.hpp"

namespace esc {

class Application;
class ClipLibrary;

inline constexpr int kScriptPassed = 0;
inline constexpr int kScriptFailed = 1;
inline constexpr int kScriptMalformed = 2;

struct RunnerOptions {
    std::string libraryDir;                // the clip library's JSON files
    std::string svgDir;                    // where its pictures are
    const ClipLibrary* library = nullptr;  // a library loaded already (tests); replaces libraryDir
    // Folder of the stores; persists between runs. Without one a fresh temporary folder is used
    // and removed at the end.
    std::optional<std::string> storeDir;
    std::string architecture = "ARM";  // what the platform reports: "ARM" or "x86"
    std::string logFile;               // the debug log is appended there too, if set
};

struct ScriptSource {
    std::string name;  // for messages (SCRIPT:LINE); the scripts it includes are found beside it
    std::string text;
};

// One run of the game, command by command, for a driver that chooses each command from what the
// game shows (the reliability monkey). Commands and queries act exactly as in a script; the game
// is launched at construction on the stores in `storeFolder`, which the caller owns.
class ScriptSession {
public:
    // `options`, `game` and `library` must outlive the session.
    ScriptSession(const RunnerOptions& options, const GameEntry& game, const ClipLibrary& library,
                  std::string storeFolder, std::ostream& out);
    ~ScriptSession();
    ScriptSession(const ScriptSession&) = delete;
    ScriptSession& operator=(const ScriptSession&) = delete;

    // What went wrong, as a script's failing line would say, or nothing.
    std::optional<std::string> execute(const ScriptCommand& command);
    std::optional<std::string> query(const ScriptQuery& query, ScriptValue& value);
    // What keeps `settle` waiting; empty when settled or not running.
    std::vector<std::string> unsettled();
    // The running application; null after a kill or once it has ended.
    Application* application();

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

// Parses every script, then plays them one after another in one run from a fresh launch.
// `echo` and `dump` print to `out`; failures go to `err`.
int runScriptSources(const RunnerOptions& options, const GameEntry& game,
                     const std::vector<ScriptSource>& scripts, std::ostream& out, std::ostream& err);
// The same with script files; "-" reads standard input.
int runScripts(const RunnerOptions& options, const GameEntry& game,
               const std::vector<std::string>& scriptPaths, std::ostream& out, std::ostream& err);

// The command line: escape-script [--store DIR] [--arch ARM|x86] [--log FILE] [--library DIR]
// SCRIPT... The default library is ASSETS/library with its pictures in ASSETS/svg; a library
// given with --library has its pictures in DIR/../svg if that folder exists, else in DIR.
int runnerMain(int argc, char** argv, const GameEntry& game, const std::string& assetsDir);

}  // namespace esc
