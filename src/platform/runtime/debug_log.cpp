#include "platform/runtime/debug_log.hpp"

#include <iostream>

namespace esc {

void DebugLog::line(std::string_view text) {
    lines_.emplace_back(text);
    if (echo_) std::cerr << text << '\n';
    if (file_.is_open()) file_ << text << '\n' << std::flush;
}

bool DebugLog::openFile(const std::string& path) {
    file_.open(path, std::ios::app);
    return file_.is_open();
}

bool DebugLog::contains(std::string_view text) const {
    for (const auto& l : lines_)
        if (l.find(text) != std::string::npos) return true;
    return false;
}

DebugLog& debugLog() {
    static DebugLog log;
    return log;
}

}  // namespace esc
