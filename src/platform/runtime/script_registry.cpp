/*
 * Keeps the code and uses of classes in one map by class name, and runs batches of registrations
 * at once or parks them until runLater().
 */
#include "platform/runtime/script_registry.hpp"

#include <cassert>

namespace esc {

void ScriptRegistry::add(const std::string& className, ClassScript script, ClassUses uses) {
    // The emplace stands outside the assert so that it still runs where asserts are compiled out;
    // there a repeated name keeps its first entry.
    [[maybe_unused]] bool inserted = scripts_.emplace(className, Entry{std::move(script), std::move(uses)}).second;
    assert(inserted && "class registered twice");
}

void ScriptRegistry::later(std::function<void(ScriptRegistry&)> registration) {
    if (holdLater_) held_.push_back(std::move(registration));
    else registration(*this);
}

bool ScriptRegistry::runLater() {
    if (held_.empty()) return false;
    std::vector<std::function<void(ScriptRegistry&)>> held;
    // Emptied before the calls: a registration that calls later() again then waits for the next
    // runLater() instead of growing the list being walked.
    held.swap(held_);
    for (const auto& registration : held) registration(*this);
    return true;
}

const ClassScript* ScriptRegistry::find(std::string_view className) const {
    auto it = scripts_.find(className);
    return it == scripts_.end() ? nullptr : &it->second.script;
}

const ClassUses* ScriptRegistry::uses(std::string_view className) const {
    auto it = scripts_.find(className);
    return it == scripts_.end() ? nullptr : &it->second.uses;
}

std::vector<std::string> ScriptRegistry::names() const {
    std::vector<std::string> out;
    for (const auto& [name, s] : scripts_) out.push_back(name);
    return out;
}

}  // namespace esc
