// The art check: the clip library and the pictures agree with the game's code.
//
// Every class that has code exists in the library; every frame that a class script uses exists;
// every frame, label and child path a class declares it relies on exists; every picture file
// parses. Prints one line per problem and exits 1 if there was any.
#include <filesystem>
#include <iostream>
#include <set>
#include <string>

#include <librsvg/rsvg.h>

#include "platform/runtime/application.hpp"
#include "platform/runtime/debug_log.hpp"
#include "platform/runtime/game_entry.hpp"
#include "game/escape_game.hpp"

namespace {

using namespace esc;

class NoStores : public StoreProvider {
public:
    Store& open(const std::string& name) override {
        throw std::runtime_error("the art check opens no store (" + name + ")");
    }
};

// Resolves "a.b.c": `a` is an item of the class, `b` an item of a's class, and so on.
bool childPathExists(const ClipLibrary& lib, const ClassDef* def, const std::string& path) {
    std::size_t start = 0;
    while (def) {
        std::size_t dot = path.find('.', start);
        std::string seg = path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        const ItemDef* found = nullptr;
        for (const auto& item : def->items)
            if (item.name == seg) {
                found = &item;
                break;
            }
        if (!found) return false;
        if (dot == std::string::npos) return true;
        def = found->kind == ItemKind::Clip ? lib.find(found->className) : nullptr;
        start = dot + 1;
    }
    return false;
}

bool svgParses(const std::string& file) {
    GError* error = nullptr;
    RsvgHandle* h = rsvg_handle_new_from_file(file.c_str(), &error);
    if (error) g_error_free(error);
    if (!h) return false;
    g_object_unref(h);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::string assets = argc > 1 ? argv[1] : ESCAPE_ASSETS_DIR;
    debugLog().setEcho(false);
    int problems = 0;
    auto problem = [&](const std::string& what) {
        std::cout << "art check: " << what << '\n';
        ++problems;
    };

    ClipLibrary lib;
    if (auto err = lib.loadDirectory(assets + "/library")) {
        problem(*err);
        return 1;
    }
    lib.setSvgDir(assets + "/svg");

    GameEntry entry = gameEntry();
    ScriptRegistry scripts;
    entry.registerScripts(scripts);
    NoStores stores;
    Application app(lib, scripts, stores, Services{});

    for (const std::string& name : scripts.names()) {
        const ClassDef* def = lib.find(name);
        if (!def) {
            problem("class " + name + " has code but no entry in the library");
            continue;
        }
        if (const ClassUses* uses = scripts.uses(name)) {
            for (int f : uses->frames)
                if (f < 1 || f > def->frames)
                    problem("class " + name + ": frame " + std::to_string(f) + " is used but the class has " +
                            std::to_string(def->frames));
            for (const auto& l : uses->labels)
                if (!def->frameOfLabel(l)) problem("class " + name + ": label '" + l + "' is used but missing");
            for (const auto* children : {&uses->children, &uses->shownOnEntering})
                for (const auto& c : *children)
                    if (!childPathExists(lib, def, c))
                        problem("class " + name + ": child '" + c + "' is used but missing");
        }
        if (name == lib.rootClass()) continue;  // its code is the whole game: checked by the play tests
        ClipPtr clip = app.create(name, "check");
        for (int f : clip->scriptedFrames())
            if (f > def->frames)
                problem("class " + name + ": a script runs on frame " + std::to_string(f) + " but the class has " +
                        std::to_string(def->frames));
    }

    std::set<std::string> pictures;
    for (const auto& [name, def] : lib.classes())
        for (const auto& item : def.items)
            if (item.kind == ItemKind::Picture) pictures.insert(item.svg);
    for (const auto& svg : pictures) {
        std::string file = assets + "/svg/" + svg;
        if (!std::filesystem::exists(file)) problem("picture " + svg + " is missing");
        else if (!svgParses(file)) problem("picture " + svg + " does not parse");
    }

    std::cout << "art check: " << lib.classes().size() << " classes, " << pictures.size() << " pictures, "
              << problems << " problems\n";
    return problems ? 1 : 0;
}
