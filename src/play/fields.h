#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "play/controller.h"

namespace orb {

// The game's fields by the names they have in their parts, for the headless
// driver's `get` and `set`.
std::optional<std::string> getField(const Controller& c, std::string_view name);
// Sets a field from text; an error message when the name or value is not valid.
std::optional<std::string> setField(Controller& c, std::string_view name, std::string_view value);
std::vector<std::string> fieldNames();

// Numbers as the driver prints them: whole numbers as integers (never -0),
// others with up to four decimals.
std::string formatNumber(double v);

}  // namespace orb
