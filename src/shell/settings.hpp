// The player's settings: kept in a store of their own ("settings"), never among the saved game's
// keys, so starting a new game or a damaged saved game leaves them as they were.
//
// What the game controls itself it applies itself: sound effects off means it asks the mixer to
// play nothing (stopping every sound still goes through), fewer moving decorations takes the
// title's falling snow away, and the language sets the text table's. Music has no tune yet; its
// setting is kept for it. Vibration and keeping proportions are the front end's and are handed to
// it on every change. Depends on the runtime, the store and the text table.
#pragma once

#include <string>

#include "platform/house/services.hpp"

namespace esc {

class Application;
class Store;

struct Settings {
    bool sounds = true;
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

// The sound mixer the game plays through: it passes every play on while sound effects are on.
class SoundGate : public SoundMixer {
public:
    void attach(SoundMixer* mixer) { mixer_ = mixer; }
    SoundMixer* mixer() const { return mixer_; }
    void setOpen(bool open) { open_ = open; }
    void play(const std::string& sound) override;
    void stopAll() override;

private:
    SoundMixer* mixer_ = nullptr;
    bool open_ = true;
};

}  // namespace esc
