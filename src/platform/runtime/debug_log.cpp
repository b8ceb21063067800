/*
 * A logged line is kept in memory first, then echoed to the sink or standard error, then appended
 * to the file if one is open.
 */
#include "platform/runtime/debug_log.hpp"


namespace esc {

namespace {

void writeLine(std::FILE* to, std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), to);
    std::fputc('\n', to);
    std::fflush(to);
}

}  // namespace

DebugLog::~DebugLog() {
    if (file_ != nullptr) std::fclose(file_);
}

void DebugLog::line(std::string_view text) {
    lines_.emplace_back(text);
    if (echo_ && sink_ != nullptr) sink_(text);
    else if (echo_) writeLine(stderr, text);
    if (file_ != nullptr) writeLine(file_, text);
}

bool DebugLog::openFile(const std::string& path) {
    // The earlier file is closed even if the new one fails to open, after which lines reach no
    // file.
    if (file_ != nullptr) std::fclose(file_);
    file_ = std::fopen(path.c_str(), "a");
    return file_ != nullptr;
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
