// Decimal numbers in text, read and written the same on every front end whatever the process's
// locale: C's strtod and snprintf, with the locale's decimal point (if it is not '.') swapped for
// '.'. The web build's standard library has no from_chars or to_chars for floating point, and it
// links no C++ streams. Must not depend on game code.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace esc {

// A whole token as a finite decimal number (`12`, `-3.5`, `+1e3`, `.5`): no blanks, no
// hexadecimal, "inf" or "nan"; anything else gives nothing.
std::optional<double> parseDecimal(std::string_view token);

// printf's `%.*e`, `%.*f` or `%.*g` of `v` (`conversion` 'e', 'f' or 'g'), with '.' as the
// decimal point.
std::string printDecimal(double v, int precision, char conversion);

// `v` (finite) as d.ddde±xx with the fewest significant digits that read back as `v`.
std::string shortestDecimal(double v);

}  // namespace esc
