// The desktop's address opener: hands a web address to the system's browser through SDL, never
// through a shell, so nothing in an address can run a command. Only http and https addresses are
// opened; anything else is refused with a log line. Must not depend on game code.
#pragma once

#include <string>

#include "platform/house/services.hpp"
#include "platform/house/web_address.hpp"

namespace esc {

class SdlUrlOpener final : public UrlOpener {
public:
    void open(const std::string& url) override;
};

}  // namespace esc
