// Scripts attach to clips by class name: the art names each clip's class, and the registry maps
// the class to the code that adds its frame scripts and handlers. A class without code is a plain
// clip. Must not depend on game code.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace esc {

class Clip;
using ClassScript = std::function<void(Clip&)>;

class ScriptRegistry {
public:
    // Registers the code of a class; registering a class twice is a programming error.
    void add(const std::string& className, ClassScript script);
    const ClassScript* find(std::string_view className) const;
    std::vector<std::string> names() const;

private:
    std::map<std::string, ClassScript, std::less<>> scripts_;
};

}  // namespace esc
