// The house rating service: keeps its own counters in its own small store ("rating") and shows
// the rating prompt as a card on the overlay layer when the configured thresholds are met.
//
// Thresholds, as passed by the game: days since the first counted launch, launches, and
// significant events until the prompt. The prompt is due when all three are reached (the game
// reports no significant events, so only a threshold of 0 is reached there). Rate opens the ratings
// page and ends the asking; later starts the counting again from this launch; never ends the
// asking. A due prompt with no network is not shown and stays due. Made once by the front end and
// attached to each application in turn. Must not depend on game code.
#pragma once

#include <functional>
#include <string>

#include "platform/house/house_card.hpp"
#include "platform/house/rating_service.hpp"

namespace esc {

class Application;
class Store;

class HouseRatingService : public RatingService {
public:
    static constexpr const char* kStoreName = "rating";

    // `nowSeconds` tells the date in seconds (the wall clock on a device; a fixed or virtual time
    // in tests).
    explicit HouseRatingService(std::function<double()> nowSeconds) : nowSeconds_(std::move(nowSeconds)) {}

    void attach(Application& app) { app_ = &app; }
    void detach();
    void setSupported(bool on) { supported_ = on; }

    bool supported() const override { return supported_; }
    void create(const RatingConfig& config) override { config_ = config; created_ = true; }
    std::string version() const override { return "house rating 1.0"; }
    void applicationLaunched() override;
    void showRatingsPage() override;

    bool showing() const { return card_.showing(); }
    const Clip* view() const { return card_.clip(); }
    // Puts the prompt away as "later" does; false when it is not showing.
    bool closeShowing();

private:
    enum class Choice { Rate, Later, Never };
    void choose(Choice choice);
    bool online() const;
    Store* store() const;

    std::function<double()> nowSeconds_;
    Application* app_ = nullptr;
    bool supported_ = true;
    bool created_ = false;
    RatingConfig config_;
    HouseCard card_;
};

}  // namespace esc
