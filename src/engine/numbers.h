#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace orb {

// Numbers read from outside text (driver lines, command-line options, field
// values, ports, the score file): the one reader of a number in text. The
// whole text must be the number, a '-' the only sign (no '+', no blanks), and
// its range is checked before any conversion, so an out-of-range value is
// refused, never wrapped, truncated or converted with undefined behaviour. On refusal `why` (when
// given) is empty for a text that is no number of the kind asked, else it
// says what is wrong with the number ("out of range: 0 to 86400").
std::optional<long long> parseWhole(std::string_view text, long long lo, long long hi, std::string* why = nullptr);
// A finite decimal ("2", "0.25", "1e-3") within [lo, hi].
std::optional<double> parseDecimal(std::string_view text, double lo, double hi, std::string* why = nullptr);

// An error text for a refused number: "<label>: <text>", with the reason in
// brackets when there is one.
std::string numberError(std::string_view label, std::string_view text, const std::string& why);

}  // namespace orb
