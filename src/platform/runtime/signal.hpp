// A notification with listeners keyed by name: subscribing a key twice changes nothing.
// Depends on the standard library only.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace esc {

template <typename... Args>
class Signal {
public:
    void subscribe(const std::string& key, std::function<void(Args...)> fn) {
        for (auto& [k, f] : listeners_)
            if (k == key) return;
        listeners_.emplace_back(key, std::move(fn));
    }
    void unsubscribe(const std::string& key) {
        std::erase_if(listeners_, [&](const auto& l) { return l.first == key; });
    }
    bool subscribed(const std::string& key) const {
        for (auto& l : listeners_)
            if (l.first == key) return true;
        return false;
    }
    void emit(Args... args) const {
        auto copy = listeners_;  // a listener may unsubscribe itself
        for (auto& [k, f] : copy) f(args...);
    }
    void clear() { listeners_.clear(); }

private:
    std::vector<std::pair<std::string, std::function<void(Args...)>>> listeners_;
};

}  // namespace esc
