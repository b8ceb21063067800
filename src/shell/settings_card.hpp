// The settings card `settings_card`, opened by a `settings_btn` on the title and on the pause
// overlay: one row per setting, a press on a row changes it (a switch turns over, the volume and
// the language go on to their next step), and the cross closes the card. Every change is kept and
// applied at once. The vibration row, the last, shows only on devices that can vibrate. Depends on
// the runtime, the text table, the settings, the sound gate and the document class.
#pragma once

#include "shell/settings.hpp"
#include "shell/sound_gate.hpp"

namespace esc {

class Ads;
class Clip;

class SettingsCard {
public:
    SettingsCard() = default;
    SettingsCard(const SettingsCard&) = delete;
    SettingsCard& operator=(const SettingsCard&) = delete;

    // At start-up: the kept settings read and applied, the game's sounds sent through the gate.
    void start(Ads& ads);
    // The title or a scene is entered: the music plays on, or comes back after a stop.
    void cueMusic() { gate_.cueMusic(); }
    // The title's and the pause overlay's buttons open the card.
    void wireButton(Ads& ads, Clip* button);
    // The title's snow as the decorations setting asks; called in the title's frame script.
    void applyDecorations(Ads& ads) const;

    const Settings& values() const { return values_; }

private:
    void open(Ads& ads);
    void change(Ads& ads, int row);
    void apply(Ads& ads);
    void show(Ads& ads) const;

    Settings values_;
    SoundGate gate_;
};

}  // namespace esc
