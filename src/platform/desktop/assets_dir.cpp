/*
 * Resolves the running executable through /proc and looks for an installed assets folder relative
 * to it, falling back to the caller's path.
 */
#include "platform/desktop/assets_dir.hpp"

#include <filesystem>
#include <system_error>

namespace esc {

std::string findAssetsDir(const std::string& builtIn) {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    if (error) return builtIn;
    // A program at /opt/x/bin/escape gives /opt/x/share/escape/assets.
    const fs::path installed = program.parent_path().parent_path() / "share" / "escape" / "assets";
    if (fs::is_directory(installed / "library", error)) return installed.string();
    return builtIn;
}

}  // namespace esc
