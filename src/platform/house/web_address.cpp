/*
 * Tests the lower-case scheme prefix, then scans bytes as unsigned, so those above 0x7f pass.
 */
#include "platform/house/web_address.hpp"

namespace esc {

bool isWebAddress(const std::string& url) {
    const bool scheme = url.starts_with("https://") || url.starts_with("http://");
    if (!scheme) return false;
    for (unsigned char c : url)
        if (c <= ' ' || c == 0x7f) return false;
    return true;
}

}  // namespace esc
