#include "platform/runtime/script_registry.hpp"

#include <cassert>

namespace esc {

void ScriptRegistry::add(const std::string& className, ClassScript script, ClassUses uses) {
    [[maybe_unused]] bool inserted = scripts_.emplace(className, Entry{std::move(script), std::move(uses)}).second;
    assert(inserted && "class registered twice");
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
