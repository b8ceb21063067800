#include "shell/game_entry.hpp"

namespace esc {

// Until the document class exists the game registers no class code: every clip is plain.
GameEntry gameEntry() {
    return GameEntry{
        .registerScripts = [](ScriptRegistry&) {},
        .resetProcess = [] {},
        .start = [](Application&) {},
    };
}

}  // namespace esc
