// The addresses of the outside pages that more than one control opens. Depends on the settings.
#pragma once

#include <string>

namespace esc {

// The publisher's page in the store: its store name and the language "en".
std::string publisherPage();

}  // namespace esc
