#include "shell/settings_card.hpp"

#include <array>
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
constexpr std::array<const char*, 6> kRows{"sounds", "music", "vibration", "decorations", "proportions", "language"};

bool* switchOf(Settings& s, int row) {
    switch (row) {
    case 0: return &s.sounds;
    case 1: return &s.music;
    case 2: return &s.vibration;
    case 3: return &s.fewerDecorations;
    case 4: return &s.keepProportions;
    default: return nullptr;
    }
}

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

// The title's falling snow; its slideshow behind stays.
void hideFlakes(Ads& ads, bool hidden) {
    if (Clip* flakes = ads.at("snow.flakes")) flakes->setVisible(!hidden);
}

}  // namespace

SettingsCard::~SettingsCard() {
    if (app_ && app_->services().sound == &gate_) app_->services().sound = gate_.mixer();
}

void SettingsCard::start(Ads& ads) {
    Application& app = ads.app();
    DeviceSettings* device = app.services().device;
    values_ = Settings::load(app.stores().open(kStore), device ? device->languageTag() : std::string());
    if (!app_) {
        gate_.attach(app.services().sound);
        app.services().sound = &gate_;
        app_ = &app;
    }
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
    else values_.language = std::string(nextLanguage(values_.language));
    values_.save(ads.app().stores().open(kStore));
    apply(ads);
    show(ads);
}

void SettingsCard::apply(Ads& ads) {
    gate_.setOpen(values_.sounds);
    text::setLanguage(values_.language);
    if (DeviceSettings* device = ads.app().services().device) {
        device->keepProportions(values_.keepProportions);
        device->allowVibration(values_.vibration);
    }
    hideFlakes(ads, values_.fewerDecorations);
}

void SettingsCard::applyDecorations(Ads& ads) const {
    // The snow makes its flakes as its frame begins, after the title's frame script.
    if (values_.fewerDecorations) ads.app().clock().after(0, [&ads] { hideFlakes(ads, true); });
}

void SettingsCard::show(Ads& ads) const {
    Clip* card = ads.control(kCard);
    if (!card) return;
    if (Clip* title = card->child("title")) title->setText(text::tr("settings.title"));
    Settings s = values_;
    for (std::size_t row = 0; row < kRows.size(); ++row) {
        Clip* r = card->child(kRows[row]);
        if (!r) continue;
        if (Clip* label = r->child("label")) label->setText(text::tr(std::string("settings.") + kRows[row]));
        const bool* on = switchOf(s, static_cast<int>(row));
        const std::string value = on ? text::tr(*on ? "settings.on" : "settings.off")
                                     : std::string(languageName(values_.language));
        if (Clip* v = r->child("value")) v->setText(value);
    }
}

}  // namespace esc
