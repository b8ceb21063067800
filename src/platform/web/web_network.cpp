/*
 * Answers with one interface entry whose active flag is read from the browser at each call, so no
 * state is kept between change notices.
 */
#include "platform/web/web_network.hpp"

#include <emscripten/emscripten.h>

namespace {

EM_JS(int, escBrowserOnline, (), { return navigator.onLine ? 1 : 0; });

}  // namespace

namespace esc {

std::vector<NetworkInterfaceInfo> WebNetwork::interfaces() const {
    return {NetworkInterfaceInfo{.name = kInterfaceName, .active = escBrowserOnline() != 0}};
}

}  // namespace esc
