/*
 * Turns presses on the card's rows into changed settings and carries each change to the store, the
 * sound gate, the text table, the device and the clips. Start-up loads the values, attaches the
 * gate and applies them. After that a press takes one path: the value changes, is saved, applied
 * and drawn again. The values held by the card object are the source for all of these steps; the
 * clips are only written from them.
 */
#include "shell/settings_card.hpp"

#include <array>
#include <cmath>
#include <string>

#include "platform/runtime/application.hpp"
#include "timeline/controls.hpp"
#include "shell/document.hpp"
#include "text/text_table.hpp"

namespace esc {

namespace {

constexpr const char* kCard = "settings_card";
constexpr const char* kStore = "settings";

// The card's rows, top down, by clip name and text key.
enum Row { Sounds, Volume, Music, Decorations, Proportions, Language, Vibration, kRowCount };
// Indexed by Row, so the order here must match the enum; kRowCount ties the length only. Each name
// also ends a text key.
constexpr std::array<const char*, kRowCount> kRows{"sounds", "volume", "music", "decorations",
                                                    "proportions", "language", "vibration"};

// Gives the field's address so that change can flip it and show can read it. Null marks the rows
// that are no switches, Volume and Language.
bool* switchOf(Settings& s, int row) {
    switch (row) {
    case Sounds: return &s.sounds;
    case Music: return &s.music;
    case Vibration: return &s.vibration;
    case Decorations: return &s.fewerDecorations;
    case Proportions: return &s.keepProportions;
    default: return nullptr;
    }
}

// Goes to the step after the one that matches; 1e-9 allows for rounding. With steps of, say, 0,
// 0.5 and 1, a volume of 0.5 matches at k = 1 and gives 1, while 1 matches nowhere and wraps to 0.
double nextVolume(double volume) {
    const auto& steps = Settings::kVolumes;
    for (std::size_t k = 0; k + 1 < steps.size(); ++k)
        if (volume < steps[k] + 1e-9) return steps[k + 1];
    return steps.front();
}

bool canVibrate(Ads& ads) {
    const DeviceSettings* device = ads.app().services().device;
    return device && device->canVibrate();
}

// The remainder wraps the last language to the first; an unknown code also gives the first.
std::string_view nextLanguage(std::string_view code) {
    auto all = text::languages();
    for (std::size_t k = 0; k < all.size(); ++k)
        if (all[k].code == code) return all[(k + 1) % all.size()].code;
    return all.front().code;
}

std::string_view languageName(std::string_view code) {
    for (const text::LanguageTable& t : text::languages())
        if (t.code == code) return t.name;
    return code;
}

std::string percent(double volume) {
    // Rounded before the cast, which would cut 0.29 * 100, a little under 29 as a double, to 28.
    const std::string n = std::to_string(static_cast<int>(std::lround(volume * 100)));
    return text::fillIn(text::tr("settings.percent"), "{n}", n);
}

// The title's falling snow; its slideshow behind stays.
void hideFlakes(Ads& ads, bool hidden) {
    if (Clip* flakes = ads.at("snow.flakes")) flakes->setVisible(!hidden);
}

}  // namespace

void SettingsCard::start(Ads& ads) {
    Application& app = ads.app();
    DeviceSettings* device = app.services().device;
    values_ = Settings::load(app.stores().open(kStore), device ? device->languageTag() : std::string());
    // Must come before apply: until it is attached the gate has no mixer or device to pass the
    // values to.
    gate_.attach(app);
    apply(ads);
}

void SettingsCard::wireButton(Ads& ads, Clip* button) {
    wireControl(button, PointerKind::Click, "openSettings", [this, &ads] { open(ads); });
}

void SettingsCard::open(Ads& ads) {
    Clip* card = ads.control(kCard);
    if (!card) return;
    for (int row = 0; row < static_cast<int>(kRows.size()); ++row)
        wireControl(card->child(kRows[static_cast<std::size_t>(row)]), PointerKind::Click, "changeSetting",
                    [this, &ads, row] { change(ads, row); });
    wireControl(card->child("close"), PointerKind::Click, "closeSettings",
                [&ads] { showControl(ads.control(kCard), false); });
    show(ads);
    showControl(card, true);
}

void SettingsCard::change(Ads& ads, int row) {
    if (bool* on = switchOf(values_, row)) *on = !*on;
    else if (row == Volume) values_.volume = nextVolume(values_.volume);
    else values_.language = std::string(nextLanguage(values_.language));
    values_.save(ads.app().stores().open(kStore));
    apply(ads);
    // Follows apply, which sets the language, so the card is redrawn in the new one.
    show(ads);
}

void SettingsCard::apply(Ads& ads) {
    gate_.setEffects(values_.sounds, values_.volume);
    // Starts or stops the tune only when the switch differs from the gate's, so applying unrelated
    // changes does not restart it.
    gate_.setMusic(values_.music, values_.volume);
    gate_.setVibration(values_.vibration);
    text::setLanguage(values_.language);
    if (DeviceSettings* device = ads.app().services().device) {
        device->keepProportions(values_.keepProportions);
        device->speak(text::language());
    }
    hideFlakes(ads, values_.fewerDecorations);
    ads.showHintTexts();
}

void SettingsCard::applyDecorations(Ads& ads) const {
    // The snow makes its flakes as its frame begins, after the title's frame script.
    if (values_.fewerDecorations) ads.app().clock().after(0, [&ads] { hideFlakes(ads, true); });
}

void SettingsCard::show(Ads& ads) const {
    Clip* card = ads.control(kCard);
    if (!card) return;
    if (Clip* title = card->child("title")) title->setText(text::tr("settings.title"));
    // A copy, because switchOf needs a mutable Settings and this method is const.
    Settings s = values_;
    for (std::size_t row = 0; row < kRows.size(); ++row) {
        Clip* r = card->child(kRows[row]);
        if (!r) continue;
        if (Clip* label = r->child("label")) label->setText(text::tr(std::string("settings.") + kRows[row]));
        const bool* on = switchOf(s, static_cast<int>(row));
        std::string value;
        if (on) value = text::tr(*on ? "settings.on" : "settings.off");
        else if (row == Volume) value = percent(values_.volume);
        else value = std::string(languageName(values_.language));
        if (Clip* v = r->child("value")) v->setText(value);
        if (row == Vibration) r->setVisible(canVibrate(ads));
    }
}

}  // namespace esc
