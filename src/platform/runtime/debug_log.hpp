// The debug log: diagnostic lines that the player never sees.
//
// Lines go to standard error (or a sink the front end gives), optionally to a file, and are kept in memory so that tests can ask
// what was logged. Must not depend on game code.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace esc {

class DebugLog {
public:
    DebugLog() = default;
    DebugLog(const DebugLog&) = delete;
    DebugLog& operator=(const DebugLog&) = delete;
    ~DebugLog();

    void line(std::string_view text);
    void setEcho(bool toStderr) { echo_ = toStderr; }
    // Where echoed lines go instead of standard error (the web's console: its stdio goes a
    // character at a time through the page's script).
    using EchoSink = void (*)(std::string_view line);
    void setEchoSink(EchoSink sink) { sink_ = sink; }
    // Appends every later line to the file; returns false if it cannot be opened.
    bool openFile(const std::string& path);
    const std::vector<std::string>& lines() const { return lines_; }
    // True when some line contains the text.
    bool contains(std::string_view text) const;
    void clearMemory() { lines_.clear(); }

private:
    std::vector<std::string> lines_;
    std::FILE* file_ = nullptr;  // C stdio: the web build links no C++ streams
    EchoSink sink_ = nullptr;    // null: standard error
    bool echo_ = true;
};

// The process-wide log; the application owns it for its whole run.
DebugLog& debugLog();

}  // namespace esc
