// Decimal numbers in text, read the same on every front end: the web build's standard library has
// no from_chars for floating point, so a stream in the classic locale reads them, whatever the
// process's locale. Must not depend on game code.
#pragma once

#include <optional>
#include <string_view>

namespace esc {

// A whole token as a finite decimal number (`12`, `-3.5`, `+1e3`, `.5`): no blanks, no
// hexadecimal, "inf" or "nan"; anything else gives nothing.
std::optional<double> parseDecimal(std::string_view token);

}  // namespace esc
