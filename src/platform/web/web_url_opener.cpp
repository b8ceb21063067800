/*
 * Passes an address to the page's openUrl only if isWebAddress accepts it; any other is logged and
 * dropped, and the caller gets no result either way.
 */
#include "platform/web/web_url_opener.hpp"

#include <emscripten/emscripten.h>

#include "platform/runtime/debug_log.hpp"
#include "platform/house/web_address.hpp"

namespace {

EM_JS(void, escOpenUrl, (const char* url), { Module.escapePage.openUrl(UTF8ToString(url)); });

}  // namespace

namespace esc {

void WebUrlOpener::open(const std::string& url) {
    if (!isWebAddress(url)) {
        debugLog().line("browser: refused to open '" + url + "': not a web address");
        return;
    }
    escOpenUrl(url.c_str());
}

}  // namespace esc
