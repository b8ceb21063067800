// The player's settings: kept in a store of their own ("settings"), never among the saved game's
// keys, so starting a new game or a damaged saved game leaves them as they were.
//
// What the game controls itself it applies itself: the sound settings go to the game's sound gate
// (shell/sound_gate.hpp), fewer moving decorations takes the title's falling snow away, and the
// language sets the text table's. Keeping proportions is the front end's and is handed to it on
// every change. Depends on the store and the text table.
#pragma once

#include <array>
#include <string>

namespace esc {

class Store;

struct Settings {
    // The steps of the volume, from quietest to as recorded; a press goes on to the next.
    static constexpr std::array<double, 4> kVolumes{0.25, 0.5, 0.75, 1.0};

    bool sounds = true;
    double volume = 1.0;  // of the effects, and of the music under them
    bool music = true;
    bool vibration = true;
    bool fewerDecorations = false;
    bool keepProportions = false;  // the stage stretches to the screen unless asked
    std::string language;          // a language code of the text table

    // The settings kept in `store`; what it lacks (or holds damaged) takes its default, the
    // language the device's (`deviceTag`, English when it names none the game speaks).
    static Settings load(const Store& store, const std::string& deviceTag);
    void save(Store& store) const;
};

}  // namespace esc
